// data/levels.json's parser on any bytes: it never crashes or throws, and it either fills the
// level list whole or leaves it as it was with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/level_data_loader.h"
#include "core/board_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelData levels;
    const std::string error = parse_level_data(text, "data/levels.json", levels);
    if (error.empty()) {
        if (levels.levels.empty()) std::abort();
        for (const level& lv : levels.levels) {
            if (lv.enemies.empty() || lv.enemies.size() > static_cast<size_t>(kEnemySlotCount)) std::abort();
        }
    } else {
        if (error.rfind("data/levels.json: ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        if (!levels.levels.empty()) std::abort();
    }
    return 0;
}

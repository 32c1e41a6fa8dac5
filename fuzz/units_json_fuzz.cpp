// data/units.json's parser on any bytes: it never crashes or throws, and it either fills the
// table whole or leaves it as it was with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/unit_data_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AnimalLevelData table;
    const std::string error = parse_unit_data(text, "data/units.json", table);
    if (error.empty()) {
        if (table.animal_levels.size() != 15 || table.human_levels.size() != 15) std::abort();
    } else {
        if (error.rfind("data/units.json: ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        if (!table.animal_levels.empty() || !table.human_levels.empty()) std::abort();
    }
    return 0;
}

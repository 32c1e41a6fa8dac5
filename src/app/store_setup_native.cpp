/*
 * Opens the player's store in memory or as a SQLite file; the memory option wins even if a path is
 * given too.
 */
#include "app/store_setup.h"

#include "app/command_line.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_path.h"

namespace zg {

OpenedStore open_player_store(const AppOptions& options) {
    OpenedStore out;
    if (options.memory_store) {
        out.store = std::make_unique<MemoryStore>();
        out.description = "in memory (--memory-store)";
        return out;
    }
    const std::string path = options.store ? *options.store : default_store_path();
    out.description = path;
    out.store = SqliteStore::open(path, out.error);
    // Makes sure a null store comes with a message, without overwriting a more exact one.
    if (!out.store && out.error.empty()) out.error = "cannot open the store file \"" + path + "\"";
    return out;
}

}  // namespace zg

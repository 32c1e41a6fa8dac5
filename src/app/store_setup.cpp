/*
 * Chooses the player's store from the options: memory first, then in a browser build the page's
 * storage when no path was given, otherwise a SQLite file. A null store in the result means
 * failure, with the reason in error.
 */
#include "app/store_setup.h"

#include "app/command_line.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_path.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/local_storage.h"
#include "platform/store/web_store.h"
#endif

namespace zg {

OpenedStore open_player_store(const AppOptions& options) {
    OpenedStore out;
    if (options.memory_store) {
        out.store = std::make_unique<MemoryStore>();
        out.description = "in memory (--memory-store)";
        return out;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the progress lives in the page's storage; there is no file to name.
    if (!options.store) {
        out.description = "the browser's storage of this page";
        std::shared_ptr<ItemStorage> storage = make_local_storage(out.error);
        // When the storage cannot be had, the store stays null and error keeps what
        // make_local_storage wrote.
        if (storage) out.store = WebStore::open(std::move(storage), out.error);
        return out;
    }
#endif
    const std::string path = options.store ? *options.store : default_store_path();
    out.description = path;
    out.store = SqliteStore::open(path, out.error);
    // Fills in a general message only when the open failed without giving a reason of its own.
    if (!out.store && out.error.empty()) out.error = "cannot open the store file \"" + path + "\"";
    return out;
}

}  // namespace zg

// The browser's store: the player's progress in the page's localStorage (WebStore), each write
// kept before it returns, so closing the tab loses nothing. --memory-store still keeps it in
// memory only. Storage holding data that is not ours, or a page the browser does not let keep
// data, is reported like a store file that cannot be used, and the game does not start.
#include "app/store_setup.h"

#include "app/command_line.h"
#include "platform/store/local_storage.h"
#include "platform/store/memory_store.h"
#include "platform/store/web_store.h"

namespace zg {

OpenedStore open_player_store(const AppOptions& options) {
    OpenedStore out;
    if (options.memory_store) {
        out.store = std::make_unique<MemoryStore>();
        out.description = "in memory (--memory-store)";
        return out;
    }
    out.description = "the page's localStorage";
    std::shared_ptr<ItemStorage> storage = make_local_storage(out.error);
    if (storage) out.store = WebStore::open(std::move(storage), out.error);
    return out;
}

}  // namespace zg

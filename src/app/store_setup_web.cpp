// The browser's store. Until the page has a durable one, the progress lives in memory and is gone
// with the tab; the description says so in the start-up log.
#include "app/store_setup.h"

#include "app/command_line.h"
#include "platform/store/memory_store.h"

namespace zg {

OpenedStore open_player_store(const AppOptions&) {
    OpenedStore out;
    out.store = std::make_unique<MemoryStore>();
    out.description = "in memory (the browser build keeps no progress yet)";
    return out;
}

}  // namespace zg

#pragma once
// The browser's localStorage of the page's origin as an ItemStorage (browser build only).
#include <memory>
#include <string>

#include "platform/store/item_storage.h"

namespace zg {

// Null with `error` when the page may not use the storage (the player blocked it for the site).
std::unique_ptr<ItemStorage> make_local_storage(std::string& error);

}  // namespace zg

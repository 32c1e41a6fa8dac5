#pragma once
// Opens the store the command line asked for.
#include <memory>
#include <string>

namespace zg {

class KeyValueStore;
struct AppOptions;

struct OpenedStore {
    std::unique_ptr<KeyValueStore> store;  // null when it cannot be used
    std::string description;               // "memory" or the file path
    std::string error;
};

// --memory-store: in memory; --store PATH: that SQLite file; otherwise the default file in the
// user's data folder. A file that is not a usable database is reported and left untouched.
OpenedStore open_player_store(const AppOptions& options);

}  // namespace zg

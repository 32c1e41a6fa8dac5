/*
 * Keeps the commands in a plain vector searched by name from the front, with each name present at
 * most once because add() overwrites a match.
 */
#include "app/command_table.h"

#include <cassert>

namespace zg {

void CommandTable::add(CommandEntry command) {
    assert(!command.name.empty() && command.parse);
    for (auto& e : entries_)
        if (e.name == command.name) {
            // Replacing in place keeps the command's position in entries().
            e = std::move(command);
            return;
        }
    entries_.push_back(std::move(command));
}

bool CommandTable::remove(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) {
            entries_.erase(entries_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

// The pointer refers into the vector, so a later add() or remove() can leave it dangling or
// showing another command.
const CommandEntry* CommandTable::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace zg

#include "app/command_table.h"

#include <cassert>

namespace zg {

void CommandTable::add(CommandSpec spec) {
    assert(!spec.name.empty() && spec.parse);
    for (auto& e : entries_)
        if (e.name == spec.name) {
            e = std::move(spec);
            return;
        }
    entries_.push_back(std::move(spec));
}

bool CommandTable::remove(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) {
            entries_.erase(entries_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

const CommandSpec* CommandTable::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace zg

#include "platform/store/memory_store.h"

namespace zg {

std::optional<int32_t> MemoryStore::find_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> MemoryStore::find_string(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

bool MemoryStore::set_int(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryStore::set_string(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else if (std::string* text = std::get_if<std::string>(&it->second))
        text->assign(value);  // keeps the capacity: rewriting a text each frame allocates nothing
    else
        it->second = std::string(value);
    return true;
}

bool MemoryStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryStore::delete_all() {
    values_.clear();
    return true;
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

}  // namespace zg

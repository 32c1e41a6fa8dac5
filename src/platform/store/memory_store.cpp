/*
 * Keeps settings in an ordered map from text keys to a variant holding either an integer or a
 * string. Changes to single keys and the full clear first pass may_write(), and their outcome
 * leaves through wrote(). Reads go straight to the map and give nothing on a type mismatch. A
 * transaction is a saved copy of the map: open_transaction() takes it, and close_transaction()
 * puts it back or drops it.
 */
#include "platform/store/memory_store.h"

#include "platform/log.h"

namespace zg {

std::optional<int32_t> MemoryStore::find_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // get_if yields null when the variant holds the other type, so a key stored as the text "5"
    // gives nothing here instead of 5.
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> MemoryStore::find_string(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

// A refusal by write_allowed() returns without a log line here; only fail_writes_ logs. With
// action "writing" and key "gold" the line reads: store: writing "gold" failed: the store refuses
// writes. An empty key leaves out the quoted part, which suits delete_all().
bool MemoryStore::may_write(std::string_view action, std::string_view key) {
    if (!write_allowed()) return false;
    if (!fail_writes_) return true;
    std::string line = "store: ";
    line += action;
    if (!key.empty()) line += " \"" + std::string(key) + "\"";
    line += " failed: the store refuses writes";
    log_error(line);
    return false;
}

bool MemoryStore::set_int(std::string_view key, int32_t value) {
    if (!may_write("writing", key)) return wrote(false);
    // The map's transparent comparison searches by string_view, so an owned key string is built
    // only when a new entry is inserted.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return wrote(true);
}

bool MemoryStore::set_string(std::string_view key, std::string_view value) {
    if (!may_write("writing", key)) return wrote(false);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else if (std::string* text = std::get_if<std::string>(&it->second))
        text->assign(value);  // keeps the capacity: rewriting a text each frame allocates nothing
    else
        it->second = std::string(value);
    return wrote(true);
}

bool MemoryStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryStore::delete_key(std::string_view key) {
    if (!may_write("deleting", key)) return wrote(false);
    auto it = values_.find(key);
    // Deleting an absent key still counts as a successful write.
    if (it != values_.end()) values_.erase(it);
    return wrote(true);
}

bool MemoryStore::delete_all() {
    if (!may_write("deleting every key", {})) return wrote(false);
    values_.clear();
    return wrote(true);
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

bool MemoryStore::open_transaction() {
    // Copies the whole map, so the cost grows with the number of stored keys.
    before_transaction_ = values_;
    return true;
}

bool MemoryStore::close_transaction(bool keep) {
    // The saved copy is moved back, not copied, because the reset below discards it in either
    // case.
    if (!keep && before_transaction_) values_ = std::move(*before_transaction_);
    before_transaction_.reset();
    return keep;
}

}  // namespace zg

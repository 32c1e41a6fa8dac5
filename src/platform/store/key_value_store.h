#pragma once
// The player's settings store: 32-bit integers and texts under string keys.
// An integer and a text under the same key are one entry: writing either replaces the other,
// and reading the wrong kind gives the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<int32_t> find_int(std::string_view key) const = 0;
    virtual std::optional<std::string> find_string(std::string_view key) const = 0;
    // Writes are durable when the call returns (outside a batch). They return false if the write
    // failed (logged).
    virtual bool set_int(std::string_view key, int32_t value) = 0;
    virtual bool set_string(std::string_view key, std::string_view value) = 0;
    virtual bool has_key(std::string_view key) const = 0;
    virtual bool delete_key(std::string_view key) = 0;
    virtual bool delete_all() = 0;
    virtual std::vector<std::string> keys() const = 0;

    // Writes that only make sense together (the coins paid and the unit bought) are one batch:
    // between begin_batch() and the matching end_batch() they are kept back, and the outermost
    // end_batch() makes them durable all at once, so a process killed in between loses either
    // all of them or none. Reads in between see them. Batches nest; use StoreBatch.
    virtual void begin_batch() {}
    virtual void end_batch() {}

    int32_t get_int(std::string_view key, int32_t fallback = 0) const { return find_int(key).value_or(fallback); }
    std::string get_string(std::string_view key, std::string_view fallback = {}) const {
        auto v = find_string(key);
        return v ? *v : std::string(fallback);
    }
};

}  // namespace zg

#pragma once
// The player's settings store: 32-bit integers and texts under string keys.
// An integer and a text under the same key are one entry: writing either replaces the other,
// and reading the wrong kind gives the default.
//
// Transactions: the writes between begin_transaction() and commit_transaction() are kept all
// together or not at all, so one player action (coins taken, a unit entered into the army, a
// counter raised) never half reaches the store. A transaction begun inside another joins it:
// only the outermost commit decides, and it fails when any write inside failed or an inner
// transaction was rolled back. Once a write has failed, the transaction refuses the rest
// without trying, so nothing after the failure can be kept on its own. Reads inside a
// transaction see its writes. StoreTransaction (store_transaction.h) is the usual way in.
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
    // Writes are durable when the call returns (inside a transaction: when it commits). They
    // return false if the write failed (logged) and then change nothing.
    virtual bool set_int(std::string_view key, int32_t value) = 0;
    virtual bool set_string(std::string_view key, std::string_view value) = 0;
    virtual bool has_key(std::string_view key) const = 0;
    virtual bool delete_key(std::string_view key) = 0;
    virtual bool delete_all() = 0;
    virtual std::vector<std::string> keys() const = 0;

    int32_t get_int(std::string_view key, int32_t fallback = 0) const { return find_int(key).value_or(fallback); }
    std::string get_string(std::string_view key, std::string_view fallback = {}) const {
        auto v = find_string(key);
        return v ? *v : std::string(fallback);
    }

    void begin_transaction();
    // True when every write of the transaction is stored (for an inner one: none has failed so
    // far). False: nothing of it was kept.
    bool commit_transaction();
    // Drops every write of the transaction (an inner one dooms the outer one).
    void rollback_transaction();
    bool in_transaction() const { return depth_ > 0; }

protected:
    // The store's own work for the outermost transaction. open_transaction may fail (logged);
    // the transaction then refuses every write. close_transaction(false) must leave the store
    // as it was before open_transaction.
    virtual bool open_transaction() = 0;
    virtual bool close_transaction(bool keep) = 0;
    // Each write asks first (false: refuse it, a write of this transaction already failed) and
    // reports its outcome after; returns `ok`.
    bool write_allowed() const { return !(depth_ > 0 && failed_); }
    bool wrote(bool ok) {
        if (!ok && depth_ > 0) failed_ = true;
        return ok;
    }

private:
    int depth_ = 0;
    bool failed_ = false;
};

}  // namespace zg

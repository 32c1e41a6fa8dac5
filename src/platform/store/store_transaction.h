#pragma once
// One action's writes as one transaction of the store: commit() keeps them all or none, and a
// transaction left without commit() (an early return) is rolled back.
//     zg::StoreTransaction tx(store);
//     store.set_string("long_coin", "40");
//     store.set_string("current_team", team);
//     if (!tx.commit()) { /* nothing was kept: undo, tell the player */ }
#include "platform/store/key_value_store.h"

namespace zg {

class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.begin_transaction(); }
    ~StoreTransaction() {
        if (open_) store_.rollback_transaction();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when the writes are stored (see KeyValueStore for one inside another).
    bool commit() {
        if (!open_) return false;
        open_ = false;
        return store_.commit_transaction();
    }

private:
    KeyValueStore& store_;
    bool open_ = true;
};

}  // namespace zg

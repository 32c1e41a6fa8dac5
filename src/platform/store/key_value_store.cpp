/*
 * Nested transactions share one real one: depth_ counts the levels, the outermost pair opens and
 * closes it, and an inner rollback or a failed open makes the outermost commit return false.
 */
#include "platform/store/key_value_store.h"

namespace zg {

void KeyValueStore::begin_transaction() {
    if (depth_++ > 0) return;
    failed_ = !open_transaction();
}

bool KeyValueStore::commit_transaction() {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return !failed_;
    const bool kept = close_transaction(!failed_) && !failed_;
    failed_ = false;
    return kept;
}

void KeyValueStore::rollback_transaction() {
    if (depth_ == 0) return;
    failed_ = true;
    if (--depth_ > 0) return;
    close_transaction(false);
    failed_ = false;
}

}  // namespace zg

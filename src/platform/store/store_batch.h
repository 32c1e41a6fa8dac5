#pragma once
// Holds the writes of one scope together as a store batch (KeyValueStore::begin_batch): they
// become durable together when the scope ends, whatever path it leaves by.
#include "platform/store/key_value_store.h"

namespace zg {

class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.begin_batch(); }
    ~StoreBatch() { store_.end_batch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

}  // namespace zg

// What every settings store promises, run against the memory store, the SQLite file store and the
// browser's store (over a map standing in for the browser's storage).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_transaction.h"
#include "platform/store/web_store.h"
#include "store_fixture.h"
#include "support/fake_item_storage.h"

using namespace zg;
using zg::testing::TempFolder;

namespace {

// Runs the same promises against three stores through the KeyValueStore interface. A StoreKind
// pairs a name with a function that opens an empty store, and the fixture calls it before each
// test, so no test sees another's values. Transactions go through StoreTransaction, which rolls
// back when it leaves its scope without a commit. The last test uses the memory store alone, since
// it can be told to refuse writes.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> open;
};

std::unique_ptr<KeyValueStore> open_sqlite(const TempFolder& dir) {
    std::string error;
    auto store = SqliteStore::open(dir.file("progress.db"), error);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
    // cannot do.
    EXPECT_TRUE(store) << error;
    return store;
}

// The folder is ignored, as this store lives in a fake storage made anew for each call.
std::unique_ptr<KeyValueStore> open_web(const TempFolder&) {
    std::string error;
    auto store = WebStore::open(std::make_shared<zg::testing::FakeItemStorage>(), error);
    EXPECT_TRUE(store) << error;
    return store;
}

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().open(dir); }
    // Declared before `store` and so destroyed after it: a file store is closed while its folder
    // object still exists.
    TempFolder dir;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreTest, IntegersRoundTripAcrossTheWholeRange) {
    // Both ends of the range and their neighbours would show a value that is narrowed or loses its
    // sign on the way.
    const int32_t values[] = {0, 1, -1, 42, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    for (int32_t v : values) {
        ASSERT_TRUE(store->set_int("n", v));
        EXPECT_EQ(store->find_int("n"), v);
    }
    // The two ways to read an absent key: get_int gives the caller's fallback, find_int gives
    // nothing.
    EXPECT_EQ(store->get_int("absent", 7), 7);
    EXPECT_EQ(store->find_int("absent"), std::nullopt);
}

TEST_P(KeyValueStoreTest, TextsRoundTripByteForByte) {
    // The explicit length of 10 counts the zero byte in the middle; without it the string would
    // end after "nul". The SQL text has to come back as plain data, and the long one is 102403
    // bytes.
    const std::string texts[] = {
        "",
        "plain",
        "Zorblin — ゴブレット 🍄 ünïcödé",
        "it's \"quoted\" and 'single'",
        "'); DROP TABLE zg_values; --",
        "{\"a\":1,\"b\":[true,null]}",
        std::string("nul\0inside", 10),
        "line\nbreaks\r\nand\ttabs",
        std::string(100 * 1024, 'x') + "end",
        "12345",  // digits stay a text
    };
    for (const std::string& t : texts) {
        ASSERT_TRUE(store->set_string("t", t));
        EXPECT_EQ(store->find_string("t"), t) << "text of " << t.size() << " bytes";
    }
    // The last text written was "12345": digits stored as a text are not found as an integer.
    EXPECT_EQ(store->find_int("t"), std::nullopt);
    EXPECT_EQ(store->get_string("absent", "fallback"), "fallback");
}

TEST_P(KeyValueStoreTest, AnIntegerAndATextUnderOneKeyAreOneEntry) {
    ASSERT_TRUE(store->set_int("k", 5));
    ASSERT_TRUE(store->set_string("k", "five"));
    EXPECT_EQ(store->find_string("k"), "five");
    EXPECT_EQ(store->find_int("k"), std::nullopt);
    // The fallback also serves a key that exists but holds the other type.
    EXPECT_EQ(store->get_int("k", -3), -3);

    ASSERT_TRUE(store->set_int("k", 6));
    EXPECT_EQ(store->find_int("k"), 6);
    EXPECT_EQ(store->find_string("k"), std::nullopt);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"k"});
}

TEST_P(KeyValueStoreTest, DeleteHasAndKeys) {
    // Keys come from outside too: odd ones must be kept apart exactly.
    const std::string keys[] = {"b", "a", "a ", "A", "it's", "%", "_", "ключ", "x'; DELETE FROM zg_values; --"};
    for (const std::string& k : keys) ASSERT_TRUE(store->set_int(k, 1));
    std::vector<std::string> sorted(std::begin(keys), std::end(keys));
    // keys() promises byte order, the order std::string compares in: "%", "A", "_", "a", "a ", "b"
    // and so on, with the Cyrillic key last because its bytes are the highest.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->keys(), sorted);

    EXPECT_TRUE(store->has_key("a"));
    EXPECT_FALSE(store->has_key("c"));
    ASSERT_TRUE(store->delete_key("a"));
    EXPECT_FALSE(store->has_key("a"));
    EXPECT_TRUE(store->has_key("a "));
    // Deleting an absent key succeeds, since the key is gone afterwards either way. The count
    // below is down by one, for "a" alone.
    EXPECT_TRUE(store->delete_key("never there"));
    EXPECT_EQ(store->keys().size(), sorted.size() - 1);

    ASSERT_TRUE(store->delete_all());
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(store->has_key("b"));
}

TEST_P(KeyValueStoreTest, ATransactionKeepsAllItsWritesOrNone) {
    ASSERT_TRUE(store->set_int("coins", 10));
    {
        StoreTransaction tx(*store);
        EXPECT_TRUE(store->set_int("coins", 4));
        EXPECT_TRUE(store->set_string("team", "two"));
        EXPECT_EQ(store->find_int("coins"), 4) << "a transaction reads its own writes";
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(store->find_int("coins"), 4);
    EXPECT_EQ(store->find_string("team"), "two");
    {
        StoreTransaction tx(*store);
        EXPECT_TRUE(store->set_int("coins", 0));
        EXPECT_TRUE(store->delete_key("team"));
        EXPECT_TRUE(store->set_int("count", 1));
    }  // no commit: rolled back
    // All three kinds of change are undone: the overwritten integer is 4 again, the deleted text
    // is back and the new key is gone.
    EXPECT_EQ(store->find_int("coins"), 4);
    EXPECT_EQ(store->find_string("team"), "two");
    EXPECT_FALSE(store->has_key("count"));
    EXPECT_FALSE(store->in_transaction());
    EXPECT_TRUE(store->set_int("after", 1)) << "writes outside a transaction are their own again";
    EXPECT_EQ(store->find_int("after"), 1);
}

TEST_P(KeyValueStoreTest, AnInnerTransactionJoinsTheOuterOneAndItsRollbackDoomsIt) {
    {
        StoreTransaction outer(*store);
        EXPECT_TRUE(store->set_int("a", 1));
        {
            StoreTransaction inner(*store);
            EXPECT_TRUE(store->set_int("b", 2));
            EXPECT_TRUE(inner.commit()) << "nothing has failed so far";
        }
        // The inner commit ended only its own part; this one ends the transaction that holds both
        // writes.
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(store->find_int("b"), 2);
    {
        StoreTransaction outer(*store);
        EXPECT_TRUE(store->set_int("a", 5));
        { StoreTransaction inner(*store); }  // rolled back
        // Refused, not written on its own: a caller that has not noticed the inner rollback cannot
        // leave half an action behind.
        EXPECT_FALSE(store->set_int("c", 3)) << "the transaction is lost: later writes are refused";
        EXPECT_FALSE(outer.commit());
    }
    // The 5 was accepted before the inner rollback and is undone with the rest, back to the 1 of
    // the first block.
    EXPECT_EQ(store->find_int("a"), 1);
    EXPECT_FALSE(store->has_key("c"));
}

// The last argument names each run after its store, as in DeleteHasAndKeys/Sqlite, so a failure
// tells which store broke the promise.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const TempFolder&) {
                                                         return std::unique_ptr<KeyValueStore>(
                                                             std::make_unique<MemoryStore>());
                                                     }},
                                           StoreKind{"Sqlite", open_sqlite}, StoreKind{"Web", open_web}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryStore, ARefusingStoreChangesNothingAndItsTransactionsKeepNothing) {
    MemoryStore store;
    ASSERT_TRUE(store.set_int("coins", 10));
    ASSERT_TRUE(store.set_string("team", "one"));
    // From here each write reports false, deletes included, while reads go on giving the old
    // values.
    store.set_fail_writes(true);
    EXPECT_FALSE(store.set_int("coins", 4));
    EXPECT_FALSE(store.set_string("team", "two"));
    EXPECT_FALSE(store.delete_key("team"));
    EXPECT_FALSE(store.delete_all());
    EXPECT_EQ(store.find_int("coins"), 10);
    EXPECT_EQ(store.find_string("team"), "one");

    store.set_fail_writes(false);
    {
        StoreTransaction tx(store);
        EXPECT_TRUE(store.set_int("coins", 4));
        store.set_fail_writes(true);  // the disk fills up in the middle of an action
        EXPECT_FALSE(store.set_string("team", "two"));
        store.set_fail_writes(false);
        // The store takes writes again, but the open transaction has already lost one and stays
        // lost until it ends.
        EXPECT_FALSE(store.set_int("count", 1)) << "nothing after a failed write is kept on its own";
        EXPECT_FALSE(tx.commit());
    }
    // The 4 was accepted inside the transaction before the failure, and still goes back to 10.
    EXPECT_EQ(store.find_int("coins"), 10);
    EXPECT_EQ(store.find_string("team"), "one");
    EXPECT_FALSE(store.has_key("count"));
    // With the lost transaction closed, the same write succeeds and is kept.
    EXPECT_TRUE(store.set_int("coins", 4));
    EXPECT_EQ(store.find_int("coins"), 4);
}

}  // namespace

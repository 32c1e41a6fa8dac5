// The browser's store over a map standing in for the browser's storage: what it writes where,
// the data it refuses, values damaged by hand, and saves cut short by a closed page or a full
// quota.
#include <gtest/gtest.h>

#include <random>

#include "platform/store/store_transaction.h"
#include "platform/store/web_store.h"
#include "platform/store/web_store_codec.h"
#include "support/fake_item_storage.h"

using namespace zg;
using zg::testing::FakeItemStorage;
using zg::testing::ItemMap;
namespace codec = zg::web_store_codec;

namespace {

// Each call wraps the same map in a new storage object, so several stores can share one set of
// items as tabs or reloads do. Limits set on another storage object do not carry over. The error
// is copied out on success too.
std::unique_ptr<WebStore> open_on(const std::shared_ptr<ItemMap>& items, std::string* error_out = nullptr) {
    std::string error;
    auto store = WebStore::open(std::make_shared<FakeItemStorage>(items), error);
    if (error_out) *error_out = error;
    return store;
}

TEST(WebStore, EachWriteIsInTheBrowsersStorageWhenTheCallReturns) {
    auto items = std::make_shared<ItemMap>();
    (*items)["theme"] = "dark";  // another page of the same origin
    auto store = open_on(items);
    ASSERT_TRUE(store);
    // The mark is there as soon as the store is open, before any value is written.
    EXPECT_EQ(items->at("zg.mark"), "ZGOB 1");

    // The explicit length of 6 keeps the NUL and what follows it. The percent sign, the control
    // characters and the lone 0xFF must each be escaped, in the key as well as in the value.
    const std::string odd("50%\0\t\xff", 6);
    ASSERT_TRUE(store->set_int("coins", -40));
    ASSERT_TRUE(store->set_string("team", "[1,2]"));
    ASSERT_TRUE(store->set_string(odd, odd));
    ASSERT_TRUE(store->set_int("gone", 1));
    ASSERT_TRUE(store->delete_key("gone"));
    // The prefix records the type: i for an integer, s for a string.
    EXPECT_EQ(items->at("zg.v.coins"), "i:-40");
    EXPECT_EQ(items->at("zg.v.team"), "s:[1,2]");
    EXPECT_EQ(items->at("zg.v.50%25%00%09%FF"), "s:50%25%00%09%FF");
    EXPECT_FALSE(items->count("zg.v.gone"));

    auto again = open_on(items);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->find_int("coins"), -40);
    EXPECT_EQ(again->find_string(odd), odd);
    EXPECT_EQ(again->keys(), (std::vector<std::string>{odd, "coins", "team"}));

    ASSERT_TRUE(again->delete_all());
    // The session item differs from open to open, so its expected value is taken from the map
    // itself. Deleting everything removes the values but keeps the mark and the session.
    EXPECT_EQ(*items, (ItemMap{{"theme", "dark"}, {"zg.mark", "ZGOB 1"}, {"zg.session", items->at("zg.session")}}))
        << "other pages' items stay";
}

TEST(WebStore, DataThatIsNotOursIsRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        ItemMap items;
        const char* error;
    };
    // Of the damaged journals, one lacks the closing newline, while the other is complete but
    // names the mark instead of a value.
    const Case cases[] = {
        {"another program's mark", {{"zg.mark", "ACME 3"}, {"zg.v.a", "i:1"}}, "another program's"},
        {"a newer layout", {{"zg.mark", "ZGOB 2"}, {"zg.v.a", "i:1"}}, "newer version of the game (layout 2"},
        {"a layout that is no number", {{"zg.mark", "ZGOB x"}}, "unknown layout"},
        {"our prefix without the mark", {{"zg.v.coins", "i:5"}, {"zg.settings", "{}"}}, "without our mark"},
        {"a damaged journal", {{"zg.mark", "ZGOB 1"}, {"zg.journal", "+zg.v.a\ti:1"}}, "is damaged"},
        {"a journal reaching the mark", {{"zg.mark", "ZGOB 1"}, {"zg.journal", "+zg.mark\tACME\n"}}, "is damaged"},
        // The mark reads as ours but is not written the way this build writes it: nothing may be
        // written again before the journal is found damaged.
        {"a damaged journal beside a mark written otherwise",
         {{"zg.mark", "ZGOB 01"}, {"zg.journal", "+zg.v.a\ti:1"}},
         "is damaged"},
    };
    for (const Case& c : cases) {
        auto items = std::make_shared<ItemMap>(c.items);
        std::string error;
        EXPECT_FALSE(open_on(items, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // The whole map is compared, so a refused open may not even add a session item.
        EXPECT_EQ(*items, c.items) << c.what;
    }
}

TEST(WebStore, AStorageThatRefusesWritesIsRefused) {
    auto storage = std::make_shared<FakeItemStorage>();
    // The mark's value alone has 6 characters. A store that could not save is refused when opened,
    // not at the first save.
    storage->quota = 4;
    std::string error;
    EXPECT_FALSE(WebStore::open(storage, error));
    EXPECT_NE(error.find("cannot be written: QuotaExceededError"), std::string::npos) << error;
    EXPECT_TRUE(storage->items().empty());
}

TEST(WebStore, ValuesDamagedByHandReadAsAbsent) {
    // The first two lie one past either end of the int32 range. The others break the exact form
    // that writing produces: a sign, space or base it would not write, an unknown type, or a bad
    // escape. Even %0a is refused, since escapes are written in upper case.
    const char* damaged[] = {"i:2147483648", "i:-2147483649", "i:+5",  "i: 5", "i:5 ", "i:", "i:0x10", "x:1", "",
                             "s:%4",         "s:%zz",         "s:%0a", "s:%"};
    auto items = std::make_shared<ItemMap>(ItemMap{{"zg.mark", "ZGOB 1"}, {"zg.v.%G1", "i:1"}, {"other", "x"}});
    const auto key = [](size_t i) { return "v" + std::to_string(i); };
    for (size_t i = 0; i < std::size(damaged); ++i) (*items)["zg.v." + key(i)] = damaged[i];
    auto store = open_on(items);
    ASSERT_TRUE(store);
    for (size_t i = 0; i < std::size(damaged); ++i) {
        EXPECT_EQ(store->find_int(key(i)), std::nullopt) << damaged[i];
        EXPECT_EQ(store->find_string(key(i)), std::nullopt) << damaged[i];
        // has_key asks whether the item exists, not whether its value can be read.
        EXPECT_TRUE(store->has_key(key(i))) << damaged[i];
    }
    // There are 14 items under the value prefix, the 13 damaged ones and %G1, whose name is no
    // valid escape.
    EXPECT_EQ(store->keys().size(), std::size(damaged)) << "a key that does not read back is not listed";
    ASSERT_TRUE(store->set_int(key(0), 3)) << "a damaged value is replaced by a write";
    EXPECT_EQ(store->find_int(key(0)), 3);
    // This also clears the %G1 item, which keys() leaves out.
    ASSERT_TRUE(store->delete_all());
    EXPECT_EQ(*items, (ItemMap{{"other", "x"}, {"zg.mark", "ZGOB 1"}, {"zg.session", items->at("zg.session")}}));
}

// Two tabs of the game on one storage: the one opened last plays on from what it read, and the
// older one, which holds what was stored before, can no longer write over it.
TEST(WebStore, AStoreOpenedAgainElsewhereStopsTheOlderOneFromWriting) {
    auto items = std::make_shared<ItemMap>();
    auto older = open_on(items);
    ASSERT_TRUE(older);
    ASSERT_TRUE(older->set_int("coins", 10));
    ASSERT_TRUE(older->set_int("level", 3));

    const std::string older_token = items->at("zg.session");
    auto newer = open_on(items);
    ASSERT_TRUE(newer);
    EXPECT_NE(items->at("zg.session"), older_token) << "each open has its own token";
    ASSERT_TRUE(newer->set_int("coins", 25));
    // The copy includes the session item, so the comparison below also shows that the older store
    // did not take the session back.
    const ItemMap stored = *items;

    EXPECT_FALSE(older->set_int("coins", 11));
    EXPECT_FALSE(older->set_string("team", "[]"));
    EXPECT_FALSE(older->delete_key("level"));
    EXPECT_FALSE(older->delete_all());
    {
        StoreTransaction tx(*older);
        // The results of writes inside the transaction are not looked at; the commit has to report
        // the failure.
        older->set_int("coins", 12);
        older->set_int("level", 4);
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(*items, stored) << "nothing of the older tab's reached the storage";

    // A tab opened while a save of the newer one is under way.
    std::unique_ptr<WebStore> third;
    {
        StoreTransaction tx(*newer);
        newer->set_int("coins", 30);
        newer->set_int("level", 5);
        // The third store opens before the commit, so it reads 25, not 30. Its opening takes the
        // session over, which makes the newer store's commit fail as a whole.
        third = open_on(items);
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(third->find_int("coins"), 25);

    EXPECT_TRUE(third->set_int("level", 6)) << "the newest one writes on";
    EXPECT_EQ(open_on(items)->find_int("level"), 6);
}

// The state a save leaves: either everything before it or everything after it.
struct Snapshot {
    std::optional<int32_t> coins;
    std::optional<std::string> team;
    // Presence is enough here, because the save deletes this key.
    bool has_count;
    // Comparing all members at once makes a mixture of old and new values fail.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const KeyValueStore& store) {
    return {store.find_int("coins"), store.find_string("team"), store.has_key("count")};
}

// A store opened on `storage` and holding the state before the save.
std::unique_ptr<WebStore> open_before(const std::shared_ptr<FakeItemStorage>& storage) {
    // The caller passes the storage object, not just its map, so that it can limit that same
    // object once this starting state is stored.
    std::string error;
    auto store = WebStore::open(storage, error);
    EXPECT_TRUE(store) << error;
    if (!store) return nullptr;
    store->set_int("coins", 10);
    store->set_string("team", "one");
    store->set_int("count", 2);
    return store;
}

void save(KeyValueStore& store) {
    // One replaced integer, one much longer string and one deletion, so a partly applied save
    // would show in the snapshot. The commit's result is ignored because the simulated page may be
    // gone by then.
    StoreTransaction tx(store);
    store.set_int("coins", 4);
    store.set_string("team", std::string(200, 't'));
    store.delete_key("count");
    tx.commit();
}

TEST(WebStore, APageClosedInTheMiddleOfASaveKeepsAllOfItOrNone) {
    const Snapshot before{10, "one", true};
    const Snapshot after{4, std::string(200, 't'), false};
    for (int cut = 0; cut <= 6; ++cut) {
        auto items = std::make_shared<ItemMap>();
        {
            auto storage = std::make_shared<FakeItemStorage>(items);
            auto store = open_before(storage);
            ASSERT_TRUE(store);
            // Set only after the starting values are stored, so the count begins with the save.
            // With 0 nothing is written and the old state stands; with 1 the journal is in, and
            // reopening must finish the changes from it.
            storage->operations_left = cut;
            save(*store);
        }
        auto reopened = open_on(items);
        ASSERT_TRUE(reopened) << "cut after " << cut;
        // Once the journal is written, the save is the player's.
        EXPECT_EQ(snapshot(*reopened), cut == 0 ? before : after) << "cut after " << cut;
        // After cut 0 there was never a journal; after the others, opening has applied and removed
        // it.
        EXPECT_FALSE(items->count("zg.journal")) << "cut after " << cut;
    }
}

TEST(WebStore, ASaveRefusedHalfwayByTheQuotaIsPutBack) {
    auto storage = std::make_shared<FakeItemStorage>();
    auto store = open_before(storage);
    ASSERT_TRUE(store);
    const ItemMap kept = storage->items();
    // Room for the journal and the coins, not for the journal and the longer team too.
    storage->quota = storage->used() + 260;

    StoreTransaction tx(*store);
    store->set_int("coins", 4);
    store->set_string("team", std::string(200, 't'));
    store->delete_key("count");
    EXPECT_FALSE(tx.commit());
    // Equal to the copy means that the coins already written are back at 10 and the journal is
    // gone.
    EXPECT_EQ(storage->items(), kept);
    // The store's own view must go back too, not just the storage.
    EXPECT_EQ(snapshot(*store), (Snapshot{10, "one", true}));
    EXPECT_TRUE(store->set_int("coins", 5)) << "the store still takes what fits";
    // Reopening on a copy of the items proves that the value was stored and not merely remembered.
    EXPECT_EQ(open_on(std::make_shared<ItemMap>(storage->items()))->find_int("coins"), 5);
}

// The journal separates its fields with tabs and ends entries with newlines, so escaped text must
// contain neither. Valid UTF-8 stays readable, and bytes that do not form it are escaped one by
// one.
TEST(WebStoreCodec, EscapingKeepsEveryByteAndLeavesNoControlCharacters) {
    struct Case {
        std::string bytes;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain ü €", "plain ü €"},
        {"100%", "100%25"},
        {std::string("a\0b\t\n\x1f", 6), "a%00b%09%0A%1F"},
        {"\xc0\x80", "%C0%80"},                // an overlong NUL
        {"\xed\xa0\x80", "%ED%A0%80"},         // a surrogate
        {"\xf4\x90\x80\x80", "%F4%90%80%80"},  // past U+10FFFF
        {"\xe2\x82", "%E2%82"},                // cut short
        {"🍄\xff", "🍄%FF"},
    };
    for (const Case& c : cases) {
        std::string out;
        codec::escape(c.bytes, out);
        EXPECT_EQ(out, c.escaped);
        EXPECT_EQ(codec::unescape(out), c.bytes) << c.escaped;
    }
    // The fixed seed gives the same inputs on every run. Lengths go from 0 to 11, so empty strings
    // and sequences cut short come up too.
    std::mt19937 rng(7);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(rng() % 12, '\0');
        for (char& b : bytes) b = static_cast<char>(rng() % 256);
        std::string out;
        codec::escape(bytes, out);
        EXPECT_EQ(codec::unescape(out), bytes);
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // fail the check.
        for (char ch : out) ASSERT_GE(static_cast<unsigned char>(ch), 0x20);
    }
}

}  // namespace

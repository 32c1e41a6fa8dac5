#pragma once
// The durable settings store of the browser build: the player's values as items of the page's
// storage (the browser's localStorage, item_storage.h), laid out as web_store_codec.h says.
//
// Durability: the browser writes an item before setItem returns, so each write is kept when the
// call returns, and a tab closed right after it keeps it. A read costs no call into the browser:
// the store keeps what it wrote (and what it found when it opened) in memory.
//
// Transactions: the writes wait in memory until the commit. A commit of one write is that write.
// A commit of more first writes the whole of it to the journal item, then each item, then
// removes the journal; a page closed in between leaves the journal, and the next open finishes
// the save from it, so a save is kept all or nothing. When an item is refused halfway (the
// browser's quota is full) the items already written are put back and the commit fails.
//
// Data that is not ours is refused and left untouched, as the SQLite file store does: items
// under "zg." without our mark, a mark of another program or of a newer layout, a damaged
// journal. A storage that refuses our mark (switched off, full) is refused too. Items of other
// pages of the same origin are never read nor written, and delete_all() leaves them.
//
// One page writes: each open puts a fresh token in the session item, and a store whose token is
// no longer there refuses every write from then on. Another tab or window of the game opened
// since (where the page cannot hold its one-tab lock, or a frozen background tab woken up) has
// read the storage after this one and plays on from there; what this one holds is older, and
// writing it would undo that tab's progress. The refusal's log line says so, and the page shows
// it over the game.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/item_storage.h"
#include "platform/store/key_value_store.h"

namespace zg {

class WebStore final : public KeyValueStore {
public:
    // Why writes are refused once another page has opened the store (the page looks for it in
    // the game's log: web/index.html).
    static constexpr const char* kTakenOver =
        "the game was opened in another tab or window since; reload this one to play here";

    static std::unique_ptr<WebStore> open(std::shared_ptr<ItemStorage> storage, std::string& error);

    // The page's storage, for the services that keep their items beside the store's.
    const std::shared_ptr<ItemStorage>& storage() const { return storage_; }

    std::optional<int32_t> find_int(std::string_view key) const override;
    std::optional<std::string> find_string(std::string_view key) const override;
    bool set_int(std::string_view key, int32_t value) override;
    bool set_string(std::string_view key, std::string_view value) override;
    bool has_key(std::string_view key) const override;
    bool delete_key(std::string_view key) override;
    bool delete_all() override;
    std::vector<std::string> keys() const override;

protected:
    bool open_transaction() override;
    bool close_transaction(bool keep) override;

private:
    // Item texts by the store's key.
    using Items = std::map<std::string, std::string, std::less<>>;
    // A transaction's writes: an item text, or nullopt for a removal.
    using Pending = std::map<std::string, std::optional<std::string>, std::less<>>;

    WebStore(std::shared_ptr<ItemStorage> storage, Items items, std::vector<std::string> strays, std::string session);

    const std::string* item_of(std::string_view key) const;
    bool put(std::string_view key, const std::string& item);
    bool remove(std::string_view key);
    bool refused(std::string_view action, std::string_view key) const;
    bool taken_over() const;
    bool apply(const Pending& pending);

    std::shared_ptr<ItemStorage> storage_;
    Items items_;
    // Our value items whose key does not read back (damaged by hand): never read, and removed by
    // delete_all().
    std::vector<std::string> strays_;
    Pending pending_;
    bool pending_strays_removed_ = false;
    // A commit that could neither finish nor be undone leaves its journal for the next open to
    // finish; until then every write is refused, so nothing is kept that the journal would undo.
    bool stuck_ = false;
    std::string session_;  // this page's token (short enough to read back without allocating)
    mutable bool taken_over_ = false;
    std::string item_key_;  // scratch, so that steady writes allocate nothing
    std::string item_;
};

}  // namespace zg

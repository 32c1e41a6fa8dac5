/*
 * Keeps the player's values in the browser's storage, with a copy in memory that answers the
 * reads. `open` checks the mark and the journal, finishes an interrupted save, claims the session
 * and only then loads the items. Outside a transaction a write goes to the storage first and to
 * `items_` after it succeeds; inside one it waits in `pending_`, which reads consult first, until
 * `apply` writes it out or it is dropped. `items_` therefore changes only after the storage has
 * accepted the change. Writes to the storage are refused once another page holds the session or a
 * failed commit could not be undone.
 */
#include "platform/store/web_store.h"

#include <algorithm>
#include <random>

#include "platform/log.h"
#include "platform/store/web_store_codec.h"

namespace zg {
namespace codec = web_store_codec;

namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < 4; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > 4) out += ", ...";
    return out;
}

// Writes (or removes) one item; false with `error` when the storage refuses.
bool write_item(ItemStorage& storage, const codec::JournalEntry& e, std::string& error) {
    // Only setting can be refused; a removal reports nothing and counts as done.
    if (e.item) return storage.set(e.item_key, *e.item, error);
    storage.remove(e.item_key);
    return true;
}

// Finishes the save a closed page left in the journal (its entries, read before anything was
// written). False with `error` when the storage refuses a write.
bool finish_journal(ItemStorage& storage, const std::vector<codec::JournalEntry>& entries, std::string& error) {
    // Entries hold whole values and not changes, so writing again those that the closed page had
    // already written does no harm. On a refusal the journal stays in place and a later open can
    // start over.
    for (const codec::JournalEntry& e : entries) {
        std::string why;
        if (!write_item(storage, e, why)) {
            error = "its unfinished save cannot be finished: " + why;
            return false;
        }
    }
    storage.remove(codec::kJournalKey);
    log_info("store: finished the save of " + std::to_string(entries.size()) + " values left by a closed page");
    return true;
}

// 48 random bits as 12 hex digits: tells one page's open from any other's.
std::string fresh_session() {
    std::random_device source;
    // The first 32-bit draw is moved up by 16 and the second fills the low 32 bits, overlapping in
    // the middle: together they cover bits 0 to 47, which is twelve digits of four bits.
    const uint64_t bits = (static_cast<uint64_t>(source()) << 16) ^ source();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(12, '0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = kHex[(bits >> (4 * i)) & 0xf];
    return out;
}

}  // namespace

// Returns null with `error` set when the storage is refused. The steps run from reading to
// writing: nothing is changed until the mark and the journal have both been accepted.
std::unique_ptr<WebStore> WebStore::open(std::shared_ptr<ItemStorage> storage, std::string& error) {
    const std::string where = "the browser's storage of this page cannot be used: ";
    std::vector<std::string> ours;
    for (std::string& key : storage->keys())
        if (starts_with(key, codec::kPrefix)) ours.push_back(std::move(key));
    // Sorted so that the message names the same items whatever order the storage lists its keys
    // in.
    std::sort(ours.begin(), ours.end());

    const std::optional<std::string> mark = storage->get(codec::kMarkKey);
    if (mark) {
        std::string problem;
        // A foreign mark and one of a newer layout are both refused here; `problem` carries the
        // difference.
        if (codec::inspect_mark(*mark, problem) != codec::MarkVerdict::Ours) {
            error = where + problem;
            return nullptr;
        }
    } else if (!ours.empty()) {
        // The mark is written before anything else, so these were not written by the game.
        error = where + "it holds items of another program under \"" + std::string(codec::kPrefix) +
                "\" without our mark (" + listed(ours) + ")";
        return nullptr;
    }

    // A damaged journal is refused before anything is written, so a refused storage is left as
    // it was.
    std::optional<std::vector<codec::JournalEntry>> journal;
    // After this block an empty `journal` means that there is none to finish, since a damaged one
    // has already returned.
    if (const std::optional<std::string> text = storage->get(codec::kJournalKey)) {
        journal = codec::read_journal(*text);
        if (!journal) {
            error = where + "its unfinished save (" + std::string(codec::kJournalKey) + ") is damaged";
            return nullptr;
        }
    }

    // Proves that the storage takes our writes (a browser with storage switched off, or full,
    // refuses them): the mark, written again, must read back.
    std::string why;
    const std::string our_mark = codec::mark_text();
    if (!storage->set(codec::kMarkKey, our_mark, why)) {
        error = where + "it cannot be written: " + why;
        return nullptr;
    }
    if (storage->get(codec::kMarkKey) != our_mark) {
        error = where + "a write is not there when read back";
        return nullptr;
    }
    // Has to run before the items are loaded below, or the copy in memory would hold the values
    // from before the finished save.
    if (journal && !finish_journal(*storage, *journal, why)) {
        error = where + why;
        return nullptr;
    }
    // From here on this page is the one that writes.
    std::string session = fresh_session();
    // Replacing the token is what makes a store opened earlier refuse its writes. It comes after
    // every check above, so an open that fails at one of them leaves the other page in charge.
    if (!storage->set(codec::kSessionKey, session, why)) {
        error = where + "it cannot be written: " + why;
        return nullptr;
    }

    Items items;
    std::vector<std::string> strays;
    size_t unreadable = 0;
    // The keys are listed again because finishing the journal may have added or removed items
    // since the first listing.
    for (const std::string& key : storage->keys()) {
        if (!starts_with(key, codec::kValuePrefix)) continue;
        std::optional<std::string> item = storage->get(key);
        if (!item) continue;
        std::optional<std::string> name = codec::key_of_item(key);
        if (!name) {
            strays.push_back(key);
            continue;
        }
        // An unreadable item is counted for the log but still loaded, so that keys() lists it and
        // delete_all() removes it; the find functions give nullopt for it.
        if (std::holds_alternative<codec::Unreadable>(codec::decode(*item))) ++unreadable;
        items.emplace(std::move(*name), std::move(*item));
    }
    if (!strays.empty() || unreadable > 0)
        log_warning("store: " + std::to_string(strays.size() + unreadable) +
                    " saved values cannot be read (edited by hand?) and read as absent");
    return std::unique_ptr<WebStore>(
        new WebStore(std::move(storage), std::move(items), std::move(strays), std::move(session)));
}

WebStore::WebStore(std::shared_ptr<ItemStorage> storage, Items items, std::vector<std::string> strays,
                   std::string session)
    : storage_(std::move(storage)),
      items_(std::move(items)),
      strays_(std::move(strays)),
      session_(std::move(session)) {}

// Looks in the transaction's writes first, then in the stored items. Null means absent or removed.
// The pointer leads into one of the two maps, so it must be used before the next write.
const std::string* WebStore::item_of(std::string_view key) const {
    if (in_transaction()) {
        if (auto it = pending_.find(key); it != pending_.end()) return it->second ? &*it->second : nullptr;
        if (pending_strays_removed_) return nullptr;  // delete_all() inside it
    }
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second;
}

// A value of the other kind reads as absent: a key stored as "s:5" gives nullopt here and "5" from
// find_string.
std::optional<int32_t> WebStore::find_int(std::string_view key) const {
    const std::string* item = item_of(key);
    if (!item) return std::nullopt;
    const codec::Decoded v = codec::decode(*item);
    if (const int32_t* n = std::get_if<int32_t>(&v)) return *n;
    return std::nullopt;
}

std::optional<std::string> WebStore::find_string(std::string_view key) const {
    const std::string* item = item_of(key);
    if (!item) return std::nullopt;
    codec::Decoded v = codec::decode(*item);
    if (std::string* text = std::get_if<std::string>(&v)) return std::move(*text);
    return std::nullopt;
}

bool WebStore::has_key(std::string_view key) const { return item_of(key) != nullptr; }

// Asks the storage only until the answer is yes and then remembers it, so a store that has lost
// the session never gets it back. A session item that is gone counts as taken over too.
bool WebStore::taken_over() const {
    if (!taken_over_) taken_over_ = storage_->get(codec::kSessionKey) != session_;
    return taken_over_;
}

// Logs the reason itself, so callers only pass the failure on. The takeover is looked up in the
// storage for each write made outside a transaction.
bool WebStore::refused(std::string_view action, std::string_view key) const {
    if (taken_over()) {
        log_error("store: " + std::string(action) + " \"" + std::string(key) + "\" refused: " + kTakenOver);
        return true;
    }
    if (!stuck_) return false;
    log_error("store: " + std::string(action) + " \"" + std::string(key) +
              "\" refused: an earlier save could not be finished; reload the page");
    return true;
}

// Inside a transaction the item only replaces what is pending for the key and cannot fail; a
// refusal by the storage shows up at the commit.
bool WebStore::put(std::string_view key, const std::string& item) {
    if (in_transaction()) {
        auto it = pending_.find(key);
        if (it == pending_.end())
            pending_.emplace(std::string(key), item);
        else
            it->second = item;
        return true;
    }
    if (refused("writing", key)) return false;
    // escape() appends, so the scratch string is first set back to the prefix.
    item_key_.assign(codec::kValuePrefix);
    codec::escape(key, item_key_);
    std::string why;
    // The storage goes first: when it refuses, `items_` still shows what is really stored.
    if (!storage_->set(item_key_, item, why)) {
        log_error("store: writing \"" + std::string(key) + "\" failed: " + why);
        return false;
    }
    auto it = items_.find(key);
    if (it == items_.end())
        items_.emplace(std::string(key), item);
    else
        it->second.assign(item);  // keeps the capacity: a value rewritten each frame allocates nothing
    return true;
}

bool WebStore::set_int(std::string_view key, int32_t value) {
    if (!write_allowed()) return false;
    codec::encode_int(value, item_);
    return wrote(put(key, item_));
}

bool WebStore::set_string(std::string_view key, std::string_view value) {
    if (!write_allowed()) return false;
    codec::encode_string(value, item_);
    return wrote(put(key, item_));
}

bool WebStore::remove(std::string_view key) {
    if (in_transaction()) {
        // Recorded even when the key is not stored, since it must also hide a value set earlier in
        // the transaction. apply() skips removals that have nothing to remove.
        pending_.insert_or_assign(std::string(key), std::nullopt);
        return true;
    }
    if (refused("deleting", key)) return false;
    // Removing a key that does not exist also succeeds.
    storage_->remove(codec::item_key(key));
    if (auto it = items_.find(key); it != items_.end()) items_.erase(it);
    return true;
}

bool WebStore::delete_key(std::string_view key) {
    if (!write_allowed()) return false;
    return wrote(remove(key));
}

bool WebStore::delete_all() {
    if (!write_allowed()) return false;
    if (in_transaction()) {
        // Values set earlier in this transaction are dropped too, while one set after this call
        // replaces its removal and survives the commit.
        for (auto& [key, item] : pending_) item.reset();
        for (const auto& [key, item] : items_) pending_.insert_or_assign(key, std::nullopt);
        // Does two jobs: it hides the stored items from reads during the transaction, and it makes
        // the commit remove the strays, which have no key to stand in `pending_`.
        pending_strays_removed_ = true;
        return wrote(true);
    }
    if (refused("deleting", "every key")) return wrote(false);
    // Works from the lists held in memory, so the mark and the session item stay and the store
    // remains usable.
    for (const auto& [key, item] : items_) storage_->remove(codec::item_key(key));
    for (const std::string& stray : strays_) storage_->remove(stray);
    items_.clear();
    strays_.clear();
    return wrote(true);
}

std::vector<std::string> WebStore::keys() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& [key, item] : items_) {
        if (in_transaction()) {
            auto it = pending_.find(key);
            // A pending entry decides for its key, and the flag decides for the rest. With a and b
            // stored, a removed and c newly set, this loop gives b and the next one adds c.
            if (it != pending_.end() ? !it->second : pending_strays_removed_) continue;
        }
        out.push_back(key);
    }
    if (in_transaction()) {
        for (const auto& [key, item] : pending_)
            if (item && items_.find(key) == items_.end()) out.push_back(key);
        // New keys were appended after the stored ones; sorting restores the order that the map
        // gives outside a transaction.
        std::sort(out.begin(), out.end());
    }
    return out;
}

bool WebStore::open_transaction() {
    // Cleared before the refusals below, so a refused transaction starts with nothing pending
    // either.
    pending_.clear();
    pending_strays_removed_ = false;
    if (taken_over()) {
        log_error(std::string("store: a transaction was refused: ") + kTakenOver);
        return false;
    }
    if (!stuck_) return true;
    log_error("store: a transaction was refused: an earlier save could not be finished; reload the page");
    return false;
}

bool WebStore::close_transaction(bool keep) {
    // A rollback never reaches apply(), so it touches no storage; the pending writes are dropped
    // in both cases, also after a failed commit.
    const bool kept = keep && apply(pending_);
    pending_.clear();
    pending_strays_removed_ = false;
    return kept;
}

// Turns the pending writes into a list of entries, journals them if there is more than one, writes
// them in order and brings `items_` up to date last. A false result leaves `items_` as it was
// before the transaction.
bool WebStore::apply(const Pending& pending) {
    std::vector<codec::JournalEntry> entries;
    // What each item held before, to put back if one is refused.
    std::vector<std::optional<std::string>> before;
    for (const auto& [key, item] : pending) {
        const auto it = items_.find(key);
        if (!item && it == items_.end()) continue;  // removing what is not there
        entries.push_back({codec::item_key(key), item});
        // Kept in step with `entries`: before[k] is the old content of the item that entries[k]
        // writes.
        before.push_back(it == items_.end() ? std::nullopt : std::optional<std::string>(it->second));
    }
    if (pending_strays_removed_)
        for (const std::string& stray : strays_) {
            entries.push_back({stray, std::nullopt});
            // The contents of strays are not held in memory, so they are read now in case they
            // have to be put back.
            before.push_back(storage_->get(stray));
        }
    // A commit that changes nothing succeeds without asking who holds the session.
    if (entries.empty()) return true;
    if (taken_over()) {  // since the transaction began
        log_error(std::string("store: committing refused: ") + kTakenOver);
        return false;
    }

    std::string why;
    const bool journaled = entries.size() > 1;
    if (journaled) {
        const std::optional<std::string> journal = codec::write_journal(entries);
        // No item has been touched at this point, so a failure here needs no undoing.
        if (!journal || !storage_->set(codec::kJournalKey, *journal, why)) {
            log_error("store: committing failed: " + (journal ? why : std::string("a value cannot be journaled")));
            return false;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (write_item(*storage_, entries[i], why)) continue;
        log_error("store: committing failed: " + why);
        // Shrinking items first, so that putting back never needs more room than there was.
        bool undone = true;
        // Entry i was refused, so only entries 0 to i-1 have to be put back.
        std::vector<size_t> order(i);
        for (size_t k = 0; k < i; ++k) order[k] = k;
        const auto size = [](const std::optional<std::string>& s) {
            return s ? static_cast<long long>(s->size()) : 0LL;
        };
        // Sorted by how much each item grows when put back. If A went from 10 to 4 characters and
        // B from 3 to 8, undoing them costs +6 and -5, so B goes first and makes room for A.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return size(before[a]) - size(entries[a].item) < size(before[b]) - size(entries[b].item);
        });
        // The write stands before `&& undone` so that the remaining items are still put back after
        // one of them fails.
        for (size_t k : order) undone = write_item(*storage_, {entries[k].item_key, before[k]}, why) && undone;
        if (undone) {
            // Left in place, the journal would make the next open carry out the save that was just
            // reported as failed.
            if (journaled) storage_->remove(codec::kJournalKey);
        } else {
            stuck_ = true;
            log_error("store: the failed save could not be undone either (" + why +
                      "); the next start of the page finishes it");
        }
        return false;
    }
    // Only after the last item: a page closed before this line repeats the same writes at the next
    // open, which changes nothing.
    if (journaled) storage_->remove(codec::kJournalKey);

    for (const auto& [key, item] : pending) {
        if (item)
            items_.insert_or_assign(key, *item);
        else if (auto it = items_.find(key); it != items_.end())
            items_.erase(it);
    }
    if (pending_strays_removed_) strays_.clear();
    return true;
}

}  // namespace zg

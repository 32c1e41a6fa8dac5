// The browser's store opening a page storage that anyone on the page's origin could have
// written: items given as lines "key<TAB>text". Whatever they hold, the open either refuses
// and leaves every item as it was, or succeeds; then every listed key reads without trouble,
// a write reads back, and no item outside ours is changed.
#include <map>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/store/item_storage.h"
#include "platform/store/web_store.h"

using zg::fuzz::require;

namespace {

using Items = std::map<std::string, std::string>;

class MapStorage final : public zg::ItemStorage {
public:
    explicit MapStorage(Items& items) : items_(items) {}
    std::optional<std::string> get(std::string_view key) const override {
        auto it = items_.find(std::string(key));
        if (it == items_.end()) return std::nullopt;
        return it->second;
    }
    bool set(std::string_view key, std::string_view value, std::string&) override {
        items_[std::string(key)] = std::string(value);
        return true;
    }
    void remove(std::string_view key) override { items_.erase(std::string(key)); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : items_) out.push_back(k);
        return out;
    }

private:
    Items& items_;
};

Items others_of(const Items& items) {
    Items out;
    for (const auto& [k, v] : items)
        if (k.rfind("zg.", 0) != 0) out.emplace(k, v);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zg::fuzz::quiet_log();
    std::string_view text = zg::fuzz::text_of(data, size);
    Items items;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        // "\\n" in a text stands for a line break, so journals can be written.
        std::string value(line.substr(tab + 1));
        for (size_t at; (at = value.find("\\n")) != std::string::npos;) value.replace(at, 2, "\n");
        items[std::string(line.substr(0, tab))] = value;
    }
    const Items before = items;
    std::string error;
    auto store = zg::WebStore::open(std::make_shared<MapStorage>(items), error);
    if (!store) {
        require(!error.empty(), "a refusal says why");
        require(items == before, "a refused storage is left as it was");
        return 0;
    }
    for (const std::string& key : store->keys()) {
        require(store->has_key(key), "a listed key is there");
        (void)store->find_int(key);
        (void)store->find_string(key);
    }
    require(store->set_string("fuzz", std::string("\0%\xff", 3)), "a write to a usable storage succeeds");
    require(store->find_string("fuzz") == std::string("\0%\xff", 3), "a write reads back");
    require(store->delete_all() && store->keys().empty(), "delete_all leaves no key");
    require(others_of(items) == others_of(before), "items of other pages are never changed");
    return 0;
}

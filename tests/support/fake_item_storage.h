#pragma once
// The browser's item storage as a map the tests can look into, with the browser's ways of
// failing: a quota on the bytes of keys and texts, and a page closed after a number of writes
// (every later write and removal is lost, as they never ran).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/item_storage.h"

namespace zg::testing {

using ItemMap = std::map<std::string, std::string>;

class FakeItemStorage final : public ItemStorage {
public:
    explicit FakeItemStorage(std::shared_ptr<ItemMap> items = std::make_shared<ItemMap>()) : items_(std::move(items)) {}

    std::optional<std::string> get(std::string_view key) const override {
        auto it = items_->find(std::string(key));
        if (it == items_->end()) return std::nullopt;
        return it->second;
    }
    bool set(std::string_view key, std::string_view value, std::string& error) override {
        if (!alive()) {
            error = "the page is closed";
            return false;
        }
        const std::string k(key);
        const auto it = items_->find(k);
        const size_t old = it == items_->end() ? 0 : k.size() + it->second.size();
        if (quota && used() - old + k.size() + value.size() > *quota) {
            error = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        (*items_)[k] = std::string(value);
        ++writes;
        return true;
    }
    void remove(std::string_view key) override {
        if (alive()) items_->erase(std::string(key));
    }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : *items_) out.push_back(k);
        return out;
    }

    size_t used() const {
        size_t n = 0;
        for (const auto& [k, v] : *items_) n += k.size() + v.size();
        return n;
    }
    ItemMap& items() { return *items_; }

    std::optional<size_t> quota;
    // Sets and removals that still happen; nullopt: all of them.
    std::optional<int> operations_left;
    int writes = 0;

private:
    bool alive() {
        if (!operations_left) return true;
        if (*operations_left <= 0) return false;
        --*operations_left;
        return true;
    }

    std::shared_ptr<ItemMap> items_;
};

}  // namespace zg::testing

#pragma once
// A store whose process can be killed at any point of its writes. Every write and every commit
// of an outermost transaction is one step; once armed with N, the store lets N steps reach its
// disk and then dies there: nothing more reaches the disk, and the writes of a transaction still
// open are lost with it. The game goes on reading what it wrote, as a process does until the kill lands.
// disk() is what a relaunch would find.
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/memory_store.h"

namespace battle_test {

class CrashingStore final : public zg::KeyValueStore {
public:
    void arm(int steps_left) {
        left_ = steps_left;
        steps_ = 0;
    }
    int steps() const { return steps_; }
    const zg::MemoryStore& disk() const { return disk_; }

    std::optional<int32_t> find_int(std::string_view key) const override { return live_.find_int(key); }
    std::optional<std::string> find_string(std::string_view key) const override { return live_.find_string(key); }
    bool has_key(std::string_view key) const override { return live_.has_key(key); }
    std::vector<std::string> keys() const override { return live_.keys(); }

    bool set_int(std::string_view key, int32_t value) override {
        live_.set_int(key, value);
        write([k = std::string(key), value](zg::MemoryStore& d) { d.set_int(k, value); });
        return true;
    }
    bool set_string(std::string_view key, std::string_view value) override {
        live_.set_string(key, value);
        write([k = std::string(key), v = std::string(value)](zg::MemoryStore& d) { d.set_string(k, v); });
        return true;
    }
    bool delete_key(std::string_view key) override {
        const bool existed = live_.delete_key(key);
        write([k = std::string(key)](zg::MemoryStore& d) { d.delete_key(k); });
        return existed;
    }
    bool delete_all() override {
        live_.delete_all();
        write([](zg::MemoryStore& d) { d.delete_all(); });
        return true;
    }

protected:
    bool open_transaction() override {
        live_.begin_transaction();
        in_transaction_ = true;
        return true;
    }
    bool close_transaction(bool keep) override {
        in_transaction_ = false;
        if (keep) {
            live_.commit_transaction();
            if (step()) flush();
        } else {
            live_.rollback_transaction();
        }
        pending_.clear();
        return true;
    }

private:
    // Counts a step; false once the process is dead.
    bool step() {
        ++steps_;
        if (left_ <= 0) return false;
        --left_;
        return true;
    }
    void write(std::function<void(zg::MemoryStore&)> w) {
        if (!step()) {
            pending_.clear();
            return;
        }
        pending_.push_back(std::move(w));
        if (!in_transaction_) flush();
    }
    void flush() {
        for (auto& w : pending_) w(disk_);
        pending_.clear();
    }

    zg::MemoryStore live_, disk_;
    std::vector<std::function<void(zg::MemoryStore&)>> pending_;
    bool in_transaction_ = false;
    int left_ = std::numeric_limits<int>::max();
    int steps_ = 0;
};

// Every key with its value, for comparing whole stores.
inline std::map<std::string, std::string> contents(const zg::KeyValueStore& store) {
    std::map<std::string, std::string> out;
    for (const std::string& k : store.keys()) {
        if (auto i = store.find_int(k))
            out[k] = "int " + std::to_string(*i);
        else
            out[k] = "text " + store.get_string(k);
    }
    return out;
}

}  // namespace battle_test

#pragma once
// A list of listeners a control calls when something happens to it (a click, a new text).
// Listeners may add or remove listeners while it is being raised: one added waits for the next
// time, one removed is not called. A listener that throws is logged and the rest still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"

namespace zg {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint32_t;

    Id add(Listener f) {
        const Id id = ++last_id_;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(f))});
        return id;
    }
    void remove(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn.reset();
        compact();
    }
    void clear() {
        for (auto& l : listeners_) l.fn.reset();
        compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.fn != nullptr;
        return n;
    }
    bool empty() const { return size() == 0; }

    void invoke(Args... args) {
        ++raising_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            // A copy of the pointer keeps the listener alive if it removes itself.
            std::shared_ptr<Listener> fn = listeners_[i].fn;
            if (!fn || !*fn) continue;
            try {
                (*fn)(args...);
            } catch (const std::exception& e) {
                log_error(std::string("UI listener failed: ") + e.what());
            } catch (...) {
                log_error("UI listener failed");
            }
        }
        --raising_;
        compact();
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    void compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    Id last_id_ = 0;
    int raising_ = 0;
};

}  // namespace zg

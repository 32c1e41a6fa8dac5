/*
 * Keeps one table per event key, giving each subscriber a slot in a vector, and runs the stored
 * thunks when that key is pushed. Components join and leave through on_enable and on_disable,
 * plain objects through the two free functions, and both kinds end with Forget, which has to run
 * before the subscriber's memory goes. Slots are never erased, so an index stays valid while
 * handlers change the lists. A removal during a push only blanks the thunk, and compact sweeps the
 * blanks when the outermost push ends.
 */
#include "framework/EventManager.h"

#include <algorithm>
#include <exception>

#include "framework/EventBehaviour.h"
#include "platform/log.h"

void event_class_listen(EventSubscriber& self, std::span<const EventHandler> table) {
    EventManager& bus = EventManager::Instance();
    for (const EventHandler& h : table) bus.Listen(h.key, &self, h.thunk);
}

void event_class_forget(EventSubscriber& self) { EventManager::Instance().Forget(&self); }

EventBehaviour::~EventBehaviour() {
    // An object torn down without on_disable (engine shutdown) must not stay on the bus.
    EventManager::Instance().Forget(this);
}

void EventBehaviour::on_enable() {
    // Listen does not filter duplicates, so enabling twice without this check would make every
    // handler run twice per push.
    if (listening_) return;
    listening_ = true;
    EventManager::Instance().ListenAll(*this);
}

void EventBehaviour::on_disable() {
    if (!listening_) return;
    listening_ = false;
    EventManager::Instance().RemoveAll(*this);
}

EventManager::KeyTable* EventManager::table(EventKey key) {
    const auto i = static_cast<int32_t>(key);
    // A key outside 0 to 4 gives nullptr, which callers treat as a key nobody listens to.
    return i >= 0 && i < kEventKeyCount ? &dic[static_cast<size_t>(i)] : nullptr;
}

const EventManager::KeyTable* EventManager::table(EventKey key) const {
    return const_cast<EventManager*>(this)->table(key);
}

void EventManager::Listen(EventKey key, EventSubscriber* go, EventHandler::Thunk m) {
    KeyTable* t = table(key);
    if (!t || !go || !m) return;
    t->known = true;
    // The current size is the slot a newcomer is about to get: with two subscribers present, the
    // third is indexed as 2. A known subscriber keeps its old slot.
    auto [it, added] = t->index.try_emplace(go, t->subscribers.size());
    if (added) t->subscribers.push_back({go, {}});
    t->subscribers[it->second].ops.push_back({m, next_serial_++});
}

void EventManager::Remove(EventKey key, EventSubscriber* go, EventHandler::Thunk m) {
    KeyTable* t = table(key);
    if (!t || !t->known) return;
    auto it = t->index.find(go);
    if (it == t->index.end()) return;
    auto& ops = t->subscribers[it->second].ops;
    // Takes off one entry, the oldest match, so a handler added twice still runs once after a
    // single removal.
    auto op = std::find_if(ops.begin(), ops.end(), [m](const Op& o) { return o.thunk == m; });
    if (op == ops.end()) return;
    if (pushing_ > 0) {
        // A push may be walking this list: leave a hole, erased once every push has ended.
        op->thunk = nullptr;
        needs_compact_ = true;
    } else {
        ops.erase(op);
    }
}

void EventManager::ListenAll(EventSubscriber& go) {
    for (const EventHandler& h : go.event_handlers()) Listen(h.key, &go, h.thunk);
}

void EventManager::RemoveAll(EventSubscriber& go) {
    for (const EventHandler& h : go.event_handlers()) Remove(h.key, &go, h.thunk);
}

// Searches by address instead of reading event_handlers(), because in a base destructor that
// virtual call no longer reaches the derived class's table.
void EventManager::Forget(const EventSubscriber* go) {
    for (KeyTable& t : dic) {
        auto it = t.index.find(go);
        if (it == t.index.end()) continue;
        auto& ops = t.subscribers[it->second].ops;
        if (pushing_ > 0) {
            for (Op& o : ops) o.thunk = nullptr;
            needs_compact_ = true;
        } else {
            ops.clear();
        }
    }
}

EventError EventManager::Push(EventKey key, EventArgs datas) {
    KeyTable* t = table(key);
    if (!t || !t->known) return std::nullopt;
    // Handlers added from here on get this serial or a higher one and are skipped by this push. A
    // nested push takes its own, later limit and does call them.
    const uint64_t limit = next_serial_;
    EventError error;
    ++pushing_;
    // Indices, not iterators: a handler may add subscribers or handlers and grow the lists.
    for (size_t s = 0; s < t->subscribers.size() && !error; ++s) {
        for (size_t i = 0; i < t->subscribers[s].ops.size(); ++i) {
            // Copied, since a handler that listens can reallocate the vector this entry lives in.
            const Op op = t->subscribers[s].ops[i];
            if (!op.thunk || op.serial >= limit) continue;
            // An exception escaping here would leave pushing_ raised, and removed entries would
            // never be erased again.
            try {
                error = op.thunk(*t->subscribers[s].object, datas);
            } catch (const std::exception& e) {
                error = std::string("handler failed: ") + e.what();
            } catch (...) {
                error = std::string("handler failed");
            }
            if (error) break;
        }
    }
    // Inner pushes leave the count above zero. Erasing then would shift entries under the outer
    // loop's index and make it miss a handler.
    if (--pushing_ == 0 && needs_compact_) compact();
    if (error) zg::log_error("event " + std::to_string(static_cast<int32_t>(key)) + ": " + *error);
    return error;
}

void EventManager::compact() {
    needs_compact_ = false;
    for (KeyTable& t : dic)
        for (Subscriber& s : t.subscribers) std::erase_if(s.ops, [](const Op& o) { return !o.thunk; });
}

bool EventManager::HasKey(EventKey key) const {
    const KeyTable* t = table(key);
    return t && t->known;
}

bool EventManager::HasSubscriber(EventKey key, const EventSubscriber* go) const {
    const KeyTable* t = table(key);
    return t && t->index.count(go) != 0;
}

size_t EventManager::HandlerCount(EventKey key, const EventSubscriber* go) const {
    const KeyTable* t = table(key);
    if (!t) return 0;
    auto it = t->index.find(go);
    if (it == t->index.end()) return 0;
    const auto& ops = t->subscribers[it->second].ops;
    return static_cast<size_t>(std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.thunk != nullptr; }));
}

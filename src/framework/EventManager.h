#pragma once
// The event bus: subscribers offer handlers under an event key; a push calls every live handler
// of that key, subscribers in the order they first subscribed, each one's handlers in the order
// they were added.
//
// During a push the lists may change: a handler removed (by itself or another) before it is
// reached is not called; one added waits for the next push. Listening, removing and pushing
// allocate nothing once a subscriber's list has grown.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/EventHandler.h"
#include "framework/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    void Listen(EventKey key, EventSubscriber* go, EventHandler::Thunk m);
    void Remove(EventKey key, EventSubscriber* go, EventHandler::Thunk m);
    // Calls every handler of `key` with `datas`. A handler that fails (its parameters do not
    // match, or it throws) ends the push: the error is logged and returned, and the handlers
    // after it are not called.
    EventError Push(EventKey key, EventArgs datas);
    EventError Push(EventKey key, std::initializer_list<EventValue> datas) {
        return Push(key, EventArgs(datas.begin(), datas.size()));
    }

    // Listens or removes every entry of the subscriber's table.
    void ListenAll(EventSubscriber& go);
    void RemoveAll(EventSubscriber& go);
    // Drops every handler of a subscriber that is being destroyed, duplicates included, so the
    // bus can never call into a dead object.
    void Forget(const EventSubscriber* go);

    // What the bus holds, for tests and the state dump.
    bool HasKey(EventKey key) const;
    bool HasSubscriber(EventKey key, const EventSubscriber* go) const;
    // Live handlers of the subscriber under the key.
    size_t HandlerCount(EventKey key, const EventSubscriber* go) const;

private:
    friend class Singleton<EventManager>;
    EventManager() = default;

    struct Op {
        EventHandler::Thunk thunk;  // nullptr: removed during a push, erased after it
        uint64_t serial;            // when it was added, so a push skips later ones
    };
    struct Subscriber {
        EventSubscriber* object;
        std::vector<Op> ops;
    };
    struct KeyTable {
        bool known = false;
        std::vector<Subscriber> subscribers;  // first-subscription order; never shrinks
        std::unordered_map<const EventSubscriber*, size_t> index;
    };

    KeyTable* table(EventKey key);
    const KeyTable* table(EventKey key) const;
    void compact();

    std::array<KeyTable, kEventKeyCount> dic;
    uint64_t next_serial_ = 1;
    int pushing_ = 0;
    bool needs_compact_ = false;
};

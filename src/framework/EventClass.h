#pragma once
// Base of plain objects that subscribe to the event bus: subscribed from construction until
// destruction. A class with handlers names them in a static table:
//
//   static std::span<const EventHandler> EventTable() { static const EventHandler t[] = {...}; return t; }
//
// The table is static (not virtual) because the subscription happens while this base is being
// built, before the concrete class exists; the handlers themselves only run once it does.
#include <span>

#include "framework/EventHandler.h"

void event_class_listen(EventSubscriber& self, std::span<const EventHandler> table);
void event_class_forget(EventSubscriber& self);

template <class T>
class EventClass : public EventSubscriber {
public:
    EventClass(const EventClass&) = delete;
    EventClass& operator=(const EventClass&) = delete;
    ~EventClass() override {
        if (!table().empty()) event_class_forget(*this);
    }
    std::span<const EventHandler> event_handlers() const override { return table(); }

protected:
    EventClass() {
        if (!table().empty()) event_class_listen(*this, table());
    }

private:
    static std::span<const EventHandler> table() {
        if constexpr (requires { T::EventTable(); })
            return T::EventTable();
        else
            return {};
    }
};

#pragma once
// Base of scene components that subscribe to the event bus: subscribed exactly while enabled.
// Handlers come from the class's event_handlers() table (EventHandler.h). A derived class that
// overrides on_enable or on_disable calls these first.
#include "framework/EventHandler.h"
#include "platform/component.h"

class EventBehaviour : public zg::Component, public EventSubscriber {
public:
    ~EventBehaviour() override;
    void on_enable() override;
    void on_disable() override;

private:
    bool listening_ = false;
};

#pragma once
// Confirms removing a unit dropped on the delete zone.
#include "framework/Popup.h"
#include "platform/object.h"

class Ally;

class DeletePopup : public Popup {
public:
    zg::Ref<Ally> ally;

    // `data` is an Ally* (the unit dropped on the zone).
    void Show(const std::any& data = {}) override;
    void Confirm();
};

#pragma once
// The gem counter of the home screen.
#include "ui/CurrencyPanel.h"

class PanelGem : public CurrencyPanel {
public:
    void Init() override;

protected:
    int64_t StoredTotal() const override;
};

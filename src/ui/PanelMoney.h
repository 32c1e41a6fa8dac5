#pragma once
// The coin counter of the home screen.
#include "ui/CurrencyPanel.h"

enum class currency : int32_t { coin = 0, star = 1 };

class PanelMoney : public CurrencyPanel {
public:
    // Which value the panel shows at start; only `coin` writes the label.
    ::currency currency = ::currency::coin;

    void Init() override;

protected:
    int64_t StoredTotal() const override;
};

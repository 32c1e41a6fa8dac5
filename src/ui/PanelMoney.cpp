/*
 * Supplies the stored coin total and shows it at start for the coin currency.
 */
#include "ui/PanelMoney.h"

#include "core/pref_data.h"
#include "platform/engine.h"
#include "ui/Utils.h"

int64_t PanelMoney::StoredTotal() const { return PrefData(engine()).long_coin(); }

void PanelMoney::Init() {
    if (currency == ::currency::coin) ShowOnLabel(StoredTotal());
}

/*
 * Reads the stored gem count, both as the panel's total and for its label at start.
 */
#include "ui/PanelGem.h"

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "ui/Utils.h"

int64_t PanelGem::StoredTotal() const { return PrefData(engine()).gem(); }

void PanelGem::Init() {
    if (zg::Text* label = txtCoin.get()) label->set_text(Utils::GetNumberAroundString(PrefData(engine()).gem()));
}

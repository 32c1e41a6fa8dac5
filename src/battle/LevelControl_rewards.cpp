// The units the home screen's rewards place on the board: the daily reward and the offer of the
// day hand the battle a list, and it finds them cells and enters them in the saved team.
#include <vector>

#include "battle/LevelControl.h"
#include "battle/Tutorial.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/store/store_transaction.h"
#include "ui/UIController.h"

using zg::GameObject;

std::optional<int32_t> LevelControl::GrantUnits(const std::vector<DItem>& units,
                                                const std::function<void(PrefData&)>& also) {
    std::vector<GameObject*> cells = GetGridAvailable();
    std::vector<NewAlly> placed;
    for (const DItem& u : units) {
        if (cells.empty()) break;
        const auto at = static_cast<size_t>(engine().random().range(0, static_cast<int>(cells.size())));
        placed.push_back({cells[at], u.evolution, u.type});
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (!placed.empty()) {
        const std::vector<Ally*> shown = SpawnAllies(placed, {}, also);
        if (shown.empty()) return std::nullopt;
        if (cells.empty()) deactiveIfAllPositionFilled();
        UpdatePrice();
        return static_cast<int32_t>(shown.size());
    }
    // A full board: the claim is still recorded, with no unit.
    PrefData prefs(engine());
    zg::StoreTransaction tx(engine().store());
    if (also) also(prefs);
    if (!tx.commit()) {
        UIController::NoticeNotStored();
        return std::nullopt;
    }
    return 0;
}

int32_t LevelControl::FreeCellCount() const { return static_cast<int32_t>(GetGridAvailable().size()); }

bool LevelControl::LessonRunning() const {
    return tutorial && (tutorial->lesson_level || !tutorial->CompleteTutorial());
}

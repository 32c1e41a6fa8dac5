#include "runner/Run_CollisionControl.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "runner/Run_Ally.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_Control.h"
#include "runner/Run_Destination.h"
#include "runner/Run_Key.h"

void Run_CollisionControl::start() {
    if (!_runControl) _runControl = get_component<Run_Control>();
}

int32_t Run_CollisionControl::GateChange(Calculator calculator, int32_t k, int32_t n, bool immune) {
    switch (calculator) {
        case Calculator::Addition: return std::max(k, 0);
        case Calculator::Subtraction: return immune ? 0 : -std::clamp(k, 0, n);
        case Calculator::Multiplication: return n;
        case Calculator::Division:
            // A gate that divides by nothing takes nobody.
            if (immune || k < 1) return 0;
            return n / k == 0 ? -n : -(n / k);
    }
    return 0;
}

void Run_CollisionControl::on_trigger_enter(zg::Collider& other) {
    if (!_runControl) _runControl = get_component<Run_Control>();
    Run_Control* squad = _runControl.get();
    // A won squad is handing its members over as battle units: it takes in nothing more (a lone
    // survivor wins at a backward track's finish and still moves on through the last stand).
    if (!squad || squad->finished()) return;
    zg::GameObject& o = other.game_object();
    if (o.compare_tag(Run_Ally::kTagWait)) {
        if (Run_Ally* recruit = o.get_component<Run_Ally>()) {
            recruit->JoinPlayer();
            squad->AddAlly(*recruit);
        }
        return;
    }
    if (Run_BoardChange* gate = o.get_component<Run_BoardChange>()) {
        if (gate->passed()) return;
        const int32_t change = GateChange(gate->calculator, gate->count, squad->GetCount(), squad->immortal);
        if (change > 0)
            squad->AddAlly(change);
        else if (change < 0)
            squad->RemoveAlly(-change);
        gate->Hide();
        return;
    }
    if (Run_Key* key = o.get_component<Run_Key>()) {
        key->DropKey();
        return;
    }
    if (o.compare_tag(Run_Destination::kTag))
        if (Run_Destination* finish = o.get_component_in_parent<Run_Destination>()) finish->Finish();
}

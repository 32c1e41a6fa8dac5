/*
 * Shows a gate's operation as a label and a panel colour, and sinks the gate with its partners
 * once it is passed. The collider doubles as the state: enabled means still open, disabled means
 * passed, which is what passed() reads and Hide() relies on to end its walk. Enabling the object
 * reopens the gate and forgets its partner, so near has to be linked after the object is enabled.
 */
#include "runner/Run_BoardChange.h"

#include <algorithm>

#include "framework/ObjectPool.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "runner/Run_LevelController.h"

void Run_BoardChange::awake() {
    if (!_collider) _collider = get_component<zg::Collider>();
}

void Run_BoardChange::on_enable() {
    if (zg::Collider* c = _collider.get()) c->set_enabled(true);
    near.reset();
}

bool Run_BoardChange::passed() const {
    const zg::Collider* c = _collider.get();
    // A gate without a collider counts as passed, so a walk over partners does not go on to it.
    return !c || !c->enabled();
}

void Run_BoardChange::SetData(Calculator c, int32_t n) {
    calculator = c;
    count = n;
    SetColor();
}

std::string Run_BoardChange::Label(Calculator c, int32_t n) {
    const char* symbol = "";
    switch (c) {
        case Calculator::Addition: symbol = "+"; break;
        case Calculator::Subtraction: symbol = "-"; break;
        case Calculator::Multiplication: symbol = "x"; break;
        case Calculator::Division: symbol = "%"; break;
    }
    return symbol + std::to_string(n);
}

void Run_BoardChange::SetColor() {
    zg::Text* label = txtCount.get();
    zg::Image* panel = bg.get();
    switch (calculator) {
        case Calculator::Addition:
        case Calculator::Multiplication:
            if (panel) panel->set_color(green);
            break;
        case Calculator::Subtraction:
        case Calculator::Division:
            if (panel) panel->set_color(red);
            break;
        default:
            // An operation the gate does not know keeps its panel and adds its operand.
            if (label) label->set_text(label->text() + std::to_string(count));
            return;
    }
    if (label) label->set_text(Label(calculator, count));
}

void Run_BoardChange::Hide() {
    // Partners link both ways, so the walk stops at the first gate already passed.
    Run_BoardChange* gate = this;
    // With A and B linked to each other, A is closed first, B is still open and follows, then B's
    // partner A reads as passed and the loop ends.
    while (gate) {
        // Leaves the level's list at once, not when the sinking ends, so the list holds no gate
        // that is on its way to the pool.
        if (Run_LevelController* lc = Run_LevelController::Instance)
            std::erase(lc->boardChanges, zg::Ref<Run_BoardChange>(gate));
        // The tween outlives this loop, so it holds a reference to the object and skips the return
        // if the object is gone by then.
        const zg::Ref<zg::GameObject> self(&gate->game_object());
        const zg::Vec3 p = gate->transform().position();
        gate->engine()
            .tweens()
            .move(gate->game_object(), {p.x, p.y - kSinkDepth, p.z}, kSinkSeconds)
            .on_complete([self] {
                ObjectPool* pool = ObjectPool::instance();
                if (pool && self) pool->Return(self.get());
            });
        // Must come before the partner check below: a gate still enabled here would be visited
        // again through its partner, and the loop would not end.
        if (zg::Collider* c = gate->_collider.get()) c->set_enabled(false);
        Run_BoardChange* partner = gate->near.get();
        gate = partner && !partner->passed() ? partner : nullptr;
    }
}

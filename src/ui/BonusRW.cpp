#include "ui/BonusRW.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "ui/ArrowBonus.h"
#include "ui/CoinMath.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

using namespace zg;

void BonusRW::awake() {
    // The arrow is a child of this panel, so it never outlives it.
    if (ArrowBonus* a = arrow.get()) a->onChangeBonus = [this] { OnChangeBonus(); };
}

void BonusRW::OnChangeBonus() {
    const ArrowBonus* a = arrow.get();
    if (!a) return;
    reward = CoinMath::Mul(a->bonus, WinPopup::coin);
    Text* label = txtBonus.get();
    if (!label) return;
    label->set_text(Utils::GetNumberAroundString(reward));
    GameObject& o = label->game_object();
    TweenManager& tweens = engine().tweens();
    // A new box while the last pulse runs starts the pulse again from where it is.
    tweens.kill(&o);
    tweens.scale(o, kPulseScale, kPulseSeconds).on_complete([&tweens, &o] { tweens.scale(o, 1.0f, kPulseSeconds); });
}

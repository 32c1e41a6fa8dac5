#pragma once
// What the coin and gem counters of the home screen share: the label that counts to a new total
// and the burst of currency icons that fly from where a reward was earned into the panel.
// A panel never writes the stored total; whoever grants or spends writes it, then asks the panel
// to show the change.
//
// Positions of a burst are points of the panel's canvas (canvas units, origin top-left, y down;
// z unused), as the UI toolkit places every control. Animated(source) finds that point for an
// on-screen control or, through the main camera, for an object of the 3D scene.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/tween/ease.h"

namespace zg {
class Text;
}

class CurrencyPanel : public zg::Component {
public:
    // Set with the screen layout.
    zg::Ref<zg::Text> txtCoin;
    // The panel's currency icon: the template of the flying icons and where they land.
    zg::Ref<zg::GameObject> Coin;
    int32_t maxClone = 10;
    float distance = 140.0f;  // canvas units either side of the source point
    float maxDuration = 0.9f;
    float minDuration = 0.5f;
    zg::Ease easeType = zg::Ease::InBack;

    // Icons prepared for the current burst.
    std::deque<zg::Ref<zg::GameObject>> effectQueueCoin;
    // What the label shows now, and where the next count starts.
    int64_t pre_coin = 0;

    void start() override;

    // Counts the label from what it shows to `totalValue` over 1 s. A count started while
    // another runs does not stop it; the later one ends last, so the label settles on its total.
    void CountCoin(int64_t totalValue);
    void Animated(const zg::Vec3& collectedPos);
    void Animated(const zg::GameObject& source);
    void Effect(const zg::Vec3& posCollect) { Animated(posCollect); }
    // Replaces the queue with maxClone hidden copies of Coin at `pos`.
    void SpawnEffect(const zg::Vec3& pos);
    // Writes the stored total into the label.
    virtual void Init() = 0;

    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kBurstDelay = 0.2f;
    static constexpr float kLaunchInterval = 0.05f;
    static constexpr float kScatterSeconds = 0.3f;
    static constexpr float kPauseBeforeFlight = 0.2f;

protected:
    virtual int64_t StoredTotal() const = 0;
    virtual std::string ShortText(int64_t value) const;
    void ShowOnLabel(int64_t value);

private:
    zg::Sequence IEStart();
    zg::Sequence IEBurst(zg::Vec3 collectedPos);
    void Fly(zg::GameObject& icon, zg::Vec2 scatter, float delay);
    void ClearQueue();
};

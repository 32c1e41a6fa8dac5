#pragma once
// The lucky wheel: eight slices dealt afresh at each opening (keys, a jackpot that is shown but
// never won, and coin slices scaled to the unit prices), spun for free when the home screen
// grants it or for a video. The winning slice is chosen and stored when the wheel starts to
// turn; it is shown paid (coins counted, the key flying home) when the wheel stops 2 s later.
#include <any>
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "ui/LuckyReward.h"
#include "ui/RewardsContent.h"

namespace zg {
class GameObject;
class Text;
}  // namespace zg

class LuckyWheelPopup : public Popup {
public:
    static constexpr int32_t kSlices = 8;
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kKeyFlightSeconds = 2.0f;
    static constexpr float kLightBlinkSeconds = 1.0f;
    static constexpr int64_t kSliceFloor = 50;
    static constexpr int32_t kMaxSliceFactor = 4;
    static constexpr int32_t kMaxKeySlice = 3;
    static constexpr float kKeyFlightScale = 0.3f;
    // Colour of the jackpot's label.
    static constexpr float kJackpotColor[4] = {0.3686f, 1.0f, 0.0f, 1.0f};

    // Game time of the last free spin; 0 at the start of a run.
    static inline float spin_at = 0.0f;

    // Set with the screen layout.
    zg::Ref<zg::GameObject> wheel, light, btn_spin, btn_spin_video;
    std::vector<zg::Ref<zg::Text>> txt_rewards;
    // Slice i's child 0 holds the coin icon (its child 0) and the key icon (its child 1).
    std::vector<zg::Ref<zg::GameObject>> rewards_obj;
    // Jackpot amounts by level (data/rewards.json).
    std::vector<LevelStep> jackpots;

    std::vector<LuckyReward> rewards;
    bool spin_completed = true;
    int32_t try_close = 0;
    // The slice of the running or last spin, -1 before any.
    int32_t won_index = -1;

    // `data`: true when the spin is free.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void Spin(bool freeSpin);
    void SpinVideo();

    // The coin step of one price: its whole thousands times 1000, at least 50.
    static int64_t PriceStep(int64_t price);
    // The turn that brings slice k under the pointer, in degrees.
    static int32_t TurnDegrees(int32_t k) { return 360 / kSlices * (kSlices - k) + 1080; }

private:
    void DealSlices();
    void StartLight();
    zg::Sequence IELight();
    void EndOfTurn(int32_t k);
    zg::SequenceHandle light_;
};

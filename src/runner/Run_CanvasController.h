#pragma once
// The runner stage's screen layer: the play button, the joystick area, the lose panel with its
// revive (paid by a rewarded video) and play-again choices, the runner's analytics events, and
// the battle units' health displays, hidden while the runner plays.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

class NotiPopup;
namespace zg {
class GameObject;
}

class Run_CanvasController : public zg::Component {
public:
    static inline Run_CanvasController* Instance = nullptr;
    static constexpr float kNoThankSeconds = 3.0f;
    static constexpr const char* kWatchFailed = "Watch failed, try again!";

    zg::Ref<zg::GameObject> btnCanvasJoy;
    zg::Ref<zg::GameObject> btnPlay;
    zg::Ref<zg::GameObject> lose;
    zg::Ref<zg::GameObject> noThank;
    zg::Ref<NotiPopup> notiPopup;

    void PlayGameRun();
    void Revive();
    void PlayAgain();
    void WinRun();
    void LoseRun();
    void ActiveCanvasHpMerge(bool yes);

    void awake() override;
    void on_enable() override;
    void on_destroy() override;

private:
    // Logs `prefix` + L with L, the level number, as parameter name and value.
    void Log(std::string_view prefix) const;
    int32_t LevelIndex() const;
    void Revived();
    zg::Sequence IEShowNoThank();
    zg::Sequence IEHpMerge(bool yes);
    zg::SequenceHandle noThank_, hpMerge_;
};

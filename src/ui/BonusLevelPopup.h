#pragma once
// The bonus-level offer after a loss. Only its video flag is read by the battle for now; the
// offer itself arrives with the bonus level.
class BonusLevelPopup {
public:
    // The current bonus level was entered through a video.
    static inline bool by_video = false;
};

#pragma once
// The road from one level to the next as the result popups drive it: the runner keeps its squad
// before the next level loads and starts the next run after it. The runner sits above the
// interface layer and fills the instance in while it lives; without one, Next only reloads the
// battle.
class LevelRoad {
public:
    static inline LevelRoad* instance = nullptr;

    virtual void SavePref() = 0;
    virtual void ReloadRun() = 0;
    // The run's presentation is up: the board's lessons wait for it to give way.
    virtual bool RunShown() const { return false; }

protected:
    ~LevelRoad() = default;
};

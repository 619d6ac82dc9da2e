#pragma once
#include <vector>

#include "base/Screen.h"

// Hint layer: a hand that pulses on a thing to tap or glides from a tool to its
// target, and bobbing arrows over things to take. Unused hints are parked far
// off screen rather than hidden.
class Hint : public ScreenLayer {
public:
    static Hint* create();
    bool init() override;

    void pressHint(float delay, moor::Vec2 p);
    void OneWayHint(float delay, moor::Vec2 from, moor::Vec2 to);
    void TwoWayHint(float delay, moor::Vec2 from, moor::Vec2 to);
    void ShowArrowHint(float delay, moor::Vec2 p);
    void HideArrowHint();
    void ShowMultiArrowHint(int i, moor::Vec2 p);
    void HideMultiArrowHint(int i);
    void HideallHint();

    // What the layer shows, for the autoplayer, tests and the dump: only hints
    // on screen now (a delayed hand counts once its delay has passed).
    struct Shown {
        enum class Kind { Tap, Drag, Arrow };
        Kind kind;
        int arrow = -1;   // Arrow: 0 the single arrow, 1..30 a numbered one
        moor::Vec2 at;    // Tap: where to press; Drag: from; Arrow: the point marked
        moor::Vec2 to;    // Drag: where to
        bool holding = false;  // shown for a thing the finger holds
    };
    std::vector<Shown> shown() const;
    void shown(std::vector<Shown>& out) const;  // the same into `out`, its storage kept
    // Rooms say whether the hints they show next are for a held thing.
    void setHolding(bool h) { holding_ = h; }

    static constexpr int kArrows = 31;
    moor::Sprite* hand = nullptr;
    moor::Sprite* arrows[kArrows] = {};
    int multiCount = 30;

private:
    void bob(int i, moor::Vec2 p);
    void park(int i);
    void showHand(Shown::Kind kind, float delay, moor::Vec2 from, moor::Vec2 to, moor::ActionPtr then);

    struct Mark {
        bool on = false;
        Shown what;
    };
    Mark handMark_;
    Mark arrowMarks_[kArrows];
    bool holding_ = false;
};

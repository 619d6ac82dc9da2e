#pragma once
#include "app/Screen.h"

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

    static constexpr int kArrows = 31;
    moor::Sprite* hand = nullptr;
    moor::Sprite* arrows[kArrows] = {};
    int multiCount = 30;

private:
    void bob(moor::Sprite* arrow, moor::Vec2 p);
    void park(moor::Sprite* arrow);
};

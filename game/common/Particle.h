#pragma once
#include "base/Screen.h"

// Celebration layer: a burst of stars with a cheer and praise when something is
// done, a full-screen shower when a whole place is done.
class Particle : public ScreenLayer {
public:
    static Particle* create();
    bool init() override;

    // Places the next effect at `position` at once; the effect itself follows after
    // `delay`. A second request of the same kind while one is pending is dropped,
    // but its position wins.
    void showParticle(moor::Vec2 position, bool fullScreen, float delay);
    void levelCompleteParticle();
    void eventCompleteParticle();

    moor::Vec2 particlePos;
};

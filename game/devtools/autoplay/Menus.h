#pragma once
#include <optional>

#include "core/math.h"

namespace autoplay {

// What the demo keeps while one menu screen is up: the title, the pop-up, the map.
struct MenuState {
    moor::Vec2 lastYes;       // the pop-up's answer buttons, until they rest
    int yesStill = 0;
    moor::Vec2 lastPlace;     // the place on the map, until the map rests
    int placeStill = 0;
    bool dragFailed = false;  // the map did not follow the last drag
    long dragFailedAt = 0;
    float placeBeforeDrag = 0;
    int doneFrames = 0;
    struct Drag {
        moor::Vec2 from;
        float dx = 0;
        int k = 0, n = 1;
    };
    std::optional<Drag> drag;  // the map being scrolled
};

}  // namespace autoplay

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/Hint.h"
#include "core/math.h"

namespace moor {
class Node;
class Scene;
}  // namespace moor
class setting_penal;
class ExitPopUp;

namespace autoplay {

// One sprite as seen this frame.
struct Seen {
    const moor::Node* node = nullptr;
    std::string_view picture;  // valid for the frame it was seen in
    moor::Vec2 pos;            // its anchor on screen
    moor::Rect box;
    int opacity = 0;
    int actions = 0;
    bool overlay = false;   // in the hint, panel or particle layer
    bool onScreen = false;
    bool covered = false;   // under a full-screen picture drawn later
    bool big = false;       // a background
    // What a child would take, wipe or tap.
    bool thing() const { return !overlay && onScreen && !covered && !big && opacity > 0; }
};

// What the screen shows this frame: its sprites in draw order, and the layers
// every screen carries (the hint layer and the control panel with its pop-up).
struct Sight {
    const moor::Scene* scene = nullptr;
    const moor::Node* screen = nullptr;     // the running screen's layer
    std::vector<Seen> sprites;              // shown and with an area, in draw order
    const Hint* hint = nullptr;
    std::vector<Hint::Shown> hints;         // what the hint layer says it shows
    const setting_penal* panel = nullptr;
    const ExitPopUp* popUp = nullptr;       // the menu pop-up, while it is up

    // The class name of the running screen.
    std::string screenName() const;
    const Seen* of(const moor::Node* n) const {
        for (const Seen& s : sprites)
            if (s.node == n) return &s;
        return nullptr;
    }
    const Seen* picture(std::string_view name) const {
        for (const Seen& s : sprites)
            if (s.picture == name) return &s;
        return nullptr;
    }
};

// Looks at the running scene into `v`, its storage kept from frame to frame.
void look(Sight& v);

}  // namespace autoplay

#pragma once
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/math.h"
#include "devtools/autoplay/Geometry.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Demo;
struct Seen;

// Something follows the finger: bring it where the hint says (the area its aim
// names, else where the hand's glide ends), rub where something changes, and
// with nothing said while it is held (as many steps say nothing then), pass it
// over everything in sight, try its ends and put it down in a frame.
class Carry {
public:
    struct Work {
        const moor::Node* held = nullptr;
        moor::Vec2 pressedAt, homeAt, heldOff, centreOff;
        std::optional<moor::Vec2> context;
        bool contextByFinger = false;
        // The target: where the finger (byFinger) or the thing's middle goes.
        std::optional<moor::Vec2> target;
        std::optional<moor::Rect> aimArea;  // the target is the middle of a hint's area for the finger
        bool byFinger = false;
        moor::Vec2 base, centre;
        std::vector<moor::Vec2> failed;
        bool approaching = true;
        Spiral spiral;  // round the centre, once there
        std::optional<moor::Vec2> stick;
        long lastChange = -1000;
        int jitter = 0, lost = 0, pause = 0;
        long frames = 0;
        int changesSeen = 0;
        bool sweeping = false;
        std::set<const moor::Node*> visited;
        const moor::Node* sweepAt = nullptr;
        int dwell = 0;
        // Its middle passed over everything: its ends are tried on the nearest things.
        bool endsTried = false;
        int endsLeft = 0;        // things still to try them on
        int end = 0;             // which of the eight around its box
        moor::Vec2 endOff;       // that end, from its middle
        std::set<std::string, std::less<>> changedPictures;  // of what it changed: like things are tried first
    };

    // Things held before in this scene, and what was learned using them.
    struct Memory {
        std::optional<moor::Vec2> learned;  // finger offset that made things change
        std::vector<moor::Vec2> spotsTried;  // places in the frame it was put down and did not stay
        std::set<const moor::Node*> endsOn;  // things its ends were tried on, to no effect
    };

    void start(Demo& d, Work w);
    void step(Demo& d);
    bool active() const { return work_.has_value(); }
    const moor::Node* held() const { return work_ ? work_->held : nullptr; }
    void reset() { work_.reset(); }
    // A new scene: nothing held, nothing known.
    void clear() { work_.reset(), tools.clear(); }

    std::unordered_map<const moor::Node*, Memory> tools;

private:
    void chooseTarget(Demo& d);
    void resetTarget();
    void onTarget(Demo& d);
    bool keepRubbing(Demo& d);
    void sweep(Demo& d, moor::Vec2 heldCentre);
    void sweepChanged(Demo& d);
    const Seen* nextToPass(Demo& d, moor::Vec2 heldCentre);
    void passOver(Demo& d, const Seen& thing);
    void tryEnds(Demo& d, const Seen& thing);
    void putDownInFrame(Demo& d);
    void endsOrGiveUp(Demo& d);
    void giveUp(Demo& d);
    bool aimStillShown(const Demo& d) const;

    std::optional<Work> work_;
};

}  // namespace autoplay

#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "core/math.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Demo;

// A finger put down to see what it does: a tap, a thing that follows it (then
// carried), or a line the room draws from there (then traced).
class Press {
public:
    struct Aim {
        std::optional<moor::Vec2> context;  // where a glide says to go
        bool byFinger = false;              // the context is for the finger, not the thing's centre
        const moor::Node* thing = nullptr;  // what the hint says is taken there, if it says
    };
    void start(Demo& d, moor::Vec2 p, Aim aim, const std::string& why);
    // A tap where the hint says there is one to make, watched for what it does.
    void tap(Demo& d, moor::Vec2 p, const std::string& why);
    void step(Demo& d);
    bool active() const { return press_.has_value(); }
    void reset() { press_.reset(); }
    // A new scene: nothing pressed or watched.
    void clear() { press_.reset(), watch_.reset(); }
    // Whether a tap at p is still being watched.
    bool watching(moor::Vec2 p) const { return watch_ && watch_->p.distance(p) < 8; }

    // Every frame: a change seen since the finger went down, and the watch on a tap.
    void see(Demo& d);

private:
    void watch(const Demo& d, moor::Vec2 p, const std::string& key);

    struct State {
        moor::Vec2 p;
        int k = 0;  // frames since it went down
        Aim aim;
        std::string key;  // the hints when the finger went down
        bool changed = false;
        std::unordered_map<const moor::Node*, moor::Vec2> start, before;
    };
    std::optional<State> press_;
    // After a tap: did anything come of it?
    struct Watch {
        moor::Vec2 p;
        std::string key;
        int frames = 0;
    };
    std::optional<Watch> watch_;
};

}  // namespace autoplay

#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/math.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Demo;

// On a screen that never hints a child tries things: taps what it has not
// tried, and draws on a picture.
class Explore {
public:
    void tapUntried(Demo& d);
    // Drawing on a picture: a zigzag across its middle, one move a frame.
    bool scribbleIfDue(Demo& d);
    void scribbleStep(Demo& d);
    bool scribbling() const { return scribble_.has_value(); }

    // A press turned out a tap: where nothing was ever hinted, try drawing there too.
    void tapped(const Demo& d);
    bool exploring() const { return exploring_; }
    void clear() { *this = Explore{}; }

private:
    std::set<std::pair<const moor::Node*, std::string>> tried_;  // tapped; another picture since is new
    bool exploring_ = false;  // it taps untried things here
    bool scribbleAfter_ = false;
    int scribbles_ = 0;
    struct Scribble {
        std::vector<moor::Vec2> path;
        size_t k = 0;
    };
    std::optional<Scribble> scribble_;
};

}  // namespace autoplay

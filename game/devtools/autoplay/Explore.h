#pragma once
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/math.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Demo;

// Where nothing is hinted a child tries things: taps what it has not tried,
// feels along the edges of things, moves like things the way the hand showed
// one, and draws on a picture.
class Explore {
public:
    // The hand glides from where nothing is left to take: take the next thing in
    // sight and move it as far and the same way. False when there is none.
    bool copyGlide(Demo& d);
    void tapUntried(Demo& d);
    // Every thing pressed in its middle: press points along their edges, nearest first
    // to where something answered before. False when all are felt.
    bool feelEdges(Demo& d);
    // Drawing on a picture: a zigzag across its middle, one move a frame.
    bool scribbleIfDue(Demo& d);
    void scribbleStep(Demo& d);
    bool scribbling() const { return scribble_.has_value(); }

    // A press turned out a tap: where nothing was ever hinted, try drawing there too.
    void tapped(const Demo& d);
    // A hint for a free finger is up: edges are felt only while nothing is hinted.
    void hinted();
    bool feeling() const { return !felt_.empty(); }
    bool exploring() const { return exploring_; }
    void clear() { *this = Explore{}; }

private:
    std::set<std::pair<const moor::Node*, std::string>> tried_;  // tapped; another picture since is new
    std::set<const moor::Node*> glideCopied_;                    // moved the way a glide shows
    bool exploring_ = false;  // it taps untried things here
    std::unordered_map<const moor::Node*, int> felt_;  // points along its edges pressed so far
    bool scribbleAfter_ = false;
    int scribbles_ = 0;
    struct Scribble {
        std::vector<moor::Vec2> path;
        size_t k = 0;
    };
    std::optional<Scribble> scribble_;
};

}  // namespace autoplay

#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace moor {
class Node;
}

namespace autoplay {

struct Sight;

// Whether anything changes on screen: opacity, visibility, pictures; and which
// of those changes a finger may have made.
class Changes {
public:
    void update(const Sight& v, bool fingerDown, const moor::Node* held);
    // Changes this frame that a finger may have made, and their sprites.
    int byFinger() const { return count_; }
    const std::vector<const moor::Node*>& made() const { return made_; }
    // Changes this frame, the finger's or not.
    int any() const { return any_; }
    // One that fades up and down (a place glowing for a held thing) pulses.
    bool pulsing(const moor::Node* n) const;

private:
    struct Look {
        int opacity;
        std::size_t picture;  // a hash of its name: told apart, not kept
        bool animated;
    };
    void changed(const moor::Node* n, bool fingerDown, const moor::Node* held);

    // This frame's and the last one's, sorted by node: kept, so no frame allocates afresh.
    std::vector<std::pair<const moor::Node*, Look>> last_, now_;
    std::unordered_map<const moor::Node*, int> bySelf_;  // frames it changed with no finger down
    int count_ = 0, any_ = 0;
    std::vector<const moor::Node*> made_;
    // Which way each one's opacity last went, and how often that turned round.
    std::unordered_map<const moor::Node*, int> trend_, turns_;
};

}  // namespace autoplay

#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "core/math.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Demo;
struct Seen;
struct Sight;

// The frame on screen: the biggest picture that is neither a background
// covering the screen nor a thing (a puzzle's outlines, say), nor what the finger holds.
const Seen* frameInSight(const Sight& v, const moor::Node* held = nullptr);

// A thing put down in a part of a frame (a puzzle, say): does it stay there?
class Trial {
public:
    // The first part of the frame not tried with this thing and where nothing stayed yet.
    std::optional<moor::Vec2> freeSpot(const moor::Rect& frame, const std::vector<moor::Vec2>& tried) const;
    void begin(const moor::Node* n, moor::Vec2 homeAt, moor::Vec2 spot) { trial_ = Put{n, homeAt, spot, 0}; }
    bool active() const { return trial_.has_value(); }
    // Once the thing has come to rest: back where it was taken means it did not stay.
    void judge(Demo& d);
    // A thing put down where it did not stay, to take up again (once).
    const moor::Node* takeRetake() { return std::exchange(retake_, nullptr); }
    void clear() { trial_.reset(), retake_ = nullptr, occupied_.clear(); }

private:
    struct Put {
        const moor::Node* node;
        moor::Vec2 homeAt, spot;
        int frames = 0;
    };
    std::optional<Put> trial_;
    const moor::Node* retake_ = nullptr;
    std::vector<moor::Vec2> occupied_;  // parts of the frame where a thing stayed
};

}  // namespace autoplay

#pragma once
#include <optional>

#include "core/events.h"
#include "core/math.h"

namespace autoplay {

// The demo's one finger: at most one touch event a frame, like a real finger.
class Finger {
public:
    // A new frame: another event may be sent.
    void newFrame() { sent_ = false; }
    // Sends the event unless one went this frame already; false if it did.
    bool send(moor::TouchPhase phase, moor::Vec2 p);
    void move(moor::Vec2 p) { send(moor::TouchPhase::Moved, p); }
    void lift() { send(moor::TouchPhase::Ended, at_); }
    // Down now, up on the next frame.
    void tap(moor::Vec2 p);
    // The up of a tap, if one is due; true when it was sent.
    bool finishTap();

    bool down() const { return down_; }
    moor::Vec2 at() const { return at_; }

private:
    bool down_ = false;
    bool sent_ = false;
    moor::Vec2 at_;
    std::optional<moor::Vec2> pendingUp_;
};

}  // namespace autoplay

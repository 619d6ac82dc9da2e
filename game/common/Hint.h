#pragma once
#include <functional>
#include <vector>

#include "base/Screen.h"

// Hint layer: a hand that pulses on a thing to tap or glides from a tool to its
// target, and bobbing arrows over things to take. Unused hints are parked far
// off screen rather than hidden.
class Hint : public ScreenLayer {
public:
    static Hint* create();
    bool init() override;

    void pressHint(float delay, moor::Vec2 p);
    void OneWayHint(float delay, moor::Vec2 from, moor::Vec2 to);
    void TwoWayHint(float delay, moor::Vec2 from, moor::Vec2 to);
    void ShowArrowHint(float delay, moor::Vec2 p);
    void HideArrowHint();
    void ShowMultiArrowHint(int i, moor::Vec2 p);
    void HideMultiArrowHint(int i);
    void HideallHint();

    // What a mark asks of the child, as the screen that shows it says.
    struct Aim {
        enum class Does { Nothing, Bring, Rub, Tap, Join };  // Bring: take it and bring it there
        Does does = Does::Nothing;
        // The thing it points at: to take or tap; while something is held, what
        // that is brought to or rubbed on (null where that is a point).
        const moor::Node* node = nullptr;
        // Where the finger does it, on screen: takes or taps the thing; while
        // something is held, where the finger brings it or rubs. No area: not said.
        moor::Rect area;
    };

    // What the layer shows, for the autoplayer, tests and the dump: only hints
    // on screen now (a delayed hand counts once its delay has passed).
    struct Shown {
        enum class Kind { Tap, Drag, Arrow };
        Kind kind;
        int arrow = -1;   // Arrow: 0 the single arrow, 1..30 a numbered one
        // Where it is drawn, moved inside the screen as far as the mark needs.
        moor::Vec2 at;    // Tap: where to press; Drag: from; Arrow: the point marked
        moor::Vec2 to;    // Drag: where to
        bool holding = false;  // shown for a thing the finger holds
        Aim aim;               // what it asks, as the screen says (nothing: not said)
    };
    std::vector<Shown> shown() const;
    void shown(std::vector<Shown>& out) const;  // the same into `out`, its storage kept
    // Rooms say whether the hints they show next are for a held thing.
    void setHolding(bool h) { holding_ = h; }
    // The screen says what each mark means, asked whenever the marks are read (points on screen).
    using Describer = std::function<Aim(const Shown&)>;
    void describeWith(Describer d) { describe_ = std::move(d); }

    // What the screen announces through this layer, oldest first: the step it
    // went on to, and that it is finished. Read by the demo, tests and tools.
    struct Event {
        enum class Kind { StepChanged, Finished };
        Kind kind;
        int step = 0;  // StepChanged: the new step; Finished: the last one
    };
    void announce(Event e) { events_.push_back(e); }
    const std::vector<Event>& events() const { return events_; }

    static constexpr int kArrows = 31;
    moor::Sprite* hand = nullptr;
    moor::Sprite* arrows[kArrows] = {};
    int multiCount = 30;

private:
    void bob(int i, moor::Vec2 p);
    void park(int i);
    // The hand pulses on a tap; a glide moves to `to` over `moveTime`, jumps back and waits `pause`.
    void showHand(Shown::Kind kind, float delay, moor::Vec2 from, moor::Vec2 to, float moveTime, float pause);

    struct Mark {
        bool on = false;
        Shown what;                   // as drawn, inside the screen
        moor::Vec2 askedAt, askedTo;  // the points the screen gave
    };
    Mark handMark_;
    Mark arrowMarks_[kArrows];
    bool holding_ = false;
    Describer describe_;
    std::vector<Event> events_;
};

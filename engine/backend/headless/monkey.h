#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/math.h"

namespace moor::headless {

// What the monkey may do to a running game; the headless run fills it in.
struct MonkeyTarget {
    std::function<void()> frame;  // steps one frame
    std::function<bool()> over;   // the run is over: no more events
    std::function<void(TouchPhase, Vec2, int)> touch;
    std::function<void()> backKey;  // pressed and released
    std::function<void()> background, foreground;
    std::function<bool()> backKeyAllowed;  // empty: always
    std::function<std::string()> screen;   // name of the screen up now
};

// Seeded random input, the way a small child uses a tablet: taps, drags of any
// length and speed, a finger wandering about, a second finger in the middle of
// a drag, touches the system takes away, the back key, trips to the background
// and pauses. The same seed on the same game sends the same events.
class Monkey {
public:
    enum Kind { Tap, Drag, Wander, SecondFinger, Cancel, BackKey, BackgroundTrip, Wait, kKinds };
    static const char* kindName(Kind k);

    explicit Monkey(uint64_t seed);
    // Sends up to `events` events; fewer when the run is over first. Returns how many were sent.
    long long run(MonkeyTarget& target, long long events);

    long long sent() const { return sent_; }
    long long sent(Kind k) const { return perKind_[k]; }
    const std::vector<std::string>& screens() const { return screens_; }  // in the order first seen
    // "monkey: 500 events, seed 3 (tap 120, drag 80, ...); screens: A, B"
    std::string summary() const;

private:
    Kind pick(MonkeyTarget& t);
    Vec2 point();
    Vec2 near(Vec2 p, float reach);
    int frames(int lo, int hi);
    bool uniform(double chance);
    void step(MonkeyTarget& t);
    void touch(MonkeyTarget& t, TouchPhase ph, Vec2 p, int id = 0);
    void stroke(MonkeyTarget& t, Vec2 from, Vec2 to, int frames, int id = 0);

    std::mt19937_64 rng_;
    uint64_t seed_;
    long long sent_ = 0;
    std::array<long long, kKinds> perKind_{};
    std::vector<std::string> screens_;
    bool ended_ = false;
};

}  // namespace moor::headless

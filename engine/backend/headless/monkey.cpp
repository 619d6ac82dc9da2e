/*
 * Plays a game with random input drawn from one seeded generator. The main loop picks a kind of
 * event by weight, plays it through the target's callbacks as a run of touches and frames, and
 * goes on until the asked number is reached or the target reports the run over. Touches go through
 * a helper that steps one frame after sending, so the game sees each one before the next. Frames
 * stepped here also note new screen names, which the summary lists beside the counts. The random
 * draws share one sequence, so adding, dropping or reordering a draw changes what an old seed does
 * from there on.
 */
#include "monkey.h"

#include <algorithm>
#include <iterator>

namespace moor::headless {
namespace {

constexpr float kWidth = 1024, kHeight = 768;

// How often each kind comes, out of the sum.
constexpr int kWeights[Monkey::kKinds] = {24, 16, 14, 8, 8, 6, 5, 19};

}  // namespace

const char* Monkey::kindName(Kind k) {
    switch (k) {
        case Tap: return "tap";
        case Drag: return "drag";
        case Wander: return "wander";
        case SecondFinger: return "second finger";
        case Cancel: return "cancel";
        case BackKey: return "back key";
        case BackgroundTrip: return "background";
        case Wait: return "wait";
        case kKinds: break;
    }
    // Reached only for kKinds or a value outside the enum.
    return "?";
}

// The seed is kept apart because the generator cannot give it back for the summary. The standard
// distributions may differ between libraries, so a seed repeats its events only with the same
// standard library.
Monkey::Monkey(uint64_t seed) : rng_(seed), seed_(seed) {}

bool Monkey::uniform(double chance) { return std::uniform_real_distribution<double>(0, 1)(rng_) < chance; }

// Both ends are included, and lo must not be above hi.
int Monkey::frames(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// About 88% of points fall on the screen, 8% in a box reaching 200 units past each edge, and 4%
// have one wild coordinate with the other still on screen.
Vec2 Monkey::point() {
    std::uniform_real_distribution<float> unit(0, 1);
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (r < 0.88) return {unit(rng_) * kWidth, unit(rng_) * kHeight};
    if (r < 0.96) return {unit(rng_) * (kWidth + 400) - 200, unit(rng_) * (kHeight + 400) - 200};
    // What a broken driver or a mouse far outside the window can report.
    static const float wild[] = {-3.4e38f, -1e38f, -1e9f, -1, kWidth + 1, 1e9f, 1e38f, 3.4e38f};
    const float w = wild[std::uniform_int_distribution<size_t>(0, std::size(wild) - 1)(rng_)];
    return uniform(0.5) ? Vec2{w, unit(rng_) * kHeight} : Vec2{unit(rng_) * kWidth, w};
}

Vec2 Monkey::near(Vec2 p, float reach) {
    std::uniform_real_distribution<float> d(-reach, reach);
    // Wild points do not wander further off.
    auto c = [](float v, float hi) { return std::clamp(v, -200.f, hi + 200); };
    // The clamp comes before the random offset, so an x of 1e38 with a reach of 30 lands between
    // 1194 and 1254.
    return {c(p.x, kWidth) + d(rng_), c(p.y, kHeight) + d(rng_)};
}

void Monkey::step(MonkeyTarget& t) {
    t.frame();
    if (!t.screen) return;
    std::string s = t.screen();
    if (!s.empty() && std::find(screens_.begin(), screens_.end(), s) == screens_.end()) screens_.push_back(s);
}

// Once the run is over the rest of a gesture is dropped, its Ended included.
void Monkey::touch(MonkeyTarget& t, TouchPhase ph, Vec2 p, int id) {
    if (t.over()) return;
    t.touch(ph, p, id);
    step(t);
}

// The start is left out because Began has already reported it: with n = 4 the moves come at 1/4,
// 1/2, 3/4 and the full way. The caller sends the end of the touch.
void Monkey::stroke(MonkeyTarget& t, Vec2 from, Vec2 to, int n, int id) {
    for (int i = 1; i <= n && !t.over(); ++i) touch(t, TouchPhase::Moved, from + (to - from) * (float(i) / float(n)), id);
}

Monkey::Kind Monkey::pick(MonkeyTarget& t) {
    int total = 0;
    for (int w : kWeights) total += w;
    for (;;) {
        // Walks the weights until r falls inside one: r = 45 loses 24 and then 16, and the 5 left
        // is below 14, which gives Wander.
        int r = std::uniform_int_distribution<int>(0, total - 1)(rng_);
        int k = 0;
        while (r >= kWeights[k]) r -= kWeights[k++];
        // A forbidden back key is drawn again, so the other kinds keep their proportions to one
        // another.
        if (k == BackKey && t.backKeyAllowed && !t.backKeyAllowed()) continue;
        return static_cast<Kind>(k);
    }
}

long long Monkey::run(MonkeyTarget& t, long long events) {
    long long done = 0;
    for (; done < events && !t.over(); ++done) {
        const Kind k = pick(t);
        ++perKind_[k];
        // Counted before it is played, so an event cut short by the end of the run still counts as
        // sent.
        ++sent_;
        switch (k) {
            case Tap: {
                Vec2 p = point();
                touch(t, TouchPhase::Began, p);
                for (int i = frames(0, 6); i > 0 && !t.over(); --i) step(t);  // a long press, sometimes
                touch(t, TouchPhase::Ended, uniform(0.8) ? p : near(p, 6));
                break;
            }
            case Drag: {
                Vec2 a = point(), b = uniform(0.7) ? near(a, 400) : point();
                touch(t, TouchPhase::Began, a);
                // One frame is a flick across the screen, a hundred a slow careful pull.
                stroke(t, a, b, frames(1, 100));
                touch(t, TouchPhase::Ended, b);
                break;
            }
            case Wander: {
                Vec2 p = point();
                touch(t, TouchPhase::Began, p);
                for (int i = frames(1, 40); i > 0 && !t.over(); --i) {
                    p = near(p, uniform(0.8) ? 30.f : 300.f);
                    touch(t, TouchPhase::Moved, p);
                    for (int rest = frames(0, 3); rest > 0 && !t.over(); --rest) step(t);
                }
                // Now and then the end of a touch is lost: the next one begins on top of it.
                if (!uniform(0.1)) touch(t, TouchPhase::Ended, p);
                break;
            }
            case SecondFinger: {
                Vec2 a = point(), b = near(a, 300);
                const int n = frames(4, 60);
                touch(t, TouchPhase::Began, a);
                // The drag is split at its midpoint around the second finger's touch. With n = 7
                // it takes 3 moves and then 4, so no frame is lost to the integer division.
                stroke(t, a, a + (b - a) * 0.5f, n / 2);
                Vec2 q = point();
                touch(t, TouchPhase::Began, q, 1);
                // The argument also updates q, so the finger is lifted where it last moved.
                for (int i = frames(0, 8); i > 0 && !t.over(); --i) touch(t, TouchPhase::Moved, q = near(q, 20), 1);
                touch(t, TouchPhase::Ended, q, 1);
                stroke(t, a + (b - a) * 0.5f, b, n - n / 2);
                touch(t, TouchPhase::Ended, b);
                break;
            }
            case Cancel: {
                Vec2 p = point();
                touch(t, TouchPhase::Began, p);
                for (int i = frames(0, 20); i > 0 && !t.over(); --i) touch(t, TouchPhase::Moved, p = near(p, 40));
                touch(t, TouchPhase::Cancelled, p);
                break;
            }
            case BackKey:
                if (t.over()) break;
                t.backKey();
                step(t);
                break;
            case BackgroundTrip:
                if (t.over()) break;
                t.background();
                for (int i = frames(0, 120); i > 0 && !t.over(); --i) step(t);
                t.foreground();  // always paired: the game is never left asleep
                step(t);
                break;
            case Wait: {
                const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
                // Mostly pauses of up to half a second at 60 frames a second, a quarter of up to 3
                // seconds, and one in twenty of up to 10.
                int n = r < 0.7 ? frames(1, 30) : r < 0.95 ? frames(30, 180) : frames(180, 600);
                for (; n > 0 && !t.over(); --n) step(t);
                break;
            }
            case kKinds: break;
        }
    }
    ended_ = done < events;
    return done;
}

// The counts add up over all calls to run, while the closing note on an early end speaks of the
// latest call alone.
std::string Monkey::summary() const {
    std::string s = "monkey: " + std::to_string(sent_) + " events, seed " + std::to_string(seed_) + " (";
    for (int k = 0; k < kKinds; ++k) {
        if (k) s += ", ";
        s += std::string(kindName(static_cast<Kind>(k))) + " " + std::to_string(perKind_[k]);
    }
    s += "); screens: ";
    for (size_t i = 0; i < screens_.size(); ++i) s += (i ? ", " : "") + screens_[i];
    if (screens_.empty()) s += "none";
    if (ended_) s += "; the run ended before the last event";
    return s;
}

}  // namespace moor::headless

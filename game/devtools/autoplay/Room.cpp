// A screen to play: follow what the hints ask, carry on with what the finger
// does, and on a screen that never hints, try things as a child would. A room
// always shows a hint soon enough (its rule): there the demo waits for one.
#include <algorithm>
#include <string>
#include <vector>

#include "common/setting_penal.h"
#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {

constexpr int kSettle = 6;  // frames a hint must stay as it is before it is followed

// Finished as the screen announces it, or left behind on the way back to the map.
bool finished(Demo& d) {
    if (!d.view.panel || !d.view.of(d.view.panel->menuButton)) return d.finishedAt >= 0;
    if (d.finishedAt < 0 && d.hints.finished()) {
        d.finishedAt = d.frame;
        if (!d.journey.leaving) d.journey.finishedHere();
    }
    // Done with it: every screen on the way back is left through its menu too.
    if (d.finishedAt < 0 && d.journey.leaving) d.finishedAt = d.frame - 120;
    if (d.finishedAt >= 0) d.journey.leaving = true;
    return d.finishedAt >= 0;
}

// The marks for a free finger, in the order a child takes them: the numbered
// arrows, the single arrow, the hand.
std::vector<const Hint::Shown*> idleMarks(const Demo& d) {
    std::vector<const Hint::Shown*> v;
    for (const Hint::Shown& m : d.hints.marks())
        if (!m.holding && m.kind == Hint::Shown::Kind::Arrow && m.arrow > 0) v.push_back(&m);
    std::sort(v.begin(), v.end(), [](const Hint::Shown* a, const Hint::Shown* b) { return a->arrow < b->arrow; });
    for (const Hint::Shown& m : d.hints.marks())
        if (!m.holding && m.kind == Hint::Shown::Kind::Arrow && m.arrow == 0) v.push_back(&m);
    for (const Hint::Shown& m : d.hints.marks())
        if (!m.holding && m.kind != Hint::Shown::Kind::Arrow) v.push_back(&m);
    return v;
}

// What a mark says to take or tap, where it says so.
bool followAim(Demo& d) {
    using D = Hint::Aim::Does;
    for (const Hint::Shown* m : idleMarks(d)) {
        const Hint::Aim& a = m->aim;
        if (a.does == D::Nothing || !a.area.hasArea()) continue;
        const Vec2 p = shownCentre(a.area);
        if (d.hints.givenUp(p)) continue;
        if (a.does == D::Tap) {
            if (d.press.watching(p)) return true;  // once more only when the last tap there is judged
            d.press.tap(d, p, "tapping what the hint shows");
            return true;
        }
        Press::Aim aim{std::nullopt, false, a.does == D::Join ? nullptr : a.node};
        if (m->kind == Hint::Shown::Kind::Drag) aim.context = m->to, aim.byFinger = true;
        d.press.start(d, p, aim, a.does == D::Join ? "drawing from the end the hint shows" : "taking what the hint shows");
        return true;
    }
    return false;
}

}  // namespace

void playRoom(Demo& d) {
    if (finished(d)) return leaveThroughMenu(d, "room finished: leaving through the menu");
    if (d.press.active()) return d.press.step(d);
    if (d.explore.scribbling()) return d.explore.scribbleStep(d);
    if (d.carry.active()) return d.carry.step(d);
    if (d.trace.active()) return d.trace.step(d);
    if (d.finger.down()) return d.finger.lift();
    if (d.trial.active()) return d.trial.judge(d);
    if (d.waiting()) return;
    if (const Node* again = d.trial.takeRetake()) {
        const Seen* t = d.view.of(again);
        if (t && t->thing() && t->actions == 0)
            return d.press.start(d, shownCentre(t->box), {}, "taking it up again to try another place");
    }
    if (d.hints.stable() < kSettle) return;
    if (followAim(d)) return;
    if (!d.hints.everHinted()) {
        if (d.explore.scribbleIfDue(d)) return;
        const int none = d.hints.none();
        if (none >= 360 || (d.explore.exploring() && none >= 120)) return d.explore.tapUntried(d);
    }
    d.doing = "waiting for a hint";
}

}  // namespace autoplay

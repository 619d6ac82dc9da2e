#include "devtools/autoplay/Carry.h"

#include <algorithm>

#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {
constexpr float kReach = 200;     // how far around a target a tool's working end is searched
constexpr int kKeepRubbing = 20;  // frames without any change before rubbing moves on
}  // namespace

void Carry::start(Demo& d, Work w) {
    work_ = std::move(w);
    step(d);
}

void Carry::step(Demo& d) {
    Work& w = *work_;
    ++w.frames;
    const Seen* h = d.view.of(w.held);
    const bool follows = h && h->pos.distance(d.finger.at() + w.heldOff) < 2.f;
    w.lost = follows ? 0 : w.lost + 1;
    if (w.lost >= 2) {
        d.doing = "let go: the room took it";
        work_.reset();
        return d.letGo(20);
    }
    if (w.lost == 1) return;  // hold still: taken, or a frame's hitch
    if (d.changes.byFinger() > 0) ++w.changesSeen;
    if (w.frames > 60 * 60) return giveUp(d);
    if (w.aimArea && !aimStillShown(d)) {
        resetTarget();
        w.pause = 10;  // the mark going may be the room taking the thing
    }
    if (w.pause > 0) {
        --w.pause;
        return;
    }
    const Vec2 heldCentre = d.finger.at() + w.centreOff;
    if (!w.target && !w.sweeping) chooseTarget(d);
    if (w.target) return onTarget(d);
    sweep(d, heldCentre);
}

bool Carry::aimStillShown(const Demo& d) const {
    for (const Hint::Aim& a : d.hints.heldAims())
        if (centreOf(a.area).distance(centreOf(*work_->aimArea)) < 0.5f) return true;
    return false;
}

void Carry::resetTarget() {
    Work& w = *work_;
    w.target.reset();
    w.aimArea.reset();
    w.stick.reset();
}

// Where the hint's aim names an area for the finger, the nearest; else where
// the glide it was taken by ends; else a sweep.
void Carry::chooseTarget(Demo& d) {
    Work& w = *work_;
    auto isFailed = [&](Vec2 p) {
        return std::any_of(w.failed.begin(), w.failed.end(), [&](Vec2 q) { return q.distance(p) < 8; });
    };
    float best = 1e9f;
    for (const Hint::Aim& a : d.hints.heldAims()) {
        const Vec2 c = centreOf(a.area);
        if (isFailed(c) || c.distance(d.finger.at()) >= best) continue;
        best = c.distance(d.finger.at());
        w.target = c;
        w.aimArea = a.area;
        w.byFinger = true;
    }
    if (!w.target && w.context && !isFailed(*w.context)) {
        w.target = w.context;
        w.byFinger = w.contextByFinger;
    }
    if (!w.target) {
        w.sweeping = true;
        return;
    }
    w.base = w.byFinger ? *w.target : *w.target - w.centreOff;
    const Memory& m = tools[w.held];
    // An area said for the finger is searched as far as it reaches; a point, as far as a tool's end may be.
    w.centre = m.learned && !w.aimArea ? w.base + *m.learned : w.base;
    w.spiral = Spiral{0, 0, w.aimArea ? reachOf(*w.aimArea) : kReach};
    w.approaching = true;
    w.stick.reset();
}

// Bring the thing onto the target, then search around it with growing turns;
// wherever something changes, keep rubbing while it still does.
void Carry::onTarget(Demo& d) {
    Work& w = *work_;
    d.doing = w.aimArea ? "working where the hint says" : "using it where the hand showed";
    if (d.changes.byFinger() > 0) {
        w.stick = d.finger.at();
        w.lastChange = d.frame;
        if (!w.aimArea) tools[w.held].learned = d.finger.at() - w.base;
    }
    if (keepRubbing(d)) return;
    const Vec2 at = d.finger.at();
    if (w.approaching) {
        if (at.distance(w.centre) > 0.5f)
            return d.finger.move(toward(at, w.centre, w.aimArea ? kCarryStep : kStep));
        w.approaching = false;
    }
    if (!w.spiral.step()) {
        w.failed.push_back(*w.target);
        resetTarget();
        return d.finger.move(at + jitter(w.jitter++));
    }
    d.finger.move(toward(at, w.spiral.around(w.centre), 2 * kStep));
}

// Where something changed lately, the finger stays there, rubbing on the spot;
// false (and the spot forgotten) once nothing has changed for a while.
bool Carry::keepRubbing(Demo& d) {
    Work& w = *work_;
    if (w.stick && d.frame - w.lastChange <= kKeepRubbing) {
        d.doing = "rubbing while it still changes";
        d.finger.move(*w.stick + jitter(w.jitter++));
        return true;
    }
    w.stick.reset();
    return false;
}

// No hint says where: pass the thing over everything on screen, nearest first.
void Carry::sweep(Demo& d, Vec2 heldCentre) {
    Work& w = *work_;
    // Already known to change nothing where it is passed: on with the frame.
    if (!tools[w.held].spotsTried.empty()) return putDownInFrame(d);
    if (d.changes.byFinger() > 0) sweepChanged(d);
    if (keepRubbing(d)) return;
    d.doing = w.endsLeft > 0 ? "trying each end of it" : "wiping over everything in sight";
    const Seen* at = nextToPass(d, heldCentre);
    if (!at) return;
    if (w.endsLeft > 0) return tryEnds(d, *at);
    passOver(d, *at);
}

// Where passing it changed something, it rubs on while it still does; what
// changed is remembered, and an end that did it leads from now on, on everything.
void Carry::sweepChanged(Demo& d) {
    Work& w = *work_;
    w.stick = d.finger.at();
    w.lastChange = d.frame;
    for (const Node* n : d.changes.made())
        if (const Seen* c = d.view.of(n)) w.changedPictures.emplace(c->picture);
    if (w.endsLeft <= 0) return;
    tools[w.held].learned = Vec2{} - w.endOff;
    w.endsLeft = 0;
    w.visited.clear();
}

// The thing it passes over now, or the next: what pulses while it is held
// first (a place glowing for it), then like things where an end worked. Null
// when there is none left (and then it is let go, or put down, or its ends tried).
const Seen* Carry::nextToPass(Demo& d, Vec2 heldCentre) {
    Work& w = *work_;
    const Seen* at = w.sweepAt ? d.view.of(w.sweepAt) : nullptr;
    if (at && at->thing()) return at;
    w.sweepAt = nullptr;
    w.dwell = 0;
    float best = 1e9f;
    for (const Seen& s : d.view.sprites) {
        if (!s.thing() || s.node == w.held || w.visited.count(s.node)) continue;
        if (w.endsLeft > 0 && tools[w.held].endsOn.count(s.node)) continue;
        const float dist = centreOf(s.box).distance(heldCentre) - (d.changes.pulsing(s.node) ? 1e6f : 0) -
                           (w.endsLeft > 0 && w.changedPictures.count(s.picture) ? 1e5f : 0);
        if (dist < best) {
            best = dist;
            w.sweepAt = s.node;
        }
    }
    if (w.sweepAt) return d.view.of(w.sweepAt);
    if (w.endsLeft > 0) giveUp(d);
    else if (w.changesSeen == 0) putDownInFrame(d);
    else endsOrGiveUp(d);
    return nullptr;
}

// With the working end learned elsewhere, then with the thing itself (an end
// learned by chance, or a tool whose whole box works). A thing the finger
// cannot bring it over is passed as near as it goes.
void Carry::passOver(Demo& d, const Seen& thing) {
    Work& w = *work_;
    const Memory& m = tools[w.held];
    const bool twice = m.learned && m.learned->length() > 1;
    const Vec2 aim = onScreen(centreOf(thing.box) - w.centreOff + (twice && w.dwell < 4 ? *m.learned : Vec2{}));
    if (d.finger.at().distance(aim) > 1) return d.finger.move(toward(d.finger.at(), aim, kStep));
    if (w.dwell++ < (twice ? 7 : 3)) return d.finger.move(aim + jitter(w.dwell));
    w.visited.insert(w.sweepAt);
    w.sweepAt = nullptr;
    w.dwell = 0;
    d.finger.move(aim);
}

// Each of the eight points around the held thing's box over the thing in turn.
void Carry::tryEnds(Demo& d, const Seen& thing) {
    Work& w = *work_;
    const Seen* h = d.view.of(w.held);
    if (!h) return;
    w.endOff = edgePoint(h->box, w.end) - centreOf(h->box);
    const Vec2 aim = onScreen(centreOf(thing.box) - w.centreOff - w.endOff);
    if (d.finger.at().distance(aim) > 1) return d.finger.move(toward(d.finger.at(), aim, kStep));
    if (w.dwell++ < 3) return d.finger.move(aim + jitter(w.dwell));
    w.dwell = 0;
    if (++w.end == 8) {
        w.end = 0;
        --w.endsLeft;
        tools[w.held].endsOn.insert(w.sweepAt);
        w.visited.insert(w.sweepAt);
        w.sweepAt = nullptr;
    }
    d.finger.move(aim);
}

// Nothing changes where the thing is passed: put it down in each part of the
// frame in turn and see whether it stays.
void Carry::putDownInFrame(Demo& d) {
    Work& w = *work_;
    const Seen* frame = frameInSight(d.view, w.held);
    if (!frame) return endsOrGiveUp(d);
    Memory& m = tools[w.held];
    const std::optional<Vec2> spot = d.trial.freeSpot(frame->box, m.spotsTried);
    if (!spot) {
        m.spotsTried.clear();
        return endsOrGiveUp(d);
    }
    d.doing = "putting it down in a part of the frame";
    const Vec2 aim = onScreen(*spot - w.centreOff);
    if (d.finger.at().distance(aim) > 0.5f) return d.finger.move(toward(d.finger.at(), aim, kCarryStep));
    m.spotsTried.push_back(*spot);
    d.trial.begin(w.held, w.homeAt, *spot);
    work_.reset();
    d.finger.lift();
}

// Its working end may be one of its ends (a hose's nozzle, a dryer's mouth):
// they are tried on the nearest things before it is let go.
void Carry::endsOrGiveUp(Demo& d) {
    Work& w = *work_;
    if (w.endsTried || tools[w.held].learned) return giveUp(d);
    w.endsTried = true;
    w.endsLeft = 3;
    w.visited.clear();
    w.sweepAt = nullptr;
    w.dwell = 0;
    d.doing = "trying each end of it";
}

void Carry::giveUp(Demo& d) {
    Work& w = *work_;
    if (w.changesSeen == 0) d.hints.failed(w.pressedAt, d.frame);
    d.doing = "let go of it";
    work_.reset();
    d.letGo(20);
}

}  // namespace autoplay

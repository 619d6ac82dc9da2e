#include "devtools/autoplay/Press.h"

#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {
const Vec2 kProbe{5, 0};  // the finger's small moves that tell what follows it
}

void Press::start(Demo& d, Vec2 p, Aim aim, const std::string& why) {
    d.doing = why;
    press_ = State{p, 0, aim, d.hints.key(), false, {}, {}};
    step(d);
}

void Press::tap(Demo& d, Vec2 p, const std::string& why) {
    d.doing = why;
    d.finger.tap(p);
    watch(d, p, d.hints.key());
    d.hints.noneFor(0);
    d.cooldown = 20;
}

void Press::watch(const Demo& d, Vec2 p, const std::string& key) {
    if (key == d.hints.key()) watch_ = Watch{p, key, 0};
}

void Press::see(Demo& d) {
    if (press_ && d.changes.any() > 0) press_->changed = true;
    if (!watch_) return;
    if (d.changes.any() > 0 || watch_->key != d.hints.key()) watch_.reset();
    else if (++watch_->frames > 45) {
        d.hints.failed(watch_->p, d.frame);
        watch_.reset();
    }
}

void Press::step(Demo& d) {
    State& pr = *press_;
    switch (pr.k++) {
        case 0: return (void)d.finger.send(TouchPhase::Began, pr.p);
        case 1:
            for (const Seen& s : d.view.sprites)
                if (!s.overlay) pr.start[s.node] = s.pos;
            return d.finger.move(pr.p + kProbe);
        case 2:
            for (const Seen& s : d.view.sprites)
                if (!s.overlay) pr.before[s.node] = s.pos;
            return d.finger.move(pr.p + kProbe * 2);
        default: break;
    }
    // What moved just as the finger did is held: the thing the hint named, if it named one.
    const Seen* held = nullptr;
    for (const Seen& s : d.view.sprites) {
        auto it = pr.before.find(s.node);
        if (s.overlay || it == pr.before.end() || (s.pos - it->second).distance(kProbe) > 0.5f) continue;
        if (pr.aim.thing && s.node != pr.aim.thing) continue;
        if (!held || s.pos.distance(d.finger.at()) <= held->pos.distance(d.finger.at())) held = &s;
    }
    const State was = std::move(pr);
    press_.reset();
    if (!held && !d.hints.heldAims().empty()) return d.trace.start(d, was.p);
    if (!held) {
        // A tap; watch whether it did anything.
        if (!was.changed) watch(d, was.p, was.key);
        d.explore.tapped(d);
        d.letGo(20);
        return;
    }
    Carry::Work w;
    w.held = held->node;
    w.pressedAt = was.p;
    auto home = was.start.find(held->node);
    w.homeAt = home != was.start.end() ? home->second : held->pos;
    w.heldOff = held->pos - d.finger.at();
    w.centreOff = centreOf(held->box) - d.finger.at();
    w.context = was.aim.context;
    w.contextByFinger = was.aim.byFinger;
    d.carry.start(d, std::move(w));
}

}  // namespace autoplay

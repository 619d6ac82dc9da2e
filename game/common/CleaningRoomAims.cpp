// What each mark of the hint layer asks of the child, worked out from the
// step's rule: the thing to take or tap and where a finger does it; while a
// thing is held, where the finger must bring it or rub for the rule to work.
#include <algorithm>

#include "common/CleaningRoom.h"

using namespace moor;

namespace {


// A box around a reference point: how far it reaches to each side.
struct Reach {
    float left, right, down, up;
    static Reach of(const Node* n, Vec2 ref) {
        const Rect b = n->worldBoundingBox();
        return {ref.x - b.minX(), b.maxX() - ref.x, ref.y - b.minY(), b.maxY() - ref.y};
    }
    static Reach around(Size s) { return {s.width / 2, s.width / 2, s.height / 2, s.height / 2}; }
    // The probe's box at a scale.
    static Reach ofProbe(const Node* probe, float kx, float ky) {
        return around({probe->getContentSize().width * kx, probe->getContentSize().height * ky});
    }
};

// Where the reference point, put at the finger plus `offset`, gives a box that meets `target`.
Rect fingerToMeet(Reach r, Vec2 offset, const Rect& target) {
    return {target.minX() - r.right - offset.x, target.minY() - r.up - offset.y,
            target.size.width + r.left + r.right, target.size.height + r.down + r.up};
}
// ... a box that holds point t.
Rect fingerToHold(Reach r, Vec2 offset, Vec2 t) { return fingerToMeet(r, offset, Rect{t.x, t.y, 0, 0}); }

Rect unite(const Rect& a, const Rect& b) {
    if (!a.hasArea()) return b;
    if (!b.hasArea()) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The open thing of `v` under a mark: the numbered one, else the first whose box holds the point.
Sprite* thingUnder(const std::vector<Sprite*>& v, const Hint::Shown& m, bool (*open)(const Sprite*)) {
    if (m.arrow >= 1 && static_cast<size_t>(m.arrow) <= v.size()) {
        Sprite* o = v[static_cast<size_t>(m.arrow) - 1];
        return open(o) ? o : nullptr;
    }
    for (Sprite* o : v)
        if (open(o) && o->worldBoundingBox().containsPoint(m.at)) return o;
    return nullptr;
}
bool notDone(const Sprite* o) { return o && o->getTag() != 100; }
bool showing(const Sprite* o) { return o && o->isVisible() && o->getScale() != 0; }

}  // namespace

Hint::Aim CleaningRoom::aimOf(const Hint::Shown& m) const {
    const Step& s = stepDef(step);
    return m.holding ? aimWhileHeld(s, m) : aimToTake(s, m);
}

Hint::Aim CleaningRoom::aimToTake(const Step& s, const Hint::Shown& m) const {
    using D = Hint::Aim::Does;
    const D does = s.rub ? D::Rub : s.drop || s.use ? D::Bring : D::Nothing;
    auto under = [&m](const std::vector<Sprite*>& v, D d, bool (*open)(const Sprite*)) -> Hint::Aim {
        Sprite* o = thingUnder(v, m, open);
        return o ? Hint::Aim{d, o, o->worldBoundingBox()} : Hint::Aim{};
    };
    switch (s.kind) {
        case Kind::PickMany: return under(s.objects, does, notDone);
        case Kind::Tool:
            if (!s.tool) return {};
            return {does, s.tool, (s.takenAt ? s.takenAt : s.tool)->worldBoundingBox()};
        case Kind::Tap:
            if (s.target) return {D::Tap, s.target, s.target->worldBoundingBox()};
            return {D::Tap, nullptr, s.area ? *s.area : Rect{}};
        case Kind::TapEach: return under(s.objects, D::Tap, notDone);
        case Kind::Play: {
            std::vector<Sprite*> all = s.freePlay->choices;
            if (s.freePlay->done) all.insert(all.begin(), s.freePlay->done);
            return under(all, D::Tap, showing);
        }
        case Kind::Join: return aimAtEnd(s, m);
        case Kind::None: return {};
    }
    return {};
}

// The end of an open pair the hand starts from, where the grabbing probe takes it.
Hint::Aim CleaningRoom::aimAtEnd(const Step& s, const Hint::Shown& m) const {
    const Join& j = *s.join;
    const float k = j.grabScale > 0 ? j.grabScale : rubProbe->getScaleX();
    const Reach grab = Reach::ofProbe(rubProbe, k, k);
    for (const Join::Pair& pr : j.pairs) {
        if (pr.mark->getTag() == j.doneTag) continue;
        for (const Spot& end : {pr.a, pr.b})
            if (end.screen().distance(m.at) < 1) return {Hint::Aim::Does::Join, pr.mark, fingerToHold(grab, {}, end.screen())};
    }
    return {};
}

// Where the finger must be for the held thing, or its working end, to touch a
// target: its box (Meets) or its point (Holds).
Rect CleaningRoom::reachArea(const Contact& c, const Step& s, const Spot& target) const {
    if (c.by == Contact::By::Anywhere) return kScreenBox;
    Reach reach{};
    Vec2 offset;
    if (c.by == Contact::By::Probe) {
        const float k = c.probeScale > 0 ? c.probeScale : rubProbe->getScaleX();
        reach = Reach::ofProbe(rubProbe, k, k);
        offset = c.offset;
    } else {
        Sprite* h = held();
        if (!h) return {};
        reach = Reach::of(h, worldPos(h));
        offset = s.followOffset;
    }
    if (target.isArea()) return fingerToMeet(reach, offset, target.area());
    if (c.test == Contact::Test::Holds) return fingerToHold(reach, offset, target.screen());
    return target.thing() ? fingerToMeet(reach, offset, target.thing()->worldBoundingBox()) : Rect{};
}

// A target touched at its points: where the first of them is reached.
Rect CleaningRoom::rubArea(const Step& s, size_t i) const {
    const Rub& r = *s.rub;
    const Rub::Target& t = r.targets[i];
    if (!t.at.empty()) {
        Contact holds = r.contact;
        holds.test = Contact::Test::Holds;
        return reachArea(holds, s, t.at.front());
    }
    return reachArea(r.contact, s, Spot::of(t.dirt));
}

Hint::Aim CleaningRoom::aimWhileHeld(const Step& s, const Hint::Shown& m) const {
    if (s.drop) return aimOfDrop(s);
    if (s.rub && !rubDone(*s.rub)) return aimOfRub(s, m);
    if (s.use) return aimOfUse(s, m);
    if (s.join) return aimAtFarEnd(s);
    return {};
}

Hint::Aim CleaningRoom::aimOfDrop(const Step& s) const {
    if (!held()) return {};
    const Spot target = dropTarget(s);
    return {Hint::Aim::Does::Bring, target.thing(), reachArea(s.drop->contact, s, target)};
}

// The numbered arrow over a target, the single arrow on one, else all that is left.
Hint::Aim CleaningRoom::aimOfRub(const Step& s, const Hint::Shown& m) const {
    const Rub& r = *s.rub;
    Rect all;
    for (size_t i = 0; i < r.targets.size(); ++i) {
        if (r.dirt(i)->getTag() == r.finish.doneTag || !rubActive(r, i)) continue;
        const bool under = m.arrow >= 1 ? arrowOf(r, i) == m.arrow : r.dirt(i)->worldBoundingBox().containsPoint(m.at);
        if (under) return {Hint::Aim::Does::Rub, r.dirt(i), rubArea(s, i)};
        all = unite(all, rubArea(s, i));
    }
    return {Hint::Aim::Does::Rub, nullptr, all};
}

// The numbered arrow's target if it is still to use, else the one under the
// mark, else the first left.
Hint::Aim CleaningRoom::aimOfUse(const Step& s, const Hint::Shown& m) const {
    const Use& u = *s.use;
    auto open = [&](size_t i) { return useOpen(u, i); };
    auto aim = [&](size_t i) { return Hint::Aim{Hint::Aim::Does::Bring, u.targets[i].thing(), reachArea(u.contact, s, u.targets[i])}; };
    if (m.arrow >= 1) {
        const size_t i = static_cast<size_t>(m.arrow) - 1;
        return i < u.targets.size() && open(i) ? aim(i) : Hint::Aim{};
    }
    std::optional<size_t> first;
    for (size_t i = 0; i < u.targets.size(); ++i) {
        if (!open(i)) continue;
        const Node* n = u.targets[i].thing();
        if (n && n->worldBoundingBox().containsPoint(m.at)) return aim(i);
        if (!first) first = i;
    }
    return first ? aim(*first) : Hint::Aim{};
}

// The end the line drawn must reach, under the usual probe.
Hint::Aim CleaningRoom::aimAtFarEnd(const Step& s) const {
    const Join::Pair* pr = heldPair(s);
    if (!pr) return {};
    const Reach probe = Reach::ofProbe(rubProbe, rubProbe->getScaleX(), rubProbe->getScaleY());
    return {Hint::Aim::Does::Join, pr->mark, fingerToHold(probe, {}, farEnd(*s.join, *pr).screen())};
}

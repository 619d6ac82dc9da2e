#include "devtools/autoplay/Explore.h"

#include <algorithm>
#include <cmath>

#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {
constexpr int kScribbles = 12;  // drawings on one screen, at most
}

void Explore::tapped(const Demo& d) {
    if (exploring_ && !d.hints.everHinted()) scribbleAfter_ = true;
}

void Explore::hinted() {
    felt_.clear();
}

bool Explore::copyGlide(Demo& d) {
    const HintsSeen::Hand& hand = d.hints.hand();
    const Vec2 by = hand.to - hand.from;
    const Seen* next = nullptr;
    for (const Seen& s : d.view.sprites) {
        if (!s.thing() || s.actions > 0 || glideCopied_.count(s.node)) continue;
        if (!next || s.pos.distance(hand.from) < next->pos.distance(hand.from)) next = &s;
    }
    if (!next) {
        glideCopied_.clear();  // round again: a thing may have been busy
        return false;
    }
    glideCopied_.insert(next->node);
    const Vec2 from = shownCentre(next->box);
    d.press.start(d, from, {from + by, false, nullptr}, "moving another thing the way the hand shows");
    return true;
}

void Explore::tapUntried(Demo& d) {
    // Where nothing was ever hinted, a child tries things as a page is read:
    // from the top, left to right; elsewhere what lies on top first.
    const Seen* next = nullptr;
    for (auto it = d.view.sprites.rbegin(); it != d.view.sprites.rend(); ++it) {
        if (!it->thing() || tried_.count({it->node, std::string(it->picture)})) continue;
        if (!next) next = &*it;
        if (d.hints.everHinted()) break;
        const float dy = it->box.midY() - next->box.midY();
        if (dy > 20 || (std::fabs(dy) <= 20 && it->box.midX() < next->box.midX())) next = &*it;
    }
    if (next) {
        tried_.insert({next->node, std::string(next->picture)});
        exploring_ = true;
        return d.press.start(d, shownCentre(next->box), {}, "tapping something not tried yet");
    }
    if (feelEdges(d)) return;
    felt_.clear();
    tried_.clear();
    d.doing = "nothing left to try";
}

bool Explore::feelEdges(Demo& d) {
    auto away = [](const Rect& b, Vec2 p) {
        return Vec2{std::max({b.minX() - p.x, 0.f, p.x - b.maxX()}), std::max({b.minY() - p.y, 0.f, p.y - b.maxY()})}.length();
    };
    const std::optional<Vec2>& answered = d.trace.answeredAt();
    for (;;) {
        const Seen* best = nullptr;
        float bestAway = 0;
        for (auto it = d.view.sprites.rbegin(); it != d.view.sprites.rend(); ++it) {
            if (!it->thing() || felt_[it->node] >= 8) continue;
            const float dist = answered ? away(it->box, *answered) : 0;
            if (!best || dist < bestAway) best = &*it, bestAway = dist;
        }
        if (!best) return false;
        for (int& k = felt_[best->node]; k < 8;) {
            const Vec2 p = edgePoint(best->box, k++);
            // Never the menu button or another overlay lying over the thing.
            const bool covered = std::any_of(d.view.sprites.begin(), d.view.sprites.end(),
                                             [&](const Seen& o) { return o.overlay && o.box.containsPoint(p); });
            if (kScreen.containsPoint(p) && !covered) {
                d.press.start(d, p, {}, "feeling along the edges of things");
                return true;
            }
        }
    }
}

bool Explore::scribbleIfDue(Demo& d) {
    if (!scribbleAfter_ || d.hints.everHinted()) return false;
    scribbleAfter_ = false;
    const Seen* frame = frameInSight(d.view);
    if (!frame || scribbles_ >= kScribbles) return false;
    const Rect& f = frame->box;
    Scribble sc;
    constexpr int kMoves = 24;
    const float shift = 0.07f * static_cast<float>(scribbles_ % 5);
    for (int i = 0; i < kMoves; ++i) {
        const float t = static_cast<float>(i) / (kMoves - 1);
        sc.path.push_back({f.minX() + f.size.width * (0.25f + shift + 0.35f * static_cast<float>(i % 2)),
                           f.minY() + f.size.height * (0.8f - 0.6f * t)});
    }
    ++scribbles_;
    scribble_ = std::move(sc);
    d.doing = "drawing on the picture";
    scribbleStep(d);
    return true;
}

void Explore::scribbleStep(Demo& d) {
    Scribble& sc = *scribble_;
    if (sc.k == 0) d.finger.send(TouchPhase::Began, sc.path[0]);
    else if (sc.k < sc.path.size()) d.finger.move(sc.path[sc.k]);
    else {
        d.finger.lift();
        scribble_.reset();
        d.cooldown = 20;
        return;
    }
    ++sc.k;
}

}  // namespace autoplay

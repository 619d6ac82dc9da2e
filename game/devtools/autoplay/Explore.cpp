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

void Explore::tapUntried(Demo& d) {
    // A child tries things as a page is read: from the top, left to right.
    const Seen* next = nullptr;
    for (auto it = d.view.sprites.rbegin(); it != d.view.sprites.rend(); ++it) {
        if (!it->thing() || tried_.count({it->node, std::string(it->picture)})) continue;
        if (!next) next = &*it;
        const float dy = it->box.midY() - next->box.midY();
        if (dy > 20 || (std::fabs(dy) <= 20 && it->box.midX() < next->box.midX())) next = &*it;
    }
    if (next) {
        tried_.insert({next->node, std::string(next->picture)});
        exploring_ = true;
        return d.press.start(d, shownCentre(next->box), {}, "tapping something not tried yet");
    }
    tried_.clear();
    d.doing = "nothing left to try";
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

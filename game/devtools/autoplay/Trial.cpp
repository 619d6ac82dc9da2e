#include "devtools/autoplay/Trial.h"

#include <algorithm>

#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {

// Where in the frame a thing may be put down: the middles of its parts, read
// as three by three and as three by two.
std::vector<Vec2> frameSpots(const Rect& f) {
    std::vector<Vec2> spots;
    for (int rows : {3, 2})
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                spots.push_back({f.minX() + f.size.width * (static_cast<float>(c) + 0.5f) / 3,
                                 f.maxY() - f.size.height * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows)});
    return spots;
}

bool near(const std::vector<Vec2>& v, Vec2 p) {
    return std::any_of(v.begin(), v.end(), [&](Vec2 q) { return q.distance(p) < 30; });
}

}  // namespace

const Seen* frameInSight(const Sight& v, const Node* held) {
    const Seen* best = nullptr;
    for (const Seen& s : v.sprites) {
        const float a = area(s.box);
        if (s.node == held || s.overlay || !s.onScreen || s.opacity == 0 || a < 0.15f * kScreenW * kScreenH ||
            a > 0.9f * kScreenW * kScreenH)
            continue;
        if (!best || a > area(best->box)) best = &s;
    }
    return best;
}

std::optional<Vec2> Trial::freeSpot(const Rect& frame, const std::vector<Vec2>& tried) const {
    for (Vec2 p : frameSpots(frame))
        if (!near(tried, p) && !near(occupied_, p)) return p;
    return std::nullopt;
}

void Trial::judge(Demo& d) {
    Put& t = *trial_;
    const Seen* s = d.view.of(t.node);
    d.doing = "watching whether it stays";
    if (s && s->actions > 0 && ++t.frames < 180) return;
    if (s && s->pos.distance(t.homeAt) < 10) {
        retake_ = t.node;
    } else {
        // It stayed: it is in its place, nothing to take up again.
        occupied_.push_back(t.spot);
        d.carry.tools[t.node].spotsTried.clear();
        d.hints.noneFor(360);  // on with the next thing at once
    }
    trial_.reset();
    d.cooldown = 10;
}

}  // namespace autoplay

#pragma once
#include <algorithm>
#include <cmath>

#include "core/math.h"

// Screen geometry the demo's strategies share: design points, 1024 x 768.
namespace autoplay {

constexpr float kScreenW = 1024, kScreenH = 768;
const moor::Rect kScreen{0, 0, kScreenW, kScreenH};

inline float area(const moor::Rect& r) { return r.size.width * r.size.height; }
inline moor::Vec2 centreOf(const moor::Rect& r) { return {r.midX(), r.midY()}; }
// Where a finger takes a thing only partly on screen: the middle of what shows.
inline moor::Vec2 shownCentre(const moor::Rect& r) {
    const float x0 = std::max(r.minX(), 0.f), x1 = std::min(r.maxX(), kScreenW);
    const float y0 = std::max(r.minY(), 0.f), y1 = std::min(r.maxY(), kScreenH);
    if (x0 >= x1 || y0 >= y1) return centreOf(r);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}
inline bool inside(const moor::Rect& outer, const moor::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}
inline moor::Vec2 onScreen(moor::Vec2 p) {
    return {std::clamp(p.x, 1.f, kScreenW - 1), std::clamp(p.y, 1.f, kScreenH - 1)};
}
inline moor::Vec2 toward(moor::Vec2 from, moor::Vec2 to, float maxStep) {
    const moor::Vec2 d = to - from;
    const float l = d.length();
    return l <= maxStep ? to : from + d * (maxStep / l);
}
// Point k of the eight around a box, a tenth in from its edges.
inline moor::Vec2 edgePoint(const moor::Rect& b, int k) {
    static const int kAround[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    return {b.midX() + 0.4f * b.size.width * static_cast<float>(kAround[k][0]),
            b.midY() + 0.4f * b.size.height * static_cast<float>(kAround[k][1])};
}
// How far round a hint's area for the finger it is searched: half its diagonal, at least 12.
inline float reachOf(const moor::Rect& a) { return std::max(12.f, 0.5f * std::hypot(a.size.width, a.size.height)); }

// A search round a point in growing turns, kRingGap apart (as far apart as it
// reaches, where that is less), in steps of about 12 points along the turn.
struct Spiral {
    static constexpr float kRingGap = 22;
    float angle = 0, radius = 0, reach = 0;

    // One step further round; false once it has gone past its reach.
    bool step() {
        const float dA = std::min(0.6f, 12.f / std::max(radius, 12.f));
        angle += dA;
        radius += std::min(kRingGap, reach) * dA / (2 * moor::kPi);
        return radius <= reach;
    }
    moor::Vec2 around(moor::Vec2 centre) const {
        return centre + moor::Vec2{radius * std::cos(angle), radius * std::sin(angle)};
    }
};

// A small shake that keeps a finger moving on the spot.
inline moor::Vec2 jitter(int k) {
    static const moor::Vec2 kJitter[4] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}};
    return kJitter[k % 4];
}

}  // namespace autoplay

#include "devtools/autoplay/Trace.h"

#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

namespace {

// Where the line must reach, and how far around it to look.
std::optional<std::pair<Vec2, float>> goal(const Demo& d) {
    const std::vector<Hint::Aim> aims = d.hints.heldAims();
    if (aims.empty()) return std::nullopt;
    const Rect& a = aims.front().area;
    return std::make_pair(centreOf(a), reachOf(a));
}

}  // namespace

void Trace::start(Demo& d, Vec2 pressedAt) {
    line_ = Line{pressedAt, {}, {}, 0};
    if (auto g = goal(d)) line_->target = g->first, line_->spiral.reach = g->second;
    step(d);
}

// The hint going away means the room took it (or let go).
void Trace::step(Demo& d) {
    Line& t = *line_;
    d.doing = "drawing a line where the hint points";
    const auto g = goal(d);
    if (!g || ++t.frames > 30 * 60) {
        line_.reset();
        return d.letGo(20);
    }
    if (g->first.distance(t.target) > 1) t = Line{t.pressedAt, g->first, Spiral{0, 0, g->second}, 0};
    const Vec2 at = d.finger.at();
    if (t.spiral.radius == 0 && at.distance(t.target) > 0.5f) return d.finger.move(toward(at, t.target, kCarryStep));
    if (!t.spiral.step()) {
        d.hints.failed(t.pressedAt, d.frame);
        line_.reset();
        d.cooldown = 20;
        return d.finger.lift();
    }
    d.finger.move(toward(at, t.spiral.around(t.target), 2 * kStep));
}

}  // namespace autoplay

#include "devtools/autoplay/HintsSeen.h"

#include <algorithm>
#include <cstdio>

#include "devtools/autoplay/Sight.h"

using namespace moor;

namespace autoplay {

void HintsSeen::update(const Sight& v, long frame) {
    marks_ = v.hints;
    // Which arrows, and what the hand does where (the layer lists the hand first, then the arrows by number).
    std::string key;
    for (const Hint::Shown& h : marks_)
        if (h.kind == Hint::Shown::Kind::Arrow) key += "a" + std::to_string(h.arrow);
    for (const Hint::Shown& h : marks_) {
        if (h.kind == Hint::Shown::Kind::Arrow) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%c%.0f,%.0f", h.kind == Hint::Shown::Kind::Drag ? 'g' : 'p', h.at.x, h.at.y);
        key += buf;
    }
    stable_ = key == key_ ? stable_ + 1 : 0;
    key_ = std::move(key);
    none_ = key_.empty() ? none_ + 1 : 0;
    if (!key_.empty()) everHinted_ = true;
    failures_.erase(std::remove_if(failures_.begin(), failures_.end(),
                                   [&](const Failure& f) { return frame - f.at > 15 * 60; }),
                    failures_.end());

    stepChanged_ = false;
    if (!v.hint) return;
    const std::vector<Hint::Event>& news = v.hint->events();
    for (; eventsSeen_ < news.size(); ++eventsSeen_) {
        if (news[eventsSeen_].kind == Hint::Event::Kind::Finished) finished_ = true;
        else stepChanged_ = true;
    }
}

std::vector<Hint::Aim> HintsSeen::heldAims() const {
    std::vector<Hint::Aim> v;
    for (const Hint::Shown& h : marks_)
        if (h.holding && h.aim.does != Hint::Aim::Does::Nothing && h.aim.area.hasArea()) v.push_back(h.aim);
    return v;
}

void HintsSeen::failed(Vec2 p, long frame) {
    for (Failure& f : failures_)
        if (f.p.distance(p) < 8) {
            ++f.count;
            f.at = frame;
            return;
        }
    failures_.push_back({p, 1, frame});
}

bool HintsSeen::givenUp(Vec2 p) const {
    return std::any_of(failures_.begin(), failures_.end(),
                       [&](const Failure& f) { return f.p.distance(p) < 8 && f.count >= 3; });
}

}  // namespace autoplay

#include "devtools/autoplay/HintsSeen.h"

#include <algorithm>
#include <cstdio>

#include "devtools/autoplay/Sight.h"

using namespace moor;

namespace autoplay {

void HintsSeen::update(const Sight& v, long frame) {
    marks_ = v.hints;
    hand_ = Hand{};
    arrows_ = {};
    for (const Hint::Shown& h : marks_) {
        if (h.kind == Hint::Shown::Kind::Tap) {
            hand_.shown = hand_.press = true;
            hand_.pos = h.at;
        } else if (h.kind == Hint::Shown::Kind::Drag) {
            hand_.shown = hand_.glide = true;
            hand_.pos = hand_.from = h.at;
            hand_.to = h.to;
        } else if (h.arrow >= 0 && h.arrow < Hint::kArrows) {
            arrows_[static_cast<size_t>(h.arrow)] = Arrow{true, h.at};
        }
    }
    std::string key;
    for (size_t i = 0; i < arrows_.size(); ++i)
        if (arrows_[i].shown) key += "a" + std::to_string(i);
    if (hand_.shown) {
        char buf[64];
        if (hand_.glide) std::snprintf(buf, sizeof buf, "g%.0f,%.0f", hand_.from.x, hand_.from.y);
        else std::snprintf(buf, sizeof buf, "p%.0f,%.0f", hand_.pos.x, hand_.pos.y);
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

bool HintsSeen::anyForIdle() const {
    return std::any_of(marks_.begin(), marks_.end(), [](const Hint::Shown& h) { return !h.holding; });
}

std::optional<Vec2> HintsSeen::forHeld() const {
    for (const Hint::Shown& h : marks_)
        if (h.holding) return h.kind == Hint::Shown::Kind::Drag ? h.to : h.at;
    return std::nullopt;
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

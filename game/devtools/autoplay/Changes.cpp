#include "devtools/autoplay/Changes.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "devtools/autoplay/Sight.h"

namespace autoplay {

namespace {
constexpr int kNoisy = 60;  // frames a sprite changed by itself before its changes are ignored
}

bool Changes::pulsing(const moor::Node* n) const {
    auto it = turns_.find(n);
    return it != turns_.end() && it->second >= 2;
}

void Changes::changed(const moor::Node* n, bool fingerDown, const moor::Node* held) {
    auto it = bySelf_.find(n);
    if (it != bySelf_.end() && it->second >= kNoisy) return;
    ++any_;
    if (!fingerDown) {
        ++bySelf_[n];
        return;
    }
    if (n != held) ++count_, made_.push_back(n);
}

void Changes::update(const Sight& v, bool fingerDown, const moor::Node* held) {
    now_.clear();
    for (const Seen& s : v.sprites)
        if (!s.overlay && s.onScreen)
            now_.push_back({s.node, Look{s.opacity, std::hash<std::string_view>{}(s.picture), s.actions > 0}});
    std::sort(now_.begin(), now_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    count_ = any_ = 0;
    made_.clear();
    // Both lists in node order: walk them side by side. Something that shrinks
    // or slides away by itself is not rubbed away.
    size_t j = 0;
    for (const auto& [n, l] : now_) {
        for (; j < last_.size() && last_[j].first < n; ++j)
            if (!last_[j].second.animated) changed(last_[j].first, fingerDown, held);
        const Look* before = j < last_.size() && last_[j].first == n ? &last_[j++].second : nullptr;
        if (before && before->opacity != l.opacity) {
            const int way = l.opacity > before->opacity ? 1 : -1;
            int& t = trend_[n];
            if (t != 0 && t != way) ++turns_[n];
            t = way;
        }
        // A pulse is a sign, not something the finger rubbed.
        if (pulsing(n)) continue;
        if (!before || before->opacity != l.opacity || before->picture != l.picture) changed(n, fingerDown, held);
    }
    for (; j < last_.size(); ++j)
        if (!last_[j].second.animated) changed(last_[j].first, fingerDown, held);
    last_.swap(now_);
}

}  // namespace autoplay

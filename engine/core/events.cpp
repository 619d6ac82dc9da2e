/*
 * Keeps touch and key listeners with their owner nodes and calls them for each event, topmost
 * owner first. Each dispatch works on its own sorted copy of the list, so handlers may add or
 * remove listeners meanwhile: a new one waits for the next event, and one whose owner has stopped
 * running is skipped. What a handler returns is not looked at, so those below get the event too.
 */
#include "events.h"

#include <algorithm>
#include <utility>

#include "director.h"
#include "node.h"
#include "sprite.h"

namespace moor {
namespace {

// Draw order index of the listed nodes of the running scene (a listener's
// owner); the others are only counted.
void numberInDrawOrder(const Node* n, std::vector<std::pair<const Node*, int>>& owners, int& next) {
    // Children must be in z order first, because the loop below stops at the first one that is not
    // negative. A root with two leaf children at z -1 and 2 gets rank 1, between their ranks 0 and
    // 2.
    n->sortChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(kids[i], owners, next);
    for (auto& [owner, rank] : owners)
        if (owner == n) rank = next;
    ++next;
    for (; i < kids.size(); ++i) numberInDrawOrder(kids[i], owners, next);
}

}  // namespace

void EventDispatcher::addTouchListener(Node* owner, TouchListener l) {
    // Shared ownership lets the copy made for a dispatch keep a handler alive even if it removes
    // its own listener while running.
    touch_.push_back({owner, std::make_shared<TouchListener>(std::move(l))});
}

void EventDispatcher::addKeyListener(Node* owner, KeyListener l) {
    keys_.push_back({owner, std::make_shared<KeyListener>(std::move(l))});
}

void EventDispatcher::removeListeners(const Node* owner) {
    for (auto& e : touch_)
        if (e.owner == owner) e.removed = true;
    for (auto& e : keys_)
        if (e.owner == owner) e.removed = true;
    auto gone = [](const auto& e) { return e.removed; };
    touch_.erase(std::remove_if(touch_.begin(), touch_.end(), gone), touch_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), gone), keys_.end());
}

template <class L>
std::vector<EventDispatcher::Entry<L>> EventDispatcher::ordered(const std::vector<Entry<L>>& v) const {
    std::vector<Entry<L>> out;
    for (auto& e : v)
        if (!e.removed && e.owner->isRunning()) out.push_back(e);
    // With one listener or none there is nothing to sort, which saves the walk through the scene.
    if (out.size() < 2) return out;
    // Only the owners are ranked: a screen has a handful, its scene hundreds of nodes.
    std::vector<std::pair<const Node*, int>> owners;
    for (const auto& e : out)
        if (std::none_of(owners.begin(), owners.end(), [&](const auto& o) { return o.first == e.owner; }))
            owners.push_back({e.owner, -1});
    // Owners that the walk does not meet, being outside the running scene, keep -1 and sort last.
    int next = 0;
    if (Node* scene = Director::get().getRunningScene()) numberInDrawOrder(scene, owners, next);
    auto rank = [&](const Node* n) {
        for (const auto& [owner, r] : owners)
            if (owner == n) return r;
        return -1;
    };
    // Topmost first; listeners of one node keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [&](const Entry<L>& a, const Entry<L>& b) { return rank(a.owner) > rank(b.owner); });
    return out;
}

bool EventDispatcher::dispatchTouches(TouchPhase phase, const Touches& touches) {
    if (!enabled_ || blocked_ || touches.empty()) return false;
    for (auto& e : ordered(touch_)) {
        if (!e.owner->isRunning()) continue;  // an earlier listener may have removed it
        auto& l = *e.listener;
        switch (phase) {
            case TouchPhase::Began: if (l.began) l.began(touches); break;
            case TouchPhase::Moved: if (l.moved) l.moved(touches); break;
            case TouchPhase::Ended: if (l.ended) l.ended(touches); break;
            case TouchPhase::Cancelled: if (l.cancelled) l.cancelled(touches); break;
        }
    }
    // True means the event was let through, even if no listener was there to take it.
    return true;
}

bool EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_ || blocked_) return false;
    for (auto& e : ordered(keys_)) {
        if (!e.owner->isRunning()) continue;
        auto& l = *e.listener;
        if (pressed && l.pressed) l.pressed(code);
        if (!pressed && l.released) l.released(code);
    }
    return true;
}

}  // namespace moor

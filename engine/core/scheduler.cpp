/*
 * Runs once-only timers, per-frame updates and node actions from flat vectors that stay usable
 * while callbacks change them. Cancelling marks a timer dead or nulls a node pointer instead of
 * erasing it, and each vector is compacted after its own loop in tick(), so indices hold during
 * the walk. The loops go by index because a callback may append and reallocate the vector. The
 * director's frame counter decides when a new timer is first considered.
 */
#include "scheduler.h"

#include <algorithm>

#include "director.h"
#include "node.h"

namespace moor {
namespace {
// Delays come as floats: 0.1f is a hair above a tenth once widened, and six
// frames of 1/60 must still reach it. The slack stays far below a frame.
bool reached(double elapsed, double delay) { return elapsed >= delay - (1e-9 + delay * 1e-6); }
}  // namespace

void Scheduler::scheduleOnce(Node* owner, const std::string& key, double delay, std::function<void()> fn) {
    if (isScheduled(owner, key)) return;
    // A timer asked for in frame 10 gets firstFrame 11, so tick() passes over it while the counter
    // still says 10.
    timers_.push_back({owner, key, delay < 0 ? 0 : delay, 0.0, std::move(fn), false, Director::get().frames() + 1});
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    for (auto& t : timers_)
        if (!t.dead && t.owner == owner && t.key == key) t.dead = true;
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    for (auto& t : timers_)
        if (!t.dead && t.owner == owner && t.key == key) return true;
    return false;
}

// Owners are raw pointers that tick() dereferences, so this must run before a node is destroyed; a
// dead timer's owner is not touched again.
void Scheduler::unscheduleAll(const Node* owner) {
    for (auto& t : timers_)
        if (t.owner == owner) t.dead = true;
    for (auto& u : updates_)
        if (u == owner) u = nullptr;
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (std::find(updates_.begin(), updates_.end(), owner) == updates_.end()) updates_.push_back(owner);
}

void Scheduler::unscheduleUpdate(const Node* owner) {
    for (auto& u : updates_)
        if (u == owner) u = nullptr;
}

size_t Scheduler::pendingTimers() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::tick(double dt) {
    ticking_ = true;
    const unsigned long long frame = Director::get().frames();
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.firstFrame > frame || !t.owner->isRunning()) continue;
        t.elapsed += dt;
        if (reached(t.elapsed, t.delay)) {
            // Marked dead before the call, so the callback can schedule the same owner and key
            // again.
            t.dead = true;
            auto fn = std::move(t.fn);  // timers_ may grow while it runs
            if (fn) fn();
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());

    // The count is fixed here: a node added by an update waits for the next tick.
    const size_t m = updates_.size();
    for (size_t i = 0; i < m && i < updates_.size(); ++i) {
        Node* node = updates_[i];
        if (node && node->isRunning()) node->update(static_cast<float>(dt));
    }
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
    ticking_ = false;
}

void ActionManager::add(Node* n) {
    if (n->inActionList_) return;
    n->inActionList_ = true;
    nodes_.push_back(n);
}

void ActionManager::remove(Node* n) {
    if (!n->inActionList_) return;
    n->inActionList_ = false;
    for (auto& p : nodes_)
        if (p == n) p = nullptr;
}

void ActionManager::tick(double dt) {
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n && i < nodes_.size(); ++i) {
        Node* node = nodes_[i];
        if (node && node->isRunning()) node->stepActions(dt);
    }
    // Nodes whose actions all ended leave the list.
    for (auto& p : nodes_) {
        // A node that is not running keeps its place while it has actions. Clearing the flag lets
        // add() accept the node again.
        if (p && p->actions_.empty()) {
            p->inActionList_ = false;
            p = nullptr;
        }
    }
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
}

}  // namespace moor

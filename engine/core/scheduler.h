#pragma once
#include <functional>
#include <string>
#include <vector>

namespace moor {

class Node;

// Once-only timers and per-frame updates, owned by nodes. A node's timers wait
// while it is not in the running scene and go when it is cleaned up.
class Scheduler {
public:
    // Ignored while the same (owner, key) is pending: the first delay stands.
    void scheduleOnce(Node* owner, const std::string& key, double delay, std::function<void()> fn);
    void unschedule(Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    void unscheduleAll(const Node* owner);
    void scheduleUpdate(Node* owner);
    void unscheduleUpdate(const Node* owner);
    size_t pendingTimers() const;

    // Timers asked for during a frame (from an action, a timer or an update)
    // are first considered in the next one, so a 0 s timer always fires in the
    // frame after the one that asked and a delay counts from the asking. The
    // per-frame updates run after the timers, and the director steps the
    // actions before both.
    void tick(double dt);

private:
    struct Timer {
        Node* owner;
        std::string key;
        double delay;
        double elapsed;
        std::function<void()> fn;
        bool dead;
        unsigned long long firstFrame;
    };
    std::vector<Timer> timers_;
    std::vector<Node*> updates_;
    bool ticking_ = false;
};

// Steps the actions of every node that has some, in the order they first got one.
class ActionManager {
public:
    void add(Node* n);
    void remove(Node* n);
    void tick(double dt);

private:
    std::vector<Node*> nodes_;
};

}  // namespace moor

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "math.h"

namespace moor {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design points, origin bottom-left
    Vec2 previous;
    Vec2 start;
    Vec2 getLocation() const { return location; }
};
using Touches = std::vector<const Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class KeyCode { Back, Menu, Other };

struct TouchListener {
    std::function<void(const Touches&)> began, moved, ended, cancelled;
};
struct KeyListener {
    std::function<void(KeyCode)> pressed, released;
};

// One dispatcher for the whole game. Listeners belong to nodes and hear events
// only while their node is running; every listener sees every event, the
// topmost node first. The switch gates touches and keys alike.
class EventDispatcher {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // A scene fade swallows input whatever the switch says.
    void setBlocked(bool b) { blocked_ = b; }
    bool isBlocked() const { return blocked_; }

    void addTouchListener(Node* owner, TouchListener l);
    void addKeyListener(Node* owner, KeyListener l);
    void removeListeners(const Node* owner);
    size_t listenerCount() const { return touch_.size() + keys_.size(); }

    // Returns false when the event was swallowed (switch off or fade running).
    bool dispatchTouches(TouchPhase phase, const Touches& touches);
    bool dispatchKey(KeyCode code, bool pressed);

private:
    template <class L>
    struct Entry {
        Node* owner;
        std::shared_ptr<L> listener;
        bool removed = false;
    };
    template <class L>
    std::vector<Entry<L>> ordered(const std::vector<Entry<L>>& v) const;

    bool enabled_ = true;
    bool blocked_ = false;
    std::vector<Entry<TouchListener>> touch_;
    std::vector<Entry<KeyListener>> keys_;
};

}  // namespace moor

#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "math.h"

namespace moor {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// A timed change of a node. step() advances it and hands back the part of dt it
// did not use once it has finished, so a following step in a sequence starts
// exactly where this one ended.
class Action {
public:
    virtual ~Action() = default;
    virtual void start(Node* target);
    virtual double step(double dt) = 0;
    bool isDone() const { return done_; }
    void stop() { done_ = true; }
    Node* target() const { return target_; }
    virtual double duration() const { return 0; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;

private:
    friend class Node;
    unsigned long long firstFrame_ = 0;  // set by runAction: the first frame that steps it
};

// Runs over a duration; update() receives the eased fraction 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double d) : duration_(d < 0 ? 0 : d) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    virtual void update(float t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
};

// Takes effect in the step that reaches it and uses no time.
class InstantAction : public Action {
public:
    double step(double dt) override;
    virtual void fire() = 0;
};

namespace act {

ActionPtr moveTo(double d, Vec2 p);
ActionPtr moveBy(double d, Vec2 delta);
ActionPtr scaleTo(double d, float s);
ActionPtr scaleTo(double d, float sx, float sy);
ActionPtr rotateTo(double d, float deg);
ActionPtr rotateBy(double d, float deg);
ActionPtr fadeTo(double d, uint8_t opacity);
ActionPtr fadeIn(double d);
ActionPtr fadeOut(double d);
ActionPtr delay(double d);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 p);
ActionPtr removeSelf();
ActionPtr call(std::function<void()> fn);
ActionPtr seq(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(ActionPtr a, long long times);
ActionPtr repeatForever(ActionPtr a);
ActionPtr backIn(ActionPtr a);   // overshoot 1.70158
ActionPtr backOut(ActionPtr a);
// Frame animation: shows each picture for `perFrame` seconds, ends on the last one.
ActionPtr animate(std::vector<std::string> frames, double perFrame);

float easeBackIn(float t);
float easeBackOut(float t);

}  // namespace act

}  // namespace moor

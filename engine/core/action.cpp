/*
 * Changes nodes over time. A step receives the seconds passed and returns the part it did not use,
 * so sequences and repeats can pass the rest on to what follows. Timed actions turn elapsed time
 * into progress and apply it in update(), while the containers drive other actions. start() must
 * come before step(): it sets the target, clears the progress and reads the starting values an
 * action needs. This state lives in the action object, so one object cannot serve two nodes at
 * once, though it can be started again.
 */
#include "action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "node.h"
#include "sprite.h"

namespace moor {
namespace {
// Frame times are sums of 1/60 and durations often floats widened to double
// (0.1f is a hair above a tenth): a hair's breadth short of the end counts as the end.
bool reached(double elapsed, double duration) { return elapsed >= duration - (1e-9 + duration * 1e-6); }
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

// Returns the time left after the end: with a duration of 0.5, 0.4 elapsed and a dt of 0.3, the
// sum is 0.7 and 0.2 is left. An end reached within the tolerance leaves 0, not a negative rest.
// An action with no duration gives the whole dt back.
double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || reached(elapsed_, duration_)) {
        double left = duration_ <= 0 ? dt : std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        // The last update gets exactly 1, which the actions below test for to land on their target
        // without rounding.
        update(1.f);
        done_ = true;
        return left;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::step(double dt) {
    if (done_) return dt;
    // Set before fire(), so a step made from inside the callback cannot fire it twice. No time is
    // used, and the whole dt goes back.
    done_ = true;
    fire();
    return dt;
}

namespace act {

// Runs below zero before it rises: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
// easeBackOut() mirrors it and gives about 1.088 there. Both start at 0 and end at 1, so update()
// must cope with progress outside that range.
float easeBackIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float easeBackOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

namespace {

class MoveTo : public IntervalAction {
public:
    MoveTo(double d, Vec2 to, bool relative) : IntervalAction(d), to_(to), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Read at each start, so a repeated moveBy() goes on from where the last round ended.
        from_ = t->getPosition();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    // The end lands on the target itself: start + (target - start) can round off it.
    void update(float t) override {
        target_->setPosition(t == 1.f ? (relative_ ? from_ + delta_ : to_) : from_ + delta_ * t);
    }

private:
    Vec2 to_, from_, delta_;
    bool relative_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->getScaleX();
        fromY_ = t->getScaleY();
    }
    void update(float t) override {
        if (t == 1.f) target_->setScale(toX_, toY_);
        else target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(double d, float deg, bool relative) : IntervalAction(d), to_(deg), relative_(relative) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getRotation();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    void update(float t) override {
        target_->setRotation(t == 1.f ? (relative_ ? from_ + delta_ : to_) : from_ + delta_ * t);
    }

private:
    float to_, from_ = 0, delta_ = 0;
    bool relative_;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->getOpacity();
    }
    void update(float t) override {
        float v = from_ + (static_cast<float>(to_) - from_) * t;
        // Rounded and held to the byte range, since an eased fade can overshoot: from 0 to 255 at
        // a progress of 1.088 gives about 277, which would wrap around in a uint8_t.
        target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }

private:
    uint8_t to_;
    float from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

class Instant : public InstantAction {
public:
    explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void fire() override { fn_(target_); }

private:
    std::function<void(Node*)> fn_;
};

// Runs its steps one after the other. Null steps are dropped, so callers may leave gaps; with no
// steps at all it is done at its first step and returns the whole dt.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> s) : steps_(std::move(s)) {
        steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end());
    }
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        startedIndex_ = -1;
    }
    double step(double dt) override {
        if (done_) return dt;
        while (index_ < steps_.size()) {
            // A step is started only when its turn comes, so it reads the node as the steps before
            // it left it.
            if (startedIndex_ != static_cast<long>(index_)) {
                steps_[index_]->start(target_);
                startedIndex_ = static_cast<long>(index_);
            }
            double left = steps_[index_]->step(dt);
            if (done_) return 0;  // stopped from inside a step
            if (!steps_[index_]->isDone()) return 0;
            ++index_;
            // The rest goes to the next step within the same frame: after a delay of 0.1, a dt of
            // 0.15 gives the following move 0.05 at once.
            dt = left;
        }
        done_ = true;
        return dt;
    }
    double duration() const override {
        double d = 0;
        for (auto& s : steps_) d += s->duration();
        return d;
    }

private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    long startedIndex_ = -1;
};

// Runs its parts side by side, all started together, and is done when the last one is.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> p) : parts_(std::move(p)) {
        parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
    }
    void start(Node* t) override {
        Action::start(t);
        for (auto& p : parts_) p->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        bool all = true;
        double left = dt;
        for (auto& p : parts_) {
            if (p->isDone()) continue;
            double l = p->step(dt);
            if (done_) return 0;
            // The part that ends last decides the rest: with parts of 0.1 and 0.3 and a dt of 0.4,
            // they leave 0.3 and 0.1, and 0.1 is returned. Parts finished in earlier frames are
            // skipped above and do not count.
            if (p->isDone()) left = std::min(left, l);
            else all = false;
        }
        if (!all) return 0;
        done_ = true;
        return left;
    }
    double duration() const override {
        double d = 0;
        for (auto& p : parts_) d = std::max(d, p->duration());
        return d;
    }

private:
    std::vector<ActionPtr> parts_;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr a, long long times) : inner_(std::move(a)), times_(times) {}
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        // With nothing to run it is done from the start, and step() then returns its dt untouched.
        if (times_ == 0 || !inner_) {
            done_ = true;
            return;
        }
        inner_->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        // Several rounds fit into one frame: an inner action of 0.1 and a dt of 0.25 give two full
        // rounds, and the third starts with 0.05.
        for (;;) {
            double left = inner_->step(dt);
            if (done_) return 0;
            if (!inner_->isDone()) return 0;
            ++count_;
            if (times_ > 0 && count_ >= times_) {
                done_ = true;
                return left;
            }
            inner_->start(target_);
            // Forever with an inner action that takes no time would spin: one round a frame then.
            if (times_ < 0 && left >= dt) return 0;
            dt = left;
        }
    }
    double duration() const override {
        return times_ < 0 ? std::numeric_limits<double>::infinity() : inner_->duration() * times_;
    }

private:
    ActionPtr inner_;
    long long times_;  // < 0: forever
    long long count_ = 0;
};

// Bends the progress of another action. The inner action is driven through update() alone; its own
// step() and elapsed time are not used, and only this object's clock runs.
class Ease : public IntervalAction {
public:
    Ease(std::shared_ptr<IntervalAction> inner, float (*fn)(float))
        : IntervalAction(inner->duration()), inner_(std::move(inner)), fn_(fn) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        inner_->start(t);
    }
    // The end is passed on as exactly 1 and not through the curve, whose rounding could miss it.
    void update(float t) override { inner_->update(t >= 1.f ? 1.f : fn_(t)); }

private:
    std::shared_ptr<IntervalAction> inner_;
    float (*fn_)(float);
};

class Animate : public IntervalAction {
public:
    Animate(std::vector<std::string> frames, double perFrame)
        : IntervalAction(perFrame * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        shown_ = -1;
    }
    void update(float t) override {
        if (frames_.empty()) return;
        long n = static_cast<long>(frames_.size());
        // With four frames, a progress of 0.5 picks index 2; a progress of 1 would pick 4 and is
        // held at 3, the last.
        long i = std::min(n - 1, static_cast<long>(std::floor(t * static_cast<float>(n))));
        // The texture is set only when the frame changes, not at each update.
        if (i == shown_) return;
        shown_ = i;
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(frames_[static_cast<size_t>(i)]);
    }

private:
    std::vector<std::string> frames_;
    long shown_ = -1;
};

ActionPtr ease(ActionPtr a, float (*fn)(float)) {
    auto interval = std::dynamic_pointer_cast<IntervalAction>(a);
    // Only actions with their own progress can be bent; a sequence, a spawn, a repeat or null
    // comes back as it was, without easing.
    if (!interval) return a;
    return std::make_shared<Ease>(interval, fn);
}

}  // namespace

ActionPtr moveTo(double d, Vec2 p) { return std::make_shared<MoveTo>(d, p, false); }
ActionPtr moveBy(double d, Vec2 delta) { return std::make_shared<MoveTo>(d, delta, true); }
ActionPtr scaleTo(double d, float s) { return std::make_shared<ScaleTo>(d, s, s); }
ActionPtr scaleTo(double d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy); }
ActionPtr rotateTo(double d, float deg) { return std::make_shared<RotateTo>(d, deg, false); }
ActionPtr rotateBy(double d, float deg) { return std::make_shared<RotateTo>(d, deg, true); }
ActionPtr fadeTo(double d, uint8_t o) { return std::make_shared<FadeTo>(d, o); }
ActionPtr fadeIn(double d) { return fadeTo(d, 255); }
ActionPtr fadeOut(double d) { return fadeTo(d, 0); }
ActionPtr delay(double d) { return std::make_shared<Delay>(d); }
ActionPtr show() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}
ActionPtr place(Vec2 p) {
    return std::make_shared<Instant>([p](Node* n) { n->setPosition(p); });
}
ActionPtr removeSelf() {
    return std::make_shared<Instant>([](Node* n) { n->removeFromParent(); });
}
ActionPtr call(std::function<void()> fn) {
    return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
ActionPtr seq(std::vector<ActionPtr> steps) { return std::make_shared<Sequence>(std::move(steps)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_shared<Spawn>(std::move(parts)); }
ActionPtr repeat(ActionPtr a, long long times) {
    // Repeat reads a negative count as forever, so one passed here is turned into zero rounds;
    // repeatForever() is the way to ask for an endless run.
    return std::make_shared<Repeat>(std::move(a), times < 0 ? 0 : times);
}
ActionPtr repeatForever(ActionPtr a) { return std::make_shared<Repeat>(std::move(a), -1); }
ActionPtr backIn(ActionPtr a) { return ease(std::move(a), easeBackIn); }
ActionPtr backOut(ActionPtr a) { return ease(std::move(a), easeBackOut); }
ActionPtr animate(std::vector<std::string> frames, double perFrame) {
    return std::make_shared<Animate>(std::move(frames), perFrame);
}

}  // namespace act
}  // namespace moor

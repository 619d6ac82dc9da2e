#pragma once
#include <functional>
#include <memory>
#include <string>

#include "events.h"
#include "math.h"
#include "scheduler.h"

namespace moor {

class Scene;
class Platform;
class View;
class JavaStatic;
class UrlOpener;
class RenderBackend;

// Runs the scenes: one running scene, replacements under a fade, the frame
// clock. Holds the services the game reaches through the engine.
class Director {
public:
    static Director& get();
    // Fresh engine state (tests, and a new run in the same process).
    static void reset();

    void setPlatform(Platform* p) { platform_ = p; }
    Platform* platform() const { return platform_; }
    JavaStatic& java();
    UrlOpener& urlOpener();

    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> v);
    Size getWinSize() const;     // design size once a design resolution is set
    Size frameSize() const;      // window pixels

    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }

    void runWithScene(Scene* s);
    // The target is built by the caller; the old scene keeps running under the
    // fade, which swallows all input until it ends. A replacement asked for during
    // a fade waits for that fade to end; only the last one asked for is shown.
    void replaceScene(Scene* s, double fade = 0.5);
    Scene* getRunningScene() const { return running_; }
    Scene* getIncomingScene() const { return incoming_; }
    bool inTransition() const { return incoming_ != nullptr; }
    double fadeAlpha() const;   // 0..1 black over the picture

    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame of game time: every node's actions step first, then the timers,
    // then the per-frame updates, so an update sees where this frame's actions
    // put things. Does nothing while the frame loop is stopped.
    void tick(double dt);
    void render(RenderBackend& backend);
    double time() const { return time_; }
    unsigned long long frames() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    // Touch input from a backend, in design points. Only the first touch drives
    // the game; each call is one event. Points reach the game clamped to the
    // design area.
    void touch(TouchPhase phase, Vec2 designPoint, int id = 0);
    Vec2 clampToScreen(Vec2 designPoint) const;
    void key(KeyCode code, bool pressed);
    const Touch* activeTouch() const { return touchDown_ ? &touchState_ : nullptr; }

    // Drops the running scene and everything in flight (orderly end).
    void purge();

private:
    Director() = default;
    void finishTransition();
    Platform* platform_ = nullptr;
    std::unique_ptr<View> view_;
    double interval_ = 1.0 / 60.0;
    Scene* running_ = nullptr;
    Scene* incoming_ = nullptr;
    Scene* queued_ = nullptr;
    double queuedFade_ = 0.5;
    double fadeTime_ = 0, fadeElapsed_ = 0;
    bool ending_ = false;
    bool purgeTextures_ = false;
    bool animating_ = true;
    double time_ = 0;
    unsigned long long frames_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Touch touchState_;
    bool touchDown_ = false;
};

}  // namespace moor

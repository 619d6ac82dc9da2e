#include "director.h"

#include <algorithm>

#include "audio.h"
#include "log.h"
#include "platform.h"
#include "ref.h"
#include "render.h"
#include "services.h"
#include "sprite.h"
#include "texture.h"
#include "view.h"

namespace moor {
namespace {

// While no platform is set (unit tests of the core).
class NoUrl : public UrlOpener {
public:
    bool open(const std::string&) override { return false; }
};

std::unique_ptr<Director>& instance() {
    static std::unique_ptr<Director> d;
    return d;
}

}  // namespace

Director& Director::get() {
    auto& d = instance();
    if (!d) d.reset(new Director());
    return *d;
}

void Director::reset() {
    auto& d = instance();
    if (d) {
        Platform* p = d->platform_;
        d->purge();
        TextureCache::get().clear();
        d.reset(new Director());
        d->platform_ = p;
    }
}

JavaStatic& Director::java() {
    static NoJavaSide none;
    return platform_ ? platform_->java() : none;
}

UrlOpener& Director::urlOpener() {
    static NoUrl none;
    return platform_ ? platform_->urls() : none;
}

void Director::setView(std::unique_ptr<View> v) { view_ = std::move(v); }

Size Director::getWinSize() const { return view_ ? view_->designSize() : Size{1024, 768}; }

Size Director::frameSize() const { return view_ ? view_->frameSize() : Size{1024, 768}; }

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_) {
        replaceScene(s, 0);
        return;
    }
    s->retain();
    running_ = s;
    s->onEnter();
}

void Director::replaceScene(Scene* s, double fade) {
    if (!s) return;
    if (!running_) {
        runWithScene(s);
        return;
    }
    if (incoming_) {
        // Shown once the current fade is over; an earlier queued scene never runs.
        s->retain();
        if (queued_) queued_->release();
        queued_ = s;
        queuedFade_ = fade;
        return;
    }
    s->retain();
    incoming_ = s;
    fadeTime_ = fade;
    fadeElapsed_ = 0;
    events_.setBlocked(true);
    s->onEnter();
    if (fade <= 0) finishTransition();
}

double Director::fadeAlpha() const {
    if (!incoming_ || fadeTime_ <= 0) return 0;
    double t = fadeElapsed_ / fadeTime_;
    return t < 0.5 ? t * 2 : (1 - t) * 2;
}

void Director::finishTransition() {
    Scene* old = running_;
    running_ = incoming_;
    incoming_ = nullptr;
    events_.setBlocked(false);
    if (old) {
        old->onExit();
        // Gone at the end of the frame: a replacement without a fade may be asked
        // for from inside one of the old scene's own handlers.
        old->autorelease();
        purgeTextures_ = true;
    }
    if (queued_) {
        Scene* q = queued_;
        queued_ = nullptr;
        replaceScene(q, queuedFade_);
        q->release();
    }
}

void Director::tick(double dt) {
    if (!animating_ || ending_) return;
    time_ += dt;
    ++frames_;
    // Updates come last (inside the scheduler's tick): they read what the
    // actions of this same frame did.
    actions_.tick(dt);
    scheduler_.tick(dt);
    if (incoming_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeTime_ - 1e-9) finishTransition();
    }
    AutoreleasePool::drain();
    if (purgeTextures_) {
        purgeTextures_ = false;
        TextureCache::get().purgeUnused();  // the old scene's pictures, now that it is gone
    }
}

void Director::render(RenderBackend& backend) {
    RenderContext ctx{&backend};
    backend.beginFrame();
    // The first half of a fade shows the old scene going dark, the second the new one.
    Scene* shown = running_;
    if (incoming_ && fadeTime_ > 0 && fadeElapsed_ >= fadeTime_ * 0.5) shown = incoming_;
    if (shown) shown->visit(ctx, Affine::identity());
    double a = fadeAlpha();
    if (a > 0) {
        Size s = getWinSize();
        Color4B c{0, 0, 0, static_cast<uint8_t>(std::lround(std::min(1.0, a) * 255))};
        const Vertex v[4] = {{0, 0, 0, 0, c}, {s.width, 0, 0, 0, c}, {s.width, s.height, 0, 0, c}, {0, s.height, 0, 0, c}};
        backend.drawQuad(nullptr, v, Blend::Alpha);
    }
    backend.endFrame();
}

Vec2 Director::clampToScreen(Vec2 p) const {
    // A finger can only touch the screen: whatever a backend reports (a mouse
    // far outside the window, a broken driver's 1e38 or NaN) lands on its edge.
    const Size s = getWinSize();
    auto c = [](float v, float hi) { return v != v ? 0.f : std::clamp(v, 0.f, hi); };
    return {c(p.x, s.width), c(p.y, s.height)};
}

void Director::touch(TouchPhase phase, Vec2 given, int id) {
    const Vec2 p = clampToScreen(given);
    if (phase == TouchPhase::Began) {
        if (touchDown_ && id != touchState_.id) return;  // further fingers are ignored
        if (touchDown_) {
            // The same finger down again: its end was lost, so end it before the new one.
            Touch stale = touchState_;
            events_.dispatchTouches(TouchPhase::Cancelled, {&stale});
        }
        touchDown_ = true;
        touchState_ = {id, p, p, p};
    } else {
        if (!touchDown_ || id != touchState_.id) return;
        touchState_.previous = touchState_.location;
        touchState_.location = p;
        if (phase != TouchPhase::Moved) touchDown_ = false;
    }
    Touch t = touchState_;
    events_.dispatchTouches(phase, {&t});
}

void Director::key(KeyCode code, bool pressed) { events_.dispatchKey(code, pressed); }

void Director::purge() {
    if (queued_) {
        queued_->release();
        queued_ = nullptr;
    }
    if (incoming_) {
        incoming_->onExit();
        incoming_->release();
        incoming_ = nullptr;
        events_.setBlocked(false);  // the fade went with it
    }
    if (running_) {
        running_->onExit();
        running_->release();
        running_ = nullptr;
    }
    AutoreleasePool::drain();
}

}  // namespace moor

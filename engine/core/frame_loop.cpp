#include "frame_loop.h"

#include <algorithm>
#include <chrono>

#include "director.h"
#include "log.h"

namespace moor {

void FrameLoop::attach(FrameHook* hook) {
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void FrameLoop::detach(FrameHook* hook) { hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end()); }

void FrameLoop::restart() {
    frames_ = 0;
    clock_ = clockBase_ = interval_ = 0;
    framesAtInterval_ = 0;
    report_ = {};
}

void FrameLoop::advance(double dt) {
    if (dt != interval_) {
        clockBase_ = clock_;
        framesAtInterval_ = 0;
        interval_ = dt;
    }
    ++frames_;
    ++framesAtInterval_;
    clock_ = clockBase_ + static_cast<double>(framesAtInterval_) / (1.0 / dt);
}

bool FrameLoop::step(FrameDriver& driver) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // By index: a hook may attach another as it acts.
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->beforeFrame();
    Director& d = Director::get();
    if (!driver.deliverInput()) d.end();
    if (d.isEnding()) return false;
    const double dt = d.getAnimationInterval() > 0 ? d.getAnimationInterval() : 1.0 / 60.0;
    // What happens during a frame is stamped with the time that frame reaches.
    advance(dt);
    d.tick(dt);
    report_ = FrameReport{frames_, clock_, 0, false};
    report_.shown = driver.present(*this);
    report_.workSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->afterFrame(report_);
    if (over()) return false;
    driver.pace(dt);
    return true;
}

bool FrameLoop::over() const {
    const Director& d = Director::get();
    return d.isEnding() || (clockLimit_ >= 0 && clock_ >= clockLimit_ - 1e-9) ||
           (gameTimeLimit_ >= 0 && d.time() >= gameTimeLimit_ - 1e-9);
}

bool FrameLoop::finish() {
    bool ok = true;
    for (size_t i = 0; i < hooks_.size(); ++i) ok = hooks_[i]->runEnded() && ok;
    return ok;
}

bool FrameLoop::takesTouch(Vec2 p) {
    for (FrameHook* h : hooks_)
        if (h->takesTouch(p)) return true;
    return false;
}

void FrameLoop::overlay(RenderBackend& backend) {
    for (FrameHook* h : hooks_) h->overlay(backend);
}

void FrameLoop::drawn(FrameCapture& picture) {
    for (FrameHook* h : hooks_) h->drawn(report_, picture);
}

bool FrameLoop::answers(const std::string& request) const {
    return std::any_of(hooks_.begin(), hooks_.end(), [&](const FrameHook* h) { return h->answers(request); });
}

bool FrameLoop::request(const std::string& request) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (!hooks_[i]->answers(request)) continue;
        hooks_[i]->request(request);
        return true;
    }
    return false;
}

bool saveScreenshot(FrameCapture& picture, const std::string& path) {
    std::string error;
    if (!picture.writePng(path, error)) {
        logLine("cannot write the screenshot \"" + path + "\": " + error);
        return false;
    }
    logLine("screenshot written to " + path);
    return true;
}

void ScreenshotAt::drawn(const FrameReport& frame, FrameCapture& picture) {
    if (done_ || frame.clock < at_ - 1e-9) return;
    done_ = true;
    ok_ = saveScreenshot(picture, path_);
}

bool ScreenshotAt::runEnded() {
    if (!done_) logLine("the run ended before the screenshot at " + std::to_string(at_) + " s");
    return done_ && ok_;
}

}  // namespace moor

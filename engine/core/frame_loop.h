#pragma once
#include <functional>
#include <string>
#include <vector>

#include "math.h"

namespace moor {

class RenderBackend;
class FrameLoop;

// The frame just stepped, as the tools see it.
struct FrameReport {
    unsigned long long frame = 0;  // frames stepped in this run, this one included
    double clock = 0;              // the run's clock after it (seconds; it runs on in the background)
    double workSeconds = 0;        // what stepping, drawing and showing it cost, without waiting for its time
    bool shown = false;            // it reached the screen (where there is no screen, every frame does)
};

// The picture a frame drew, before it is shown.
class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    virtual bool writePng(const std::string& path, std::string& error) = 0;
};

// A tool riding along with the frames: the demo player, the dump, frame
// statistics, screenshots, the desktop's ad frames. Attached to a platform's
// frame loop, which does not own it. Every part is optional.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    // First in a frame, before its input: input drivers (demo play) act here.
    virtual void beforeFrame() {}
    // A new touch, at its start (design point); true keeps the whole touch from the game.
    virtual bool takesTouch(Vec2 designPoint) { return false; }
    // Drawn over the scene, where frames are drawn.
    virtual void overlay(RenderBackend& backend) {}
    // The frame is drawn and not shown yet: its picture can be captured.
    virtual void drawn(const FrameReport& frame, FrameCapture& picture) {}
    // Last in a frame.
    virtual void afterFrame(const FrameReport& frame) {}
    // A request from the run's input (a script's "dump" or "autoplay" line):
    // whether this tool answers it, and answering it.
    virtual bool answers(const std::string& request) const { return false; }
    virtual void request(const std::string& request) {}
    // The run is over. False when the tool could not do what it was asked (it
    // has said why in the log): the run fails.
    virtual bool runEnded() { return true; }
};

// What a backend does in its frames; the loop calls it in order.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // The input that came since the last frame, handed to the director. False
    // when the app is to close.
    virtual bool deliverInput() { return true; }
    // Draws and shows the frame, calling the loop's overlay() over the scene
    // and drawn() before showing it; whether it reached the screen.
    virtual bool present(FrameLoop& loop) { return true; }
    // Waits until the next frame is due.
    virtual void pace(double frameSeconds) {}
};

// The one frame loop of every backend: the hooks' beforeFrame, the backend's
// input, the game's tick, the backend's picture, the hooks' afterFrame, the
// time limits. A backend without a loop of its own steps it in one; one driven
// from outside (a browser's animation frames) steps it from there.
class FrameLoop {
public:
    // Hooks act in the order they were attached.
    void attach(FrameHook* hook);
    void detach(FrameHook* hook);
    // Seconds of the run's clock (counting the background), and of game time
    // (the director's, which stands still there); < 0: no limit.
    void limitClock(double seconds) { clockLimit_ = seconds; }
    void limitGameTime(double seconds) { gameTimeLimit_ = seconds; }
    // A new run: frames and clock from zero; hooks and limits stay.
    void restart();

    // Steps one frame; false once the run is over: the game ended, the app is
    // closing or a limit is reached.
    bool step(FrameDriver& driver);
    bool over() const;
    // The run is over: tells every hook; false when one failed.
    bool finish();

    double clock() const { return clock_; }
    unsigned long long frames() const { return frames_; }

    // The hooks' parts, for the backends' drivers.
    bool takesTouch(Vec2 designPoint);
    void overlay(RenderBackend& backend);
    void drawn(FrameCapture& picture);
    bool answers(const std::string& request) const;
    // False when no hook answers it.
    bool request(const std::string& request);

private:
    void advance(double dt);
    std::vector<FrameHook*> hooks_;
    double clockLimit_ = -1, gameTimeLimit_ = -1;
    unsigned long long frames_ = 0;
    // The clock counts frames at one interval from where it last changed, so
    // whole seconds of 1/60 s frames are whole numbers.
    double clock_ = 0, clockBase_ = 0, interval_ = 0;
    unsigned long long framesAtInterval_ = 0;
    FrameReport report_;
};

// A hook that only runs something first in every frame (an input driver such
// as the demo player).
class BeforeEachFrame : public FrameHook {
public:
    BeforeEachFrame() = default;
    explicit BeforeEachFrame(std::function<void()> f) : f_(std::move(f)) {}
    void set(std::function<void()> f) { f_ = std::move(f); }
    void beforeFrame() override {
        if (f_) f_();
    }

private:
    std::function<void()> f_;
};

// Writes the frame's picture as a PNG and says so in the log (or why not).
bool saveScreenshot(FrameCapture& picture, const std::string& path);

// --screenshot-at: the frame at `seconds` of the run's clock as a PNG. The run
// fails when it ends before that frame or the file cannot be written.
class ScreenshotAt : public FrameHook {
public:
    ScreenshotAt(double seconds, std::string path) : at_(seconds), path_(std::move(path)) {}
    void drawn(const FrameReport& frame, FrameCapture& picture) override;
    bool runEnded() override;

private:
    double at_;
    std::string path_;
    bool done_ = false, ok_ = false;
};

}  // namespace moor

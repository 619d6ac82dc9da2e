#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/platform.h"
#include "core/recording.h"
#include "core/services.h"
#include "gles_renderer.h"
#include "web_files.h"
#include "stb_media.h"
#include "web_audio.h"

namespace moor::web {

// How a page run is driven (the page's address sets these).
struct PageOptions {
    int stepsPerFrame = 1;   // game frames stepped per animation frame (fast tests)
    double holdAt = -1;      // stop the game clock at this second until released; < 0: never
    std::string canvas = "#canvas";
    bool verbose = false;    // a log line per Java call
};

// Opens http and https addresses in a new browsing context (and keeps them); refuses the rest.
class WebUrlOpener : public RecordingUrl {
public:
    bool open(const std::string& url) override;
};

// The game in a page: a WebGL canvas with the design area stretched over it,
// touches (or the left mouse button) as the finger, Escape as the back key, a
// hidden page as the app in the background, the settings store in IndexedDB.
//
// run() hands the frame loop to the browser and does not come back: whatever
// the caller keeps on its stack stays alive for the rest of the page's life.
// Each animation frame steps the core's frame loop as many game frames as are
// due, then draws once. A browser has no Java side: the calls are recorded.
class WebPlatform : public Platform, private FrameDriver {
public:
    static constexpr int kWidth = 1024, kHeight = 768;
    // Where the page's lasting files live (IndexedDB behind it).
    static constexpr const char* kPersistRoot = "/persist";
    // Game frames stepped at most for one animation frame (times the page's speed).
    static constexpr int kMaxStepsBehind = 4;

    explicit WebPlatform(PageOptions opts = {});
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    const char* name() const override { return "web"; }
    std::unique_ptr<View> createView(const std::string& title) override;
    ImageLoader& images() override { return images_; }
    FontBackend& fonts() override { return fonts_; }
    AudioBackend& audio() override { return audio_; }
    UrlOpener& urls() override { return urls_; }
    JavaStatic& java() override { return java_; }
    // Emscripten's file system, the asset pack arriving into it.
    FileSystem& files() override { return web::files(); }
    std::string dataDir(const std::string& app) const override;
    std::string configDir(const std::string& app) const override;
    int run(Application& app) override;
    std::string runError() const override { return error_; }
    Recordings recordings() const override { return {nullptr, &java_, &urls_}; }

    // One JSON object for tests and the page: clock, frames, lifecycle, drawing, sound, Java calls.
    std::string status() const;
    // Lets a clock held by PageOptions::holdAt run on.
    void release();
    // The game starts only once this group of the asset pack is here (the
    // first screen's pictures; see WebFiles); until then the page's cover shows.
    void startWith(std::string group) { startsWith_ = std::move(group); }
    // Runs once the first frame is on the screen (work that must not delay it).
    void afterFirstFrame(std::function<void()> f) { afterFirstFrame_ = std::move(f); }
    static WebPlatform* current();

    // Called from the page's event handlers (public for the C callbacks).
    enum class Pointer { None, Mouse, Finger };
    void pointerDown(Pointer src, int finger, float cssX, float cssY);
    void pointerMove(Pointer src, int finger, float cssX, float cssY);
    void pointerUp(Pointer src, int finger, float cssX, float cssY, bool cancelled);
    void keyEvent(KeyCode code, bool down);
    void visibility(bool hidden);
    void contextLost();
    void frame();

private:
    struct QueuedTouch {
        TouchPhase phase;
        Vec2 pixel;
    };
    Vec2 cssToPixel(float x, float y) const;
    void syncCanvasSize();
    bool launch();
    bool deliverInput() override;
    int stepsDue(double elapsedMs);
    void step();
    void draw();
    void persistIfChanged();
    void stop();

    PageOptions page_;
    gles::StbImageLoader images_;
    gles::StbFonts fonts_;
    WebAudio audio_;
    WebUrlOpener urls_;
    RecordingJava java_;
    Application* app_ = nullptr;
    bool launched_ = false;
    std::string startsWith_;
    std::function<void()> afterFirstFrame_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    int context_ = 0;
    int pixelW_ = kWidth, pixelH_ = kHeight;
    double cssW_ = kWidth, cssH_ = kHeight, canvasLeft_ = 0, canvasTop_ = 0;
    std::string error_;

    Pointer pointer_ = Pointer::None;
    int finger_ = -1;
    Vec2 lastPixel_;
    std::deque<QueuedTouch> touches_;
    bool background_ = false;
    bool held_ = false, released_ = false;
    bool ended_ = false;
    bool contextLost_ = false;
    unsigned long long animationFrames_ = 0;
    double lastFrameMs_ = 0, fps_ = 0;
    double owedSteps_ = 0;  // game frames the clock owes: displays faster than 60 Hz skip some
    std::vector<double> frameTimes_;  // recent animation frames, ms
    double drawMs_ = 0;
    int drawCalls_ = 0;
    // Settings file as last persisted: a change means the game flushed.
    long long persistedStamp_ = -1;
};

}  // namespace moor::web

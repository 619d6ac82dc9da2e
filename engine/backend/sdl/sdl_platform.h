#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/desktop/posix_files.h"
#include "core/platform.h"
#include "core/services.h"
#include "sdl_audio.h"
#include "sdl_render.h"

namespace moor::sdl {

// Opens http and https addresses in the desktop's browser; refuses the rest.
class SdlUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

// How a window run is driven.
struct SdlOptions {
    bool verbose = false;   // which renderer draws; Java calls skipped
    double maxTime = -1;    // seconds of game time (standing still in the background); < 0: no limit
    double quitAfter = -1;  // seconds of the run's clock; < 0: until the window closes
};

// A desktop window: the design area stretched over it, the left mouse button
// (or the first finger) as the touch, Escape as the back key.
//
// Keys: F11 full screen, F12 writes a numbered screenshot to the working folder.
// Tools attach to its frame loop: they may draw over the scene, take a touch
// before the game hears of it and capture the frame before it is shown.
// Environment: DISPLAY picks the X server (Xvfb works); SDL_RENDER_DRIVER=software
// forces the software renderer; SDL_VIDEODRIVER=dummy runs with no display at all.
class SdlPlatform : public Platform, private FrameDriver, private FrameCapture {
public:
    static constexpr int kWidth = 1024, kHeight = 768;
    explicit SdlPlatform(SdlOptions opts = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    const char* name() const override { return "sdl"; }
    // Opens the window (once; later calls retitle it).
    std::unique_ptr<View> createView(const std::string& title) override;
    ImageLoader& images() override { return images_; }
    FontBackend& fonts() override { return fonts_; }
    AudioBackend& audio() override { return audio_; }
    UrlOpener& urls() override { return urls_; }
    JavaStatic& java() override { return java_ ? *java_ : noJava_; }
    FileSystem& files() override { return desktop::files(); }
    std::string dataDir(const std::string& app) const override;
    std::string configDir(const std::string& app) const override;
    int run(Application& app) override;
    long long peakMemoryBytes() const override;

    // Frames wait for their time; tests turn this off to run as fast as they can.
    bool paced = true;

    // The Java side's stand-in; null restores the default (nothing exists). Not owned.
    void setJava(JavaStatic* j) { java_ = j; }
    SdlOptions& options() { return opts_; }
    SDL_Window* window() const { return window_; }
    SdlRenderer* renderer() const { return renderer_.get(); }
    // Seconds of the run so far: frames stepped times the frame interval.
    bool inBackground() const { return background_; }
    // The screenshot F12 would write next ("screenshot-001.png" and on).
    static std::string nextScreenshotName();

private:
    struct ActiveTouch {
        enum Source { None, Mouse, Finger } source = None;
        SDL_FingerID finger = 0;
        bool swallowed = false;  // taken by a hook: the game never hears of it
        Vec2 pixel;
        std::optional<Vec2> pendingMove;
    };
    bool openVideo();
    void handle(const SDL_Event& e, Application& app);
    void touchBegan(ActiveTouch::Source src, SDL_FingerID finger, Vec2 pixel);
    void touchMoved(Vec2 pixel);
    void touchEnded(Vec2 pixel, bool cancelled);
    void flushMove();
    void enterBackground(Application& app);
    void enterForeground(Application& app);
    void syncFrameSize();
    Vec2 windowToPixel(float x, float y) const;
    Vec2 clampToOutput(Vec2 pixel) const;
    // The frame's parts: SDL's events, the picture, the wait for the next frame.
    bool deliverInput() override;
    bool present(FrameLoop& loop) override;
    void pace(double frameSeconds) override;
    bool writePng(const std::string& path, std::string& error) override;

    SdlOptions opts_;
    SdlImageLoader images_;
    SdlFonts fonts_;
    SdlAudio audio_;
    SdlUrlOpener urls_;
    NoJavaSide noJava_;
    JavaStatic* java_ = nullptr;
    bool video_ = false;
    std::string videoError_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    ActiveTouch touch_;
    bool mouseInside_ = true;
    bool background_ = false;
    bool closing_ = false;
    bool shotWanted_ = false;
    Application* app_ = nullptr;  // while it runs
    double next_ = 0;  // when the next frame is due, paced
};

}  // namespace moor::sdl

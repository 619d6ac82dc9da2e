#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/desktop/posix_files.h"
#include "core/platform.h"
#include "core/recording.h"
#include "core/services.h"
#include "core/texture.h"
#include "monkey.h"

namespace moor::headless {

// How a headless run is driven.
struct HeadlessOptions {
    std::string script;         // scripted input ("" none)
    double maxTime = -1;        // seconds of the run's clock; < 0: no limit
    long long monkeyEvents = 0; // random events after the script
    unsigned long long seed = 1;  // of those events
    std::function<bool()> backKeyAllowed;  // the monkey's: false where the back key would end the game
};

// Name of the screen up now: the running scene's first child ("" when none).
std::string screenName();

// Picture sizes without pixels: a file is a picture when it passes the whole
// check the window's loader makes before its decoder (backend/desktop/png_check.h),
// so what is a picture headless is one in a window, and only that.
class ImageProbe : public ImageLoader {
public:
    bool load(const std::string& path, Texture& out) override;
    static constexpr uint32_t kMaxSide = 16384;
};

// Text extents without rasterising: a fixed advance per character.
class FontMetrics : public FontBackend {
public:
    TexturePtr renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) override;
};

// Runs the game with no window: frames of 1/60 s on a simulated clock,
// input from a script and the monkey. A script's `dump` and `autoplay` lines
// are requests to the frame loop's hooks.
class HeadlessPlatform : public Platform, private FrameDriver {
public:
    explicit HeadlessPlatform(HeadlessOptions opts = {});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    const char* name() const override { return "headless"; }
    std::unique_ptr<View> createView(const std::string& title) override;
    ImageLoader& images() override { return images_; }
    FontBackend& fonts() override { return fonts_; }
    AudioBackend& audio() override { return audio_; }
    UrlOpener& urls() override { return urls_; }
    JavaStatic& java() override { return java_; }
    FileSystem& files() override { return desktop::files(); }
    std::string dataDir(const std::string& app) const override;
    std::string configDir(const std::string& app) const override;
    int run(Application& app) override;
    std::string runError() const override { return error_; }
    Recordings recordings() const override { return {&audio_, &java_, &urls_}; }
    long long peakMemoryBytes() const override;

    HeadlessOptions& options() { return opts_; }
    RecordingAudio& recordedAudio() { return audio_; }
    RecordingJava& recordedJava() { return java_; }
    RecordingUrl& recordedUrls() { return urls_; }
    const std::string& error() const { return error_; }

    // Steps one frame (for tests that drive the game themselves).
    void frame();
    // Sends `events` random events to the game now up (what `monkey N` does); returns how many were sent.
    long long monkey(Application& app, long long events);
    // The monkey of the last run; null when it sent nothing.
    const Monkey* lastMonkey() const { return monkey_.get(); }

private:
    bool over() const { return loop_.over(); }
    std::unique_ptr<Monkey> monkey_;
    HeadlessOptions opts_;
    ImageProbe images_;
    FontMetrics fonts_;
    RecordingAudio audio_;
    RecordingUrl urls_;
    RecordingJava java_;
    std::string error_;
};

}  // namespace moor::headless

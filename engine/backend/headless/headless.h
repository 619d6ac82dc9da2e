#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/frame_stats.h"
#include "core/platform.h"
#include "core/services.h"
#include "core/texture.h"
#include "monkey.h"

namespace moor::headless {

// Clock of the run: simulated seconds, also while the game is in the background.
double now();
void resetClock();

// Name of the screen up now: the running scene's first child ("" when none).
std::string screenName();

// Reads picture sizes from PNG headers; a file that is not a well-formed PNG fails.
class ImageProbe : public ImageLoader {
public:
    bool load(const std::string& path, Texture& out) override;
    // The same check on the first bytes of a file.
    static bool probe(const unsigned char* bytes, size_t size, Size& out);
    static constexpr uint32_t kMaxSide = 16384;
};

// Text extents without rasterising: a fixed advance per character.
class FontMetrics : public FontBackend {
public:
    TexturePtr renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) override;
};

class RecordingAudio : public AudioBackend {
public:
    struct Effect {
        double t;
        uint32_t id;
        std::string name;
        bool loop;
        bool missing;
        bool stopped = false;
        double stoppedAt = -1;  // when it was first stopped
    };
    struct Call {
        double t;
        std::string op;
        std::string arg;
    };
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void shutdown() override;
    void stop(Effect& e);

    std::string musicName;
    bool musicLoop = false, musicPlaying = false;
    float musicVolume = 1.f;
    bool effectsPaused = false;
    std::vector<Effect> effects;  // every effect played, in order
    // A looped effect still sounding (one-shots are taken to have ended).
    bool looping(const std::string& name) const {
        for (const auto& e : effects)
            if (e.loop && !e.stopped && e.name == name) return true;
        return false;
    }
    std::vector<Call> calls;      // every call, in order
};

class RecordingUrl : public UrlOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened, refused;
};

class RecordingJava : public JavaStatic {
public:
    struct Call {
        double t;
        std::string cls, method, signature;
        std::vector<int> args;
    };
    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<int>& args) override;
    std::optional<std::string> callString(const std::string& cls, const std::string& method,
                                          const std::string& sig) override;
    // What String methods answer, by method name ("isIconLoaded" says "YES" unless told).
    std::map<std::string, std::optional<std::string>> answers{{"isIconLoaded", std::string("YES")}};
    std::vector<Call> calls;
};

// Runs the game with no window: frames of 1/60 s on a simulated clock,
// input from a script.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(RunOptions opts) : opts_(std::move(opts)) {}
    const char* name() const override { return "headless"; }
    std::unique_ptr<View> createView(const std::string& title) override;
    ImageLoader& images() override { return images_; }
    FontBackend& fonts() override { return fonts_; }
    AudioBackend& audio() override { return audio_; }
    UrlOpener& urls() override { return urls_; }
    JavaStatic& java() override { return java_; }
    std::string dataDir(const std::string& app) const override;
    std::string configDir(const std::string& app) const override;
    int run(Application& app) override;
    std::string runError() const override { return error_; }

    RunOptions& options() { return opts_; }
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
    bool writeDump();
    bool over() const;
    std::unique_ptr<Monkey> monkey_;
    RunOptions opts_;
    ImageProbe images_;
    FontMetrics fonts_;
    RecordingAudio audio_;
    RecordingUrl urls_;
    RecordingJava java_;
    std::string error_;
    FILE* dump_ = nullptr;
    std::unique_ptr<FrameStats> stats_;  // while a run with --stats is on
};

}  // namespace moor::headless

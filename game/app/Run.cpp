#include "app/Run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/Activities.h"
#include "app/AppConfig.h"
#include "app/Router.h"
#include "devtools/Autoplay.h"
#include "devtools/Dump.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "app/Kestrova.h"
#include "app/Options.h"
#include "backend/headless/headless.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/frame_stats.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/settings.h"
#ifdef TIDYMOOR_HAVE_SDL_BACKEND
#include "backend/sdl/sdl_platform.h"
#endif
#ifdef TIDYMOOR_HAVE_DESKTOP_ADS
#include "devtools/DesktopAds.h"
#endif

using namespace moor;
namespace fs = std::filesystem;

namespace {

// Demo play from the start, or from the script's `autoplay` on.
class DemoPlayer : public FrameHook {
public:
    DemoPlayer(Autoplay::Config config, bool fromTheStart) : config_(config) {
        if (fromTheStart) start();
    }
    void beforeFrame() override {
        if (demo_) demo_->beforeFrame();
    }
    bool answers(const std::string& request) const override { return request == "autoplay"; }
    void request(const std::string&) override { start(); }

private:
    void start() {
        if (!demo_) demo_ = std::make_unique<Autoplay>(config_);
    }
    Autoplay::Config config_;
    std::unique_ptr<Autoplay> demo_;
};

// Tools attached for as long as it lives.
class Attached {
public:
    explicit Attached(FrameLoop& loop) : loop_(loop) {}
    ~Attached() {
        for (FrameHook* h : hooks_) loop_.detach(h);
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    void add(FrameHook& hook) {
        loop_.attach(&hook);
        hooks_.push_back(&hook);
    }

private:
    FrameLoop& loop_;
    std::vector<FrameHook*> hooks_;
};

}  // namespace

std::string findAssetDir(const std::string& given, const std::string& exeDir) {
    if (!given.empty()) return given;
    // Beside the executable (a build tree), then where an install puts it.
    for (const fs::path& p : {fs::path(exeDir) / "assets", fs::path(exeDir) / ".." / "share" / "tidymoor",
                              fs::path(exeDir) / ".." / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p.lexically_normal().string();
    }
    return (fs::path(exeDir) / "assets").string();
}

std::string unknownOpenCode(int code) {
    if (code <= 0 || Router::hasActivity(code)) return {};
    std::string codes;
    for (const Activity& a : activityTable())
        if (a.built()) codes += (codes.empty() ? "" : ", ") + std::to_string(a.code) + " " + a.screen;
    return "--open: no activity has the code " + std::to_string(code) + "; the codes are " + codes;
}

int runGame(Platform& platform, const Options& opts, const std::string& exeDir) {
    // A code no activity has would leave the loading screen up for good.
    if (std::string e = unknownOpenCode(opts.openCode); !e.empty()) {
        std::fprintf(stderr, "tidymoor: %s\n", e.c_str());
        return 2;
    }
    std::string assets = findAssetDir(opts.assets, exeDir);
    std::error_code ec;
    if (!fs::is_directory(assets, ec))
        logLine("asset folder \"" + assets + "\" not found: every picture will be a placeholder");
    Files::get().setRoots({assets});
    Files::get().setSearchPaths({""});

    Attached tools(platform.frameLoop());
    // Headless, a run opened on one place ends once the map shows it clean.
    DemoPlayer demo(Autoplay::Config{opts.openCode, opts.headless && opts.openCode > 0}, opts.autoplay);
    tools.add(demo);
    DumpFile dump(platform);
    if (!opts.dump.empty()) {
        std::string error;
        if (!dump.open(opts.dump, error)) {
            std::fprintf(stderr, "tidymoor: %s\n", error.c_str());
            return 2;
        }
        tools.add(dump);
    }
    FrameStats stats;
    if (opts.stats) tools.add(stats);

    Settings::get().open(opts.settingsFile.empty() ? platform.dataDir("tidymoor") + "/settings.xml"
                                                   : opts.settingsFile);
    Random::get().seed(opts.haveSeed ? opts.seed : (opts.headless ? 1u : std::random_device{}()));

    AppConfig config;
    std::string configFile =
        opts.configFile.empty() ? platform.configDir("tidymoor") + "/tidymoor.conf" : opts.configFile;
    if (!configFile.empty()) {
        bool loaded = config.loadFile(configFile);
        if (!loaded && !opts.configFile.empty() && !fs::exists(configFile, ec))
            logLine("config file \"" + configFile + "\" not found: using the defaults");
    }
    config.applyOverrides(opts.overrides);
    SetGameConfig(config);

    if (opts.openCode > 0) {
        Game::state().WhichScene = 3;
        Game::state().whichLevelSelected = opts.openCode;
    }

    Director::get().setPlatform(&platform);
    Audio::get().setBackend(&platform.audio());
    Kestrova::setEnv({&Director::get().java(), [] { return Director::get().frameSize(); }, config.sdkClass,
                      config.activityClass});

    int rc = 0;
    {
        GameApp app;
        rc = platform.run(app);
        if (std::string e = platform.runError(); !e.empty()) std::fprintf(stderr, "tidymoor: %s\n", e.c_str());
        Director::get().purge();
    }
    if (opts.stats) std::fputs(stats.table(platform.peakMemoryBytes()).c_str(), stdout);
    Kestrova::clearEnv();
    Audio::get().setBackend(nullptr);
    Director::get().setPlatform(nullptr);
    return rc;
}

namespace {
constexpr double kDemoDay = 86400;
}

int runTidymoor(const Options& opts, const std::string& exeDir) {
    if (opts.headless) {
        headless::HeadlessOptions run;
        run.script = opts.script;
        run.maxTime = opts.maxTime;
        // A demo opened on one place ends the run itself once the map shows it
        // clean; a day of game time stands in case it never does.
        if (run.maxTime < 0 && opts.autoplay && opts.openCode > 0) run.maxTime = kDemoDay;
        run.monkeyEvents = opts.monkey;
        run.seed = opts.haveSeed ? opts.seed : 1;
        // On the title screen the back key ends the game.
        run.backKeyAllowed = [] { return Game::state().WhichScene != 1; };
        headless::HeadlessPlatform platform(run);
        return runGame(platform, opts, exeDir);
    }
#ifdef TIDYMOOR_HAVE_SDL_BACKEND
    sdl::SdlOptions window;
    window.verbose = opts.verbose;
    window.maxTime = opts.maxTime;
    window.quitAfter = opts.quitAfter;
    sdl::SdlPlatform platform(window);
    ScreenshotAt shot(opts.screenshotAt, opts.screenshotFile);
#ifdef TIDYMOOR_HAVE_DESKTOP_ADS
    // The Java side on the desktop: ad calls are logged, or drawn as frames.
    DesktopAds ads(opts.adFrames, opts.verbose);
    platform.setJava(&ads);
#endif
    Attached tools(platform.frameLoop());
    if (opts.screenshotAt >= 0) tools.add(shot);
#ifdef TIDYMOOR_HAVE_DESKTOP_ADS
    tools.add(ads);
#endif
    return runGame(platform, opts, exeDir);
#else
    std::fprintf(stderr, "tidymoor: this build has no window; use --headless\n");
    return 2;
#endif
}

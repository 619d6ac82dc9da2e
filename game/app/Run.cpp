#include "app/Run.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/AppConfig.h"
#include "devtools/Autoplay.h"
#include "devtools/Dump.h"
#include "app/GameApp.h"
#include "app/Globals.h"
#include "app/Kestrova.h"
#include "app/Options.h"
#include "backend/backends.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/random.h"
#include "core/settings.h"
#ifdef TIDYMOOR_HAVE_DESKTOP_ADS
#include "devtools/DesktopAds.h"
#endif

using namespace moor;
namespace fs = std::filesystem;

namespace {
// The backend that draws: the first of the driver table that is not headless.
const char* drawingBackend() {
    for (const auto& b : backends())
        if (std::string(b.name) != "headless") return b.name;
    return "sdl";
}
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

int runTidymoor(const Options& opts, const std::string& exeDir) {
    std::string assets = findAssetDir(opts.assets, exeDir);
    std::error_code ec;
    if (!fs::is_directory(assets, ec))
        logLine("asset folder \"" + assets + "\" not found: every picture will be a placeholder");
    Files::get().setRoots({assets});
    Files::get().setSearchPaths({""});

    RunOptions run;
    run.script = opts.script;
    run.dumpPath = opts.dump;
    run.maxTime = opts.maxTime;
    run.screenshotAt = opts.screenshotAt;
    run.screenshotFile = opts.screenshotFile;
    run.quitAfter = opts.quitAfter;
    run.verbose = opts.verbose;
    run.stats = opts.stats;
#ifdef TIDYMOOR_HAVE_DESKTOP_ADS
    // The Java side on the desktop: ad calls are logged, or drawn as frames. Outlives the run.
    DesktopAds ads(opts.adFrames, opts.verbose);
    if (!opts.headless) {
        run.overlay = [&ads](RenderBackend& r) { ads.draw(r); };
        run.interceptTouch = [&ads](Vec2 p) { return ads.consumeClick(p); };
        run.java = &ads;
    }
#endif
    // The dump reads the recordings of this very platform.
    Platform* created = nullptr;
    if (!opts.dump.empty()) run.dumpLine = [&created] { return dumpLine(*created); };
    // Demo play from the start, or from the script's `autoplay` on. Headless, a
    // run opened on one place ends once the map shows it clean.
    std::unique_ptr<Autoplay> autoplay;
    const Autoplay::Config demo{opts.openCode, opts.headless && opts.openCode > 0};
    if (opts.autoplay) autoplay = std::make_unique<Autoplay>(demo);
    run.startAutoplay = [&autoplay, demo] {
        if (!autoplay) autoplay = std::make_unique<Autoplay>(demo);
    };
    run.beforeFrame = [&autoplay] {
        if (autoplay) autoplay->beforeFrame();
    };
    run.monkeyEvents = opts.monkey;
    run.seed = opts.haveSeed ? opts.seed : 1;
    // On the title screen the back key ends the game.
    run.backKeyAllowed = [] { return WhichScene != 1; };
    const char* backend = opts.headless ? "headless" : drawingBackend();
    std::unique_ptr<Platform> platform = createPlatform(backend, run);
    if (!platform) {
        std::fprintf(stderr, "tidymoor: this build has no %s backend; use --headless\n", backend);
        return 2;
    }
    created = platform.get();

    Settings::get().open(opts.settingsFile.empty() ? platform->dataDir("tidymoor") + "/settings.xml"
                                                   : opts.settingsFile);
    Random::get().seed(opts.haveSeed ? opts.seed : (opts.headless ? 1u : std::random_device{}()));

    AppConfig config;
    std::string configFile =
        opts.configFile.empty() ? platform->configDir("tidymoor") + "/tidymoor.conf" : opts.configFile;
    if (!configFile.empty()) {
        bool loaded = config.loadFile(configFile);
        if (!loaded && !opts.configFile.empty() && !fs::exists(configFile, ec))
            logLine("config file \"" + configFile + "\" not found: using the defaults");
    }
    config.applyOverrides(opts.overrides);
    SetGameConfig(config);

    if (opts.openCode > 0) {
        WhichScene = 3;
        whichLevelSelected = opts.openCode;
    }

    Director::get().setPlatform(platform.get());
    Audio::get().setBackend(&platform->audio());
    Kestrova::setEnv({&Director::get().java(), [] { return Director::get().frameSize(); }, config.sdkClass,
                      config.activityClass});

    int rc = 0;
    {
        GameApp app;
        rc = platform->run(app);
        if (std::string e = platform->runError(); !e.empty()) std::fprintf(stderr, "tidymoor: %s\n", e.c_str());
        Director::get().purge();
    }
    Kestrova::clearEnv();
    Audio::get().setBackend(nullptr);
    Director::get().setPlatform(nullptr);
    return rc;
}

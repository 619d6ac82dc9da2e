#pragma once
#include <functional>
#include <memory>
#include <string>

#include "math.h"

namespace moor {

class View;
class RenderBackend;
class ImageLoader;
class FontBackend;
class AudioBackend;
class UrlOpener;
class JavaStatic;
class Application;

class RenderBackend;

// How a run is driven; each backend uses what applies to it.
struct RunOptions {
    std::string script;                       // headless: scripted input
    std::string dumpPath;                     // headless: where dump lines go
    std::function<std::string()> dumpLine;    // one JSON object describing the game now
    double maxTime = -1;                      // seconds of game clock; < 0: no limit
    std::function<void()> beforeFrame;        // input drivers (demo play) run here
    std::function<void(RenderBackend&)> overlay;  // drawn over the scene (desktop)
    // desktop: sees each new touch first (design point); true keeps the whole touch from the game
    std::function<bool(Vec2)> interceptTouch;
    double screenshotAt = -1;                 // desktop: write the frame at this second
    std::string screenshotFile;
    double quitAfter = -1;                    // desktop: end the run at this second
    bool verbose = false;
    bool stats = false;                       // print what the frames cost when the run ends
    long long monkeyEvents = 0;               // headless: random events after the script
    unsigned long long seed = 1;              // headless: seed of those events
    std::function<bool()> backKeyAllowed;     // headless: false where the back key would end the game
    std::function<void()> startAutoplay;      // headless: the script's `autoplay` hands the game over from then on
    JavaStatic* java = nullptr;               // the Java side's stand-in where a backend has none; not owned
};

// A backend: everything the core needs from the machine it runs on.
class Platform {
public:
    virtual ~Platform() = default;
    virtual const char* name() const = 0;
    virtual std::unique_ptr<View> createView(const std::string& title) = 0;
    virtual ImageLoader& images() = 0;
    virtual FontBackend& fonts() = 0;
    virtual AudioBackend& audio() = 0;
    virtual UrlOpener& urls() = 0;
    virtual JavaStatic& java() = 0;
    // Folders where an app of this name keeps its data (the settings store) and
    // its configuration; they need not exist yet.
    virtual std::string dataDir(const std::string& app) const = 0;
    virtual std::string configDir(const std::string& app) const = 0;
    // Runs the application until it ends; returns the process exit status.
    virtual int run(Application& app) = 0;
    // Why the last run failed ("" when it did not).
    virtual std::string runError() const { return {}; }
};

// Lifecycle callbacks the platform makes into the game.
class Application {
public:
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
    };
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
};

}  // namespace moor

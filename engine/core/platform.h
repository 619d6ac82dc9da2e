#pragma once
#include <functional>
#include <memory>
#include <string>

#include "frame_loop.h"
#include "math.h"
#include "recording.h"

namespace moor {

class View;
class RenderBackend;
class ImageLoader;
class FontBackend;
class AudioBackend;
class UrlOpener;
class JavaStatic;
class FileSystem;
class Application;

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
    // The machine's files. A backend installs it for the core (useFileSystem)
    // when it is made; it stays installed after the backend goes.
    virtual FileSystem& files() = 0;
    // Folders where an app of this name keeps its data (the settings store) and
    // its configuration; they need not exist yet.
    virtual std::string dataDir(const std::string& app) const = 0;
    virtual std::string configDir(const std::string& app) const = 0;
    // Runs the application until it ends, stepping frameLoop(); returns the
    // process exit status (1 when a hook failed).
    virtual int run(Application& app) = 0;
    // Why the last run failed ("" when it did not).
    virtual std::string runError() const { return {}; }
    // What the backend recorded of the game's calls (for the dump).
    virtual Recordings recordings() const { return {}; }
    // The most memory the process has held at once, in bytes; -1 when unknown.
    virtual long long peakMemoryBytes() const { return -1; }

    // Where the tools attach, and the time limits of a run.
    FrameLoop& frameLoop() { return loop_; }
    const FrameLoop& frameLoop() const { return loop_; }

protected:
    FrameLoop loop_;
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

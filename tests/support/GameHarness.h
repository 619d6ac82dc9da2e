#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Activities.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "backend/headless/headless.h"
#include "core/director.h"
#include "core/inspect.h"
#include "core/sprite.h"

// Runs the real game in-process on the headless backend: scripted touches,
// a simulated clock, and what a player would see.
class Autoplay;

class GameHarness {
public:
    struct Config {
        std::string settingsFile;  // empty: a fresh temp file
        int openCode = 0;          // start as if the map chose this activity
        unsigned long long seed = 1;
        bool launch = true;
    };
    GameHarness();
    explicit GameHarness(Config c);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void launch();
    void frame();
    void frames(int n);
    void wait(double seconds);  // whole frames of 1/60 s
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void cancel(float x, float y);
    void tap(float x, float y);  // down, a frame, up, a frame
    void tap(const moor::Node* n);  // at its centre
    void drag(float x1, float y1, float x2, float y2, double seconds);
    // The finger down already moves from `from` to `to` in `moves` even steps.
    void moveAlong(moor::Vec2 from, moor::Vec2 to, int moves);
    void backKey();
    // The demo drives the game before each frame from now on (null: nobody does).
    void handTo(Autoplay* demo);
    // Frames until `done` holds or the clock reaches `until` seconds; whether it
    // held. `each` runs after every frame.
    bool runUntil(const std::function<bool()>& done, double until, const std::function<void()>& each = {});
    void background();
    void foreground();

    double time() const;
    std::string screen() const;
    moor::Node* screenLayer() const;
    template <class T>
    T* layer() const { return dynamic_cast<T*>(screenLayer()); }
    // Screen T opened straight (no loading screen), as if the map had chosen `code`, and a frame run.
    template <class T>
    T* openScreen(int code) {
        Game::state().whichLevelSelected = code;
        Game::state().WhichScene = 3;
        const Activity* row = findActivity(activityTable(), code);
        if (!row) return nullptr;
        moor::Director::get().replaceScene(T::createScene(*row), 0);
        frame();
        return layer<T>();
    }
    std::vector<moor::NodeView> nodes() const;
    // First node showing `picture` (in draw order), null when none.
    const moor::Node* find(const std::string& picture) const;
    std::vector<const moor::Node*> findAll(const std::string& picture) const;

    moor::RecordingAudio& audio() { return platform_.recordedAudio(); }
    moor::RecordingJava& java() { return platform_.recordedJava(); }
    moor::RecordingUrl& urls() { return platform_.recordedUrls(); }
    moor::headless::HeadlessPlatform& platform() { return platform_; }
    std::vector<std::string> soundNames() const;
    int played(const std::string& sound) const;  // times an effect was played so far
    std::vector<std::string> javaMethods() const;
    const std::vector<std::string>& log() const { return log_; }
    const std::string& settingsFile() const { return settingsFile_; }
    bool ended() const { return moor::Director::get().isEnding(); }

    static std::string assetDir();
    static std::string tempPath(const std::string& stem);

private:
    Config config_;
    std::string settingsFile_;
    bool ownSettings_ = false;
    moor::headless::HeadlessPlatform platform_;
    moor::BeforeEachFrame demo_;  // the demo handed the game, if any
    GameApp app_;
    std::vector<std::string> log_;
};

// The middle of a node's box in the scene, where a finger aims at it.
moor::Vec2 centre(const moor::Node* n);

// Whether a box (in screen points) lies within the 1024 x 768 screen, give or take `slack`.
inline bool onScreen(const moor::Rect& b, float slack = 0) {
    return b.minX() >= -slack && b.minY() >= -slack && b.maxX() <= 1024 + slack && b.maxY() <= 768 + slack;
}

// Whether `s` holds `part` anywhere.
inline bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
// The lines of `s` that are not empty.
std::vector<std::string> linesOf(const std::string& s);
// Each of `lines` on a line of its own, indented (for a failure message).
std::string indented(const std::vector<std::string>& lines);

// A folder of the test's own under the process's scratch folder, gone with it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem) : dir(GameHarness::tempPath(stem)) {
        std::filesystem::create_directories(dir);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // A path inside it.
    std::string in(const std::string& name) const { return (dir / name).string(); }
    const std::filesystem::path dir;
};

// How a command ended and what it wrote (stderr too where it says 2>&1).
struct CommandRun {
    int status = -1;         // its exit status; -1 when it did not exit
    bool signalled = false;  // ended by a signal
    std::string output;
};
CommandRun runCommand(const std::string& cmd);

// A file's bytes ("" when it cannot be read).
std::string readAll(const std::string& path);

// How the executable ended, what it wrote (stdout and stderr) and its peak memory.
struct ExeRun {
    int status = -1;  // exit status, or -1 - signal
    std::string output;
    long maxRssKb = 0;
};
struct ExeInput {
    // Writes the child's standard input into the given descriptor, then returns
    // (the descriptor is closed after; SIGPIPE is ignored meanwhile). Null: none.
    std::function<void(int fd)> writeStdin;
    size_t addressLimit = 0;  // bytes of address space the child may have (0: no limit)
};
// Runs argv with `env` added (HOME and the XDG folders are always the folder
// `home`, which holds the output's file), waiting for it to end.
ExeRun runExe(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              const std::string& home, const ExeInput& input = {});
// A settings store and what the store keeps beside it (damaged copies, temp files) removed.
void removeStore(const std::string& store);

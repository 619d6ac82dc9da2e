#pragma once
// Runs the real game in a real window on a private Xvfb server and drives it
// with xdotool, as a user at a desktop would.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wintest {

using Clock = std::chrono::steady_clock;

// Generous: a loaded machine slows the game down but never changes what it shows.
constexpr std::chrono::seconds kPatience{90};

// Full path of `name` on PATH, empty when it is not installed.
std::string findProgram(const std::string& name);

// A child process with its output in a file.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { kill(); }

    // Starts argv[0] (a path) with the environment changes in `env` (an empty value
    // unsets). stdout and stderr go to `logFile` (or nowhere when empty).
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& cwd, const std::string& logFile, std::string& error);
    pid_t pid() const { return pid_; }
    bool running();
    // Exit code once ended by itself; -1 - signal when killed by a signal.
    std::optional<int> waitExit(Clock::duration timeout);
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a short command to its end and returns its stdout; nullopt when it failed.
std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& env,
                                      Clock::duration timeout = std::chrono::seconds(30));

// A private Xvfb server on the first free display of :90 to :140.
class XServer {
public:
    ~XServer() { stop(); }
    bool start(const std::string& logFile, std::string& error);
    void stop() { server_.kill(); }
    std::string display() const { return ":" + std::to_string(number_); }

private:
    Process server_;
    int number_ = -1;
};

// An RGB picture, y down.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};
Picture loadPng(const std::string& path, std::string& error);
bool savePng(const Picture& picture, const std::string& path, std::string& error);

struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};

// Share of the pixels of `region` whose channels all differ by at most `tolerance`
// between `a` at (x + dx, y) and `b` at (x, y).
double matchingShare(const Picture& a, const Picture& b, int tolerance, Region region, int dx = 0);

// The game in its window on a display of its own, in a scratch folder.
class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Why the machine cannot run these tests (no Xvfb, no xdotool); empty when it can.
    static std::string missingTools();

    // Starts the server and the game with `args`; `env` is added to the game's environment.
    bool start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, std::string& error);

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string log() const;
    Process& game() { return game_; }

    // Waits for a line of the game's log holding `text` (false if the game ends first).
    bool waitForLog(const std::string& text, int occurrences = 1);
    // The game's window id, once it exists.
    std::optional<std::string> waitForWindow();
    // The window's position and size on the screen.
    std::optional<Region> geometry(const std::string& window);
    // The X display the game runs on.
    std::string display() const { return server_.display(); }
    // xdotool with these arguments on this display.
    bool xdotool(const std::vector<std::string>& args);
    // Presses F12 and loads the screenshot the game writes for it.
    Picture screenshot(std::string& error);

    // Keeps the scratch folder (screenshots, logs) for a failed test to be looked at.
    void keep() { keep_ = true; }

private:
    XServer server_;
    Process game_;
    std::string dir_;
    bool keep_ = false;
    int shots_ = 0;
};

}  // namespace wintest

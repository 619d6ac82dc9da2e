#include "window_support.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef TIDYMOOR_EXE
#error "TIDYMOOR_EXE must name the game's executable"
#endif

extern char** environ;

namespace wintest {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Copies our own environment with the changes laid over it. An empty value removes the variable
// instead of setting it to nothing, so {"SDL_VIDEODRIVER", ""} leaves the child without one.
std::vector<std::string> environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        if (!changes.count(key)) out.push_back(kv);
    }
    for (const auto& [k, v] : changes)
        if (!v.empty()) out.push_back(k + "=" + v);
    return out;
}

// The pointers lead into the given strings, so that vector must stay alive and unchanged until
// execve(). The closing null is how execve() finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// A file that cannot be opened reads as empty, which lets callers poll for one not written yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts without overlap: "aa" is found twice in "aaaa". The part must not be empty, or the search
// would never move on.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

// Gives a full path because execve() does not search PATH itself. An empty entry in PATH means the
// current folder; the result is empty when nothing executable is found.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');) {
        const fs::path p = fs::path(d.empty() ? "." : d) / name;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// ---- Process

bool Process::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::string& cwd, const std::string& logFile, std::string& error) {
    // A process still running from an earlier start is ended first, and its status cleared, as
    // running() takes a stored status to mean the process is over.
    kill();
    status_.reset();
    // Arguments and environment are built before the fork, so that the child need not allocate
    // memory, which can deadlock if another thread held the allocator's lock.
    std::vector<std::string> args = argv, vars = environment(env);
    std::vector<char*> argp = pointers(args), envp = pointers(vars);
    const std::string out = logFile.empty() ? "/dev/null" : logFile;
    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid_ == 0) {
        // A test that dies leaves no server or game behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int in = open("/dev/null", O_RDONLY);
        // Appending keeps the output of earlier starts that used the same log.
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // By now start() has returned true in the parent, so a failure here or in execve() shows
        // only as exit status 127.
        if (in < 0 || fd < 0 || (!cwd.empty() && chdir(cwd.c_str()) != 0)) _exit(127);
        dup2(in, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    return true;
}

// waitpid() hands out an exit status only once, so it is kept in status_. An exit code is stored
// as it is and a signal as -1 minus its number: exit 3 gives 3, SIGKILL (9) gives -10. A failed
// waitpid() is stored as -1.
bool Process::running() {
    if (pid_ <= 0 || status_) return false;
    int st = 0;
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == 0) return true;
    status_ = r == pid_ ? (WIFEXITED(st) ? WEXITSTATUS(st) : -1 - WTERMSIG(st)) : -1;
    return false;
}

// An empty result means the time ran out with the process still going, or that none was ever
// started.
std::optional<int> Process::waitExit(Clock::duration timeout) {
    const auto end = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    return status_;
}

void Process::kill() {
    // Also keeps the signal from going to a process id that has been reaped and may belong to
    // another process by now.
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    // SIGTERM leaves five seconds for an orderly end before SIGKILL. Waiting again afterwards
    // reaps the process.
    if (!waitExit(5s)) {
        ::kill(pid_, SIGKILL);
        waitExit(5s);
    }
}

// Gives the command's standard output only if it exits with 0 in time; a failed start, another
// exit code, a signal or a timeout all give an empty result. Its error output is dropped.
std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& env, Clock::duration timeout) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::vector<std::string> args = argv, vars = environment(env);
    std::vector<char*> argp = pointers(args), envp = pointers(vars);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(fds[1], 1);
        dup2(null, 2);
        close(fds[0]);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // The parent's copy of the writing end must go, or the pipe would never report its end.
    close(fds[1]);
    // Without this, read() would block on a silent command and the timeout would not be checked.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string out;
    const auto end = Clock::now() + timeout;
    int st = 0;
    bool done = false;
    while (!done) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
        // The pipe is emptied before each check, so a command with much output does not stay
        // blocked on a full pipe.
        done = waitpid(pid, &st, WNOHANG) == pid;
        if (!done && Clock::now() > end) {
            ::kill(pid, SIGKILL);
            // This wait may block, as SIGKILL cannot be ignored; it reaps the child.
            waitpid(pid, &st, 0);
            close(fds[0]);
            return std::nullopt;
        }
        if (!done) std::this_thread::sleep_for(5ms);
    }
    // The command may have written more between the last read and its exit.
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fds[0]);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return std::nullopt;
    return out;
}

// ---- XServer

bool XServer::start(const std::string& logFile, std::string& error) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) {
        error = "Xvfb is not installed";
        return false;
    }
    for (int n = 90; n <= 140; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(lock, ec) || fs::exists(socket, ec)) continue;
        // -noreset: the server would reset each time its last client left (every
        // xdotool call before the game is up), and a game connecting during a
        // reset on a busy machine is refused: SDL then draws offscreen, unseen.
        if (!server_.start({xvfb, ":" + std::to_string(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, {}, "",
                           logFile, error))
            return false;
        // Another test may have taken the display a moment ago: then our server ends at once,
        // or the lock file names the other one.
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (server_.running() && Clock::now() < end) {
            if (fs::exists(socket, ec) && std::atoi(readFile(lock).c_str()) == server_.pid()) {
                number_ = n;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        server_.kill();
    }
    error = "no free display among :90 to :140 (see " + logFile + ")";
    return false;
}

// ---- pictures

Picture loadPng(const std::string& path, std::string& error) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return p;
    }
    // Whatever the file's format, pixels become three bytes in the order red, green, blue, as
    // Picture holds them.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return p;
    }
    p.width = s->w;
    p.height = s->h;
    p.rgb.resize(size_t(s->w) * size_t(s->h) * 3);
    // Copied row by row because SDL may pad its rows: 5 pixels take 15 bytes, but the pitch can be
    // 16.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.rgb[size_t(y) * size_t(s->w) * 3], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 3);
    SDL_FreeSurface(s);
    return p;
}

bool savePng(const Picture& p, const std::string& path, std::string& error) {
    // SDL wants writable pixels and only borrows them, so this copy has to outlive the surface.
    std::vector<uint8_t> pixels = p.rgb;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), p.width, p.height, 24, p.width * 3, SDL_PIXELFORMAT_RGB24);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + (s ? IMG_GetError() : SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// Share of pixels in r, given in b's coordinates, whose three channels each differ by at most the
// tolerance. Pixel x of b is compared with x + dx of a, and parts outside either picture are left
// out: with dx = -10 the columns start at x = 10.
double matchingShare(const Picture& a, const Picture& b, int tolerance, Region r, int dx) {
    size_t total = 0, good = 0;
    for (int y = std::max(0, r.y); y < r.y + r.h && y < a.height && y < b.height; ++y) {
        for (int x = std::max({0, r.x, -dx}); x < r.x + r.w && x < b.width && x + dx < a.width; ++x) {
            const uint8_t *p = a.at(x + dx, y), *q = b.at(x, y);
            ++total;
            good += std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance &&
                    std::abs(p[2] - q[2]) <= tolerance;
        }
    }
    // With nothing to compare the share is 0, so a region off the picture does not pass as a
    // match.
    return total ? double(good) / double(total) : 0.0;
}

// ---- GameRun

GameRun::GameRun() {
    std::string tmpl = (fs::temp_directory_path() / "tidymoor-window-XXXXXX").string();
    // mkdtemp() writes the final name over the X's in place. On failure dir_ stays empty, which
    // start() checks.
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
}

GameRun::~GameRun() {
    // The game ends before its server, so it does not lose the display while shutting down.
    game_.kill();
    server_.stop();
    std::error_code ec;
    if (!keep_ && !dir_.empty()) fs::remove_all(dir_, ec);
}

std::string GameRun::missingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool"})
        if (findProgram(tool).empty()) missing += std::string(missing.empty() ? "" : " and ") + tool;
    return missing.empty() ? "" : missing + " not installed: the window tests need them (apt-get install xvfb xdotool)";
}

bool GameRun::start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                    std::string& error) {
    if (dir_.empty()) {
        error = "cannot make a scratch folder";
        return false;
    }
    if (!server_.start(path("xvfb.log"), error)) return false;
    std::map<std::string, std::string> vars = {
        {"DISPLAY", server_.display()},
        {"SDL_AUDIODRIVER", "dummy"},
        // The settings and config files of a fresh install, not the user's.
        {"HOME", path("home")},
        {"XDG_CONFIG_HOME", path("home/.config")},
        {"XDG_DATA_HOME", path("home/.local/share")},
        // Whatever the suite around us chose, these tests want the real window.
        {"SDL_VIDEODRIVER", ""},
        {"SDL_RENDER_DRIVER", ""},
        // Sanitizer builds: the X and GL libraries loaded under the window keep
        // memory past exit; the headless tests check the game's own leaks.
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    // The caller's values go in last, so they win over the defaults above; an empty one removes
    // the variable.
    for (const auto& [k, v] : env) vars[k] = v;
    std::error_code ec;
    fs::create_directories(path("home"), ec);
    std::vector<std::string> argv = {TIDYMOOR_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    // The game runs in the scratch folder, so files it writes under relative names land there,
    // where screenshot() looks for them.
    return game_.start(argv, vars, dir_, path("game.log"), error);
}

std::string GameRun::log() const {
    return readFile(dir_ + "/game.log");
}

// Occurrences are counted from the start of the log, not from this call: to wait for a second one,
// pass 2.
bool GameRun::waitForLog(const std::string& text, int occurrences) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
        // Asked before the log is read, so that text written just before the game ended is still
        // found.
        const bool alive = game_.running();
        if (count(log(), text) >= size_t(occurrences)) return true;
        if (!alive) return false;
        std::this_thread::sleep_for(30ms);
    }
    return false;
}

bool GameRun::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {findProgram("xdotool")};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, {{"DISPLAY", server_.display()}}).has_value();
}

std::optional<std::string> GameRun::waitForWindow() {
    const auto end = Clock::now() + kPatience;
    const std::string tool = findProgram("xdotool");
    while (Clock::now() < end && game_.running()) {
        auto out =
            runCommand({tool, "search", "--onlyvisible", "--name", "^Tidymoor$"}, {{"DISPLAY", server_.display()}});
        // xdotool prints one window id per line and the first is taken. A search that fails or
        // finds nothing is repeated until the time is up or the game ends.
        if (out && !out->empty()) return out->substr(0, out->find('\n'));
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// Reads lines such as WIDTH=1024 into a map and needs all four values, so partial output gives no
// region.
std::optional<Region> GameRun::geometry(const std::string& window) {
    auto out =
        runCommand({findProgram("xdotool"), "getwindowgeometry", "--shell", window}, {{"DISPLAY", server_.display()}});
    if (!out) return std::nullopt;
    std::map<std::string, int> v;
    std::stringstream lines(*out);
    for (std::string l; std::getline(lines, l);) {
        const size_t eq = l.find('=');
        if (eq != std::string::npos) v[l.substr(0, eq)] = std::atoi(l.c_str() + eq + 1);
    }
    if (!v.count("X") || !v.count("Y") || !v.count("WIDTH") || !v.count("HEIGHT")) return std::nullopt;
    return Region{v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]};
}

Picture GameRun::screenshot(std::string& error) {
    const std::string marker = "screenshot written to screenshot-";
    if (!xdotool({"key", "F12"})) {
        error = "xdotool could not press F12";
        return {};
    }
    // Counted only once the key went out, so a failed press does not make later calls wait for a
    // shot too many.
    ++shots_;
    if (!waitForLog(marker, shots_)) {
        error = "the game wrote no screenshot for F12";
        return {};
    }
    // The game numbers its shots in the order it takes them.
    const std::string text = log();
    size_t at = std::string::npos;
    // Steps to the marker of this shot: for the second, it searches from the start, then from just
    // past the first hit. waitForLog() has already seen that many.
    for (int i = 0; i < shots_; ++i) at = text.find(marker, at == std::string::npos ? 0 : at + 1);
    const size_t from = at + std::strlen("screenshot written to ");
    const std::string name = text.substr(from, text.find('\n', from) - from);
    return loadPng(path(name), error);
}

}  // namespace wintest

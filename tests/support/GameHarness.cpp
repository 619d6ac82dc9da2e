#include "GameHarness.h"

#include "AssetFolders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "devtools/Autoplay.h"
#include "devtools/Dump.h"
#include "base/Game.h"
#include "app/Kestrova.h"
#include "core/audio.h"
#include "core/files.h"
#include "core/log.h"
#include "core/random.h"
#include "core/settings.h"

using namespace moor;

std::string GameHarness::assetDir() { return TIDYMOOR_TEST_ASSETS; }

// Tests that run no game still ask the shell's table (a progress key, a row).
static const bool kShellInstalled = (installShell(), true);

namespace {

namespace fs = std::filesystem;

constexpr const char* kScratchPrefix = "tidymoor-test-";

// Removes `p` and all it holds, also folders a test left without permissions.
void removeTree(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (!ec) return;
    for (auto it = fs::recursive_directory_iterator(p, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(p, ec);
}

// The test process's scratch folder, tidymoor-test-<pid> in the temp folder:
// made on first use and removed with all it holds when the process ends, as it
// does after a failed test too. A process that ended without that (a crash, a
// kill) leaves its folder to the next one, which removes it.
class ScratchRoot {
public:
    ScratchRoot() : owner_(getpid()), dir_(fs::temp_directory_path() / (kScratchPrefix + std::to_string(owner_))) {
        removeLeftovers();
        fs::create_directories(dir_);
    }
    ~ScratchRoot() {
        if (getpid() == owner_) removeTree(dir_);  // a forked child leaves its parent's folder alone
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    // Folders of this user's test processes that are gone.
    void removeLeftovers() const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_.parent_path(), ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(kScratchPrefix, 0) != 0) continue;
            const std::string digits = name.substr(std::strlen(kScratchPrefix));
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            struct stat st {};
            if (pid == owner_ || lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
                continue;
            if (kill(pid, 0) != 0 && errno == ESRCH) removeTree(e.path());
        }
    }

    pid_t owner_;
    fs::path dir_;
};

}  // namespace

std::string GameHarness::tempPath(const std::string& stem) {
    static ScratchRoot root;
    static std::atomic<int> n{0};
    fs::create_directories(root.dir());
    return (root.dir() / (stem + "-" + std::to_string(++n))).string();
}

GameHarness::GameHarness() : GameHarness(Config{}) {}

GameHarness::GameHarness(Config c) : config_(std::move(c)) {
    Game::reset();
    Director::reset();
    setLogQuiet(true);
    setLogSink([this](const std::string& l) { log_.push_back(l); });
    Files::get().setRoots({assetDir()});
    // A screen opened straight, without launching, finds its pictures as a launched game does.
    std::vector<std::string> paths{""};
    if (!config_.launch)
        for (const char* f : kAssetFolders) paths.emplace_back(f);
    Files::get().setSearchPaths(paths);
    settingsFile_ = config_.settingsFile;
    if (settingsFile_.empty()) {
        settingsFile_ = tempPath("settings") + ".xml";
        ownSettings_ = true;
    }
    Settings::get().open(settingsFile_);
    Random::get().seed(config_.seed);
    if (config_.openCode > 0) {
        Game::state().WhichScene = 3;
        Game::state().whichLevelSelected = config_.openCode;
    }
    Director::get().setPlatform(&platform_);
    platform_.frameLoop().attach(&demo_);
    Audio::get().setBackend(&platform_.audio());
    Kestrova::setEnv({&platform_.java(), [] { return Director::get().frameSize(); },
                      GameConfig().sdkClass, GameConfig().activityClass});
    if (config_.launch) launch();
}

GameHarness::~GameHarness() {
    demo_.set(nullptr);  // a demo handed the game may be gone already
    Director::get().purge();
    Kestrova::clearEnv();
    Audio::get().setBackend(nullptr);
    Director::reset();
    Director::get().setPlatform(nullptr);
    setLogSink(nullptr);
    if (ownSettings_) std::remove(settingsFile_.c_str());
}

void GameHarness::launch() { app_.applicationDidFinishLaunching(); }
void GameHarness::frame() { platform_.frame(); }
void GameHarness::handTo(Autoplay* demo) {
    if (demo) demo_.set([demo] { demo->beforeFrame(); });
    else demo_.set(nullptr);
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the time is up, so the last frame counts too. The limit is a reading of the clock,
// not a duration.
bool GameHarness::runUntil(const std::function<bool()>& done, double until, const std::function<void()>& each) {
    while (time() < until) {
        if (done()) return true;
        frame();
        if (each) each();
    }
    return done();
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}
// Rounds to the nearest frame: 0.02 s is 1.2 frames and runs one.
void GameHarness::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

void GameHarness::down(float x, float y) {
    Director::get().touch(TouchPhase::Began, {x, y});
    frame();
}
void GameHarness::move(float x, float y) {
    Director::get().touch(TouchPhase::Moved, {x, y});
    frame();
}
void GameHarness::up(float x, float y) {
    Director::get().touch(TouchPhase::Ended, {x, y});
    frame();
}
void GameHarness::cancel(float x, float y) {
    Director::get().touch(TouchPhase::Cancelled, {x, y});
    frame();
}
void GameHarness::tap(float x, float y) {
    down(x, y);
    up(x, y);
}
void GameHarness::tap(const moor::Node* n) {
    const moor::Vec2 c = centre(n);
    tap(c.x, c.y);
}
void GameHarness::drag(float x1, float y1, float x2, float y2, double seconds) {
    down(x1, y1);
    moveAlong({x1, y1}, {x2, y2}, int(std::max(1L, std::lround(seconds * 60.0))));
    up(x2, y2);
}

void GameHarness::moveAlong(moor::Vec2 from, moor::Vec2 to, int moves) {
    for (int i = 1; i <= moves; ++i) {
        const moor::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        move(p.x, p.y);
    }
}
void GameHarness::backKey() {
    Director::get().key(KeyCode::Back, true);
    Director::get().key(KeyCode::Back, false);
    frame();
}
void GameHarness::background() {
    app_.applicationDidEnterBackground();
    frame();
}
void GameHarness::foreground() {
    app_.applicationWillEnterForeground();
    frame();
}

double GameHarness::time() const { return platform_.frameLoop().clock(); }
std::string GameHarness::screen() const { return runningScreenName(); }

// Null without a scene or when the scene is empty; layer() then gives null as well.
Node* GameHarness::screenLayer() const {
    Scene* s = Director::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

std::vector<NodeView> GameHarness::nodes() const { return collectNodes(Director::get().getRunningScene()); }

const Node* GameHarness::find(const std::string& picture) const {
    for (const auto& v : nodes())
        if (v.picture == picture) return v.node;
    return nullptr;
}

std::vector<const Node*> GameHarness::findAll(const std::string& picture) const {
    std::vector<const Node*> out;
    for (const auto& v : nodes())
        if (v.picture == picture) out.push_back(v.node);
    return out;
}

std::vector<std::string> GameHarness::soundNames() const {
    std::vector<std::string> out;
    for (const auto& e : const_cast<GameHarness*>(this)->platform_.recordedAudio().effects) out.push_back(e.name);
    return out;
}

int GameHarness::played(const std::string& sound) const {
    const auto names = soundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), sound));
}

moor::Vec2 centre(const moor::Node* n) {
    const auto b = n->worldBoundingBox();
    return {b.midX(), b.midY()};
}

std::vector<std::string> GameHarness::javaMethods() const {
    std::vector<std::string> out;
    for (const auto& c : const_cast<GameHarness*>(this)->platform_.recordedJava().calls) out.push_back(c.method);
    return out;
}

std::string indented(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ExeRun runExe(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              const std::string& home, const ExeInput& input) {
    const std::string log = home + "/run.log";
    int pipeFds[2] = {-1, -1};
    if (input.writeStdin && ::pipe(pipeFds) != 0) return {};
    ExeRun r;
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        if (input.writeStdin) {
            dup2(pipeFds[0], 0);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        }
        if (input.addressLimit > 0) {
            const rlimit limit{rlim_t(input.addressLimit), rlim_t(input.addressLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) setenv(v, home.c_str(), 1);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (input.writeStdin) {
        ::close(pipeFds[0]);
        const auto old = std::signal(SIGPIPE, SIG_IGN);
        if (pid > 0) input.writeStdin(pipeFds[1]);
        ::close(pipeFds[1]);
        std::signal(SIGPIPE, old);
    }
    int st = 0;
    struct rusage use {};
    if (pid > 0 && wait4(pid, &st, 0, &use) == pid) {
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1 - WTERMSIG(st);
        r.maxRssKb = use.ru_maxrss;
    }
    r.output = readAll(log);
    return r;
}

// If the command cannot be started, the defaults stand: status -1, not signalled, no output.
CommandRun runCommand(const std::string& cmd) {
    CommandRun r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // Reads to the end before pclose() waits, since a command blocked on a full pipe would not
        // finish.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
        const int st = pclose(p);
        r.signalled = WIFSIGNALED(st);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return r;
}

void removeStore(const std::string& store) {
    const std::string name = fs::path(store).filename().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(store).parent_path(), ec))
        if (e.path().filename().string().rfind(name, 0) == 0) fs::remove(e.path(), ec);
}

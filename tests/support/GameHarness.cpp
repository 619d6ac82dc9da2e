#include "GameHarness.h"

#include "AssetFolders.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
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

std::string GameHarness::tempPath(const std::string& stem) {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() / ("tidymoor-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / (stem + "-" + std::to_string(++n))).string();
}

GameHarness::GameHarness() : GameHarness(Config{}) {}

GameHarness::GameHarness(Config c) : config_(std::move(c)) {
    Game::reset();
    Director::reset();
    headless::resetClock();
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
    long n = std::max(1L, std::lround(seconds * 60.0));
    for (long i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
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

double GameHarness::time() const { return headless::now(); }
std::string GameHarness::screen() const { return runningScreenName(); }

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

CommandRun runCommand(const std::string& cmd) {
    CommandRun r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
        const int st = pclose(p);
        r.signalled = WIFSIGNALED(st);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return r;
}

void removeStore(const std::string& store) {
    namespace fs = std::filesystem;
    const std::string name = fs::path(store).filename().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(store).parent_path(), ec))
        if (e.path().filename().string().rfind(name, 0) == 0) fs::remove(e.path(), ec);
}

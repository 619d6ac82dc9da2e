// What a player's machine feels: every screen's busiest moment drawn by SDL's
// software renderer at 1024 x 768 into an offscreen surface (no window), the
// engine against a plain SDL loop drawing the same pictures, the headless
// autoplay's speed, and the real executable's start-up and memory.
//
// Figures are ratios: p99 frame work against the 8 ms target, engine time over
// raw SDL time, game seconds per wall second.
//
//   cmake --build build-perf --target bench_screens && build-perf/bench/bench_screens
//
// The start-up case runs the game in a window: it needs DISPLAY (Xvfb :N works).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "app/Kestrova.h"
#include "app/Router.h"
#include "colorbook/ColorBookPlay.h"
#include "backend/headless/headless.h"
#include "backend/sdl/sdl_platform.h"
#include "common/CleaningRoom.h"
#include "common/Particle.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/sprite.h"
#include "core/texture.h"
#include "core/view.h"
#include "devtools/Autoplay.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

using namespace moor;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTargetMs = 8.0, kGoalMs = 4.0, kBudgetMs = 1000.0 / 60.0;
constexpr int kW = 1024, kH = 768;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

std::string scratchSettings() {
    const std::string f = (fs::temp_directory_path() / ("tidymoor-bench-" + std::to_string(getpid()) + ".xml")).string();
    std::error_code ec;
    fs::remove(f, ec);
    return f;
}

void gameSearchPaths() {
    Files::get().setRoots({TIDYMOOR_BENCH_ASSETS});
    std::vector<std::string> paths{""};
    for (const char* f : kAssetFolders) paths.emplace_back(f);
    Files::get().setSearchPaths(paths);
}

// The game's engine on the desktop backend, drawing into a window-like
// surface (XRGB, as an X window's) through SDL's software renderer.
struct Rig {
    sdl::SdlPlatform platform;
    SDL_Surface* target = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::string settings = scratchSettings();

    Rig() {
        setLogQuiet(true);
        Game::reset();
        Director::reset();
        Director::get().setPlatform(&platform);
        gameSearchPaths();
        Settings::get().open(settings);
        Random::get().seed(1);
        Kestrova::setEnv({&platform.java(), [] { return Director::get().frameSize(); }, GameConfig().sdkClass,
                          GameConfig().activityClass});
        auto view = std::make_unique<View>("bench", Size{float(kW), float(kH)});
        view->setDesignResolution({float(kW), float(kH)}, ResolutionPolicy::ExactFit);
        Director::get().setView(std::move(view));
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        renderer = sdl::SdlRenderer::forSurface(target);
        renderer->setDesignSize({float(kW), float(kH)});
    }
    ~Rig() {
        Director::get().purge();
        renderer.reset();
        TextureCache::get().clear();
        Kestrova::clearEnv();
        Director::get().setPlatform(nullptr);
        Director::reset();
        SDL_FreeSurface(target);
        std::error_code ec;
        fs::remove(settings, ec);
    }
    void draw() {
        Director::get().render(*renderer);
        SDL_RenderFlush(renderer->sdl());
    }
    // One frame's work as a window does it, in milliseconds.
    double frame() {
        const double t0 = now();
        Director::get().tick(kFrame);
        draw();
        return (now() - t0) * 1000.0;
    }
    Node* layer() const {
        Scene* s = Director::get().getRunningScene();
        return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    }
};

// ---- screens

// A screen's busiest moment: `enter` puts it up, `play` steps it through the
// moment and hands back each frame's work time.
struct ScreenCase {
    const char* name;
    std::function<void(Rig&)> enter;
    std::function<std::vector<double>(Rig&)> play;
    int passes = 3;
};

std::vector<double> frames(Rig& rig, int n, const std::function<void(int)>& before = {}) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        if (before) before(i);
        out.push_back(rig.frame());
    }
    return out;
}

void show(Scene* s) {
    Director::get().runWithScene(s);
    Director::get().tick(kFrame);  // pictures decoded and handed over before the timing starts
}

const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        // The opening: the girl slides in, the title drops, broom and dust sweep, buttons pop.
        {"title", [](Rig&) { show(MainScreen::createScene()); },
         [](Rig& r) { return frames(r, 8 * 60); }},
        // The opening scroll along the whole strip, then a finger dragging it back.
        {"map_scrolling",
         [](Rig&) {
             Game::state().isFirstTime = false;
             show(LevelScreen::createScene());
         },
         [](Rig& r) {
             auto out = frames(r, 3 * 60);
             Director::get().touch(TouchPhase::Began, {900, 400});
             auto drag = frames(r, 90, [](int i) { Director::get().touch(TouchPhase::Moved, {900.f - 8.f * i, 400}); });
             Director::get().touch(TouchPhase::Ended, {180, 400});
             out.insert(out.end(), drag.begin(), drag.end());
             return out;
         }},
        // The whole room played by the demo player; the busiest step's frames count.
        {"kitchen_busiest_step",
         [](Rig&) {
             Game::state().whichLevelSelected = 5;
             show(Router::activityScene(5));
         },
         [](Rig& r) {
             Autoplay autoplay{Autoplay::Config{5, false}};
             std::map<int, std::vector<double>> bySteps;
             for (int i = 0; i < 300 * 60; ++i) {
                 auto* room = dynamic_cast<CleaningRoom*>(r.layer());
                 if (!room) break;  // the room is done and left
                 autoplay.beforeFrame();
                 // Every other frame is drawn: a long room stays quick to measure.
                 if (i % 2) {
                     Director::get().tick(kFrame);
                     continue;
                 }
                 bySteps[room->currentStep()].push_back(r.frame());
             }
             // The busiest step: the most work per frame on the whole.
             std::vector<double> worst;
             double worstMean = -1;
             for (auto& [step, t] : bySteps) {
                 double sum = 0;
                 for (double x : t) sum += x;
                 if (t.size() >= 30 && sum / double(t.size()) > worstMean) {
                     worstMean = sum / double(t.size());
                     worst = t;
                 }
             }
             return worst;
         },
         1},
        // The room's celebration: stars over the whole screen.
        {"star_shower",
         [](Rig&) {
             Game::state().whichLevelSelected = 5;
             show(Router::activityScene(5));
             if (auto* room = dynamic_cast<CleaningRoom*>(Director::get().getRunningScene()->getChildren().front()))
                 room->particle->showParticle({512, 384}, true, 0);
         },
         [](Rig& r) { return frames(r, 3 * 60); }},
    };
    return cases;
}

void BM_Screen(benchmark::State& state, const ScreenCase* c) {
    std::vector<double> all;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>();
        c->enter(*rig);
        state.ResumeTiming();
        std::vector<double> t = c->play(*rig);
        all.insert(all.end(), t.begin(), t.end());
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    const double p99 = percentile(all, 0.99);
    state.counters["frames"] = double(all.size());
    state.counters["p50_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = percentile(all, 1.0);
    state.counters["p99_of_target"] = p99 / kTargetMs;  // <= 1 meets the 8 ms target
    state.counters["p99_of_goal"] = p99 / kGoalMs;
    state.counters["over_budget"] = double(std::count_if(all.begin(), all.end(), [](double x) { return x > kBudgetMs; }));
}

// ---- the colouring page: paint kept as pixels

// Resident memory now, in bytes (Linux).
long long residentBytes() {
    long long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// A finger painting one segment a frame on an empty page, then on a page
// already holding 200,000 segments: the frames cost the same, and the second
// 100,000 take no memory.
void BM_ColouringPage(benchmark::State& state) {
    std::vector<double> empty, full;
    long long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig;
        Game::state().WhichColorBookLevelSelected = 1;
        Game::state().whichLevelSelected = 701;
        show(Router::activityScene(701));
        auto* page = dynamic_cast<ColorBookPlay*>(rig.layer());
        auto paintFrames = [&](std::vector<double>& out, int n) {
            for (int i = 0; i < n; ++i) {
                const float x = 200 + float(i % 600), y = 150 + float((i * 7) % 450);
                page->strokes->drawSegment({x, y}, {x + 9, y + 5}, 10, {0.2f, 0.4f, 0.9f, 1});
                out.push_back(rig.frame());
            }
        };
        state.ResumeTiming();
        paintFrames(empty, 240);
        state.PauseTiming();
        auto paint100k = [&] {
            for (int i = 0; i < 100000; ++i) {
                const float x = 150 + float((i * 13) % 700), y = 40 + float((i * 31) % 690);
                page->strokes->drawSegment({x, y}, {x + 12, y - 7}, 10, {float(i % 3) / 2, 0.5f, 0.3f, 1});
                if (i % 1000 == 999) rig.frame();  // the page keeps being drawn while painted
            }
            rig.frame();
        };
        paint100k();
        // Memory flat: another 100,000 segments take nothing more.
        const long long before = residentBytes();
        paint100k();
        grown = std::max(grown, residentBytes() - before);
        state.ResumeTiming();
        paintFrames(full, 240);
    }
    const double e = percentile(empty, 0.5), f = percentile(full, 0.5);
    state.counters["empty_p50_ms"] = e;
    state.counters["after_100k_p50_ms"] = f;
    state.counters["after_over_empty"] = f / e;  // target <= 1.10
    state.counters["after_100k_p99_ms"] = percentile(full, 0.99);
    state.counters["kb_per_100k_more"] = double(grown) / 1024;
}
BENCHMARK(BM_ColouringPage)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- engine against a raw SDL loop

// The same pictures at the same places: n sprites of side s, translucent edges,
// upright, spread over the screen.
void BM_SpriteSweep(benchmark::State& state) {
    const int n = int(state.range(0)), side = int(state.range(1));
    Rig rig;
    const std::string dir = (fs::temp_directory_path() / ("tidymoor-sweep-" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    Files::get().setRoots({dir});
    Files::get().setSearchPaths({""});
    constexpr int kPictures = 4;
    std::vector<SDL_Texture*> raw;
    for (int k = 0; k < kPictures; ++k) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool edge = x < side / 8 || y < side / 8 || x >= side - side / 8 || y >= side - side / 8;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, Uint8(60 * k), Uint8(x * 255 / side), Uint8(y * 255 / side), edge ? 96 : 255);
            }
        IMG_SavePNG(s, (dir + "/p" + std::to_string(k) + ".png").c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(rig.renderer->sdl(), s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        raw.push_back(t);
        SDL_FreeSurface(s);
    }
    std::vector<SDL_FRect> at;
    Scene* scene = Scene::create();
    for (int i = 0; i < n; ++i) {
        const float x = float((i * 97) % (kW - side)), y = float((i * 61) % (kH - side));
        at.push_back({x, float(kH) - y - float(side), float(side), float(side)});
        Sprite* sp = Sprite::create("p" + std::to_string(i % kPictures) + ".png");
        sp->setAnchorPoint({0, 0});
        sp->setPosition(x, y);
        scene->addChild(sp);
    }
    Director::get().runWithScene(scene);
    rig.draw();
    SDL_Renderer* r = rig.renderer->sdl();
    auto rawFrame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < n; ++i) SDL_RenderCopyF(r, raw[size_t(i % kPictures)], nullptr, &at[size_t(i)]);
        SDL_RenderFlush(r);
    };
    rawFrame();
    double engine = 0, sdlOnly = 0;
    for (auto _ : state) {
        double t0 = now();
        rig.draw();
        engine += now() - t0;
        t0 = now();
        rawFrame();
        sdlOnly += now() - t0;
    }
    state.counters["engine_ms"] = engine * 1000 / double(state.iterations());
    state.counters["raw_sdl_ms"] = sdlOnly * 1000 / double(state.iterations());
    state.counters["engine_over_raw"] = engine / sdlOnly;  // target <= 1.15
    for (SDL_Texture* t : raw) SDL_DestroyTexture(t);
    Director::get().purge();
    fs::remove_all(dir);
}
BENCHMARK(BM_SpriteSweep)
    ->ArgsProduct({{16, 64, 256}, {32, 128, 512}})
    ->ArgNames({"sprites", "side"})
    ->Unit(benchmark::kMillisecond);

// ---- headless autoplay

// Game seconds played per wall second, from opening the activity to the map
// showing it clean.
void BM_AutoplayRealTime(benchmark::State& state) {
    const int code = int(state.range(0));
    double game = 0, wall = 0;
    for (auto _ : state) {
        setLogQuiet(true);
        Game::reset();
        Director::reset();
        headless::resetClock();
        headless::HeadlessPlatform platform;
        gameSearchPaths();
        const std::string settings = scratchSettings();
        Settings::get().open(settings);
        Random::get().seed(1);
        Game::state().WhichScene = 3;
        Game::state().whichLevelSelected = code;
        Director::get().setPlatform(&platform);
        Audio::get().setBackend(&platform.audio());
        Kestrova::setEnv({&platform.java(), [] { return Director::get().frameSize(); }, GameConfig().sdkClass,
                          GameConfig().activityClass});
        {
            GameApp app;
            Autoplay autoplay{Autoplay::Config{code, true}};
            BeforeEachFrame demo([&] { autoplay.beforeFrame(); });
            platform.frameLoop().attach(&demo);
            const double t0 = now();
            app.applicationDidFinishLaunching();
            while (!Director::get().isEnding() && headless::now() < 900) platform.frame();
            wall += now() - t0;
            game += headless::now();
            Director::get().purge();
        }
        Kestrova::clearEnv();
        Audio::get().setBackend(nullptr);
        Director::get().setPlatform(nullptr);
        Director::reset();
        std::error_code ec;
        fs::remove(settings, ec);
    }
    state.counters["game_s"] = game / double(state.iterations());
    state.counters["realtime_x"] = game / wall;  // goal >= 1000 for the kitchen
}

// ---- the real executable in a window

// Runs tidymoor --stats in a window for `seconds` and hands back its table.
std::string runWindow(double seconds, bool& ok) {
    std::string cmd = std::string("SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software} '") + TIDYMOOR_BENCH_EXE +
                      "' --stats --seed 1 --quit-after " + std::to_string(seconds) + " --settings '" +
                      scratchSettings() + "' 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        ok = false;
        return out;
    }
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    ok = pclose(p) == 0;
    return out;
}

// The number after `label` on its line of the --stats table, or -1.
double statsFigure(const std::string& table, const std::string& label) {
    size_t at = table.find(label);
    if (at == std::string::npos) return -1;
    at += label.size();
    while (at < table.size() && (table[at] == ' ' || table[at] == ':')) ++at;
    return std::atof(table.c_str() + at);
}

void BM_ColdStartAndMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs DISPLAY (start Xvfb :N and export DISPLAY=:N)");
        return;
    }
    std::vector<double> first, rss;
    for (auto _ : state) {
        bool ok = false;
        // Long enough to pass the loading screen into the title.
        const std::string table = runWindow(state.range(0), ok);
        if (!ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        first.push_back(statsFigure(table, "start to first frame (ms)"));
        rss.push_back(statsFigure(table, "peak RSS (MB)"));
    }
    state.counters["first_frame_ms"] = percentile(first, 0.5);
    state.counters["first_frame_of_target"] = percentile(first, 0.5) / 150.0;
    state.counters["peak_rss_mb"] = percentile(rss, 0.5);
    state.counters["peak_rss_of_target"] = percentile(rss, 0.5) / 100.0;
}
BENCHMARK(BM_ColdStartAndMemory)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond);

// Registered once main runs: the game's tables are filled by then.
void registerTables() {
    for (const ScreenCase& c : screenCases())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + c.name).c_str(), BM_Screen, &c)
            ->Iterations(c.passes)
            ->Unit(benchmark::kMillisecond);
    for (int code = 1; code <= 1000; ++code)
        if (Router::hasActivity(code))
            benchmark::RegisterBenchmark((std::string("BM_AutoplayRealTime/") + Router::activityName(code)).c_str(),
                                         BM_AutoplayRealTime)
                ->Arg(code)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerTables();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

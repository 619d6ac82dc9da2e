// What a player's machine feels: every screen's busiest moment drawn by the
// real SDL renderer at 1024 x 768 and shown, the engine against a plain SDL
// loop drawing a room's own pictures, the headless autoplay's speed, and the
// real executable's start-up and memory in every room.
//
// With DISPLAY set (Xvfb :N works) the screens are drawn into a real window and
// presented, through the renderer the game itself would pick (SDL_RENDER_DRIVER
// as set: `software`, or unset for the default); without it into an offscreen
// surface through the software renderer, and the window cases are skipped.
//
// Figures are ratios: p99 frame work against the 4 ms goal, engine time over
// raw SDL time, game seconds per wall second, peak memory over 100 MB.
//
//   cmake --build build-perf --target bench_screens && build-perf/bench/bench_screens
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
#include <regex>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "app/Activities.h"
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
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

using namespace moor;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGoalMs = 4.0, kBudgetMs = 1000.0 / 60.0;
constexpr int kW = 1024, kH = 768;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// This thread's processor time: a frame's own cost, without the time other
// programs on a shared machine held the core (nor the X server's share of a present).
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One frame's work in milliseconds: as the clock on the wall sees it, and as
// processor time.
struct Cost {
    double wall, cpu;
};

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

// The game's engine on the desktop backend. In a window when there is a
// display, drawn and presented as the game's own frame loop does; otherwise
// into a window-like surface (XRGB, as an X window's) through SDL's software renderer.
struct Rig {
    sdl::SdlPlatform platform;
    SDL_Surface* target = nullptr;
    std::unique_ptr<sdl::SdlRenderer> offscreen;
    sdl::SdlRenderer* renderer = nullptr;
    bool window = false;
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
        if (std::getenv("DISPLAY")) {
            platform.createView("bench");  // the window and the renderer the game would have
            renderer = platform.renderer();
            window = renderer != nullptr;
        }
        if (!renderer) {
            target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
            offscreen = sdl::SdlRenderer::forSurface(target);
            renderer = offscreen.get();
        }
        auto view = std::make_unique<View>("bench", Size{float(kW), float(kH)});
        view->setDesignResolution({float(kW), float(kH)}, ResolutionPolicy::ExactFit);
        Director::get().setView(std::move(view));
        renderer->setDesignSize({float(kW), float(kH)});
    }
    ~Rig() {
        Director::get().purge();
        offscreen.reset();
        TextureCache::get().clear();
        Kestrova::clearEnv();
        Director::get().setPlatform(nullptr);
        Director::reset();
        SDL_FreeSurface(target);
        std::error_code ec;
        fs::remove(settings, ec);
    }
    // Drawn and shown: in a window the present is part of every frame's cost.
    void draw() {
        Director::get().render(*renderer);
        renderer->flush();
        if (window) {
            SDL_RenderPresent(renderer->sdl());
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        } else {
            SDL_RenderFlush(renderer->sdl());
        }
    }
    // One frame's work as a window does it.
    Cost frame() {
        const double t0 = now(), c0 = threadCpu();
        Director::get().tick(kFrame);
        draw();
        return {(now() - t0) * 1000.0, (threadCpu() - c0) * 1000.0};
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
    std::function<std::vector<Cost>(Rig&)> play;
    int passes = 3;
};

std::vector<Cost> frames(Rig& rig, int n, const std::function<void(int)>& before = {}) {
    std::vector<Cost> out;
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

void enterActivity(int code) {
    Game::state().whichLevelSelected = code;
    show(Router::activityScene(code));
}

// A room played through by the demo player: the frames of its busiest step
// (the most work per frame on the whole). Every other frame is drawn, so a long
// room stays quick to measure.
std::vector<Cost> busiestStep(Rig& r, int code) {
    Autoplay autoplay{Autoplay::Config{code, false}};
    std::map<int, std::vector<Cost>> bySteps;
    for (int i = 0; i < 300 * 60; ++i) {
        auto* room = dynamic_cast<CleaningRoom*>(r.layer());
        if (!room) break;  // the room is done and left
        autoplay.beforeFrame();
        if (i % 2) {
            Director::get().tick(kFrame);
            continue;
        }
        bySteps[room->currentStep()].push_back(r.frame());
    }
    std::vector<Cost> worst;
    double worstMean = -1;
    for (auto& [step, t] : bySteps) {
        double sum = 0;
        for (const Cost& x : t) sum += x.cpu;
        if (t.size() >= 30 && sum / double(t.size()) > worstMean) {
            worstMean = sum / double(t.size());
            worst = t;
        }
    }
    return worst;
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
        // Each room played by the demo player; the busiest step's frames count.
        {"bedroom_busiest_step", [](Rig&) { enterActivity(4); }, [](Rig& r) { return busiestStep(r, 4); }, 1},
        {"kitchen_busiest_step", [](Rig&) { enterActivity(5); }, [](Rig& r) { return busiestStep(r, 5); }, 1},
        {"living_room_busiest_step", [](Rig&) { enterActivity(6); }, [](Rig& r) { return busiestStep(r, 6); }, 1},
        // A jigsaw being put together by the demo player: pieces drawn at a steady scale.
        {"jigsaw_play", [](Rig&) { enterActivity(801); },
         [](Rig& r) {
             Autoplay autoplay{Autoplay::Config{801, false}};
             return frames(r, 20 * 60, [&](int) { autoplay.beforeFrame(); });
         },
         1},
        // A room's worst second: stars over the whole screen, and the menu's
        // pop-up sliding in over them, its dim layer fading up.
        {"star_shower_with_popup",
         [](Rig& r) {
             enterActivity(5);
             if (auto* room = dynamic_cast<CleaningRoom*>(r.layer())) room->particle->showParticle({512, 384}, true, 0);
         },
         [](Rig& r) {
             auto out = frames(r, 30);
             if (ExitPopUp* pop = ExitPopUp::create()) Director::get().getRunningScene()->addChild(pop, 1000);
             auto over = frames(r, 4 * 60);
             out.insert(out.end(), over.begin(), over.end());
             return out;
         }},
    };
    return cases;
}

void BM_Screen(benchmark::State& state, const ScreenCase* c) {
    std::vector<double> all, cpu;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>();
        c->enter(*rig);
        rig->draw();  // uploaded before the moment, as the screen before it does
        state.ResumeTiming();
        for (const Cost& t : c->play(*rig)) {
            all.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        if (const char* shot = std::getenv("TIDYMOOR_BENCH_SHOTS")) {
            std::string error;
            rig->renderer->writePng(std::string(shot) + "/" + c->name + ".png", error);
        }
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    const double p99 = percentile(all, 0.99);
    state.counters["frames"] = double(all.size());
    state.counters["p50_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = percentile(all, 1.0);
    state.counters["p99_of_goal"] = p99 / kGoalMs;  // <= 1 meets the 4 ms goal
    state.counters["cpu_p50_ms"] = percentile(cpu, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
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
                out.push_back(rig.frame().cpu);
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

// Runs the executable headless and hands back its last dump line.
std::string roomDump(int code, double seconds) {
    const std::string file = (fs::temp_directory_path() / ("tidymoor-dump-" + std::to_string(getpid()))).string();
    const std::string settings = scratchSettings();
    const std::string cmd = std::string("'") + TIDYMOOR_BENCH_EXE + "' --headless --autoplay --seed 1 --open " +
                            std::to_string(code) + " --max-time " + std::to_string(seconds) + " --dump '" + file +
                            "' --settings '" + settings + "' >/dev/null 2>&1";
    std::string last;
    if (std::system(cmd.c_str()) == 0) {
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            std::string line;
            for (int c; (c = std::fgetc(f)) != EOF;) {
                if (c == '\n') {
                    if (!line.empty()) last = line;
                    line.clear();
                } else {
                    line += char(c);
                }
            }
            if (!line.empty()) last = line;
            std::fclose(f);
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(settings, ec);
    return last;
}

// An upright picture of a dump line: where it is on screen and how opaque.
struct Placed {
    std::string picture;
    SDL_FRect at;  // output pixels, y down
    Uint8 alpha;
};

std::vector<Placed> uprightPictures(const std::string& dump, int& leftOut) {
    static const std::regex node(
        R"re(\{"type":"sprite","picture":"([^"]+)"[^{}]*?"box":\[([^\]]*)\],"scale":[^,]*,"rotation":([^,]*),"opacity":([^,]*),"visible":(true|false))re");
    std::vector<Placed> out;
    leftOut = 0;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), node); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        float b[4] = {};
        if (std::sscanf(m[2].str().c_str(), "%f,%f,%f,%f", &b[0], &b[1], &b[2], &b[3]) != 4) continue;
        const double rotation = std::atof(m[3].str().c_str());
        const int opacity = std::atoi(m[4].str().c_str());
        if (m[5] != "true" || opacity <= 0 || b[2] <= b[0] || b[3] <= b[1]) continue;
        if (rotation != 0) {
            ++leftOut;  // a turned picture's box is not where its pixels go
            continue;
        }
        out.push_back({m[1], {b[0], float(kH) - b[3], b[2] - b[0], b[3] - b[1]}, Uint8(std::min(opacity, 255))});
    }
    return out;
}

// The kitchen's own pictures where its dump puts them, drawn by the engine and
// by a plain SDL loop (ARGB textures as SDL_CreateTextureFromSurface makes them,
// one SDL_RenderCopy each at whole pixels); both shown as a frame is.
void BM_EngineOverRaw(benchmark::State& state) {
    const int code = int(state.range(0));
    const std::string dump = roomDump(code, state.range(1));
    int leftOut = 0;
    const std::vector<Placed> placed = uprightPictures(dump, leftOut);
    if (placed.empty()) {
        state.SkipWithError("no dump of the room");
        return;
    }
    Rig rig;
    SDL_Renderer* r = rig.renderer->sdl();
    std::map<std::string, SDL_Texture*> raw;
    Scene* scene = Scene::create();
    for (const Placed& p : placed) {
        Sprite* sp = Sprite::create(p.picture);
        const Size size = sp->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        sp->setAnchorPoint({0, 0});
        sp->setPosition(p.at.x, float(kH) - p.at.y - p.at.h);
        sp->setScaleX(p.at.w / size.width);
        sp->setScaleY(p.at.h / size.height);
        sp->setOpacity(p.alpha);
        scene->addChild(sp);
        if (raw.count(p.picture)) continue;
        const std::string path = Files::get().fullPath(p.picture);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
        SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        raw[p.picture] = t;
    }
    Director::get().runWithScene(scene);
    Director::get().tick(kFrame);
    rig.draw();
    auto rawFrame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placed& p : placed) {
            SDL_Texture* t = raw[p.picture];
            if (!t) continue;
            SDL_SetTextureAlphaMod(t, p.alpha);
            const SDL_Rect at{int(std::lround(p.at.x)), int(std::lround(p.at.y)), int(std::lround(p.at.w)),
                              int(std::lround(p.at.h))};
            SDL_RenderCopy(r, t, nullptr, &at);
        }
        if (rig.window) SDL_RenderPresent(r);
        else SDL_RenderFlush(r);
    };
    rawFrame();
    if (const char* shots = std::getenv("TIDYMOOR_BENCH_SHOTS")) {
        // What each loop draws, to compare by eye.
        std::string error;
        const std::string base = std::string(shots) + "/" + std::to_string(code);
        rig.draw();
        rig.renderer->writePng(base + "-engine.png", error);
        rawFrame();
        rig.renderer->writePng(base + "-raw.png", error);
    }
    double engine = 0, sdlOnly = 0;
    for (auto _ : state) {
        double t0 = now();
        rig.draw();
        engine += now() - t0;
        t0 = now();
        rawFrame();
        sdlOnly += now() - t0;
    }
    state.counters["pictures"] = double(placed.size());
    state.counters["turned_left_out"] = leftOut;
    state.counters["engine_ms"] = engine * 1000 / double(state.iterations());
    state.counters["raw_sdl_ms"] = sdlOnly * 1000 / double(state.iterations());
    state.counters["engine_over_raw"] = engine / sdlOnly;  // target <= 1.15
    for (auto& [name, t] : raw)
        if (t) SDL_DestroyTexture(t);
    Director::get().purge();
}
BENCHMARK(BM_EngineOverRaw)
    ->Args({5, 10})  // the kitchen, its first steps
    ->Args({2, 10})  // the pool
    ->ArgNames({"activity", "second"})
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
            while (!Director::get().isEnding() && platform.frameLoop().clock() < 900) platform.frame();
            wall += now() - t0;
            game += platform.frameLoop().clock();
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

// The command that runs tidymoor --stats in a window for `seconds`, with the
// renderer the environment asks for (the game's default when unset).
std::string windowCommand(double seconds, const std::string& args, const std::string& settings) {
    return std::string("'") + TIDYMOOR_BENCH_EXE + "' --stats --seed 1 --quit-after " + std::to_string(seconds) + " " +
           args + " --settings '" + settings + "' 2>/dev/null";
}

// Runs the commands side by side (a few at a time) and hands back each one's
// output, empty where it failed.
std::vector<std::string> runAll(const std::vector<std::string>& commands, size_t atOnce) {
    std::vector<std::string> out(commands.size());
    for (size_t first = 0; first < commands.size(); first += atOnce) {
        std::vector<std::pair<size_t, FILE*>> running;
        for (size_t i = first; i < std::min(commands.size(), first + atOnce); ++i)
            if (FILE* p = popen(commands[i].c_str(), "r")) running.emplace_back(i, p);
        for (auto& [i, p] : running) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) out[i] += buf;
            if (pclose(p) != 0) out[i].clear();
        }
    }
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

// The longest frame of any scene change in a --stats table, in ms.
double longestChange(const std::string& table) {
    static const std::regex change(R"re(->\s+\S+\s+([0-9.]+) ms at frame)re");
    double worst = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), change); it != std::sregex_iterator(); ++it)
        worst = std::max(worst, std::atof((*it)[1].str().c_str()));
    return worst;
}

void BM_ColdStartAndMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs DISPLAY (start Xvfb :N and export DISPLAY=:N)");
        return;
    }
    std::vector<double> first, rss;
    for (auto _ : state) {
        const std::string settings = scratchSettings();
        // Long enough to pass the loading screen into the title.
        const std::string table = runAll({windowCommand(double(state.range(0)), "", settings)}, 1)[0];
        std::error_code ec;
        fs::remove(settings, ec);
        if (table.empty()) {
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

// Every activity opened in a window and played through by the demo: its peak
// memory, and the longest frame at its scene changes. All at once, each on an
// X server of its own: windows sharing one take each other's focus, and a game
// without focus is paused as on a phone.
void BM_PeakRssInEveryActivity(benchmark::State& state) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("needs xvfb-run (Debian's xvfb)");
        return;
    }
    std::vector<int> codes;
    for (const Activity& a : activityTable())
        if (a.built()) codes.push_back(a.code);
    for (auto _ : state) {
        std::vector<std::string> commands, settings;
        for (int code : codes) {
            settings.push_back(scratchSettings() + std::to_string(code));
            commands.push_back("xvfb-run -n " + std::to_string(300 + commands.size()) +
                               " -s '-screen 0 1280x1024x24 -nolisten tcp' " +
                               windowCommand(double(state.range(0)), "--autoplay --open " + std::to_string(code),
                                             settings.back()));
        }
        const std::vector<std::string> tables = runAll(commands, commands.size());
        double worst = 0, worstChange = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            std::error_code ec;
            fs::remove(settings[i], ec);
            const double mb = tables[i].empty() ? -1 : statsFigure(tables[i], "peak RSS (MB)");
            state.counters[std::string("rss_mb_") + Router::activityName(codes[i])] = mb;
            worst = std::max(worst, mb);
            worstChange = std::max(worstChange, longestChange(tables[i]));
        }
        state.counters["worst_rss_mb"] = worst;
        state.counters["worst_rss_of_target"] = worst / 100.0;
        state.counters["longest_change_ms"] = worstChange;  // target <= 50
    }
}
BENCHMARK(BM_PeakRssInEveryActivity)->Arg(240)->Iterations(1)->Unit(benchmark::kMillisecond);

// Registered once main runs: the game's tables are filled by then.
void registerTables() {
    for (const ScreenCase& c : screenCases())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + c.name).c_str(), BM_Screen, &c)
            ->Iterations(c.passes)
            ->Unit(benchmark::kMillisecond);
    for (const Activity& a : activityTable())
        if (a.built())
            benchmark::RegisterBenchmark((std::string("BM_AutoplayRealTime/") + a.screen).c_str(), BM_AutoplayRealTime)
                ->Arg(a.code)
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

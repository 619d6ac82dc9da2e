// Speed and memory of the engine under the game's own load. Results are given
// as ratios: frames that fit in the 1/60 s budget, actions stepped per budget, bytes per node.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "AssetFolders.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "backend/headless/headless.h"
#include "core/action.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/render.h"
#include "core/settings.h"
#include "core/sprite.h"
#include "rooms/kitchen/KitchenCleaning.h"

using namespace moor;

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// Counts what a real backend would be handed, so drawing cost is the core's own.
class CountingRenderer : public RenderBackend {
public:
    void beginFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int n, const int*, int, Blend) override { vertices += n; }
    void endFrame() override {}
    long long vertices = 0;
};

size_t heapInUse() { return mallinfo2().uordblks; }

struct Engine {
    headless::HeadlessPlatform platform;
    Engine() {
        setLogQuiet(true);
        Director::reset();
        Director::get().setPlatform(&platform);
        Audio::get().setBackend(&platform.audio());
        Files::get().setRoots({TIDYMOOR_BENCH_ASSETS});
        std::vector<std::string> paths{""};
        for (const char* f : kAssetFolders) paths.push_back(f);
        Files::get().setSearchPaths(paths);
        installShell();
        Settings::get().open("/tmp/tidymoor-bench-settings.xml");
    }
    ~Engine() {
        Director::get().purge();
        Audio::get().setBackend(nullptr);
        Director::reset();
    }
};

// A whole kitchen (about 200 nodes): update plus the core's side of drawing (the
// renderer here draws nothing; bench_screens times real drawing).
void BM_KitchenFrame(benchmark::State& state) {
    Engine e;
    Game::state().whichLevelSelected = 5;
    Director::get().runWithScene(KitchenCleaning::createScene(*findActivity(5)));
    CountingRenderer r;
    for (int i = 0; i < 300; ++i) Director::get().tick(kFrameBudget);
    for (auto _ : state) {
        Director::get().tick(kFrameBudget);
        Director::get().render(r);
    }
    // How many such frames of the core's own work would fit in one frame's time.
    state.counters["core_headroom_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget, benchmark::Counter::kIsRate);
    state.counters["vertices"] = static_cast<double>(r.vertices) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond);

// Many nodes each running a long action chain: the cost of stepping actions.
void BM_ActionChains(benchmark::State& state) {
    Engine e;
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(act::repeatForever(act::seq({act::moveBy(0.25, {10, 0}), act::scaleTo(0.25, 1.1f),
                                                     act::moveBy(0.25, {-10, 0}), act::scaleTo(0.25, 1.f)})));
    }
    for (auto _ : state) Director::get().tick(kFrameBudget);
    state.counters["actions_per_frame_budget"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()) * kFrameBudget, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ActionChains)->Arg(100)->Arg(1000)->Arg(10000);

// Heap per sprite of a screen-sized scene.
void BM_MemoryPerSprite(benchmark::State& state) {
    Engine e;
    const int n = 20000;
    for (auto _ : state) {
        size_t before = heapInUse();
        Scene* scene = Scene::create();
        scene->retain();
        for (int i = 0; i < n; ++i) scene->addChild(Sprite::create("ArrowHint.png"));
        size_t after = heapInUse();
        state.counters["bytes_per_sprite"] = static_cast<double>(after - before) / n;
        scene->release();
        AutoreleasePool::drain();
    }
}
BENCHMARK(BM_MemoryPerSprite)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

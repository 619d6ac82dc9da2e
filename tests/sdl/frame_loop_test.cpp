// The window and the headless runner step the same frame loop: the same game
// with the same tools sees the same frames, in the same order, on both.
#include "backend/headless/headless.h"
#include "core/frame_stats.h"
#include "core/sprite.h"
#include "sdl_fixture.h"

using namespace moor;

namespace {

using Log = std::vector<std::string>;

std::string at(double t) { return std::to_string(std::lround(t * 60)); }

// A game that notes its frames, goes to the background for a while and ends itself.
class Tiny : public Application {
public:
    Tiny(Platform& p, Log& log) : platform_(p), log_(log) {}
    bool applicationDidFinishLaunching() override {
        Director& d = Director::get();
        d.setView(platform_.createView("Tidymoor loop"));
        d.getView()->setDesignResolution({1024, 768}, ResolutionPolicy::ExactFit);
        Scene* s = Scene::create();
        s->addChild(Noter::create(this));
        d.runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override { Director::get().stopAnimation(); }
    void applicationWillEnterForeground() override { Director::get().startAnimation(); }

private:
    struct Noter : Node {
        static Noter* create(Tiny* app) {
            auto* n = makeNode<Noter>();
            n->app_ = app;
            n->scheduleUpdate();
            return n;
        }
        void update(float) override {
            const unsigned long long f = Director::get().frames();
            app_->log_.push_back("game frame " + std::to_string(f) + " at " + at(Director::get().time()));
            if (f == 3) app_->applicationDidEnterBackground();
            if (f == 8) Director::get().end();
        }
        Tiny* app_ = nullptr;
    };
    Platform& platform_;
    Log& log_;
};

// Brings the game back from the background after a few frames there, and notes every frame.
struct Tool : FrameHook {
    Tool(Log& log, Tiny& app) : log(log), app(app) {}
    void beforeFrame() override {
        if (++frames == 7) app.applicationWillEnterForeground();
    }
    void afterFrame(const FrameReport& f) override {
        log.push_back("loop frame " + std::to_string(f.frame) + " at " + at(f.clock) + (f.shown ? " shown" : ""));
    }
    bool runEnded() override {
        log.push_back("end");
        return true;
    }
    Log& log;
    Tiny& app;
    int frames = 0;
};

struct Stepped {
    Log log;
    long statsFrames;
    double clock, gameTime;
};

Stepped steps(Platform& platform, const std::function<int(Application&)>& run) {
    Stepped out;
    Director::reset();
    Director::get().setPlatform(&platform);
    Tiny app(platform, out.log);
    Tool tool(out.log, app);
    FrameStats stats;
    platform.frameLoop().attach(&tool);
    platform.frameLoop().attach(&stats);
    EXPECT_EQ(run(app), 0);
    platform.frameLoop().detach(&tool);
    platform.frameLoop().detach(&stats);
    out.statsFrames = stats.frames();
    out.clock = platform.frameLoop().clock();
    out.gameTime = Director::get().time();
    Director::get().purge();
    Director::get().setPlatform(nullptr);
    return out;
}

}  // namespace

TEST(FrameLoop, SteppedTheSameByTheWindowAndTheHeadlessRunner) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdltest::LogCapture quiet;

    headless::HeadlessOptions script;
    script.maxTime = 10;
    headless::HeadlessPlatform runner(script);
    const Stepped headless = steps(runner, [&](Application& app) { return runner.run(app); });

    sdl::SdlOptions unpaced;
    unpaced.quitAfter = 10;
    auto window = std::make_unique<sdl::SdlPlatform>(unpaced);
    window->paced = false;
    const Stepped sdl = steps(*window, [&](Application& app) { return window->run(app); });
    window.reset();

    const Log expected{"game frame 1 at 1", "loop frame 1 at 1 shown", "game frame 2 at 2", "loop frame 2 at 2 shown",
                       "game frame 3 at 3", "loop frame 3 at 3 shown", "loop frame 4 at 4 shown",
                       "loop frame 5 at 5 shown", "loop frame 6 at 6 shown", "game frame 4 at 4",
                       "loop frame 7 at 7 shown", "game frame 5 at 5", "loop frame 8 at 8 shown",
                       "game frame 6 at 6", "loop frame 9 at 9 shown", "game frame 7 at 7",
                       "loop frame 10 at 10 shown", "game frame 8 at 8", "loop frame 11 at 11 shown", "end"};
    EXPECT_EQ(headless.log, expected);
    EXPECT_EQ(sdl.log, expected);
    for (const Stepped* s : {&headless, &sdl}) {
        EXPECT_EQ(s->statsFrames, 11);
        EXPECT_DOUBLE_EQ(s->clock, 11 / 60.0);
        EXPECT_DOUBLE_EQ(s->gameTime, 8 / 60.0);
    }
}

// The core's frame loop with a backend made of notes: what happens in a
// frame and in which order, what ends a run, and how tools are reached.
#include "core/frame_loop.h"
#include "core/render.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

namespace {

using Log = std::vector<std::string>;

// A game that notes each of its frames.
class Ticker : public Node {
public:
    static Ticker* create(Log* log) {
        auto* t = makeNode<Ticker>();
        t->log_ = log;
        t->scheduleUpdate();
        return t;
    }
    void update(float) override { log_->push_back("tick " + std::to_string(Director::get().frames())); }

private:
    Log* log_ = nullptr;
};

struct NotingDriver : FrameDriver, FrameCapture {
    explicit NotingDriver(Log& log) : log(log) {}
    bool deliverInput() override {
        log.push_back("input");
        return !closing;
    }
    bool present(FrameLoop& loop) override {
        log.push_back("draw");
        loop.drawn(*this);
        return true;
    }
    void pace(double) override { log.push_back("pace"); }
    bool writePng(const std::string&, std::string&) override { return true; }
    Log& log;
    bool closing = false;
};

struct NotingHook : FrameHook {
    NotingHook(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void beforeFrame() override { log.push_back(name + " before"); }
    void drawn(const FrameReport& f, FrameCapture&) override { log.push_back(name + " drawn " + std::to_string(f.frame)); }
    void afterFrame(const FrameReport& f) override {
        log.push_back(name + " after " + std::to_string(f.frame) + (f.shown ? " shown" : ""));
    }
    bool answers(const std::string& r) const override { return r == asked; }
    void request(const std::string& r) override { log.push_back(name + " answers " + r); }
    bool runEnded() override {
        log.push_back(name + " ended");
        return endsWell;
    }
    Log& log;
    std::string name, asked;
    bool endsWell = true;
};

class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene()->addChild(Ticker::create(&log_));
        log_.clear();
    }
    Log log_;
    NotingDriver driver_{log_};
    FrameLoop loop_;
};

}  // namespace

TEST_F(FrameLoopTest, AFrameIsHooksInputTickPictureHooksThenTheWait) {
    NotingHook a(log_, "a"), b(log_, "b");
    loop_.attach(&a);
    loop_.attach(&b);
    loop_.attach(&a);  // once is enough
    EXPECT_TRUE(loop_.step(driver_));
    EXPECT_EQ(log_, (Log{"a before", "b before", "input", "tick 1", "draw", "a drawn 1", "b drawn 1", "a after 1 shown",
                         "b after 1 shown", "pace"}));
    loop_.detach(&a);
    log_.clear();
    EXPECT_TRUE(loop_.step(driver_));
    EXPECT_EQ(log_, (Log{"b before", "input", "tick 2", "draw", "b drawn 2", "b after 2 shown", "pace"}));
    EXPECT_EQ(loop_.frames(), 2u);
    EXPECT_DOUBLE_EQ(loop_.clock(), 2 / 60.0);
}

TEST_F(FrameLoopTest, AClosingAppOrAnEndedGameStepsNoFurther) {
    driver_.closing = true;
    EXPECT_FALSE(loop_.step(driver_));
    EXPECT_EQ(log_, (Log{"input"}));
    EXPECT_TRUE(Director::get().isEnding());
    EXPECT_EQ(loop_.frames(), 0u) << "the frame that found the app closing is not counted";
    log_.clear();
    driver_.closing = false;
    EXPECT_FALSE(loop_.step(driver_));
    EXPECT_EQ(log_, (Log{"input"}));
}

// The run's clock goes on in the background; the game's time stands still there.
TEST_F(FrameLoopTest, LimitsCountTheRunsClockOrTheGamesTime) {
    struct Case {
        const char* name;
        double clockLimit, gameLimit;
        unsigned long long frames;  // stepped when the run is over
    } cases[] = {{"clock", 0.1, -1, 6}, {"game time", -1, 0.1, 11}, {"the sooner of both", 0.5, 0.1, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::reset();
        runScene();
        FrameLoop loop;
        loop.limitClock(c.clockLimit);
        loop.limitGameTime(c.gameLimit);
        unsigned long long n = 0;
        do {
            ++n;
            // Frames 2 to 6 in the background.
            if (n == 2) Director::get().stopAnimation();
            if (n == 7) Director::get().startAnimation();
        } while (loop.step(driver_) && n < 100);
        EXPECT_EQ(loop.frames(), c.frames);
        EXPECT_TRUE(loop.over());
        EXPECT_FALSE(Director::get().isEnding()) << "a limit ends the run, not the game";
    }
}

TEST_F(FrameLoopTest, ARequestGoesToTheFirstToolThatAnswersAndTheEndToEvery) {
    NotingHook a(log_, "a"), b(log_, "b"), c(log_, "c");
    a.asked = "dump";
    b.asked = c.asked = "autoplay";
    b.endsWell = false;
    for (NotingHook* h : {&a, &b, &c}) loop_.attach(h);
    EXPECT_TRUE(loop_.answers("autoplay"));
    EXPECT_TRUE(loop_.request("autoplay"));
    EXPECT_FALSE(loop_.request("monkey"));
    EXPECT_FALSE(loop_.finish()) << "one tool could not do its part";
    EXPECT_EQ(log_, (Log{"b answers autoplay", "a ended", "b ended", "c ended"}));
}

TEST_F(FrameLoopTest, ClockCountsWholeSecondsExactlyAndStartsAgain) {
    for (int i = 0; i < 60 * 7; ++i) loop_.step(driver_);
    EXPECT_EQ(loop_.clock(), 7.0);
    Director::get().setAnimationInterval(1 / 30.0);
    for (int i = 0; i < 30; ++i) loop_.step(driver_);
    EXPECT_EQ(loop_.clock(), 8.0);
    loop_.restart();
    EXPECT_EQ(loop_.clock(), 0.0);
    EXPECT_EQ(loop_.frames(), 0u);
}

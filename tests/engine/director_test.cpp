/*
 * Checks how the director changes scenes: when the new one starts, when the old one is destroyed
 * and who hears input meanwhile. A fade takes 30 frames, during which both scenes run and neither
 * gets input; with a duration of 0 the change is immediate. Counters in the scenes show what
 * reached them, and a flag set by the destructor shows when they are gone. A replaced scene may be
 * read only until the end of the frame that drops it.
 */
#include "core/action.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

namespace {

// A scene that counts what reaches it: touches, keys, timer and action callbacks.
class CountingScene : public Scene {
public:
    static CountingScene* create() { return makeNode<CountingScene>(); }
    bool init() override {
        Scene::init();
        TouchListener t;
        t.began = [this](const Touches&) { ++touches; };
        Director::get().events().addTouchListener(this, t);
        KeyListener k;
        k.released = [this](KeyCode) { ++keys; };
        Director::get().events().addKeyListener(this, k);
        scheduleOnce([this] { ++timers; }, 0.f, "built");
        // A delay of one step followed by a callback makes ticks the number of frames this scene
        // has run.
        runAction(act::repeatForever(act::seq({act::delay(enginetest::kStep), act::call([this] { ++ticks; })})));
        return true;
    }
    ~CountingScene() override {
        if (gone) *gone = true;
    }
    int touches = 0, keys = 0, timers = 0, ticks = 0;
    // Set by the destructor if not null. The flag is borrowed and has to outlive the scene.
    bool* gone = nullptr;
};

void tap() {
    Director::get().touch(TouchPhase::Began, {5, 5});
    Director::get().touch(TouchPhase::Ended, {5, 5});
}

}  // namespace

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        first_ = CountingScene::create();
        Director::get().runWithScene(first_);
    }
    CountingScene* first_ = nullptr;
};

TEST_F(DirectorTest, RunsTheFirstSceneAtOnce) {
    EXPECT_EQ(Director::get().getRunningScene(), first_);
    EXPECT_TRUE(first_->isRunning());
    EXPECT_FALSE(Director::get().inTransition());
    tap();
    EXPECT_EQ(first_->touches, 1);
    frames(1);
    EXPECT_EQ(first_->timers, 1);
    EXPECT_EQ(first_->ticks, 1);
}

TEST_F(DirectorTest, FadeSwallowsInputForExactlyItsHalfSecond) {
    frames(1);
    auto* next = CountingScene::create();
    Director::get().replaceScene(next);
    EXPECT_TRUE(Director::get().inTransition());
    // Input is sent before the frame is stepped, so the last try comes after 29 frames of fade,
    // while both scenes still exist. The 30th frame ends the fade, and input works again without
    // another frame.
    for (int f = 0; f < 30; ++f) {
        tap();
        Director::get().key(KeyCode::Back, false);
        EXPECT_EQ(first_->touches + first_->keys + next->touches + next->keys, 0) << "frame " << f;
        frames(1);  // the old scene goes with the last one
    }
    EXPECT_FALSE(Director::get().inTransition());
    EXPECT_EQ(Director::get().getRunningScene(), next);
    tap();
    Director::get().key(KeyCode::Back, false);
    EXPECT_EQ(next->touches, 1);
    EXPECT_EQ(next->keys, 1);
}

// The block during a fade is separate from the dispatcher's own switch, so turning that on halfway
// must not let a key through.
TEST_F(DirectorTest, FadeSwallowsInputEvenWithTheSwitchOn) {
    Director::get().replaceScene(CountingScene::create());
    Director::get().events().setEnabled(true);
    EXPECT_FALSE(Director::get().events().dispatchKey(KeyCode::Back, false));
}

TEST_F(DirectorTest, OldSceneRunsOnAndNewSceneStartsAtTheCall) {
    frames(1);
    auto* next = CountingScene::create();
    bool oldGone = false;
    first_->gone = &oldGone;
    Director::get().replaceScene(next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(Director::get().getIncomingScene(), next);
    frames(29);
    // One frame before the fade plus 29 in it make 30 for the old scene and 29 for the new one.
    // This is the last point at which first_ can be read, since the next frame destroys it.
    EXPECT_EQ(first_->ticks, 30);
    EXPECT_EQ(next->ticks, 29);
    EXPECT_EQ(next->timers, 1);
    frames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(next->ticks, 30);
}

TEST_F(DirectorTest, FadeAlphaDarkensThenClears) {
    Director::get().replaceScene(CountingScene::create());
    EXPECT_DOUBLE_EQ(Director::get().fadeAlpha(), 0);
    frames(15);
    // Halfway, at frame 15 of 30, the screen is fully dark.
    EXPECT_NEAR(Director::get().fadeAlpha(), 1, 1e-6);
    frames(15);
    EXPECT_DOUBLE_EQ(Director::get().fadeAlpha(), 0);
}

TEST_F(DirectorTest, SceneSupersededWhileQueuedNeverRuns) {
    auto* second = CountingScene::create();
    Director::get().replaceScene(second);
    frames(5);
    auto* queued = CountingScene::create();
    bool queuedGone = false;
    int queuedFired = 0;
    queued->gone = &queuedGone;
    queued->scheduleOnce([&] { ++queuedFired; }, 0.f, "x");
    queued->runAction(act::call([&] { ++queuedFired; }));
    Director::get().replaceScene(queued);
    EXPECT_FALSE(queued->isRunning());
    auto* last = CountingScene::create();
    Director::get().replaceScene(last);
    // 5 + 25 frames complete the first fade. Only the latest request is kept while a fade runs, so
    // last takes over the queue and the earlier scene is dropped without having run.
    frames(25);  // the first fade ends; the last one asked for fades in
    EXPECT_EQ(Director::get().getRunningScene(), second);
    EXPECT_EQ(Director::get().getIncomingScene(), last);
    frames(30);
    EXPECT_EQ(Director::get().getRunningScene(), last);
    EXPECT_TRUE(queuedGone);
    EXPECT_EQ(queuedFired, 0);
    frames(60);
    EXPECT_EQ(last->timers, 1);
    EXPECT_GT(last->ticks, 0);
}

TEST_F(DirectorTest, SceneBuiltButNeverShownFiresNothing) {
    int fired = 0;
    {
        auto* unseen = CountingScene::create();
        unseen->scheduleOnce([&] { ++fired; }, 0.f, "x");
        unseen->runAction(act::call([&] { ++fired; }));
        TouchListener t;
        t.began = [&](const Touches&) { ++fired; };
        Director::get().events().addTouchListener(unseen, t);
    }
    // The tap comes before a frame is stepped, so the unseen scene may still exist; it hears
    // nothing because it is not running.
    tap();
    frames(60);
    EXPECT_EQ(fired, 0);
    // Zero also means that the timers of the unseen scene went with it and did not stay behind in
    // the scheduler.
    EXPECT_EQ(Director::get().scheduler().pendingTimers(), 0u);
}

TEST_F(DirectorTest, ReplacingWithoutAFadeIsImmediate) {
    auto* next = CountingScene::create();
    bool oldGone = false;
    first_->gone = &oldGone;
    Director::get().replaceScene(next, 0);
    EXPECT_EQ(Director::get().getRunningScene(), next);
    EXPECT_FALSE(Director::get().inTransition());
    EXPECT_FALSE(oldGone);  // gone at the end of the frame, like any removed node
    EXPECT_FALSE(first_->isRunning());
    tap();
    EXPECT_EQ(next->touches, 1);
    frames(1);
    EXPECT_TRUE(oldGone);
}

TEST_F(DirectorTest, ReplacingAtOnceKeepsTheFrameFreshObjects) {
    // Made this frame and not yet given a parent: they live to the end of the frame.
    Sprite* badge = Sprite::create();
    auto* next = CountingScene::create();
    Director::get().replaceScene(next, 0);
    // An immediate replacement must not release the frame's unparented objects early, or badge
    // would be gone before it gets a parent here.
    next->addChild(badge);
    frames(1);
    ASSERT_EQ(next->getChildren().size(), 1u);
    EXPECT_EQ(next->getChildren()[0], badge);
    EXPECT_TRUE(badge->isRunning());
}

TEST_F(DirectorTest, SceneMayReplaceItselfAtOnceFromItsOwnHandler) {
    bool oldGone = false;
    first_->gone = &oldGone;
    Node* button = Node::create();
    // The button has to hear the tap before the scene does. By the time the scene's own listener
    // would be reached, it has been replaced, so its count stays 0.
    first_->addChild(button, 10);
    CountingScene* next = nullptr;
    TouchListener t;
    t.began = [&](const Touches&) {
        next = CountingScene::create();
        Director::get().replaceScene(next, 0);
        first_->setTag(1);  // the old scene is still there for the rest of the handler
    };
    Director::get().events().addTouchListener(button, t);
    tap();
    EXPECT_FALSE(oldGone);
    EXPECT_EQ(first_->touches, 0);  // no longer running: the rest of the old scene hears nothing
    EXPECT_EQ(Director::get().getRunningScene(), next);
    frames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(next->timers, 1);
}

TEST_F(DirectorTest, StoppedFrameLoopHoldsTheClock) {
    frames(1);
    Director::get().stopAnimation();
    frames(30);
    EXPECT_EQ(first_->ticks, 1);
    EXPECT_EQ(Director::get().frames(), 1u);
    Director::get().startAnimation();
    frames(2);
    EXPECT_EQ(first_->ticks, 3);
    // The clock holds 1 + 2 steps; the 30 frames asked for while stopped add neither time nor a
    // catch-up jump.
    EXPECT_NEAR(Director::get().time(), 3 * enginetest::kStep, 1e-9);
}

TEST_F(DirectorTest, OrderlyEndStopsTheFramesAndPurgeDropsTheScene) {
    bool gone = false;
    first_->gone = &gone;
    Director::get().end();
    EXPECT_TRUE(Director::get().isEnding());
    frames(5);
    EXPECT_EQ(first_->ticks, 0);
    // end() only halts the frames and leaves the scene alive. purge() destroys it at once, with no
    // frame needed.
    Director::get().purge();
    EXPECT_TRUE(gone);
    EXPECT_EQ(Director::get().getRunningScene(), nullptr);
}

// A fade cut short does not reach the frame that would reopen input, so the purge has to do it.
TEST_F(DirectorTest, PurgeDuringAFadeLeavesInputOpenForTheNextRun) {
    Director::get().replaceScene(CountingScene::create());
    frames(5);
    Director::get().purge();
    auto* fresh = CountingScene::create();
    Director::get().runWithScene(fresh);
    tap();
    EXPECT_EQ(fresh->touches, 1);
}

TEST_F(DirectorTest, WinSizeIsTheDesignSize) {
    Director::get().getView()->setFrameSize({2048, 1536});
    EXPECT_EQ(Director::get().getWinSize(), Size(1024, 768));
    EXPECT_EQ(Director::get().frameSize(), Size(2048, 1536));
}

// Window pixels count y downwards and design points upwards, so pixel (0, 0) is design (0, 768).
struct PixelCase {
    Size frame;
    Vec2 pixel;
    Vec2 design;
    friend void PrintTo(const PixelCase& c, std::ostream* os) {
        *os << c.frame.width << "x" << c.frame.height << " at " << c.pixel.x << "," << c.pixel.y;
    }
};

class ExactFitView : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ExactFitView, MapsWindowPixelsToDesignPoints) {
    const PixelCase& c = GetParam();
    View v("t", c.frame);
    v.setDesignResolution({1024, 768}, ResolutionPolicy::ExactFit);
    Vec2 d = v.toDesign(c.pixel);
    EXPECT_NEAR(d.x, c.design.x, 1e-3);
    EXPECT_NEAR(d.y, c.design.y, 1e-3);
    Vec2 back = v.toPixel(d);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
}

// Each axis is scaled by itself. For 800 x 1280, pixel (200, 320) gives x = 200 * 1024 / 800 = 256
// and y = 768 - 320 * 768 / 1280 = 576.
INSTANTIATE_TEST_SUITE_P(
    Views, ExactFitView,
    ::testing::Values(PixelCase{{1024, 768}, {0, 0}, {0, 768}}, PixelCase{{1024, 768}, {1024, 768}, {1024, 0}},
                      PixelCase{{2048, 1536}, {1024, 768}, {512, 384}}, PixelCase{{2048, 1536}, {2048, 0}, {1024, 768}},
                      // A wide window stretches: no bars, no cropping.
                      PixelCase{{1280, 720}, {640, 360}, {512, 384}}, PixelCase{{1280, 720}, {1280, 720}, {1024, 0}},
                      PixelCase{{800, 1280}, {200, 320}, {256, 576}}));

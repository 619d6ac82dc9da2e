/*
 * Checks the timers and per-frame updates that nodes ask for: when they fire, what a key stands
 * for, and what becomes of them when the node leaves the scene. Time moves only through frames(),
 * one fixed step of a sixtieth of a second at a time, so delays can be checked as exact frame
 * counts. Timers belong to a node and a key, and run only while the node is on the running scene.
 * The last tests cover update() and its place behind actions and timers within a frame.
 */
#include "core/action.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

class TimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    // Frames until `fired` changes, up to `limit`; -1 when it never does.
    int framesUntil(const int& fired, int limit = 600) {
        const int before = fired;
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (fired != before) return f;
        }
        return -1;
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(TimerTest, FiresOnceAfterItsDelay) {
    int fired = 0;
    node_->scheduleOnce([&] { ++fired; }, 0.5f, "k");
    EXPECT_TRUE(node_->isScheduled("k"));
    // Half a second is 30 steps, and rounding in the summed time must not push the timer into
    // frame 31.
    EXPECT_EQ(framesUntil(fired), 30);
    EXPECT_FALSE(node_->isScheduled("k"));
    frames(120);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, SecondRequestForAPendingKeyIsIgnored) {
    int first = 0, second = 0;
    node_->scheduleOnce([&] { ++first; }, 0.5f, "k");
    frames(10);
    node_->scheduleOnce([&] { ++second; }, 0.1f, "k");
    // Ten of the 30 frames have passed already. Had the second request replaced the first, its 0.1
    // s would have fired after 6.
    EXPECT_EQ(framesUntil(first), 20);  // the first delay stands
    frames(120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, KeysAreKeptPerNode) {
    Node* other = Node::create();
    scene_->addChild(other);
    int a = 0, b = 0, c = 0;
    // The same key on two nodes makes two timers, and two keys on one node do as well, so three
    // callbacks are due in frame 6.
    node_->scheduleOnce([&] { ++a; }, 0.1f, "k");
    other->scheduleOnce([&] { ++b; }, 0.1f, "k");
    node_->scheduleOnce([&] { ++c; }, 0.1f, "j");
    frames(6);
    EXPECT_EQ(a + b + c, 3);
}

TEST_F(TimerTest, KeyIsFreeAgainOnceFired) {
    int fired = 0;
    node_->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    frames(6);
    node_->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    EXPECT_EQ(framesUntil(fired), 6);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, CallbackMayAskForItsOwnKeyAgain) {
    int fired = 0;
    // The callback names itself, so it needs a std::function that stays alive as long as the
    // timers do. The key has to be free before the callback runs; otherwise the new request would
    // count as a repeat of a pending one and be ignored.
    std::function<void()> again = [&] {
        if (++fired < 3) node_->scheduleOnce(again, 0.1f, "k");
    };
    node_->scheduleOnce(again, 0.1f, "k");
    // Three firings, 6 frames apart.
    frames(18);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, UnscheduledTimerNeverFires) {
    int fired = 0;
    node_->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    node_->unschedule("k");
    EXPECT_FALSE(node_->isScheduled("k"));
    frames(30);
    EXPECT_EQ(fired, 0);
}

// Where the request comes from: between frames (input, set-up), or inside a
// frame from an action callback or another timer.
struct ZeroCase {
    const char* name;
    int askAtFrame;  // 0: before the first frame
    bool fromTimer;
    friend void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }
};

class ZeroDelayTimer : public TimerTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroDelayTimer, FiresInTheNextFrame) {
    const ZeroCase& c = GetParam();
    int fired = 0;
    // Run directly, as an action callback or as a timer callback, depending on the case. Its own
    // key keeps it apart from the "asker" timer that may start it.
    auto ask = [&] { node_->scheduleOnce([&] { ++fired; }, 0.f, "zero"); };
    if (c.askAtFrame == 0) {
        ask();
    } else if (c.fromTimer) {
        node_->scheduleOnce(ask, static_cast<float>(c.askAtFrame * enginetest::kStep), "asker");
    } else {
        node_->runAction(act::seq({act::delay(c.askAtFrame * enginetest::kStep), act::call(ask)}));
    }
    // The last of these frames is the one that asks. Actions run before timers, and the asking
    // timer runs among them, so the new timer must be held back in both cases and not fire in the
    // same frame.
    frames(c.askAtFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(node_->isScheduled("zero"));
    frames(1);
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(Timers, ZeroDelayTimer,
                         ::testing::Values(ZeroCase{"between_frames", 0, false}, ZeroCase{"from_an_action", 3, false},
                                           ZeroCase{"from_a_timer", 3, true}),
                         enginetest::ByName());

TEST_F(TimerTest, DelayCountsFromTheFrameThatAsked) {
    // Asked for inside frame 3: a tenth of a second later is frame 9.
    int fired = 0, frame = 0;
    node_->runAction(act::seq({act::delay(3 * enginetest::kStep),
                               act::call([&] { node_->scheduleOnce([&] { fired = frame; }, 0.1f, "k"); })}));
    // `frame` is set before the step runs, so the callback reads the number of the frame it fires
    // in. The count is 3 + 6 = 9, and the loop gives up after 20.
    for (frame = 1; frame <= 20 && !fired; ++frame) frames(1);
    EXPECT_EQ(fired, 9);
}

TEST_F(TimerTest, WaitsWhileTheNodeIsOffTheScene) {
    Node* off = Node::create();
    // Without this reference the loose node would be destroyed at the end of the first frame. It
    // is given back once the scene holds the node.
    off->retain();
    int fired = 0;
    off->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(off->isScheduled("k"));
    scene_->addChild(off);
    off->release();
    // Waiting off the scene used up none of the delay: the full 6 frames are still to come.
    EXPECT_EQ(framesUntil(fired), 6);
}

TEST_F(TimerTest, DiesWithItsNode) {
    int fired = 0;
    node_->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    frames(2);
    node_->removeFromParent();
    // Must be asked before the next frame, which destroys the node. The pending count further down
    // then shows that the scheduler keeps nothing for it.
    EXPECT_FALSE(node_->isScheduled("k"));
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Director::get().scheduler().pendingTimers(), 0u);
}

TEST_F(TimerTest, DiesWithAnAncestor) {
    Node* child = Node::create();
    node_->addChild(child);
    int fired = 0;
    child->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    // The child itself is not removed directly; its timer must go because its parent left the
    // scene.
    node_->removeFromParent();
    frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, NodeRemovedByAnEarlierTimerDoesNotFire) {
    Node* other = Node::create();
    scene_->addChild(other);
    int fired = 0;
    // Both timers fall due in the same frame, and this one was asked for first. The other is
    // dropped although its time has come.
    node_->scheduleOnce([&] { other->removeFromParent(); }, 0.1f, "remove");
    other->scheduleOnce([&] { ++fired; }, 0.1f, "k");
    frames(30);
    EXPECT_EQ(fired, 0);
}

class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void update(float dt) override {
        ++calls;
        total += dt;
    }
    int calls = 0;
    double total = 0;
};

TEST_F(TimerTest, PerFrameUpdateRunsWhileOnTheScene) {
    Ticker* t = Ticker::create();
    t->retain();
    // Asked for while off the scene, the request is kept, and the calls begin once the node is
    // added.
    t->scheduleUpdate();
    frames(3);
    EXPECT_EQ(t->calls, 0);
    scene_->addChild(t);
    frames(3);
    EXPECT_EQ(t->calls, 3);
    EXPECT_NEAR(t->total, 3 * enginetest::kStep, 1e-6);
    t->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(t->calls, 3);
    t->release();
}

// Remembers where a node stood each time its update ran.
class Watcher : public Node {
public:
    // The watched node is not retained, so it has to live as long as the watcher gets updates.
    static Watcher* create(const Node* watched) {
        auto* w = new Watcher();
        w->watched = watched;
        w->autorelease();
        return w;
    }
    void update(float) override {
        seen = watched->getPosition();
        seenTurn = watched->getRotation();
    }
    const Node* watched = nullptr;
    // Starting values that the test never expects, so an update that did not run shows up as a
    // mismatch.
    Vec2 seen{-1, -1};
    float seenTurn = -1;
};

// A frame steps the actions, then the timers, then the per-frame updates: an
// update sees where this frame's actions and timers put things, never a frame late.
TEST_F(TimerTest, PerFrameUpdateSeesWhatThisFramesActionsAndTimersDid) {
    Watcher* w = Watcher::create(node_);
    scene_->addChild(w);
    w->scheduleUpdate();
    // 60 units in one second is one unit per frame, so the expected x equals the frame number.
    node_->runAction(act::moveBy(1, {60, 0}));
    node_->scheduleOnce([&] { node_->setRotation(30); }, static_cast<float>(3 * enginetest::kStep), "turn");
    for (int f = 1; f <= 6; ++f) {
        frames(1);
        EXPECT_NEAR(node_->getPositionX(), f, 1e-3) << "frame " << f;
        // An exact match holds only if the update runs last: run before the actions, it would have
        // seen the position of the frame before.
        EXPECT_EQ(w->seen, node_->getPosition()) << "frame " << f;
        EXPECT_EQ(w->seenTurn, f >= 3 ? 30.f : 0.f) << "frame " << f;
    }
}

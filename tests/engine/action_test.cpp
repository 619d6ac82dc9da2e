/*
 * Runs actions on a sprite in a live scene and checks its state on given frame numbers.
 * runAction() puts an action on the node and frames() steps the engine by sixtieths of a second,
 * so a duration times 60 is the frame on which it must end. Values at the end are mostly compared
 * exactly and those on the way within a tolerance, because an action has to finish on its target.
 * Callbacks write to captured locals, which shows when a step ran or that it did not.
 */
#include "core/action.h"

#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

// The sprite is attached to the running scene from the start, because actions do not advance on a
// node that is off the scene.
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        node_ = Sprite::create();
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Sprite* node_ = nullptr;
};

// A quarter of a second is 15 frames, so frame f shows f/15 of the way from the origin: frame 5
// gives (50, -10).
TEST_F(ActionTest, MoveToIsExactAfterEachFrame) {
    node_->runAction(act::moveTo(0.25, {150, -30}));
    for (int f = 1; f <= 15; ++f) {
        frames(1);
        float t = static_cast<float>(f) / 15.f;
        EXPECT_FLOAT_EQ(node_->getPositionX(), 150.f * t) << "frame " << f;
        EXPECT_FLOAT_EQ(node_->getPositionY(), -30.f * t) << "frame " << f;
    }
    EXPECT_EQ(node_->getPosition(), Vec2(150, -30));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

// Exact float equality is deliberate: a last step that only interpolates can miss by a rounding,
// so an action has to assign its target when it ends. The three actions drive different properties
// side by side for 6 frames.
TEST_F(ActionTest, EndsExactlyOnTheTargetWhateverTheStart) {
    // Start and target chosen so that start + (target - start) rounds off the target.
    node_->setPosition(-10.f, 2.f);
    node_->setScale(0.3f);
    node_->setRotation(-10.f);
    node_->runAction(act::moveTo(0.1, {-3.8f, 7.3f}));
    node_->runAction(act::scaleTo(0.1, 1.3f, 0.7f));
    node_->runAction(act::rotateTo(0.1, -3.8f));
    frames(6);
    EXPECT_EQ(node_->getPositionX(), -3.8f);
    EXPECT_EQ(node_->getPositionY(), 7.3f);
    EXPECT_EQ(node_->getScaleX(), 1.3f);
    EXPECT_EQ(node_->getScaleY(), 0.7f);
    EXPECT_EQ(node_->getRotation(), -3.8f);
}

// One row of the frame table. The action comes from a function because rows are made while tests
// are being registered, before a fixture has set up the engine.
struct StepCase {
    const char* name;
    std::function<ActionPtr()> make;
    int frames;
    std::function<void(const Node*)> check;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class ActionAfterFrames : public ActionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ActionAfterFrames, Lands) {
    // The table's expected values are computed from this start state, so changing it changes them.
    // The uneven numbers separate relative from absolute actions: turning by 720 from 30 must give
    // 750, and fading from 200 to 100 must pass 150 halfway.
    node_->setPosition(10, 20);
    node_->setScale(1);
    node_->setRotation(30);
    node_->setOpacity(200);
    node_->runAction(GetParam().make());
    frames(GetParam().frames);
    GetParam().check(node_);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionAfterFrames,
    ::testing::Values(StepCase{"move_by_half_way",
                               [] {
                                   return act::moveBy(1, {60, -60});
                               },
                               30, [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, -10)); }},
                      StepCase{"move_by_end",
                               [] {
                                   return act::moveBy(1, {60, -60});
                               },
                               60, [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(70, -40)); }},
                      StepCase{"scale_uniform_half_way", [] { return act::scaleTo(0.5, 3); }, 15,
                               [](const Node* n) {
                                   EXPECT_FLOAT_EQ(n->getScaleX(), 2);
                                   EXPECT_FLOAT_EQ(n->getScaleY(), 2);
                               }},
                      StepCase{"scale_per_axis_end", [] { return act::scaleTo(0.5, 2, 0); }, 30,
                               [](const Node* n) {
                                   EXPECT_EQ(n->getScaleX(), 2);
                                   EXPECT_EQ(n->getScaleY(), 0);
                               }},
                      StepCase{"rotate_to_quarter", [] { return act::rotateTo(1, 90); }, 15,
                               [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 45); }},
                      StepCase{"rotate_by_past_a_turn", [] { return act::rotateBy(1, 720); }, 60,
                               [](const Node* n) { EXPECT_EQ(n->getRotation(), 750); }},
                      StepCase{"fade_to_half_way", [] { return act::fadeTo(1, 100); }, 30,
                               [](const Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
                      StepCase{"fade_out_end", [] { return act::fadeOut(0.5); }, 30,
                               [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
                      StepCase{"fade_in_end", [] { return act::fadeIn(0.5); }, 30,
                               [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
                      StepCase{"hide", [] { return act::hide(); }, 1,
                               [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
                      StepCase{"hide_then_show",
                               [] {
                                   return act::seq({act::hide(), act::show()});
                               },
                               1, [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
                      StepCase{"place",
                               [] {
                                   return act::place({-5, 7});
                               },
                               1, [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5, 7)); }},
                      StepCase{"spawn_runs_together",
                               [] {
                                   return act::spawn({act::moveTo(0.5, {70, 20}), act::fadeTo(0.25, 0)});
                               },
                               15,
                               [](const Node* n) {
                                   // Frame 15 is halfway through the 30-frame move, 10 + 60 / 2 =
                                   // 40, and also the end of the fade. A spawn counts as one
                                   // running action, however many parts it has.
                                   EXPECT_EQ(n->getPosition(), Vec2(40, 20));
                                   EXPECT_EQ(n->getOpacity(), 0);
                                   EXPECT_EQ(n->getNumberOfRunningActions(), 1);
                               }},
                      StepCase{"spawn_ends_with_its_longest_part",
                               [] {
                                   return act::spawn({act::moveTo(0.5, {70, 20}), act::fadeTo(0.25, 0)});
                               },
                               30, [](const Node* n) { EXPECT_EQ(n->getNumberOfRunningActions(), 0); }}),
    enginetest::ByName());

// Each leg takes 15 frames and starts from the point just reached. Checking frame 14 as well
// catches a leg that arrives too soon.
TEST_F(ActionTest, SequenceLandsOnEachWaypointAtItsFrame) {
    const Vec2 points[] = {{100, 0}, {100, 100}, {0, 100}, {0, 0}};
    std::vector<ActionPtr> legs;
    for (Vec2 p : points) legs.push_back(act::moveTo(0.25, p));
    node_->runAction(act::seq(legs));
    for (int leg = 0; leg < 4; ++leg) {
        frames(14);
        EXPECT_NE(node_->getPosition(), points[leg]) << "leg " << leg << " early";
        frames(1);
        EXPECT_EQ(node_->getPosition(), points[leg]) << "leg " << leg;
    }
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, LeftOverTimeCarriesIntoTheNextStep) {
    // 0.125 s is seven and a half frames: the second leg starts half a frame in.
    node_->runAction(act::seq({act::moveBy(0.125, {1, 0}), act::moveBy(0.125, {0, 1})}));
    frames(8);
    EXPECT_EQ(node_->getPositionX(), 1);
    // Frame 8 spends half its time finishing the first leg and gives the other half to the second:
    // 0.5 / 7.5 = 1/15 of its unit move.
    EXPECT_NEAR(node_->getPositionY(), 1.0 / 15.0, 1e-6);
    frames(7);
    EXPECT_EQ(node_->getPosition(), Vec2(1, 1));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

// Dropping the left-over half frame would round each step up to 8 frames and end the chain on
// frame 800. The callback at the tail marks the frame on which the chain finishes.
TEST_F(ActionTest, LongChainDoesNotDrift) {
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 100; ++i) steps.push_back(act::moveBy(0.125, {1, 0}));
    int done = 0;
    steps.push_back(act::call([&] { ++done; }));
    node_->runAction(act::seq(steps));
    // 100 x 7.5 frames: the chain ends on frame 750, not a frame later per step.
    frames(749);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(node_->getPositionX(), 100 - 1.0 / 7.5, 1e-3);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node_->getPositionX(), 100);
}

TEST_F(ActionTest, DelaysAndCallbacksFireOnTheirFrame) {
    std::vector<int> firedAt;
    int frame = 0;
    node_->runAction(act::seq({act::delay(0.1), act::call([&] { firedAt.push_back(frame); }), act::delay(0.05),
                               act::call([&] { firedAt.push_back(frame); })}));
    // The loop reuses the captured variable, so a callback records the frame being stepped: 0.1 s
    // is frame 6 and 0.05 s more is frame 9. A variable declared in the loop would leave the
    // callbacks reading 0.
    for (frame = 1; frame <= 20; ++frame) frames(1);
    EXPECT_EQ(firedAt, (std::vector<int>{6, 9}));
}

// With s = 1.70158, back-in is t * t * ((s + 1) * t - s), so t = 0.5 gives 0.25 * (1.35079 -
// 1.70158) = -0.0876975. Back-out is the same curve mirrored, hence 1.0876975. The checks at 0
// need an absolute tolerance because EXPECT_FLOAT_EQ allows almost no error there.
TEST(Easing, BackCurvesAtKnownPoints) {
    EXPECT_FLOAT_EQ(act::easeBackOut(0.5f), 1.0876975f);
    EXPECT_FLOAT_EQ(act::easeBackIn(0.5f), -0.0876975f);
    EXPECT_NEAR(act::easeBackIn(0), 0, 1e-7);
    EXPECT_NEAR(act::easeBackOut(0), 0, 1e-6);
    EXPECT_FLOAT_EQ(act::easeBackIn(1), 1);
    EXPECT_FLOAT_EQ(act::easeBackOut(1), 1);
    // Overshoot 1.70158: back-in dips lowest at t = 2s / 3(s + 1).
    const float tMin = 2 * 1.70158f / (3 * 2.70158f);
    EXPECT_LT(act::easeBackIn(tMin), act::easeBackIn(tMin - 0.01f));
    EXPECT_LT(act::easeBackIn(tMin), act::easeBackIn(tMin + 0.01f));
}

// Easing bends the progress and leaves the duration alone. Halfway, back-out is 8.8% past its
// target; back-in has negative progress, so the move from 100 to 0 first backs away to about
// 108.77.
TEST_F(ActionTest, EasedMoveOvershootsAndLandsOnTheTarget) {
    node_->runAction(act::backOut(act::moveTo(1, {100, 0})));
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 108.76975f, 1e-3);
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 100);
    node_->runAction(act::backIn(act::moveTo(1, {0, 0})));
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 100 + 100 * 0.0876975f, 1e-3);
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 0);
}

// A round is 6 frames, and its callback runs on the frame the move ends. moveBy continues from
// where the last round stopped, so three rounds add up to 30.
TEST_F(ActionTest, RepeatRunsItsCountAndEnds) {
    int rounds = 0;
    node_->runAction(act::repeat(act::seq({act::moveBy(0.1, {10, 0}), act::call([&] { ++rounds; })}), 3));
    frames(6);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node_->getPositionX(), 10);
    frames(12);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node_->getPositionX(), 30);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
    frames(60);
    EXPECT_EQ(rounds, 3);
}

TEST_F(ActionTest, RepeatOfInstantActionsRunsEveryRoundAtOnce) {
    int calls = 0;
    node_->runAction(act::repeat(act::call([&] { ++calls; }), 3));
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatZeroTimesDoesNothing) {
    int calls = 0;
    node_->runAction(act::repeat(act::call([&] { ++calls; }), 0));
    frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndStopsWhenTold) {
    int rounds = 0;
    Action* a = node_->runAction(act::repeatForever(act::seq({act::delay(0.25), act::call([&] { ++rounds; })})));
    frames(600);
    EXPECT_EQ(rounds, 40);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
    // The pointer from runAction() is the handle for stopping. The stop shows in the count at
    // once, without a frame in between.
    node_->stopAction(a);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
    frames(60);
    EXPECT_EQ(rounds, 40);
}

// A counted repeat can use up its instant rounds in one step, but an endless one would not return
// from it, so it yields after one round.
TEST_F(ActionTest, RepeatForeverOfAnInstantActionTakesOneRoundAFrame) {
    int calls = 0;
    node_->runAction(act::repeatForever(act::call([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, RunningFromTheMomentItStarts) {
    node_->runAction(act::delay(0));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ActionStartedDuringAFrameWaitsForTheNext) {
    // Started from another node's callback, whichever node steps first.
    Sprite* early = Sprite::create();
    scene_->addChild(early);
    early->runAction(act::delay(10));
    node_->runAction(act::delay(10));
    Sprite* late = Sprite::create();
    scene_->addChild(late);
    late->runAction(act::delay(10));
    node_->runAction(act::seq({act::delay(enginetest::kStep), act::call([&] {
                                   early->runAction(act::delay(0));
                                   late->runAction(act::delay(0));
                                   node_->runAction(act::delay(0));
                               })}));
    frames(1);
    // A zero delay ends on its first step, so a count of 2 shows that it was not stepped in the
    // frame that started it. On node_ the sequence is already over: the two are the long delay and
    // the new one.
    EXPECT_EQ(early->getNumberOfRunningActions(), 2);
    EXPECT_EQ(late->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2);
    frames(1);
    EXPECT_EQ(early->getNumberOfRunningActions(), 1);
    EXPECT_EQ(late->getNumberOfRunningActions(), 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, HiddenNodesStillRunTheirActions) {
    node_->setVisible(false);
    node_->runAction(act::moveTo(0.5, {50, 0}));
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 50);
}

TEST_F(ActionTest, StopAllEndsEveryAction) {
    int calls = 0;
    node_->runAction(act::moveBy(1, {100, 0}));
    node_->runAction(act::seq({act::delay(0.5), act::call([&] { ++calls; })}));
    frames(20);
    // Frame 20 is a third of the way. Stopping must leave the node there, with no jump to the
    // target.
    Vec2 at = node_->getPosition();
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
    frames(60);
    EXPECT_EQ(node_->getPosition(), at);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffTheScene) {
    Sprite* off = Sprite::create();
    // A node without a parent lives only to the end of the frame, so it is held until the scene
    // takes it. The release has to come after addChild(), or the node could be destroyed first.
    off->retain();
    off->runAction(act::moveTo(0.5, {50, 0}));
    frames(60);
    EXPECT_EQ(off->getPosition(), Vec2(0, 0));
    scene_->addChild(off);
    off->release();
    // The move's clock starts only now: 15 of its 30 frames give 25, and the 60 frames off the
    // scene do not count.
    frames(15);
    EXPECT_EQ(off->getPositionX(), 25);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndEndsItsActions) {
    int after = 0;
    node_->retain();  // to look at it after the frame that removed it
    // The removal on frame 6 ends the whole sequence, so the callback behind it must not run,
    // although it would take no time.
    node_->runAction(act::seq({act::delay(0.1), act::removeSelf(), act::call([&] { ++after; })}));
    frames(6);
    EXPECT_EQ(node_->getParent(), nullptr);
    EXPECT_FALSE(node_->isRunning());
    EXPECT_TRUE(scene_->getChildren().empty());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
    node_->release();
}

TEST_F(ActionTest, CallbackRemovingItsNodeMidSpawnStopsTheRest) {
    Sprite* other = Sprite::create();
    scene_->addChild(other);
    int later = 0;
    // The first part removes the node while the spawn is still working through its parts. node_ is
    // not retained here, so it must not be read after the frames; the other sprite shows that
    // stepping goes on.
    node_->runAction(act::spawn(
        {act::call([this] { node_->removeFromParent(); }), act::seq({act::delay(0.1), act::call([&] { ++later; })})}));
    other->runAction(act::moveBy(0.1, {10, 0}));
    frames(10);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(other->getPositionX(), 10);
}

TEST_F(ActionTest, FloatDurationsEndOnTheirFrame) {
    // 0.1f and 0.3f are a hair above a tenth and three tenths once widened.
    int firedAt = 0, frame = 0;
    // 6 + 18 = 24 frames. Comparing times without a tolerance would push an end to the next frame,
    // because the widened duration lies just past it.
    node_->runAction(act::seq({act::delay(0.1f), act::moveBy(0.3f, {10, 0}), act::call([&] { firedAt = frame; })}));
    for (frame = 1; frame <= 40 && !firedAt; ++frame) frames(1);
    EXPECT_EQ(firedAt, 24);
}

TEST_F(ActionTest, FrameAnimationChangesPictureOnTheFrameItIsDue) {
    writePng("a.png", 10, 10);
    writePng("b.png", 20, 10);
    writePng("c.png", 30, 10);
    node_->runAction(act::animate({"a.png", "b.png", "c.png"}, 0.1));
    std::vector<std::pair<int, std::string>> changes;
    for (int f = 1; f <= 30; ++f) {
        frames(1);
        // Keeps a row only when the picture changes. The first picture shows on frame 1 and the
        // others 0.1 s and 0.2 s after the start; frame 18, where the animation ends, adds no row.
        if (changes.empty() || changes.back().second != node_->getPictureName())
            changes.emplace_back(f, node_->getPictureName());
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{1, "a.png"}, {6, "b.png"}, {12, "c.png"}}));
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureAndEndsOnTheLast) {
    writePng("a.png", 10, 10);
    writePng("b.png", 20, 10);
    writePng("c.png", 30, 10);
    node_->setTexture("a.png");
    node_->runAction(act::animate({"a.png", "b.png", "c.png"}, 0.1));
    std::vector<std::string> seen;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        if (seen.empty() || seen.back() != node_->getPictureName()) seen.push_back(node_->getPictureName());
        if (f == 8) {
            EXPECT_EQ(node_->getPictureName(), "b.png");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(node_->getContentSize(), Size(30, 10));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

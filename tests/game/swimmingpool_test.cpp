// The swimming pool on the real game, headless: staging and its pauses, what
// each kind of step takes and refuses, the net, the water, the close-ups, the
// pipes laid end to end, the toys, hints and completion.
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/files.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/swimmingpool/SwimmingPoolCleaning.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
using Kind = Hint::Shown::Kind;
namespace L = SwimmingPoolLayout;

namespace {

Vec2 V(Pt p) { return {p.x, p.y}; }

bool near(Vec2 a, Vec2 b, float tol = 0.5f) { return a.distance(b) <= tol; }

class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<SwimmingPoolCleaning>(2);
        ASSERT_NE(r, nullptr);
    }
    void stageAll(std::initializer_list<int> steps) {
        for (int s : steps) d.stage(s);
    }
    // Takes `thing` by its centre and lets go with the finger at `to`.
    void carryTo(const Node* thing, Vec2 to) { d.carry(d.centre(thing), to); }

    // Step 1: every piece into the bin, each landing before the next is taken.
    void clearRubbish() {
        for (int i = 1; i <= 11; ++i) {
            carryTo(r->thing(L::Rubbish, i), V(L::kBinMouth));
            g.wait(0.6);
        }
    }
    // Step 2: the net's hoop (finger + (-50, -40)) over each leaf, then over the bin.
    void netAll(bool thenBin = true) {
        d.grab(r->thing(L::NetLow));
        Vec2 at = d.centre(r->thing(L::NetLow));
        for (const Pt& leaf : L::kLeaves) {
            const Vec2 to = V(leaf) - V(L::kNetProbe);
            d.moveAlong(at, to, 8);
            at = to;
        }
        if (thenBin) d.moveAlong(at, V(L::kBinMouth) - V(L::kNetProbe), 20);
    }
    // Step 4: the scrubber's head (finger + (0, -150)) over the dirt.
    Vec2 scrubFinger() const { return V(L::kPoolDirt) - V(L::kScrubberProbe); }
    void scrubAll() {
        d.grab(r->thing(L::Scrubber));
        d.rubAt(scrubFinger(), 256);
    }
    void fitStairs() {
        for (int i = 1; i <= 4; ++i) {
            carryTo(r->thing(L::StairParts, i), V(L::kStairTargets[i - 1]));
            g.wait(0.6);
        }
    }
    // Step 13: a finger from one end of pipe k to the other.
    void layPipe(int k, bool fromA = true) {
        const auto& e = L::kPipes[k - 1];
        d.carry(V(fromA ? e.a : e.b), V(fromA ? e.b : e.a));
    }
    void tapAt(Pt p) { d.tap(V(p)); }

    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    SwimmingPoolCleaning* r = nullptr;
};

bool shows(const std::vector<Hint::Shown>& v, Kind k, int arrow = -1) {
    for (const auto& s : v)
        if (s.kind == k && (arrow < 0 || s.arrow == arrow)) return true;
    return false;
}

}  // namespace

TEST_F(Pool, EveryStagingHoldsInputForTwoSeconds) {
    d.waitFirstStaging();
    for (int step = 1; step <= 16; ++step) {
        d.playStep(step);
        g.wait(1.9);
        EXPECT_TRUE(r->isBusy()) << "step " << step;
        g.wait(0.2);
        EXPECT_FALSE(r->isBusy()) << "step " << step;
    }
}

// A tap between a step change and its staging used to start the step after
// next at once and leave the staging undone: at 11 -> 12 the tile close-up
// stayed over the toy panel and the done button for the rest of the visit.
class PoolStepChange : public Pool, public ::testing::WithParamInterface<int> {};

TEST_P(PoolStepChange, ATapBeforeTheNextStagingIsIgnoredAndTheStagingRuns) {
    const int step = GetParam();
    const Node* next = nullptr;
    std::function<bool()> staged;
    switch (step) {
        case 2:
            d.stage(2);
            netAll();
            next = r->thing(L::Plug);
            staged = [&] {
                return r->bin(L::Dustbin).back->getPositionX() < 0 && r->thing(L::NetLow)->getPositionX() > 1024;
            };
            break;
        case 4:
            d.stage(4);
            scrubAll();
            next = r->thing(L::Stairs);
            staged = [&] { return r->thing(L::Scrubber)->getPositionX() > 1024; };
            break;
        case 6:
            d.stage(6);
            fitStairs();
            next = r->thing(L::Crack);
            staged = [&] { return r->view(L::StairView)->getScale() == 0; };
            break;
        case 11:
            stageAll({8, 11});
            carryTo(r->thing(L::NewTile), V(L::kNewTilePlace));
            next = r->thing(L::PipeBox);
            staged = [&] { return r->view(L::TileView)->getScale() == 0; };
            break;
    }
    d.release();
    ASSERT_EQ(d.step(), step + 1);
    d.tap(next);
    EXPECT_EQ(d.step(), step + 1) << "the tap went through";
    ASSERT_TRUE(d.waitIdle());
    EXPECT_TRUE(staged());
    EXPECT_EQ(d.step(), step + 1);
    d.tap(next);
    EXPECT_EQ(d.step(), step + 2) << "once staged, the tap is taken";
}

INSTANTIATE_TEST_SUITE_P(Steps, PoolStepChange, ::testing::Values(2, 4, 6, 11));

// The road from the new tile to the end: each close-up closes before the next
// opens, and the toy panel and the done button are not covered.
TEST_F(Pool, FromTheNewTileToTheEndEveryViewClosesAndThePoolIsFinished) {
    stageAll({8, 11});
    carryTo(r->thing(L::NewTile), V(L::kNewTilePlace));
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 1);
    d.tap(r->thing(L::PipeBox));  // within the second after the tile: ignored
    ASSERT_TRUE(d.waitIdle());
    EXPECT_EQ(r->view(L::TileView)->getScale(), 0);
    d.tap(r->thing(L::PipeBox));
    ASSERT_EQ(d.step(), 13);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_EQ(r->view(L::PipeView)->getScale(), 1);
    for (int k = 1; k <= 3; ++k) layPipe(k, k != 2);
    ASSERT_EQ(d.step(), 14);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_EQ(r->view(L::PipeView)->getScale(), 0);
    tapAt(L::kWaterPipeHint);
    g.wait(5.1);
    tapAt(L::kWaterPipeHint);
    ASSERT_EQ(d.step(), 15);
    ASSERT_TRUE(d.waitIdle());
    for (const moor::Layer* view : {r->view(L::StairView), r->view(L::TileView), r->view(L::PipeView)})
        EXPECT_EQ(view->getScale(), 0);
    EXPECT_TRUE(near(r->thing(L::ToyPanel)->getPosition(), V(L::kToyPanel)));
    d.tap(r->thing(L::Toys, 2));
    g.wait(1.1);
    EXPECT_EQ(r->thing(L::DoneButton)->getScale(), 1);
    d.tap(r->thing(L::DoneButton));
    EXPECT_EQ(d.step(), 16);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_TRUE(moor::Settings::get().getBool("LevelCleaned2"));
    EXPECT_LT(r->thing(L::ToyPanel)->getPositionX(), 0);
}

TEST_F(Pool, RubbishGoesIntoTheBinAndTheWetPiecesChangeWhenTakenAndBack) {
    d.waitFirstStaging();
    Sprite* wet = r->thing(L::Rubbish, 10);
    const Vec2 home = wet->getPosition();
    d.grab(wet);
    EXPECT_EQ(wet->getPictureName(), "Pool_BinDirt_10.png");
    EXPECT_EQ(wet->getLocalZOrder(), 30);
    d.moveAlong(home, {600, 600});
    d.release();
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    EXPECT_EQ(wet->getPictureName(), "Pool_BinDirt_10.png") << "still on its way home";
    g.wait(0.55);
    EXPECT_EQ(wet->getPosition(), home);
    EXPECT_EQ(wet->getPictureName(), "Pool_BinDirt_10_2.png");
    EXPECT_EQ(wet->getLocalZOrder(), 0);
    EXPECT_EQ(d.itemIndex(), 0);
    clearRubbish();
    g.wait(0.6);
    EXPECT_EQ(d.played("trash_in_place.mp3"), 11);
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(r->thing(L::Rubbish, i)->getTag(), 100) << i;
    EXPECT_EQ(r->thing(L::Rubbish, 11)->getScale(), 0) << "shrunk into the bin";
    EXPECT_EQ(d.step(), 2);
}

// Leaves caught ride in the net between its two parts; the net empties into the
// bin only once all nine are in it, and it stays wherever it is let go.
TEST_F(Pool, TheNetCatchesEveryLeafBeforeItEmptiesAndStaysWhereItIsLetGo) {
    d.stage(2);
    d.grab(r->thing(L::NetLow));
    ASSERT_TRUE(d.picked());
    auto h = d.hints();
    EXPECT_EQ(h.size(), 9u) << "an arrow over every leaf";
    // Over the bin with the net empty, round the pool: nothing.
    const Vec2 overBin = V(L::kBinMouth) - V(L::kNetProbe);
    d.moveAlong(d.centre(r->thing(L::NetLow)), {876, 700});
    d.moveAlong({876, 700}, {overBin.x, 700});
    d.moveAlong({overBin.x, 700}, overBin);
    EXPECT_EQ(d.step(), 2);
    EXPECT_EQ(d.played("pick_up_from_water.mp3"), 0);
    d.moveAlong(overBin, {overBin.x, 372});
    d.moveAlong({overBin.x, 372}, V(L::kLeaves[0]) - V(L::kNetProbe));
    ASSERT_EQ(r->thing(L::Leaves, 1)->getTag(), 100);
    EXPECT_EQ(r->thing(L::Leaves, 1)->getLocalZOrder(), 5);
    EXPECT_EQ(d.played("pick_up_from_water.mp3"), 1);
    EXPECT_FALSE(shows(d.hints(), Kind::Arrow, 1));
    d.moveAlong(V(L::kLeaves[0]) - V(L::kNetProbe), {700, 600});
    d.release();
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 0);
    g.wait(0.6);
    EXPECT_TRUE(near(r->thing(L::NetLow)->getPosition(), {700, 600}));
    EXPECT_TRUE(near(r->thing(L::NetUp)->getPosition(), {700, 600}));
    EXPECT_TRUE(near(r->thing(L::Leaves, 1)->getPosition(), Vec2{700, 600} + V(L::kNetLeaves)));
    EXPECT_TRUE(shows(d.hints(), Kind::Tap)) << "the hint comes back on the net";
    // Taken again from there, all leaves, then the bin.
    netAll();
    EXPECT_TRUE(r->allCaught);
    EXPECT_EQ(d.step(), 3);
    EXPECT_EQ(d.played("pick_up_from_water.mp3"), 9);
    g.wait(0.6);
    EXPECT_EQ(d.played("Dustbin_Drop.mp3"), 1);
    g.wait(1.0);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(r->thing(L::Leaves, n)->getScale(), 0) << n;
}

TEST_F(Pool, WithEveryLeafCaughtTheHintPointsAtTheBin) {
    d.stage(2);
    netAll(false);
    ASSERT_TRUE(r->allCaught);
    const auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].arrow, 0);
    EXPECT_TRUE(near(h[0].at, V(L::kBinArrow)));
}

// The plug lets the water out frame by frame over 4 s; the scrubber comes only
// with the next staging.
TEST_F(Pool, ThePlugDrainsThePoolInFourSecondsBeforeTheScrubberComes) {
    stageAll({3});
    d.tap(r->thing(L::Plug));
    EXPECT_EQ(r->thing(L::Plug)->getPictureName(), "PoolCleaning_PoolPlug_1.png");
    EXPECT_TRUE(g.audio().looping("Effect_water.mp3"));
    EXPECT_EQ(d.step(), 4);
    g.wait(2.05);
    EXPECT_EQ(r->thing(L::Water)->getPictureName(), "Pool_WaterFillAnim_4.png");
    EXPECT_TRUE(r->isBusy());
    g.wait(2.0);
    EXPECT_EQ(r->thing(L::Water)->getPictureName(), "Pool_WaterFillAnim_1.png");
    EXPECT_FALSE(g.audio().looping("Effect_water.mp3"));
    EXPECT_GT(r->thing(L::Scrubber)->getPositionX(), 1024) << "not yet";
    ASSERT_TRUE(d.waitIdle());
    EXPECT_TRUE(near(r->thing(L::Scrubber)->getPosition(), V(L::kScrubber)));
}

TEST_F(Pool, TheFloorNeeds255ScrubsAndOneMoreMove) {
    d.stage(4);
    d.grab(r->thing(L::Scrubber));
    d.rubAt(scrubFinger(), 255);
    EXPECT_EQ(r->thing(L::PoolDirt)->getOpacity(), 0);
    EXPECT_NE(r->thing(L::PoolDirt)->getTag(), 100);
    EXPECT_EQ(d.step(), 4);
    d.rubAt(scrubFinger(), 1);
    EXPECT_EQ(r->thing(L::PoolDirt)->getTag(), 100);
    EXPECT_EQ(d.step(), 5);
    EXPECT_FALSE(d.picked());
    EXPECT_GE(d.played("mopCleaning.mp3"), 1);
}

// The hint shows the first part left the way to its place.
TEST_F(Pool, StairPartsGoToTheirOwnPlacesAndTheStairsAreMended) {
    d.stage(6);
    const auto glide = [&](int i) {
        const auto h = d.hints();
        return h.size() == 1 && h[0].kind == Kind::Drag && near(h[0].at, V(L::kStairParts[i - 1])) &&
               near(h[0].to, V(L::kStairTargets[i - 1]));
    };
    EXPECT_TRUE(glide(1));
    // Part 2 held over part 1's place does not go there.
    d.grab(r->thing(L::StairParts, 2));
    EXPECT_TRUE(d.hints().empty());
    d.moveAlong(V(L::kStairParts[1]), V(L::kStairTargets[0]));
    EXPECT_NE(r->thing(L::StairParts, 2)->getTag(), 100);
    d.release();
    g.wait(1.1);
    EXPECT_TRUE(near(r->thing(L::StairParts, 2)->getPosition(), V(L::kStairParts[1])));
    carryTo(r->thing(L::StairParts, 1), V(L::kStairTargets[0]));
    g.wait(1.1);
    EXPECT_TRUE(near(r->thing(L::StairParts, 1)->getPosition(), V(L::kStairTargets[0])));
    EXPECT_EQ(r->thing(L::StairParts, 1)->getLocalZOrder(), 1);
    EXPECT_TRUE(glide(2));
    for (int i = 2; i <= 4; ++i) {
        carryTo(r->thing(L::StairParts, i), V(L::kStairTargets[i - 1]));
        g.wait(0.6);
    }
    EXPECT_EQ(d.step(), 7);
    EXPECT_EQ(r->thing(L::Stairs)->getPictureName(), "Pool_Stairs_Repair.png");
}

// Three blows break the cracked tiles; a blow while the cracks still spread is lost.
TEST_F(Pool, TheHammerNeedsThreeBlowsASecondApart) {
    stageAll({8});
    const Vec2 finger = V(L::kCracks) - V(L::kHammerProbe);
    d.grab(r->thing(L::Hammer));
    EXPECT_TRUE(shows(d.hints(), Kind::Arrow, 0));
    d.moveAlong(d.centre(r->thing(L::Hammer)), finger);
    EXPECT_EQ(r->thing(L::Cracks)->getTag(), 100);
    d.rubAt(finger, 10);
    EXPECT_EQ(r->thing(L::Cracks)->getTag(), 100) << "still spreading";
    EXPECT_EQ(d.played("hammer_1.mp3"), 1);
    for (int blow = 2; blow <= 3; ++blow) {
        g.wait(1.05);
        d.rubAt(finger, 1);
        EXPECT_EQ(r->thing(L::Cracks)->getTag(), 100 * blow);
    }
    EXPECT_EQ(d.step(), 9);
    EXPECT_FALSE(d.picked());
    g.wait(1.0);
    EXPECT_EQ(r->thing(L::Cracks)->getOpacity(), 255);
}

TEST_F(Pool, TheLifterTakesOutTheBrokenTilesAndTheGlueGoesOnBothSpots) {
    stageAll({8, 9});
    carryTo(r->thing(L::Lifter), V(L::kBareFloor));
    EXPECT_EQ(d.step(), 10);
    g.wait(0.8);
    EXPECT_TRUE(r->thing(L::BareFloor)->isVisible());
    EXPECT_EQ(d.played("hammer_1.mp3"), 1);
    ASSERT_TRUE(d.waitIdle());

    // The nearer spot first: the tube runs along it and goes home.
    d.grab(r->thing(L::GlueTube));
    EXPECT_EQ(d.hints().size(), 2u);
    d.moveAlong(d.centre(r->thing(L::GlueTube)), V(L::kGlueSpots[1]));
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(r->thing(L::GlueSpots, 2)->getTag(), 100);
    EXPECT_NE(r->thing(L::GlueSpots, 1)->getTag(), 100);
    g.wait(0.55);
    EXPECT_TRUE(g.audio().looping("GlueApply.mp3"));
    g.wait(2.0);
    EXPECT_FALSE(g.audio().looping("GlueApply.mp3"));
    EXPECT_EQ(r->thing(L::GlueSpots, 2)->getOpacity(), 255);
    d.release();
    g.wait(0.5);
    EXPECT_TRUE(near(r->thing(L::GlueTube)->getPosition(), V(L::kTileTool)));
    EXPECT_EQ(d.step(), 10);
    ASSERT_TRUE(shows(d.hints(), Kind::Tap));
    d.grab(r->thing(L::GlueTube));
    const auto h = d.hints();
    ASSERT_EQ(h.size(), 1u) << "only the spot left";
    EXPECT_EQ(h[0].arrow, 1);
    d.moveAlong(d.centre(r->thing(L::GlueTube)), V(L::kGlueSpots[0]));
    EXPECT_EQ(d.step(), 11);
}

// A pipe is laid by a finger from either of its ends to the other; let go
// early, its line goes. A pipe already laid stays laid when its end is
// touched again (it used to open again and had to be laid once more).
TEST_F(Pool, PipesAreLaidEndToEndAndALaidPipeStaysLaid) {
    stageAll({13});
    const auto& p1 = L::kPipes[0];
    g.wait(1.0);  // the hint's own delay
    auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Kind::Drag);
    EXPECT_TRUE(near(h[0].at, V(p1.a)) && near(h[0].to, V(p1.b)));

    g.down(p1.a.x, p1.a.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Pipes, 1)->getTag(), 10);
    EXPECT_TRUE(g.audio().looping("Effect_water.mp3"));
    h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(near(h[0].at, V(p1.b))) << "the arrow at the other end";
    d.moveAlong(V(p1.a), {600, 420}, 5);
    EXPECT_GT(r->lines(L::PipeLines, 1)->primitiveCount(), 0u);
    g.up(600, 420);
    EXPECT_EQ(r->lines(L::PipeLines, 1)->primitiveCount(), 0u);
    EXPECT_FALSE(g.audio().looping("Effect_water.mp3"));
    EXPECT_FALSE(r->thing(L::Pipes, 1)->isVisible());

    layPipe(1, false);  // from end B this time
    EXPECT_EQ(r->thing(L::Pipes, 1)->getTag(), 100);
    EXPECT_TRUE(r->thing(L::Pipes, 1)->isVisible());
    EXPECT_EQ(r->lines(L::PipeLines, 1)->primitiveCount(), 0u);
    EXPECT_FALSE(g.audio().looping("Effect_water.mp3"));

    g.down(p1.a.x, p1.a.y);
    EXPECT_FALSE(d.picked()) << "a laid pipe is not opened again";
    EXPECT_EQ(r->thing(L::Pipes, 1)->getTag(), 100);
    g.up(p1.a.x, p1.a.y);
    g.wait(1.1);
    h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(near(h[0].at, V(L::kPipes[1].a))) << "the hand moves on to the next open pipe";

    layPipe(2);
    EXPECT_EQ(d.step(), 13);
    layPipe(3);
    EXPECT_EQ(d.step(), 14);
    EXPECT_FALSE(d.picked());
}

// The water runs until the pool is full; the pipe answers again only then,
// when a hand shows on it.
TEST_F(Pool, TheWaterPipeTurnsOffOnlyOnceThePoolIsFull) {
    r->thing(L::Water)->setTexture("Pool_WaterFillAnim_1.png");
    stageAll({14});
    EXPECT_TRUE(shows(d.hints(), Kind::Tap));
    tapAt(L::kWaterPipeHint);
    EXPECT_EQ(r->thing(L::WaterPipe)->getTag(), 10);
    EXPECT_TRUE(g.audio().looping("Tap_water.mp3"));
    EXPECT_TRUE(d.hints().empty());
    g.wait(4.5);
    EXPECT_EQ(r->thing(L::Water)->getPictureName(), "Pool_WaterFillAnim_8.png");
    tapAt(L::kWaterPipeHint);
    EXPECT_EQ(d.step(), 14) << "still running";
    g.wait(0.6);
    EXPECT_TRUE(shows(d.hints(), Kind::Tap));
    tapAt(L::kWaterPipeHint);
    EXPECT_EQ(d.step(), 15);
    EXPECT_FALSE(g.audio().looping("Tap_water.mp3"));
}

// Toys go into the three slots in turn, the fourth replacing the first; the
// arrows turn the panel's page; the done button comes with the first toy. The
// hand shows a toy, then the done button.
TEST_F(Pool, ToysFillTheSlotsInTurnAndTheDoneButtonEndsThePool) {
    stageAll({15});
    ASSERT_TRUE(shows(d.hints(), Kind::Tap));
    EXPECT_EQ(d.hints()[0].aim.node, r->thing(L::Toys, 1));
    EXPECT_EQ(r->thing(L::DoneButton)->getScale(), 0);
    d.tap(r->thing(L::DoneButton));
    EXPECT_EQ(d.step(), 15);
    d.tap(r->thing(L::Toys, 1));
    g.wait(0.6);
    ASSERT_TRUE(shows(d.hints(), Kind::Tap));
    EXPECT_EQ(d.hints()[0].aim.node, r->thing(L::DoneButton));
    d.tap(r->thing(L::Toys, 3));
    d.tap(r->thing(L::ToyDown));
    EXPECT_FALSE(r->thing(L::Toys, 1)->isVisible());
    EXPECT_TRUE(r->thing(L::Toys, 4)->isVisible());
    EXPECT_TRUE(r->thing(L::ToyUp)->isVisible());
    EXPECT_FALSE(r->thing(L::ToyDown)->isVisible());
    d.tap(r->thing(L::Toys, 5));
    d.tap(r->thing(L::Toys, 6));
    g.wait(1.1);
    EXPECT_EQ(r->thing(L::ToySlots, 1)->getPictureName(), "Pool_ToyUse_6.png");
    EXPECT_EQ(r->thing(L::ToySlots, 2)->getPictureName(), "Pool_ToyUse_3.png");
    EXPECT_EQ(r->thing(L::ToySlots, 3)->getPictureName(), "Pool_ToyUse_5.png");
    EXPECT_EQ(r->toySlot, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(r->thing(L::ToySlots, i)->getScale(), 1.0f);
    EXPECT_EQ(d.played("put.mp3"), 4);
    d.tap(r->thing(L::ToyUp));
    EXPECT_TRUE(r->thing(L::Toys, 1)->isVisible());
    EXPECT_FALSE(r->thing(L::Toys, 4)->isVisible());
    EXPECT_FLOAT_EQ(r->thing(L::DoneButton)->getScale(), 1.0f);
    d.tap(r->thing(L::DoneButton));
    EXPECT_EQ(d.step(), 16);
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::DoneButton)->getScale(), 0);
}

// The last step stores the pool as clean at once; after a restart the map shows
// it so, and the pool opens dirty again.
TEST(PoolProgress, ACleanPoolShowsCleanOnTheMapAfterARestartAndOpensDirtyAgain) {
    const std::string file = GameHarness::tempPath("pool") + ".xml";
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        RoomDriver d{g};
        auto* r = d.open<SwimmingPoolCleaning>(2);
        ASSERT_NE(r, nullptr);
        d.stage(16);
        moor::Settings reread;
        reread.open(file);
        EXPECT_TRUE(reread.getBool("LevelCleaned2"));
        g.wait(2.1);
        EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
    }
    GameHarness next{GameHarness::Config{.settingsFile = file, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    next.frame();
    EXPECT_NE(next.find("LS_SP_Clean.png"), nullptr);
    EXPECT_EQ(next.find("LS_SP_dirt.png"), nullptr);
    RoomDriver d{next};
    auto* r = d.open<SwimmingPoolCleaning>(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(d.step(), 1);
    EXPECT_EQ(r->thing(L::PoolDirt)->getOpacity(), 255);
    EXPECT_EQ(r->thing(L::Water)->getPictureName(), "Pool_WaterFillAnim_8.png");
    EXPECT_EQ(r->thing(L::Stairs)->getPictureName(), "Pool_Stairs_Break.png");
}

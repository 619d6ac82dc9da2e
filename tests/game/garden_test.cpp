// The garden, played through its touches on the real game, headless.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/garden/GardenCleaning.h"
#include "rooms/garden/GardenLayout.h"

using moor::Vec2;
using namespace GardenLayout;
namespace L = GardenLayout;

namespace {

class Garden : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<GardenCleaning>(1);
        ASSERT_NE(r, nullptr);
    }
    // Takes the step's tool and puts the finger where its working end meets p.
    void takeToolTo(moor::Sprite* tool, Vec2 p, Pt probe) {
        d.grab(tool);
        ASSERT_TRUE(d.picked());
        g.move(p.x - probe.x, p.y - probe.y);
    }
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    GardenCleaning* r = nullptr;
};

}  // namespace

TEST_F(Garden, SeventeenPiecesIntoTheBinThenTheBinLeavesAndTheWebToolComes) {
    d.waitFirstStaging();
    for (int i = 1; i <= 17; ++i) {
        d.carry(d.centre(r->thing(L::Rubbish, i)), {kBinMouth.x, kBinMouth.y});
        g.wait(1.05);
        ASSERT_EQ(r->thing(L::Rubbish, i)->getTag(), 100) << "piece " << i;
    }
    EXPECT_EQ(d.played("trash_in_place.mp3"), 17);
    EXPECT_EQ(d.step(), 2);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->bin(L::Dustbin).front->getPositionX(), kBin.x + kAway);
    EXPECT_FLOAT_EQ(r->thing(L::WebTool)->getPositionX(), kWebTool.x);
}

// A web fades 15 a pass and is done on the pass after it is gone.
TEST_F(Garden, WebsNeedSeventeenPassesAndOneMore) {
    d.stage(2);
    d.grab(r->thing(L::WebTool));
    for (int i = 1; i <= 5; ++i) {
        const Vec2 at = d.screenPos(r->thing(L::Webs, i)) - Vec2{kWebProbe.x, kWebProbe.y};
        d.rubAt(at, 17);
        EXPECT_EQ(r->thing(L::Webs, i)->getOpacity(), 0) << "web " << i;
        EXPECT_NE(r->thing(L::Webs, i)->getTag(), 100);
        d.rubAt(at, 1);
        EXPECT_EQ(r->thing(L::Webs, i)->getTag(), 100);
    }
    EXPECT_EQ(d.step(), 3);
}

// Finishing the webs schedules step 3's staging; a tap on the chairs before
// it runs must neither stand them up nor skip that staging.
TEST_F(Garden, ChairsTappedBeforeTheirStepIsStagedDoNothing) {
    d.stage(2);
    for (int i = 1; i <= 5; ++i) r->thing(L::Webs, i)->setOpacity(15);
    d.grab(r->thing(L::WebTool));
    for (int i = 1; i <= 5; ++i) d.rubAt(d.screenPos(r->thing(L::Webs, i)) - Vec2{kWebProbe.x, kWebProbe.y}, 2);
    d.release();
    ASSERT_EQ(d.step(), 3);
    d.tap(r->thing(L::Chairs, 1));
    d.tap(r->thing(L::Chairs, 2));
    EXPECT_EQ(d.step(), 3);
    EXPECT_NE(r->thing(L::Chairs, 1)->getTag(), 100);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_LT(r->thing(L::WebTool)->getPositionX(), 0);  // step 3 staged: the web tool left
    d.tap(r->thing(L::Chairs, 2));
    EXPECT_EQ(r->thing(L::Chairs, 2)->getPictureName(), "Garden_Chair_2.png");
    d.tap(r->thing(L::Chairs, 1));
    EXPECT_EQ(d.step(), 4);
}

// Each spot under the blades counts: a pass over two spots of a patch lowers it by two.
TEST_F(Garden, MowingCountsTheSpotsUnderTheBlades) {
    d.stage(5);
    const Vec2 between{(kSpots[0].x + kSpots[1].x) / 2, (kSpots[0].y + kSpots[1].y) / 2};
    takeToolTo(r->thing(L::Cutter), between, kCutterProbe);
    EXPECT_EQ(r->thing(L::LongGrass, 1)->getOpacity(), 253);
    EXPECT_EQ(r->thing(L::LongGrass, 2)->getOpacity(), 255);
    EXPECT_EQ(d.played("Leaf_cutting.mp3"), 1);  // guarded: once a second
    for (int i = 0; i < 1000 && d.step() == 5; ++i) {
        const Pt s = kSpots[i % 2 == 0 ? 0 : 6 + (i / 2) % 6];
        g.move(s.x - kCutterProbe.x + static_cast<float>(i % 3), s.y - kCutterProbe.y);
    }
    EXPECT_EQ(r->thing(L::LongGrass, 1)->getOpacity(), 0);
    EXPECT_EQ(r->thing(L::LongGrass, 2)->getOpacity(), 0);
    EXPECT_EQ(d.step(), 6);
}

TEST_F(Garden, TheStatueTakesExactlyThreeSpraysAtLeastABeatApart) {
    d.stage(6);
    takeToolTo(r->thing(L::Spray), d.screenPos(r->thing(L::Foam)), kSprayProbe);
    EXPECT_EQ(r->thing(L::Foam)->getTag(), 1);
    d.rubAt(d.screenPos(r->thing(L::Foam)) - Vec2{kSprayProbe.x, kSprayProbe.y}, 20);  // the spray is busy
    EXPECT_EQ(r->thing(L::Foam)->getTag(), 1);
    g.wait(0.7);  // its two frames take a second
    d.rubAt(d.screenPos(r->thing(L::Foam)) - Vec2{kSprayProbe.x, kSprayProbe.y}, 1);
    EXPECT_EQ(r->thing(L::Foam)->getTag(), 2);
    g.wait(1.1);
    d.rubAt(d.screenPos(r->thing(L::Foam)) - Vec2{kSprayProbe.x, kSprayProbe.y}, 1);
    EXPECT_EQ(r->thing(L::Foam)->getTag(), 100);
    EXPECT_EQ(d.played("1_spray.mp3"), 3);
    EXPECT_EQ(d.step(), 7);
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::Foam)->getOpacity(), 255);
}

TEST_F(Garden, TheCanWatersWhileHeldAndEveryFlowerMustGrow) {
    d.stage(8);
    d.grab(r->thing(L::Can));
    EXPECT_FLOAT_EQ(r->thing(L::Can)->getRotation(), 0);
    EXPECT_TRUE(g.audio().looping("shower_water.mp3"));
    d.release();
    EXPECT_FALSE(g.audio().looping("shower_water.mp3"));
    EXPECT_FLOAT_EQ(r->thing(L::Can)->getRotation(), kCanRest);
    g.wait(0.6);
    d.grab(r->thing(L::Can));
    for (int i = 1; i <= 12; ++i) g.move(kSpots[i - 1].x - kCanProbe.x, kSpots[i - 1].y - kCanProbe.y);
    EXPECT_EQ(d.step(), 8);  // the big flower is still waiting
    const Vec2 base = d.screenPos(r->thing(L::BigFlower));
    g.move(base.x - kCanProbe.x, base.y - kCanProbe.y);
    EXPECT_EQ(d.step(), 9);
    EXPECT_FALSE(d.picked());
}

// The ninth step stores the garden as clean at once; after a restart the map shows it so.
TEST_F(Garden, TheCleanGardenIsRememberedOnTheMap) {
    d.stage(9);
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned1"));
    const std::string store = g.settingsFile();
    GameHarness again{GameHarness::Config{.settingsFile = store, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    again.frame();
    EXPECT_NE(again.find("LS_GARDEN_Clean.png"), nullptr);
    EXPECT_EQ(again.find("LS_GARDEN_Dirt.png"), nullptr);
}

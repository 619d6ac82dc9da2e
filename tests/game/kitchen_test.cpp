#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/settings.h"
#include "rooms/kitchen/KitchenCleaning.h"
#include "rooms/kitchen/KitchenLayout.h"

using moor::Node;
using moor::Vec2;
namespace L = KitchenLayout;

namespace {

bool parked(const Node* n) { return n->getPositionX() > 5000 || n->getPositionY() > 5000; }

// The kitchen, opened directly (no loading screen), staged to `step`.
class Kitchen : public ::testing::Test {
protected:
    void SetUp() override {
        k = d.open<KitchenCleaning>(5);
        ASSERT_NE(k, nullptr);
    }
    // Jumps to a step as if the ones before were done, and waits out its staging.
    void stageStep(int step, double staging) {
        if (g.time() < 3.1) g.wait(3.1 - g.time());  // step 1's own staging first
        d.playStep(step);
        g.wait(staging + 0.1);
    }
    // Drags whatever is at `from` so that its centre ends at `to`.
    void carry(Vec2 from, Vec2 to, int moves = 20) {
        g.down(from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            float t = static_cast<float>(i) / moves;
            g.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        g.up(to.x, to.y);
    }
    void rubAt(Vec2 p, int moves) {
        for (int i = 0; i < moves; ++i) g.move(p.x + static_cast<float>(i % 2), p.y);
    }

    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    KitchenCleaning* k = nullptr;
};

}  // namespace

TEST_F(Kitchen, TouchesDuringTheFirstSecondAndStagingAreIgnored) {
    Vec2 piece = centre(k->thing(L::Rubbish, 1));
    g.down(piece.x, piece.y);  // before step 1 is staged
    EXPECT_FALSE(d.picked());
    g.up(piece.x, piece.y);
    g.wait(1.5);  // staging runs for 2 s after the first second
    g.down(piece.x, piece.y);
    EXPECT_FALSE(d.picked());
    g.up(piece.x, piece.y);
    g.wait(1.6);
    g.down(piece.x, piece.y);
    EXPECT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 1);
}

TEST_F(Kitchen, ReleasedRubbishGoesHomeWithDropSoundAndTheHintReturns) {
    g.wait(3.1);
    Node* piece = k->thing(L::Rubbish, 2);
    Vec2 home = piece->getPosition();
    Vec2 from = centre(piece);
    g.down(from.x, from.y);
    EXPECT_EQ(piece->getLocalZOrder(), 30);
    // While held: the arrow points at the bin mouth, the numbered arrows are gone.
    EXPECT_FALSE(parked(k->hint->arrows[0]));
    EXPECT_TRUE(parked(k->hint->arrows[1]));
    g.move(from.x + 100, from.y + 100);
    g.up(from.x + 100, from.y + 100);
    EXPECT_EQ(g.soundNames().back(), "tool_back_to_place.mp3");
    g.wait(0.5);
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_EQ(piece->getLocalZOrder(), 0);
    EXPECT_EQ(d.itemIndex(), 0);
    EXPECT_FALSE(parked(k->hint->arrows[1]));  // numbered arrows again
    EXPECT_TRUE(parked(k->hint->arrows[0]));
}

TEST_F(Kitchen, OnlyOneObjectIsHeldAtATime) {
    g.wait(3.1);
    Vec2 a = centre(k->thing(L::Rubbish, 2));
    g.down(a.x, a.y);
    ASSERT_EQ(d.itemIndex(), 2);
    // A second finger is not a second touch; lifting and pressing elsewhere at once
    // finds the first piece still on its way home.
    Vec2 b = centre(k->thing(L::Rubbish, 4));
    g.up(a.x, a.y);
    g.down(b.x, b.y);
    EXPECT_EQ(d.itemIndex(), 2) << "the first piece is still going home";
}

TEST_F(Kitchen, EighthRubbishStartsStepTwoOnceAndTheBinLeaves) {
    g.wait(3.1);
    const Vec2 mouth{93, 260};
    for (int i = 1; i <= 8; ++i) {
        carry(centre(k->thing(L::Rubbish, i)), mouth);
        EXPECT_EQ(k->thing(L::Rubbish, i)->getTag(), 100) << "piece " << i;
        g.wait(1.1);
    }
    EXPECT_EQ(d.step(), 2);
    EXPECT_EQ(g.played("trash_in_place.mp3"), 8);
    g.wait(2.5);
    EXPECT_EQ(d.step(), 2);
    EXPECT_LT(k->bin(L::Dustbin).back->getPositionX(), 0) << "the bin slid away";
}

TEST_F(Kitchen, FloorItemGoesOnItsShelf) {
    stageStep(2, 2);
    Vec2 shelf = k->thing(L::ShelfItems, 5)->getPosition();
    EXPECT_FALSE(k->thing(L::ShelfItems, 5)->isVisible());
    carry(centre(k->thing(L::FloorItems, 5)), shelf);
    g.wait(0.6);
    EXPECT_TRUE(k->thing(L::ShelfItems, 5)->isVisible());
    EXPECT_FALSE(k->thing(L::FloorItems, 5)->isVisible());
}

TEST_F(Kitchen, TapIsBusyForTwoSecondsAndDishesStackUp) {
    stageStep(3, 2);
    Vec2 sink = centre(k->thing(L::DirtySink));
    g.tap(sink.x, sink.y);
    g.wait(2.2);
    ASSERT_EQ(d.step(), 4);
    for (int dish = 1; dish <= 5; ++dish) {
        ASSERT_EQ(d.itemIndex(), dish);
        carry(centre(k->thing(L::Shampoo)), centre(k->thing(L::Dishes, dish)));
        ASSERT_EQ(d.step(), 5) << "dish " << dish;
        g.wait(4.1);
        Vec2 on = k->thing(L::Dishes, dish)->getPosition();
        Vec2 s = centre(k->thing(L::Sponge));
        g.down(s.x, s.y);
        g.move(on.x, on.y);
        rubAt(on, 90);
        g.up(on.x, on.y);
        g.wait(1.1);
        ASSERT_EQ(d.step(), 6);
        EXPECT_EQ(k->thing(L::DishFoam, dish)->getOpacity(), 255);
        Vec2 tap = centre(k->thing(L::Tap));
        g.tap(tap.x, tap.y);
        EXPECT_EQ(k->thing(L::Tap)->getTag(), 10);
        g.wait(1.0);
        g.tap(tap.x, tap.y);  // refused: the water runs for 2 s
        EXPECT_EQ(k->thing(L::Tap)->getTag(), 10);
        g.wait(1.1);
        g.tap(tap.x, tap.y);
        EXPECT_EQ(k->thing(L::Tap)->getTag(), 0);
        g.wait(0.6);
        EXPECT_EQ(k->thing(L::Dishes, dish)->getPosition(), (Vec2{927, 396}));
    }
    g.wait(1.2);
    EXPECT_EQ(d.step(), 7);
}

TEST_F(Kitchen, EightSpraysNeededAndABusyBottleDoesNothing) {
    k->view(L::SinkView)->setScale(1);
    stageStep(11, 3);
    ASSERT_EQ(k->thing(L::SprayBottle)->getScaleX(), 1);
    Vec2 bottle = centre(k->thing(L::SprayBottle));
    // Finger such that the nozzle (finger + (-91, +100)) lies on the grime.
    Vec2 grime = centre(k->thing(L::SinkGrime));
    Vec2 aim{grime.x + 91, grime.y - 100};
    g.down(bottle.x, bottle.y);
    ASSERT_TRUE(d.picked());
    g.move(aim.x, aim.y);
    EXPECT_EQ(g.played("1_spray.mp3"), 1);
    g.move(aim.x + 1, aim.y);  // bottle still busy
    EXPECT_EQ(g.played("1_spray.mp3"), 1);
    for (int spray = 2; spray <= 8; ++spray) {
        g.wait(1.05);
        g.move(aim.x, aim.y);
        EXPECT_EQ(g.played("1_spray.mp3"), spray);
    }
    EXPECT_EQ(k->thing(L::SinkGrime)->getTag(), 100);
    EXPECT_FALSE(d.picked());
    g.wait(0.7);
    EXPECT_EQ(d.step(), 12);
}

TEST_F(Kitchen, WipingDropsDimsTheGrimeBySixPerEarlierDrop) {
    k->view(L::SinkView)->setScale(1);
    for (int i = 1; i <= 40; ++i) k->thing(L::Drops, i)->setOpacity(255);
    k->thing(L::SinkGrime)->setTag(100);
    stageStep(12, 2);
    Vec2 towel = centre(k->thing(L::Towel));
    g.down(towel.x, towel.y);
    ASSERT_TRUE(d.picked());
    // Wipe drops one by one, each in its own move event.
    int wiped = 0;
    for (int i = 1; i <= 40; ++i) {
        if (k->thing(L::Drops, i)->getTag() == 100) continue;
        Vec2 on = centre(k->thing(L::Drops, i));
        int before = 0;
        for (int j = 1; j <= 40; ++j) before += k->thing(L::Drops, j)->getTag() == 100;
        g.move(on.x, on.y);
        ++wiped;
        if (d.step() != 12 || !d.picked()) break;
        EXPECT_EQ(k->thing(L::SinkGrime)->getOpacity(), (255 - 6 * before) % 256) << "drop " << i;
        EXPECT_EQ(k->thing(L::FilterGrime)->getOpacity(), k->thing(L::SinkGrime)->getOpacity());
    }
    EXPECT_EQ(k->thing(L::SinkGrime)->getOpacity(), 0);
    EXPECT_EQ(k->thing(L::FilterGrime)->getOpacity(), 0);
    EXPECT_FALSE(d.picked());
    g.wait(0.6);
    EXPECT_EQ(d.step(), 13);
}

TEST_F(Kitchen, MopNeeds255EventsAndStainNeverPassesZero) {
    stageStep(13, 2);
    Vec2 mop = centre(k->thing(L::Mop));
    Vec2 dirt = centre(k->thing(L::FloorDirt));
    Vec2 aim{dirt.x + 61, dirt.y + 135};
    g.down(mop.x, mop.y);
    ASSERT_TRUE(d.picked());
    for (int i = 1; i <= 254; ++i) g.move(aim.x + static_cast<float>(i % 2), aim.y);
    EXPECT_EQ(k->thing(L::FloorDirt)->getOpacity(), 1);
    EXPECT_EQ(d.step(), 13);
    g.move(aim.x, aim.y);
    EXPECT_EQ(k->thing(L::FloorDirt)->getOpacity(), 0);
    EXPECT_EQ(k->thing(L::FloorDirt)->getTag(), 100);
    g.move(aim.x + 1, aim.y);
    EXPECT_EQ(k->thing(L::FloorDirt)->getOpacity(), 0);
    g.wait(0.6);
    EXPECT_EQ(d.step(), 14);
}

TEST_F(Kitchen, EachCobwebNeeds17DusterEventsThenTheKitchenIsDone) {
    stageStep(14, 2);
    Vec2 duster = centre(k->thing(L::Duster));
    g.down(duster.x, duster.y);
    ASSERT_TRUE(d.picked());
    for (int i = 1; i <= 4; ++i) {
        Vec2 web = centre(k->thing(L::Cobwebs, i));
        for (int e = 1; e <= 16; ++e) g.move(web.x + static_cast<float>(e % 2), web.y);
        EXPECT_EQ(k->thing(L::Cobwebs, i)->getOpacity(), 15) << "cobweb " << i;
        g.move(web.x, web.y);
        EXPECT_EQ(k->thing(L::Cobwebs, i)->getOpacity(), 0);
        EXPECT_EQ(k->thing(L::Cobwebs, i)->getTag(), 100);
    }
    g.up(duster.x, duster.y);
    g.wait(0.6);
    EXPECT_EQ(d.step(), 15);
    // Progress is stored and on disk at once, before the celebration.
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned5"));
    g.wait(2.1);
    EXPECT_GE(g.played("CompleteParticle_1.mp3") + g.played("CompleteParticle_2.mp3") +
                  g.played("CompleteParticle_3.mp3") + g.played("CompleteParticle_4.mp3") +
                  g.played("CompleteParticle_5.mp3") + g.played("CompleteParticle_6.mp3"),
              1);
}

// Tapping the sink within the second after the fifth dish used to skip step 7's
// staging: the dish close-up stayed open for the rest of the visit.
TEST_F(Kitchen, NextStepIsStagedEvenWhenTappedDuringTheWait) {
    stageStep(6, 0);
    d.setItemIndex(5);
    k->view(L::DishView)->setScale(1);
    Vec2 tap = centre(k->thing(L::Tap));
    g.tap(tap.x, tap.y);
    g.wait(2.1);
    g.tap(tap.x, tap.y);  // water off: fifth dish done, step 7 after 1 s
    ASSERT_EQ(d.step(), 7);
    Vec2 sink = centre(k->thing(L::Sink));
    g.tap(sink.x, sink.y);  // within the second: must be ignored
    EXPECT_EQ(d.step(), 7);
    g.wait(2.2);
    EXPECT_EQ(d.step(), 7);
    EXPECT_EQ(k->view(L::DishView)->getScaleX(), 0) << "the dish close-up closed";
    g.tap(sink.x, sink.y);
    EXPECT_EQ(d.step(), 8);
}

// Going to the background in the middle of a room: frame loop and sound pause,
// and coming back carries on exactly where the child was.
TEST_F(Kitchen, BackgroundPausesEverythingAndForegroundCarriesOn) {
    g.audio().playMusic("Tidymoor_BGMusic.mp3", "", true);
    g.wait(1.5);  // step 1 staging: the bin is sliding in
    const Vec2 binMidway = k->bin(L::Dustbin).back->getPosition();
    g.background();
    EXPECT_FALSE(g.audio().musicPlaying);
    EXPECT_TRUE(g.audio().effectsPaused);
    g.wait(10);
    EXPECT_EQ(k->bin(L::Dustbin).back->getPosition(), binMidway) << "nothing moves while in the background";
    EXPECT_EQ(d.step(), 1);
    g.foreground();
    EXPECT_TRUE(g.audio().musicPlaying);
    EXPECT_FALSE(g.audio().effectsPaused);
    g.wait(1.6);
    EXPECT_EQ(k->bin(L::Dustbin).back->getPosition(), (Vec2{86, 196})) << "the staging finished after coming back";
    Vec2 piece = centre(k->thing(L::Rubbish, 1));
    g.down(piece.x, piece.y);
    EXPECT_TRUE(d.picked());
}

// A tool that stays where it is let go must stay within a finger's reach, even
// let go far outside the screen (a mouse leaving the window); the demo then
// takes it up again from the part that shows.
TEST_F(Kitchen, TowelLetGoOffScreenCanBeTakenAgain) {
    k->view(L::SinkView)->setScale(1);
    for (int i = 1; i <= 40; ++i) k->thing(L::Drops, i)->setOpacity(255);
    stageStep(12, 2);
    Vec2 towel = centre(k->thing(L::Towel));
    g.down(towel.x, towel.y);
    ASSERT_TRUE(d.picked());
    g.move(884, 1e38f);
    g.up(884, 1e38f);
    const auto b = k->thing(L::Towel)->worldBoundingBox();
    EXPECT_GE(std::min(b.maxY(), 768.f) - std::max(b.minY(), 0.f), 44.f);
    EXPECT_GE(std::min(b.maxX(), 1024.f) - std::max(b.minX(), 0.f), 44.f);
    const float x = (std::max(b.minX(), 0.f) + std::min(b.maxX(), 1024.f)) / 2;
    const float y = (std::max(b.minY(), 0.f) + std::min(b.maxY(), 768.f)) / 2;
    g.down(x, y);
    EXPECT_TRUE(d.picked());
}

// The water of step 6 loops until the tap is turned off; a child who leaves
// through the menu while it runs must not hear it on the map.
TEST_F(Kitchen, RunningWaterStopsWhenTheChildLeavesThroughTheMenu) {
    stageStep(3, 2);
    Vec2 sink = centre(k->thing(L::DirtySink));
    g.tap(sink.x, sink.y);
    g.wait(2.2);
    carry(centre(k->thing(L::Shampoo)), centre(k->thing(L::Dishes, 1)));
    g.wait(4.1);
    Vec2 s = centre(k->thing(L::Sponge));
    g.down(s.x, s.y);
    const Vec2 on = k->thing(L::Dishes, 1)->getPosition();
    for (int e = 0; e < 90 && d.step() == 5; ++e) g.move(on.x + static_cast<float>(e % 2), on.y);
    g.up(on.x, on.y);
    g.wait(1.1);
    ASSERT_EQ(d.step(), 6);
    Vec2 tap = centre(k->thing(L::Tap));
    g.tap(tap.x, tap.y);
    ASSERT_TRUE(g.audio().looping("Tap_water.mp3"));
    const Vec2 menu = centre(k->panel->menuButton);
    g.tap(menu.x, menu.y);
    g.wait(2);
    const Node* yes = g.find("EXIT_YES.png");
    ASSERT_NE(yes, nullptr);
    g.tap(yes);
    g.wait(8);
    EXPECT_EQ(g.screen(), "LevelScreen");
    EXPECT_FALSE(g.audio().looping("Tap_water.mp3"));
}

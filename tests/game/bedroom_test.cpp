// The bedroom on the real game, headless: what each step takes and refuses,
// where things go, the two pop-up puzzles, sounds, hints and completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/director.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/bedroom/BedRoomCleaning.h"
#include "rooms/bedroom/BedRoomLayout.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
using Kind = Hint::Shown::Kind;
namespace L = BedRoomLayout;

namespace {

Vec2 V(Pt p) { return {p.x, p.y}; }

class Bedroom : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<BedRoomCleaning>(4);
        ASSERT_NE(r, nullptr);
    }
    // Carries a part of an open puzzle onto a point and waits out its landing.
    void place(const Sprite* part, Vec2 target) {
        d.carry(d.centre(part), target);
        g.wait(0.8);
    }
    bool shows(Kind k, int arrow = -1) const {
        const auto v = d.hints();
        return std::any_of(v.begin(), v.end(), [&](const Hint::Shown& s) { return s.kind == k && (arrow < 0 || s.arrow == arrow); });
    }

    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    BedRoomCleaning* r = nullptr;
};

}  // namespace

// Steps 3 and 7 change little and hold input for 1 s, the others for 2 s.
TEST_F(Bedroom, EachStagingHoldsInputForItsPauseAndFindsItsPictures) {
    const struct {
        int step;
        double pause;
    } cases[] = {{1, 2}, {2, 2}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}};
    d.waitFirstStaging();
    for (const auto& c : cases) {
        d.playStep(c.step);
        g.wait(c.pause - 0.05);
        EXPECT_TRUE(r->isBusy()) << "step " << c.step;
        g.wait(0.1);
        EXPECT_FALSE(r->isBusy()) << "step " << c.step;
    }
    // Every picture a staging swaps in or brings out is in the pack.
    for (const auto& line : g.log()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
}

TEST_F(Bedroom, RubbishGoesIntoTheBinAndTheSeventhStartsStepTwoOnce) {
    d.waitFirstStaging();
    EXPECT_EQ(r->bin(L::Dustbin).back->getPosition(), (Vec2{224, 200}));
    EXPECT_TRUE(shows(Kind::Arrow, 7));
    for (int i = 1; i <= 7; ++i) {
        d.grab(r->thing(L::Rubbish, i));
        EXPECT_TRUE(shows(Kind::Arrow, 0)) << "the arrow over the bin while holding";
        // Dropped once its picture covers the mouth, wherever the finger is.
        d.moveAlong(d.centre(r->thing(L::Rubbish, i)), V(L::kBinMouth));
        d.moveAlong(V(L::kBinMouth), V(L::kBinMouth) + Vec2{2, 2}, 3);
        d.release();
        EXPECT_EQ(r->thing(L::Rubbish, i)->getTag(), 100) << i;
        g.wait(0.55);
        EXPECT_EQ(r->thing(L::Rubbish, i)->getLocalZOrder(), 3) << "between the bin's halves";
        g.wait(0.55);
        EXPECT_EQ(r->thing(L::Rubbish, i)->getScaleX(), 0);
        // Gone into the bin: it cannot be taken again.
        d.tap(V(L::kBinMouth));
        EXPECT_FALSE(d.picked());
    }
    EXPECT_EQ(d.played("trash_in_place.mp3"), 7);
    EXPECT_EQ(d.step(), 2);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_EQ(d.step(), 2);
    EXPECT_LT(r->bin(L::Dustbin).back->getPositionX(), 0) << "the bin slid away";
}

TEST_F(Bedroom, TheLampsPlaceGlowsWhileItIsHeldAndLightsUpWhenItLands) {
    d.stage(2);
    Sprite* lamp = r->thing(L::LooseItems, 1);
    Sprite* stand = r->thing(L::PlaceSlots, 1);
    EXPECT_TRUE(shows(Kind::Arrow, 1));
    EXPECT_TRUE(shows(Kind::Arrow, 2));
    const Vec2 home = lamp->getPosition();
    d.grab(lamp);
    EXPECT_EQ(stand->getColor(), moor::Color3B::black());
    EXPECT_GT(stand->getNumberOfRunningActions(), 0);
    g.wait(0.4);
    EXPECT_GT(stand->getOpacity(), 0);
    EXPECT_LE(stand->getOpacity(), 100);
    g.wait(0.5);
    EXPECT_GE(stand->getOpacity(), 100);
    EXPECT_LE(stand->getOpacity(), 200);
    // Let go elsewhere: the place goes dark again and the lamp flies home.
    d.moveAlong(d.centre(lamp), {800, 300});
    d.release();
    EXPECT_EQ(stand->getOpacity(), 0);
    EXPECT_EQ(stand->getNumberOfRunningActions(), 0);
    g.wait(0.6);
    EXPECT_EQ(lamp->getPosition(), home);
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    EXPECT_TRUE(shows(Kind::Arrow, 1));

    d.carry(d.centre(lamp), d.screenPos(stand));
    EXPECT_EQ(lamp->getTag(), 100);
    g.wait(0.55);
    EXPECT_EQ(stand->getColor(), moor::Color3B::white());
    EXPECT_EQ(stand->getOpacity(), 255);
    EXPECT_EQ(stand->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(lamp->isVisible());
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 1);
    d.carry(d.centre(r->thing(L::LooseItems, 2)), d.screenPos(r->thing(L::PlaceSlots, 2)));
    EXPECT_EQ(d.step(), 3);
}

TEST_F(Bedroom, TheBulbOpensTheLampPuzzleWithThreePartsForFiveOutlines) {
    d.stage(3);
    EXPECT_TRUE(shows(Kind::Tap));
    EXPECT_FLOAT_EQ(r->view(L::LampPopup)->getScale(), 0.f);
    d.tap(r->thing(L::CrackedBulb));
    EXPECT_EQ(d.step(), 4);
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 1);
    ASSERT_TRUE(d.waitIdle());
    g.frame();
    EXPECT_FLOAT_EQ(r->view(L::LampPopup)->getScale(), 1.f);
    EXPECT_EQ(r->node(L::Dimmer)->getOpacity(), 150);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(r->thing(L::LampShadows, i)->isVisible());
        EXPECT_EQ(r->thing(L::LampParts, i)->getScaleX(), i <= 3 ? 1.f : 0.f) << "part " << i;
    }
    EXPECT_EQ(r->shownCount, 3);
    // The hint glides from part 1 to its outline.
    const auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Kind::Drag);
    EXPECT_NEAR(h[0].at.distance(d.screenPos(r->thing(L::LampParts, 1))), 0, 0.5);
    EXPECT_NEAR(h[0].to.distance(d.screenPos(r->thing(L::LampShadows, 1))), 0, 0.5);
}

// Each placed part brings the next waiting one into the slot it left, until all
// five are out; the hand shows the first part left the way to its outline.
TEST_F(Bedroom, PlacedLampPartsBringTheNextOnesIntoTheirFreedSlots) {
    d.stage(4);
    const Vec2 slot1 = r->thing(L::LampParts, 1)->getPosition(), slot2 = r->thing(L::LampParts, 2)->getPosition();
    auto glidesFrom = [&](int part) {
        const auto h = d.hints();
        return h.size() == 1 && h[0].kind == Hint::Shown::Kind::Drag && h[0].aim.node == r->thing(L::LampParts, part) &&
               h[0].to.distance(d.screenPos(r->thing(L::LampShadows, part))) < 0.5f;
    };
    // Put back: home, and the hint again.
    d.carry(d.centre(r->thing(L::LampParts, 3)), {700, 250});
    g.wait(0.6);
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    EXPECT_TRUE(glidesFrom(1));

    place(r->thing(L::LampParts, 1), d.screenPos(r->thing(L::LampShadows, 1)));
    EXPECT_EQ(r->thing(L::LampParts, 4)->getPosition(), slot1);
    EXPECT_EQ(r->thing(L::LampParts, 4)->getScaleX(), 1.f);
    EXPECT_TRUE(glidesFrom(2));
    place(r->thing(L::LampParts, 2), d.screenPos(r->thing(L::LampShadows, 2)));
    EXPECT_EQ(r->thing(L::LampParts, 5)->getPosition(), slot2);
    EXPECT_EQ(r->shownCount, 5);
    place(r->thing(L::LampParts, 3), d.screenPos(r->thing(L::LampShadows, 3)));
    EXPECT_EQ(r->shownCount, 5) << "nothing more comes out";
    place(r->thing(L::LampParts, 4), d.screenPos(r->thing(L::LampShadows, 4)));
    EXPECT_EQ(d.step(), 4) << "one part still off its outline";
    // Part 5 is not dropped on part 4's outline.
    d.grab(r->thing(L::LampParts, 5));
    d.moveAlong(d.centre(r->thing(L::LampParts, 5)), d.screenPos(r->thing(L::LampShadows, 4)));
    EXPECT_NE(r->thing(L::LampParts, 5)->getTag(), 100);
    d.moveAlong(d.screenPos(r->thing(L::LampShadows, 4)), d.screenPos(r->thing(L::LampShadows, 5)));
    EXPECT_EQ(r->thing(L::LampParts, 5)->getTag(), 100);
    d.release();
    EXPECT_EQ(d.step(), 5);
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 4);
    g.wait(0.6);
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 5);
}

// Used to skip step 5's staging: a tap on the pot in the 1.5 s after the last lamp
// part went to step 6 with the lamp pop-up still open over the room.
TEST_F(Bedroom, ATapOnThePotBeforeTheLampPopUpClosesIsIgnored) {
    d.stage(4);
    for (int i = 1; i <= 5; ++i) place(r->thing(L::LampParts, i), d.screenPos(r->thing(L::LampShadows, i)));
    ASSERT_EQ(d.step(), 5);
    const Vec2 pot = d.centre(r->thing(L::CrackedPot));
    // Taps on every other frame until step 5 is staged and its pause is over.
    while (r->isBusy()) {
        d.tap(pot);
        ASSERT_EQ(d.step(), 5) << "at " << g.time() << " s";
    }
    EXPECT_FLOAT_EQ(r->view(L::LampPopup)->getScale(), 0.f);
    EXPECT_EQ(r->thing(L::CrackedBulb)->getPictureName(), "BR_Full-bulb.png");
    EXPECT_EQ(r->node(L::Dimmer)->getOpacity(), 0);
    d.tap(pot);
    EXPECT_EQ(d.step(), 6);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::PotPopup)->getScale(), 1.f);
}

// The pot: two pieces out for four places, then the same pop-up turns to the flowers.
TEST_F(Bedroom, ThePotsPiecesThenItsFlowersMendThePot) {
    d.stage(6);
    const Vec2 first = r->thing(L::PotPieces, 1)->getPosition();
    EXPECT_EQ(r->thing(L::PotPieces, 3)->getScaleX(), 0.f);
    auto target = [&](Pt p) { return r->view(L::PotPopup)->convertToWorldSpace(V(p)); };
    for (int i = 1; i <= 4; ++i) {
        place(r->thing(L::PotPieces, i), target(L::kPotTargets[i - 1]));
        EXPECT_EQ(r->thing(L::PotPieces, i)->getTag(), 100) << "piece " << i;
        if (i == 1) EXPECT_EQ(r->thing(L::PotPieces, 3)->getPosition(), first);
    }
    EXPECT_EQ(d.step(), 7);
    ASSERT_TRUE(d.waitIdle());
    g.wait(0.3);  // the last flower grows for a quarter second more
    EXPECT_FLOAT_EQ(r->view(L::PotPopup)->getScale(), 1.f) << "stays open";
    EXPECT_EQ(r->thing(L::PotOutline)->getScaleX(), 0.f);
    EXPECT_EQ(r->thing(L::PotWithFlowers)->getScaleX(), 1.f);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r->thing(L::PotPieces, i)->getScaleX(), 0.f);
        EXPECT_EQ(r->thing(L::Flowers, i)->getScaleX(), 1.f);
    }
    EXPECT_EQ(r->shownCount, 4);
    for (int i = 1; i <= 4; ++i) place(r->thing(L::Flowers, i), target(L::kFlowerTargets[i - 1]));
    EXPECT_EQ(d.step(), 8);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::PotPopup)->getScale(), 0.f);
    EXPECT_EQ(r->thing(L::CrackedPot)->getPictureName(), "BR_Full-pot.png");
    EXPECT_EQ(r->thing(L::Mop)->getPosition(), (Vec2{187, 312}));
}

// Every tool: held at the finger plus its offset, its working end at the finger
// plus the probe offset, each target 255 / amount events plus one more.
TEST_F(Bedroom, EachToolTakesItsTargetsAwayAndTheStepEndsOnTheEventAfter) {
    const struct {
        int step;
        int tool;
        Pt probe;
        const char* sound;
        int events;  // per target, before the one that sees it at 0
    } cases[] = {
        {8, L::Mop, L::kMopProbe, "mopCleaning.mp3", 255},
        {9, L::Duster, L::kDusterProbe, "DustToolClean.mp3", 255},
        {10, L::WebBrush, L::kWebBrushProbe, "DustToolClean.mp3", 17},
        {11, L::Vacuum, L::kVacuumProbe, nullptr, 255},
    };
    for (const auto& c : cases) {
        // The first is staged by hand, the others by the step before.
        if (d.step() != c.step) d.stage(c.step);
        ASSERT_TRUE(d.waitIdle());
        g.frame();
        std::vector<Sprite*> targets;
        if (c.step == 8) targets = {r->thing(L::FloorStain)};
        if (c.step == 9) targets = {r->thing(L::SofaDust)};
        if (c.step == 10) targets = r->all(L::Webs);
        if (c.step == 11) targets = r->all(L::Puddles);
        Sprite* tool = r->thing(c.tool);
        EXPECT_TRUE(shows(Kind::Tap)) << c.step;
        d.grab(tool);
        ASSERT_TRUE(d.picked()) << c.step;
        const int before = c.sound ? d.played(c.sound) : 0;
        for (size_t t = 0; t < targets.size(); ++t) {
            const Vec2 finger = d.screenPos(targets[t]) - V(c.probe);
            d.rubAt(finger, c.events);
            EXPECT_EQ(targets[t]->getOpacity(), 0) << c.step << " target " << t + 1;
            if (t + 1 == targets.size()) {
                EXPECT_NE(targets[t]->getTag(), 100) << c.step;
                EXPECT_EQ(d.step(), c.step);
            }
        }
        d.rubAt(d.screenPos(targets.back()) - V(c.probe), 1);
        for (Sprite* t : targets) EXPECT_EQ(t->getTag(), 100) << c.step;
        EXPECT_EQ(d.step(), c.step + 1);
        EXPECT_FALSE(d.picked());
        if (c.sound) EXPECT_GT(d.played(c.sound), before) << c.step;
        d.release();
    }
}

TEST_F(Bedroom, TheVacuumIsHeldBesideTheFingerAndHumsUntilLetGo) {
    d.stage(11);
    d.grab(r->thing(L::Vacuum));
    EXPECT_TRUE(g.audio().looping("Sound_Vaccume_3.mp3"));
    EXPECT_TRUE(shows(Kind::Arrow, 1));
    EXPECT_TRUE(shows(Kind::Arrow, 2));
    d.moveAlong(d.centre(r->thing(L::Vacuum)), {600, 500}, 5);
    EXPECT_EQ(r->thing(L::Vacuum)->getPosition(), (Vec2{600 - 166, 500}));
    d.release();
    EXPECT_FALSE(g.audio().looping("Sound_Vaccume_3.mp3"));
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::Vacuum)->getPosition(), (Vec2{214, 245}));
    EXPECT_TRUE(shows(Kind::Tap));
}

TEST_F(Bedroom, TheDusterWigglesOnlyWhenStillAndIsStraightenedOnItsWayHome) {
    d.stage(9);
    d.grab(r->thing(L::Duster));
    EXPECT_TRUE(shows(Kind::Arrow, 0));
    const Vec2 finger = d.screenPos(r->thing(L::SofaDust)) - V(L::kDusterProbe);
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(L::Duster)->getPosition(), finger) << "held by its corner";
    EXPECT_EQ(r->thing(L::Duster)->getNumberOfRunningActions(), 1);
    d.rubAt(finger, 10);
    EXPECT_EQ(r->thing(L::Duster)->getNumberOfRunningActions(), 1) << "one wiggle at a time";
    EXPECT_NE(r->thing(L::Duster)->getRotation(), 0.f);
    d.release();
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::Duster)->getRotation(), 0.f);
    EXPECT_EQ(r->thing(L::Duster)->getPosition(), (Vec2{528, 398}));
    EXPECT_EQ(r->thing(L::SofaDust)->getOpacity(), 255 - 11) << "progress stays";
}

TEST_F(Bedroom, HintsForEachStep) {
    // Step 8's arrow stands beside the stain, as it always has.
    d.stage(8);
    d.grab(r->thing(L::Mop));
    const auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Kind::Arrow);
    EXPECT_EQ(h[0].at, V(L::kMopArrow));
    d.release();
    g.wait(0.6);
    EXPECT_TRUE(shows(Kind::Tap));
    // The pot's press hint is at its foot (its anchor), still on the picture.
    d.stage(5);
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_TRUE(r->thing(L::CrackedPot)->worldBoundingBox().containsPoint(d.hints()[0].at));
    d.stage(12);
    EXPECT_TRUE(d.hints().empty());
}

TEST_F(Bedroom, CompletionStoresTheProgressOnDiskAndTheMenuButtonPulses) {
    d.stage(11);
    d.grab(r->thing(L::Vacuum));
    for (int i = 1; i <= 2; ++i) d.rubAt(d.screenPos(r->thing(L::Puddles, i)) - V(L::kVacuumProbe), 256);
    EXPECT_EQ(d.step(), 12);
    EXPECT_FALSE(g.audio().looping("Sound_Vaccume_3.mp3"));
    d.release();
    g.wait(0.6);
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned4"));
    g.wait(2.1);
    EXPECT_LT(r->thing(L::Vacuum)->getPositionX(), 0.f) << "the vacuum left";
    EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
    EXPECT_GE(d.played("CompleteParticle_1.mp3") + d.played("CompleteParticle_2.mp3") + d.played("CompleteParticle_3.mp3") +
                  d.played("CompleteParticle_4.mp3") + d.played("CompleteParticle_5.mp3") + d.played("CompleteParticle_6.mp3"),
              1);

}

TEST(BedroomProgress, ACleanedBedroomShowsCleanOnTheMapAfterARestartAndStartsUntidyAgain) {
    const std::string file = GameHarness::tempPath("bedroom") + ".xml";
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        RoomDriver d{g};
        ASSERT_NE(d.open<BedRoomCleaning>(4), nullptr);
        d.stage(12);
    }
    GameHarness next{GameHarness::Config{.settingsFile = file, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    next.frame();
    auto* map = next.layer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->places[3]->getPictureName(), "LS_LR_Clean.png");
    RoomDriver d{next};
    auto* room = d.open<BedRoomCleaning>(4);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(d.step(), 1);
    EXPECT_EQ(room->thing(L::FloorStain)->getOpacity(), 255);
    EXPECT_NE(room->thing(L::Rubbish, 1)->getTag(), 100);
    std::remove(file.c_str());
}

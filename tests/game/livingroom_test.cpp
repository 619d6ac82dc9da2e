// The living room on the real game, headless: staging, what each step takes
// and refuses, where things go, sounds, hints and completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/livingroom/LivingRoomCleaning.h"
#include "rooms/livingroom/LivingRoomLayout.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
using Kind = Hint::Shown::Kind;

namespace {

class LivingRoom : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<LivingRoomCleaning>(6);
        ASSERT_NE(r, nullptr);
    }
    // The fan's close-up open (step 9's staging) and then step n staged.
    void stageInFan(int n) {
        for (int s = 9; s <= n; ++s) d.stage(s);
    }
    // Finger down on the tool, then to the point whose probe lands on `dirt`.
    void takeToolOver(const Node* tool, const Node* dirt, Vec2 probe) {
        d.grab(tool);
        ASSERT_TRUE(d.picked());
        d.moveAlong(d.centre(tool), d.screenPos(dirt) - probe, 10);
    }
    // Until the room takes touches again and the step's hint is up.
    bool settle() {
        const bool idle = d.waitIdle();
        g.frame();
        return idle;
    }
    bool shows(Kind k, int arrow = -1) const {
        const auto v = d.hints();
        return std::any_of(v.begin(), v.end(), [&](const Hint::Shown& s) { return s.kind == k && (arrow < 0 || s.arrow == arrow); });
    }
    Hint::Shown only() const {
        const auto v = d.hints();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? Hint::Shown{} : v.front();
    }

    // The driver is built from the harness, and members are initialised in declaration order, so g
    // must stay above d.
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    LivingRoomCleaning* r = nullptr;
};

namespace L = LivingRoomLayout;

}  // namespace

TEST_F(LivingRoom, OpensUntidyWithTheFanCloseUpShutAndTouchesWaitForStaging) {
    EXPECT_EQ(d.step(), 1);
    EXPECT_EQ(r->view(L::FanCloseUp)->getScaleX(), 0);
    EXPECT_EQ(r->view(L::WirePanel)->getScaleX(), 0);
    EXPECT_EQ(r->thing(L::NewBulb)->getScaleX(), 0);
    EXPECT_EQ(r->thing(L::FanSwitch)->getScaleX(), 0);
    EXPECT_FALSE(r->thing(L::FanRepaired)->isVisible());
    EXPECT_TRUE(r->thing(L::FanBroken)->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r->thing(L::PlaceSlots, i)->getOpacity(), 0) << i;
    EXPECT_LT(d.centre(r->bin(L::Dustbin).back).x, 0) << "the bin waits off screen";
    const Vec2 piece = d.centre(r->thing(L::Rubbish, 10));
    for (double t : {0.5, 1.5, 2.9}) {  // before step 1 is staged, then during its 2 s
        g.wait(t - g.time());
        g.down(piece.x, piece.y);
        EXPECT_FALSE(d.picked()) << t;
        g.up(piece.x, piece.y);
    }
    ASSERT_TRUE(settle());
    EXPECT_NEAR(d.screenPos(r->bin(L::Dustbin).back).x, L::kBin.x, 0.01);
    g.down(piece.x, piece.y);
    EXPECT_EQ(d.itemIndex(), 10);
}

// Ten pieces in slots 1..10: the tenth has its own slot and counts.
TEST_F(LivingRoom, TenPiecesGoIntoTheBinAndTheLastStartsStepTwoOnce) {
    d.waitFirstStaging();
    for (int i = 10; i >= 1; --i) {
        EXPECT_TRUE(shows(Kind::Arrow, i)) << "piece " << i << " is pointed at";
        d.carry(d.centre(r->thing(L::Rubbish, i)), {L::kBinMouth.x, L::kBinMouth.y});
        EXPECT_EQ(r->thing(L::Rubbish, i)->getTag(), 100) << "piece " << i;
        g.wait(1.1);
        EXPECT_EQ(r->thing(L::Rubbish, i)->getScaleX(), 0) << "shrunk into the bin";
        EXPECT_EQ(r->thing(L::Rubbish, i)->getLocalZOrder(), 3);
    }
    EXPECT_EQ(d.played("trash_in_place.mp3"), 10);
    EXPECT_EQ(d.step(), 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(d.step(), 2);
    EXPECT_LT(d.centre(r->bin(L::Dustbin).back).x, 0) << "the bin slid away";
    EXPECT_TRUE(shows(Kind::Arrow, 5));
}

TEST_F(LivingRoom, OnlyTheHeldThingsPlaceBlinksAndLettingGoHidesItAgain) {
    d.stage(2);
    d.grab(r->thing(L::LooseItems, 4));
    ASSERT_EQ(d.itemIndex(), 4);
    EXPECT_TRUE(d.hints().empty()) << "the place itself is the hint";
    g.wait(0.75);
    EXPECT_EQ(r->thing(L::PlaceSlots, 4)->getColor(), moor::Color3B::black());
    EXPECT_GE(r->thing(L::PlaceSlots, 4)->getOpacity(), 100);
    for (int i : {1, 2, 3, 5}) EXPECT_EQ(r->thing(L::PlaceSlots, i)->getOpacity(), 0) << i;
    d.moveAlong(d.centre(r->thing(L::LooseItems, 4)), {600, 450});
    d.release();
    EXPECT_EQ(r->thing(L::PlaceSlots, 4)->getOpacity(), 0);
    EXPECT_EQ(r->thing(L::PlaceSlots, 4)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    g.wait(0.6);
    EXPECT_EQ(d.screenPos(r->thing(L::LooseItems, 4)), (Vec2{L::kLooseItems[3].x, L::kLooseItems[3].y}));
    EXPECT_TRUE(shows(Kind::Arrow, 4));
}

TEST_F(LivingRoom, EachThingGoesBackToItsOwnPlace) {
    d.stage(2);
    for (int i = 1; i <= 5; ++i) {
        const Vec2 place{L::kPlaceSlots[i - 1].x, L::kPlaceSlots[i - 1].y};
        if (i == 1) {  // over another thing's place it is not dropped
            d.grab(r->thing(L::LooseItems, 1));
            d.moveAlong(d.centre(r->thing(L::LooseItems, 1)), {L::kPlaceSlots[3].x, L::kPlaceSlots[3].y});
            EXPECT_NE(r->thing(L::LooseItems, 1)->getTag(), 100);
            d.moveAlong({L::kPlaceSlots[3].x, L::kPlaceSlots[3].y}, place);
            d.release();
        } else {
            d.carry(d.centre(r->thing(L::LooseItems, i)), place);
        }
        EXPECT_EQ(r->thing(L::LooseItems, i)->getTag(), 100) << i;
        g.wait(0.6);
        EXPECT_FALSE(r->thing(L::LooseItems, i)->isVisible());
        EXPECT_EQ(r->thing(L::PlaceSlots, i)->getOpacity(), 255);
        EXPECT_EQ(r->thing(L::PlaceSlots, i)->getColor(), moor::Color3B::white());
        EXPECT_EQ(r->thing(L::PlaceSlots, i)->getNumberOfRunningActions(), 0) << "it stopped blinking";
    }
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 5);
    EXPECT_EQ(d.step(), 3);
}

namespace {

struct Rubbing {
    int step;
    const char* name;
    int tool;
    int dirt;  // every item of it
    Pt probe;
    int amount;  // opacity taken per move event
    const char* sound;
};

const Rubbing kRubbing[] = {
    {3, "vacuum", L::Vacuum, L::Puddles, L::kVacuumProbe, 5, nullptr},
    {4, "mop", L::Mop, L::FloorStain, L::kMopProbe, 1, "mopCleaning.mp3"},
    {5, "duster", L::Duster, L::DustPatches, L::kDusterProbe, 3, "DustToolClean.mp3"},
    {6, "towel", L::Towel, L::Stains, L::kTowelProbe, 3, "ClothRub.mp3"},
    {7, "web brush", L::WebBrush, L::Webs, L::kWebBrushProbe, 15, "DustToolClean.mp3"},
};

}  // namespace

// Every rubbing step, played through from 3 to 8: each move over a dirt takes
// the step's amount, a dirt at 0 is done on the next move, the last one ends
// the step, and the tool stays where it was left until the next staging.
TEST_F(LivingRoom, EachRubbingStepTakesItsAmountPerMoveAndEndsWithTheLastDirt) {
    d.stage(3);
    for (const Rubbing& c : kRubbing) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(d.step(), c.step);
        Sprite* tool = r->thing(c.tool);
        EXPECT_TRUE(shows(Kind::Tap)) << "the hand presses on the tool";
        const auto dirt = r->all(c.dirt);
        const Vec2 probe{c.probe.x, c.probe.y};
        takeToolOver(tool, dirt[0], probe);
        EXPECT_TRUE(shows(Kind::Arrow)) << "arrows over the dirt while holding";
        for (size_t i = 0; i < dirt.size(); ++i) {
            const Vec2 at = d.screenPos(dirt[i]) - probe;
            if (i > 0) {
                d.moveAlong(d.screenPos(dirt[i - 1]) - probe, at, 1);
                EXPECT_EQ(dirt[i - 1]->getTag(), 100) << "dirt " << i;
            }
            const int o = dirt[i]->getOpacity();
            ASSERT_GT(o, 0);
            ASSERT_EQ(o % c.amount, 0);
            d.rubAt(at, o / c.amount - 1);
            EXPECT_EQ(dirt[i]->getOpacity(), c.amount) << "dirt " << i + 1;
            d.rubAt(at, 1);
            EXPECT_EQ(dirt[i]->getOpacity(), 0) << "dirt " << i + 1;
            EXPECT_NE(dirt[i]->getTag(), 100) << "done only on the next move";
        }
        ASSERT_EQ(d.step(), c.step);
        const Vec2 last = d.screenPos(dirt.back()) - probe;
        d.rubAt(last, 1);
        EXPECT_EQ(dirt.back()->getTag(), 100);
        EXPECT_EQ(d.step(), c.step + 1);
        EXPECT_FALSE(d.picked());
        const Vec2 left = tool->getPosition();
        d.rubAt(last, 3);
        d.release();
        EXPECT_EQ(tool->getPosition(), left) << "not taken home";
        if (c.sound) EXPECT_GE(d.played(c.sound), 1);
        for (Sprite* s : dirt) EXPECT_EQ(s->getOpacity(), 0);
        ASSERT_TRUE(settle());
        const auto b = tool->worldBoundingBox();
        EXPECT_TRUE(b.minX() > 1024 || b.maxX() < 0) << "slid away";
    }
    EXPECT_EQ(d.step(), 8);
}

TEST_F(LivingRoom, TheVacuumHumsOnlyWhileHeld) {
    d.stage(3);
    d.grab(r->thing(L::Vacuum));
    EXPECT_TRUE(g.audio().looping("Sound_Vaccume_3.mp3"));
    const auto names = g.soundNames();
    EXPECT_EQ(names[names.size() - 2], "pick_up_tool.mp3");  // the hum follows the pick-up sound
    const Vec2 at = d.screenPos(r->thing(L::Puddles, 1)) - Vec2{L::kVacuumProbe.x, L::kVacuumProbe.y};
    d.moveAlong(d.centre(r->thing(L::Vacuum)), at, 5);
    EXPECT_NEAR(d.screenPos(r->thing(L::Vacuum)).x, at.x + L::kVacuumHeld.x, 0.01) << "held to the right of the finger";
    const int before = r->thing(L::Puddles, 1)->getOpacity();
    d.rubAt(at, 10);
    EXPECT_EQ(r->thing(L::Puddles, 1)->getOpacity(), before - 5 * 10);
    d.release();
    EXPECT_FALSE(g.audio().looping("Sound_Vaccume_3.mp3"));
    EXPECT_EQ(g.soundNames().back(), "tool_back_to_place.mp3");
    g.wait(0.6);
    EXPECT_EQ(d.screenPos(r->thing(L::Vacuum)), (Vec2{L::kVacuum.x, L::kVacuum.y}));
    EXPECT_EQ(r->thing(L::Puddles, 1)->getOpacity(), before - 50) << "progress stays";
}

// The duster is held by its bottom-left corner, where its press hint lands too.
TEST_F(LivingRoom, TheDusterWigglesWhileStillAndIsStraightenedOnItsWayHome) {
    d.stage(5);
    const auto h = only();
    EXPECT_EQ(h.kind, Kind::Tap);
    EXPECT_EQ(h.at, (Vec2{L::kDuster.x, L::kDuster.y}));
    const Vec2 probe{L::kDusterProbe.x, L::kDusterProbe.y};
    takeToolOver(r->thing(L::Duster), r->thing(L::DustPatches, 1), probe);
    const Vec2 at = d.screenPos(r->thing(L::DustPatches, 1)) - probe;
    EXPECT_EQ(r->thing(L::Duster)->getNumberOfRunningActions(), 1) << "it wiggles as it dusts";
    g.frames(6);
    EXPECT_NE(r->thing(L::Duster)->getRotation(), 0);
    const int before = r->thing(L::DustPatches, 1)->getOpacity();
    d.rubAt(at, 3);  // still wiggling: no second wiggle on top
    EXPECT_EQ(r->thing(L::Duster)->getNumberOfRunningActions(), 1);
    EXPECT_EQ(r->thing(L::DustPatches, 1)->getOpacity(), before - 9);
    d.release();
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::Duster)->getRotation(), 0);
    EXPECT_EQ(d.screenPos(r->thing(L::Duster)), (Vec2{L::kDuster.x, L::kDuster.y}));
}

// Finishing the last cobweb used to leave half a second in which a tap on the
// fan went on to step 9 before step 8 was staged: the web brush stayed out.
TEST_F(LivingRoom, ATapOnTheFanRightAfterTheLastCobwebWaitsForTheStaging) {
    d.stage(7);
    const Vec2 probe{L::kWebBrushProbe.x, L::kWebBrushProbe.y};
    for (int i = 1; i <= 6; ++i) r->thing(L::Webs, i)->setOpacity(0), r->thing(L::Webs, i)->setTag(100);
    takeToolOver(r->thing(L::WebBrush), r->thing(L::Webs, 7), probe);
    d.rubAt(d.screenPos(r->thing(L::Webs, 7)) - probe, 18);
    ASSERT_EQ(d.step(), 8);
    d.release();
    const Vec2 fan{L::kFanHint.x, L::kFanHint.y};
    d.tap(fan);
    EXPECT_EQ(d.step(), 8);
    g.wait(0.3);
    d.tap(fan);
    EXPECT_EQ(d.step(), 8);
    ASSERT_TRUE(settle());
    EXPECT_GT(d.screenPos(r->thing(L::WebBrush)).x, 1024) << "step 8's staging ran";
    EXPECT_EQ(only().at, fan);
    d.tap(fan);
    EXPECT_EQ(d.step(), 9);
}

TEST_F(LivingRoom, TheFanAnswersOnlyInsideItsTapArea) {
    d.stage(8);
    // On the fan's picture but left of the tap area.
    d.tap(Vec2{L::kFanTapCorner.x - 10, 700});
    EXPECT_EQ(d.step(), 8);
    d.tap(Vec2{L::kFanTapCorner.x + 2, L::kFanTapCorner.y + 2});
    EXPECT_EQ(d.step(), 9);
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 1);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(r->view(L::FanCloseUp)->getScaleX(), 1);
    EXPECT_EQ(d.played("pop_up_open.mp3"), 1);
    EXPECT_EQ(only().at, d.screenPos(r->thing(L::SwitchBoard)));
    d.tap(r->thing(L::SwitchBoard));
    EXPECT_EQ(d.step(), 10);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(r->view(L::WirePanel)->getScaleX(), 1);
}

namespace {
Vec2 left(const LivingRoomCleaning&, int n) { return {L::kLeftTargets[n - 1].x, L::kLeftTargets[n - 1].y}; }
Vec2 right(const LivingRoomCleaning&, int n) { return {L::kRightTargets[n - 1].x, L::kRightTargets[n - 1].y}; }
}  // namespace

TEST_F(LivingRoom, AWireIsJoinedByDrawingALineFromEitherEndToTheOther) {
    stageInFan(10);
    // The hint names only the blue wire, and shows after a second.
    EXPECT_TRUE(d.hints().empty());
    g.wait(1.0);
    const auto h = only();
    EXPECT_EQ(h.kind, Kind::Drag);
    EXPECT_EQ(h.at, left(*r, 1));
    EXPECT_EQ(h.to, right(*r, 1));

    // Green from its right end.
    g.down(right(*r, 2).x + 15, right(*r, 2).y - 15);  // the end lies under the doubled probe
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 2);
    EXPECT_EQ(r->thing(L::WholeWires, 2)->getTag(), 20);
    EXPECT_TRUE(g.audio().looping("ElectricZap.mp3"));
    EXPECT_EQ(only().at, left(*r, 2)) << "the arrow at the far end";
    d.moveAlong(right(*r, 2), {500, 450}, 5);
    EXPECT_EQ(r->lines(L::LineDrawers, 2)->primitiveCount(), 1u) << "a line follows the finger";
    d.moveAlong({500, 450}, left(*r, 2), 5);
    EXPECT_EQ(r->thing(L::WholeWires, 2)->getTag(), 100);
    EXPECT_TRUE(r->thing(L::WholeWires, 2)->isVisible());
    EXPECT_FALSE(r->thing(L::LeftEnds, 2)->isVisible());
    EXPECT_FALSE(r->thing(L::RightEnds, 2)->isVisible());
    EXPECT_EQ(r->lines(L::LineDrawers, 2)->primitiveCount(), 0u);
    EXPECT_FALSE(d.picked());
    EXPECT_FALSE(g.audio().looping("ElectricZap.mp3"));
    d.release();

    // A joined wire cannot be taken again.
    g.down(right(*r, 2).x, right(*r, 2).y);
    EXPECT_FALSE(d.picked());
    g.up(right(*r, 2).x, right(*r, 2).y);

    // Blue from its left end; once joined, the hint shows the first wire left.
    d.carry(left(*r, 1), right(*r, 1), 8);
    EXPECT_EQ(r->thing(L::WholeWires, 1)->getTag(), 100);
    g.wait(1.5);
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_EQ(d.hints()[0].at, left(*r, 3));
    EXPECT_EQ(d.hints()[0].to, right(*r, 3));
    d.carry(left(*r, 3), right(*r, 3), 8);
    EXPECT_EQ(d.step(), 10);
    d.carry(right(*r, 4), left(*r, 4), 8);
    EXPECT_EQ(d.step(), 11);
    EXPECT_TRUE(r->isBusy());
    ASSERT_TRUE(settle());
    g.frames(2);
    EXPECT_EQ(r->thing(L::BoardWire)->getPictureName(), "LR_FAN_Join-wire.png");
    EXPECT_EQ(r->view(L::WirePanel)->getScaleX(), 0);
    EXPECT_FLOAT_EQ(r->thing(L::FanSwitch)->getScaleX(), 1);
}

TEST_F(LivingRoom, ALineLetGoShortOfItsEndLeavesTheWireUnjoined) {
    stageInFan(10);
    g.down(512, 650);  // no end there
    EXPECT_FALSE(d.picked());
    g.up(512, 650);
    g.down(left(*r, 1).x, left(*r, 1).y);
    ASSERT_TRUE(d.picked());
    d.moveAlong(left(*r, 1), {600, 450}, 6);
    g.up(600, 450);
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(d.itemIndex(), 0);
    EXPECT_EQ(r->lines(L::LineDrawers, 1)->primitiveCount(), 0u);
    EXPECT_NE(r->thing(L::WholeWires, 1)->getTag(), 100);
    EXPECT_FALSE(r->thing(L::WholeWires, 1)->isVisible());
    EXPECT_FALSE(g.audio().looping("ElectricZap.mp3"));
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 0) << "no drop sound";
    g.wait(1.1);
    EXPECT_EQ(only().kind, Kind::Drag) << "the blue wire's hint is back";
    // And it can be drawn again, now from the other end.
    d.carry(right(*r, 1), left(*r, 1), 8);
    EXPECT_EQ(r->thing(L::WholeWires, 1)->getTag(), 100);
}

TEST_F(LivingRoom, TheFanIsMendedAndTheRoomIsDone) {
    stageInFan(11);
    const auto h = only();
    EXPECT_EQ(h.kind, Kind::Drag);
    EXPECT_EQ(h.at, d.screenPos(r->thing(L::FanSwitch)));
    // Let go away from the board: home, with the drop sound.
    d.carry(d.centre(r->thing(L::FanSwitch)), {500, 300});
    g.wait(0.6);
    EXPECT_EQ(d.screenPos(r->thing(L::FanSwitch)), (Vec2{L::kFanSwitch.x, L::kFanSwitch.y}));
    d.carry(d.centre(r->thing(L::FanSwitch)), d.screenPos(r->thing(L::SwitchBoard)));
    EXPECT_EQ(d.step(), 12);
    g.wait(0.6);
    EXPECT_EQ(d.screenPos(r->thing(L::FanSwitch)), d.screenPos(r->thing(L::SwitchBoard)));

    // Step 12 stages nothing: its hint is up at once.
    ASSERT_TRUE(settle());
    EXPECT_EQ(only().at, d.screenPos(r->thing(L::OldBulb)));
    d.tap(r->thing(L::OldBulb));
    EXPECT_EQ(d.step(), 13);
    g.wait(1.1);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(r->thing(L::NewBulb)->getScaleX(), 1);
    EXPECT_GT(r->thing(L::OldBulb)->worldBoundingBox().minX(), 1024) << "the broken bulb fell away";

    d.carry(d.centre(r->thing(L::NewBulb)), {L::kSocket.x, L::kSocket.y});
    EXPECT_EQ(d.step(), 14);
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->thing(L::NewBulb)->getPictureName(), "LR_FAN_Bulb-on-fan.png");
    EXPECT_EQ(only().at, d.screenPos(r->thing(L::SwitchBoard)));
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 2);

    auto cheers = [&] {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += d.played("CompleteParticle_" + std::to_string(i) + ".mp3");
        return n;
    };
    const int cheered = cheers();
    d.tap(r->thing(L::FanSwitch));
    EXPECT_EQ(d.step(), 15);
    g.frames(2);
    // Stored and on disk at once.
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned6"));
    EXPECT_EQ(r->thing(L::FanSwitch)->getPictureName(), "LR_FAN_Switch-on.png");
    EXPECT_EQ(r->thing(L::NewBulb)->getPictureName(), "LR_FAN_Bulb-on-fan-after-switch.png");
    EXPECT_TRUE(r->thing(L::FanRepaired)->isVisible());
    EXPECT_FALSE(r->thing(L::FanBroken)->isVisible());
    g.wait(2.2);
    EXPECT_EQ(r->view(L::FanCloseUp)->getScaleX(), 0);
    EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
    EXPECT_EQ(cheers() - cheered, 2) << "the small burst at the switch and the full-screen one";
}

// Cleaned once, the map shows the living room clean in the next run; the room
// itself starts untidy again.
TEST(LivingRoomProgress, ACleanedLivingRoomStaysCleanOnTheMapAfterARestart) {
    const std::string file = GameHarness::tempPath("livingroom") + ".xml";
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        RoomDriver d{g};
        auto* r = d.open<LivingRoomCleaning>(6);
        ASSERT_NE(r, nullptr);
        d.stage(15);
    }
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
        g.frame();
        auto* ls = g.layer<LevelScreen>();
        ASSERT_NE(ls, nullptr);
        EXPECT_EQ(ls->places[5]->getPictureName(), "LS_DR_Clean.png");
        RoomDriver d{g};
        auto* r = d.open<LivingRoomCleaning>(6);
        EXPECT_EQ(d.step(), 1);
        EXPECT_TRUE(r->thing(L::FanBroken)->isVisible());
        EXPECT_TRUE(moor::Settings::get().getBool("LevelCleaned6"));
    }
    std::remove(file.c_str());
}

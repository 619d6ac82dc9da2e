// The car repair on the real game, headless: the tray and its three sets, the
// car wash against the machine frame by frame, each tool's rule, sounds,
// hints and completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/particle.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/carrepair/CarRepairLayout.h"
#include "rooms/carrepair/CarRepairView.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
using Kind = Hint::Shown::Kind;
using namespace CarRepairLayout;
namespace L = CarRepairLayout;

namespace {

Vec2 v(Pt p) {
    return {p.x, p.y};
}
Vec2 slotAt(int n) {
    return {kTrayMiddle.x + kTrayGap * static_cast<float>(n - 2), kTrayMiddle.y};
}
const Vec2 kAbove{0, kTrayAway};

class CarRepair : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<CarRepairView>(10);
        ASSERT_NE(r, nullptr);
    }
    // Until the room takes touches again and the step's hint is up.
    bool settle() {
        const bool idle = d.waitIdle();
        g.frame();
        return idle;
    }
    // Step n staged with the tray set it needs already on the tray.
    void stageWithItsSet(int n) {
        if (n >= 4 && n <= 7) d.stage(4);
        if (n >= 8) d.stage(8);
        if (n != 4 && n != 8) d.stage(n);
    }
    // The finger down on tray button n (at `off` from its middle).
    void press(int button, Vec2 off = {}) {
        const Vec2 p = slotAt(button) + off;
        g.down(p.x, p.y);
    }
    // The finger, holding a tool, to where `probe` lands on p.
    void workAt(Vec2 p, Pt probe) { g.move(p.x - probe.x, p.y - probe.y); }
    Hint::Shown onlyHint() const {
        const auto h = d.hints();
        EXPECT_EQ(h.size(), 1u);
        return h.empty() ? Hint::Shown{} : h.front();
    }
    int bursts() const {
        const auto names = g.soundNames();
        return static_cast<int>(std::count_if(names.begin(), names.end(),
                                              [](const std::string& s) { return s.rfind("appreciation_", 0) == 0; }));
    }

    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CarRepairView* r = nullptr;
};

}  // namespace

TEST_F(CarRepair, OpensDirtyWithTheTrayAboveTheScreenAndTouchesWaitForItsStaging) {
    EXPECT_EQ(d.step(), 1);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r->thing(L::TrayButtons, n)->getPosition(), slotAt(n) + kAbove) << n;
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(r->thing(L::Tools, n)->getPosition(), slotAt(CarRepairView::slotOf(n)) + kAbove) << n;
    EXPECT_EQ(r->thing(L::Dirt)->getOpacity(), 255);
    EXPECT_EQ(r->thing(L::Water)->getOpacity(), 0);
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(r->thing(L::FoamSpots, n)->getOpacity() + r->thing(L::Drops, n)->getOpacity(), 0) << n;
    for (int n = 1; n <= 4; ++n) {
        const std::string dent = r->thing(L::Dents, n)->getPictureName();
        EXPECT_TRUE(dent == "CarScrach_5.png" || dent == "CarScrach_6.png") << dent;
    }
    EXPECT_FALSE(r->thing(L::OilValve)->isVisible());
    EXPECT_EQ(r->thing(L::WashMachine)->getPositionX(), kWashMachine.x + kWashMachineOffsetX);
    EXPECT_EQ(r->thing(L::AirPump)->getPositionX(), kAirPump.x - kKitAway);
    EXPECT_EQ(r->gaugeLabel->getString(), "00");
    EXPECT_EQ(r->thing(L::TopPanel)->getPositionY(), kTopPanel.y);

    for (double t : {0.5, 1.5, 2.9}) {  // before step 1 is staged, then during its 2 s
        g.wait(t - g.time());
        press(1);
        EXPECT_FALSE(d.picked()) << t;
        g.up(slotAt(1).x, slotAt(1).y);
    }
    ASSERT_TRUE(settle());
    const Hint::Shown h = onlyHint();
    EXPECT_EQ(h.kind, Kind::Tap);
    EXPECT_EQ(h.at, slotAt(1));
    g.wait(0.6);  // the third slot lands last
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(r->thing(L::TrayButtons, n)->getPosition(), slotAt(n)) << n;
        EXPECT_EQ(r->thing(L::Tools, n)->getPosition(), slotAt(n)) << n;
        EXPECT_EQ(r->thing(L::Tools, n + 3)->getPosition(), slotAt(n) + kAbove) << "set 2 waits";
    }
}

// Taken at its button, not by touching the tool: it comes below the finger in
// its held picture, its shower on; let go, it goes back the way it came.
TEST_F(CarRepair, ThePipeIsTakenAtItsButtonAndHangsBelowTheFingerWithItsShower) {
    d.stage(1);
    press(2);
    EXPECT_FALSE(d.picked()) << "the sponge's button is not this step's";
    g.up(slotAt(2).x, slotAt(2).y);
    const Vec2 corner = slotAt(1) + Vec2{70, 55};  // on the button, off the tool's tray picture
    ASSERT_FALSE(r->thing(L::Tools, 1)->worldBoundingBox().containsPoint(corner));
    g.down(corner.x, corner.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 1)->getPictureName(), "PipeTool_Use.png");
    EXPECT_EQ(r->thing(L::Tools, 1)->getPosition(), corner + v(kPipeHeld));
    EXPECT_TRUE(r->effect(L::Shower)->isActive());
    EXPECT_EQ(r->effect(L::Shower)->getPosition(), corner + v(kShowerAt));
    EXPECT_TRUE(g.audio().looping("shower_water.mp3"));
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 1);
    EXPECT_TRUE(d.hints().empty()) << "nothing is hinted while it is held";

    g.move(500, 600);
    EXPECT_EQ(r->thing(L::Tools, 1)->getPosition(), (Vec2{500, 300}));
    EXPECT_EQ(r->effect(L::Shower)->getPosition(), Vec2(500, 600) + v(kShowerAt));
    g.up(500, 600);
    EXPECT_FALSE(r->effect(L::Shower)->isActive());
    EXPECT_FALSE(g.audio().looping("shower_water.mp3"));
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    g.wait(0.45);
    EXPECT_EQ(r->thing(L::Tools, 1)->getPictureName(), "PipeTool_Use.png") << "held picture on its way back";
    g.wait(0.1);
    EXPECT_EQ(r->thing(L::Tools, 1)->getPosition(), slotAt(1));
    EXPECT_EQ(r->thing(L::Tools, 1)->getPictureName(), "PipeTool_Panal.png");
    EXPECT_EQ(onlyHint().at, slotAt(1));
}

TEST_F(CarRepair, TheWaterRisesOneAMoveAndTheTwoHundredFiftyFifthStartsTheSponge) {
    d.stage(1);
    press(1);
    ASSERT_TRUE(d.picked());
    const Vec2 finger = v(kWater) - v(kPipeProbe);
    d.rubAt(finger, 254);
    EXPECT_EQ(r->thing(L::Water)->getOpacity(), 254);
    EXPECT_EQ(d.step(), 1);
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(L::Water)->getOpacity(), 255);
    EXPECT_EQ(r->thing(L::Water)->getTag(), 100);
    EXPECT_EQ(d.step(), 2);
    EXPECT_FALSE(d.picked());
    d.release();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(r->effect(L::Shower)->isActive());
    EXPECT_FALSE(g.audio().looping("shower_water.mp3"));
    EXPECT_EQ(r->thing(L::Tools, 1)->getPosition(), slotAt(1)) << "the pipe went home";
    EXPECT_EQ(r->thing(L::Tools, 1)->getPictureName(), "PipeTool_Panal.png");
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(onlyHint().at, slotAt(2));
}

// A full spot is done on a later move, touched or not; the dirt fades 12 for each.
TEST_F(CarRepair, TheSpongeLathersASpotInSeventeenPassesAndTheDirtFadesTwelveForEach) {
    d.stage(2);
    press(2);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 2)->getPictureName(), "SpongeTool_Use.png");
    const Vec2 onFirst{300, 525};  // the sponge's box meets spot 1 only
    d.rubAt(onFirst, 17);
    EXPECT_EQ(r->thing(L::FoamSpots, 1)->getOpacity(), 255);
    for (int n = 2; n <= 20; ++n) EXPECT_EQ(r->thing(L::FoamSpots, n)->getOpacity(), 0) << n;
    EXPECT_NE(r->thing(L::FoamSpots, 1)->getTag(), 100);
    EXPECT_EQ(d.played("ToolRub.mp3"), 1) << "at most once a second";
    g.move(900, 300);
    EXPECT_EQ(r->thing(L::FoamSpots, 1)->getTag(), 100);
    g.wait(0.15);
    EXPECT_EQ(r->thing(L::Dirt)->getOpacity(), 255 - 12);
    EXPECT_EQ(d.step(), 2);

    for (int n = 2; n <= 20; ++n) r->thing(L::FoamSpots, n)->setOpacity(255);
    g.move(901, 300);
    EXPECT_EQ(d.step(), 3);
    EXPECT_FALSE(d.picked());
    g.wait(0.15);
    EXPECT_EQ(r->thing(L::Dirt)->getOpacity(), 0);
    d.release();
    // The car wash's button answers only once step 3 is staged.
    press(3);
    EXPECT_EQ(d.step(), 3);
    g.up(slotAt(3).x, slotAt(3).y);
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->thing(L::Tools, 2)->getPosition(), slotAt(2));
    EXPECT_EQ(r->thing(L::Tools, 2)->getPictureName(), "SpongeTool_Panal.png");
    d.tap(slotAt(3));
    EXPECT_EQ(d.step(), 4);
}

// The wash is the room's per-frame update, run after the frame's actions: in
// the very frame the machine passes a spot, its foam turns to a drop, once.
TEST_F(CarRepair, TheCarWashTurnsEachSpotToADropInTheFrameTheMachinePassesIt) {
    d.stage(3);
    d.tap(slotAt(3));
    ASSERT_EQ(d.step(), 4);
    ASSERT_GT(r->thing(L::WashMachine)->getNumberOfRunningActions(), 0) << "the wash began";
    EXPECT_TRUE(g.audio().looping("water_machine.mp3"));
    int turned = 0, frames = 0;
    bool washedOff = false;
    while (r->thing(L::WashMachine)->getNumberOfRunningActions() > 0 && frames < 10 * 60) {
        const float x = r->thing(L::WashMachine)->getPositionX();
        for (int n = 1; n <= 20; ++n) {
            const bool passed = r->thing(L::FoamSpots, n)->getPositionX() > x;
            ASSERT_EQ(r->thing(L::Drops, n)->getOpacity() != 0, passed) << "spot " << n << " at frame " << frames;
            if (passed) ++turned;
        }
        const bool past = r->thing(L::Water)->getBoundingBox().maxX() > x;
        ASSERT_EQ(r->thing(L::Water)->getOpacity() != 255, past) << "frame " << frames;
        washedOff = washedOff || past;
        if (frames == 5 * 60) {  // input waits for the whole wash
            press(1);
            EXPECT_FALSE(d.picked());
            g.up(slotAt(1).x, slotAt(1).y);
        } else {
            g.frame();
        }
        ++frames;
    }
    EXPECT_TRUE(washedOff);
    EXPECT_GT(turned, 0);
    EXPECT_NEAR(frames / 60.0, kWashTime, 0.05);
    EXPECT_EQ(r->thing(L::WashMachine)->getPositionX(), kWashMachine.x + kWashMachineOffsetX + kWashRun);
    EXPECT_FALSE(g.audio().looping("water_machine.mp3"));
    g.wait(3.1);
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(r->thing(L::Drops, n)->getOpacity(), 255) << n;
        EXPECT_EQ(r->thing(L::FoamSpots, n)->getOpacity(), 0) << n;
    }
    EXPECT_EQ(r->thing(L::Water)->getOpacity(), 0);
    EXPECT_EQ(r->thing(L::Dirt)->getOpacity(), 0);
    // The first set left while it ran; the second comes after it.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r->thing(L::Tools, n)->getPosition(), slotAt(n) + kAbove) << n;
    ASSERT_TRUE(settle());
    EXPECT_GE(g.time(), 10);
    g.wait(1);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r->thing(L::Tools, n + 3)->getPosition(), slotAt(n)) << n + 3;
    EXPECT_EQ(onlyHint().at, slotAt(1));
}

TEST_F(CarRepair, TheBlowerBlowsAwayEachDropItsWideMouthMeets) {
    stageWithItsSet(4);
    g.wait(1);  // the set's last tool lands
    press(1);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 4)->getPictureName(), "BlowerTool_Use.png");
    EXPECT_TRUE(r->effect(L::BlowerAir)->isActive());
    EXPECT_EQ(r->effect(L::BlowerAir)->getPosition(), slotAt(1) + v(kBlowerAir));
    EXPECT_TRUE(g.audio().looping("hairDryerWorks.mp3"));
    workAt(r->thing(L::Drops, 16)->getPosition(), kBlowerProbe);  // (285, 247): no other drop in reach
    EXPECT_EQ(r->thing(L::Drops, 16)->getTag(), 100);
    g.frame();
    EXPECT_LT(r->thing(L::Drops, 16)->getOpacity(), 255) << "fading";
    EXPECT_GT(r->thing(L::Drops, 16)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(r->rubProbe->getScaleX(), 0.5f) << "the probe is wide only for the test";
    int blown = 0;
    for (int n = 1; n <= 20; ++n) blown += r->thing(L::Drops, n)->getTag() == 100;
    EXPECT_EQ(blown, 1);
    g.up(400, 400);
    EXPECT_FALSE(r->effect(L::BlowerAir)->isActive());
    EXPECT_EQ(r->effect(L::BlowerAir)->getPosition(), (Vec2{500, 10000}));
    EXPECT_FALSE(g.audio().looping("hairDryerWorks.mp3"));
    EXPECT_EQ(r->thing(L::Tools, 4)->getPictureName(), "BlowerTool_Panal.png") << "its tray picture at once";
    g.wait(0.6);
    EXPECT_EQ(r->thing(L::Tools, 4)->getPosition(), slotAt(1));

    press(1);
    for (int n = 1; n <= 20 && d.step() == 4; ++n) workAt(r->thing(L::Drops, n)->getPosition(), kBlowerProbe);
    EXPECT_EQ(d.step(), 5);
    EXPECT_FALSE(d.picked());
    d.release();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(r->effect(L::BlowerAir)->isActive());
    EXPECT_EQ(r->thing(L::Tools, 4)->getPosition(), slotAt(1));
    EXPECT_EQ(onlyHint().at, slotAt(2));
}

// The air kit comes in; the nozzle, taken by touching it, stays where it is
// let go and is taken again from there.
TEST_F(CarRepair, TheNozzleStaysWhereItIsLetGoAndIsTakenFromThere) {
    stageWithItsSet(6);
    g.wait(0.5);  // the nozzle comes last
    EXPECT_EQ(r->thing(L::AirPump)->getPosition(), v(kAirPump));
    EXPECT_EQ(r->thing(L::AirGauge)->getPosition(), v(kAirGauge));
    EXPECT_EQ(r->thing(L::AirNozzle)->getPosition(), v(kAirNozzle));
    EXPECT_EQ(onlyHint().at, v(kNozzleHint));
    d.grab(r->thing(L::AirNozzle));
    ASSERT_TRUE(d.picked());
    const auto held = d.hints();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].at, v(kTyres[0]));
    EXPECT_EQ(held[1].at, v(kTyres[1]));
    g.move(600, 550);
    g.up(600, 550);
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 0);
    g.wait(1);
    EXPECT_EQ(r->thing(L::AirNozzle)->getPosition(), (Vec2{600, 550}));
    d.grab(r->thing(L::AirNozzle));
    EXPECT_TRUE(d.picked());
    d.release();
}

// The tyre fills while the gauge counts 01 to 35; touches wait for the count;
// the nozzle then goes back to where it was taken, and the hint finds it there.
TEST_F(CarRepair, EachTyreFillsOnceWhileTheGaugeCountsToThirtyFive) {
    stageWithItsSet(6);
    g.wait(0.5);
    d.grab(r->thing(L::AirNozzle));
    g.move(500, 500);
    g.up(500, 500);
    d.grab(r->thing(L::AirNozzle));  // taken where it was left
    const Vec2 takenAt = r->thing(L::AirNozzle)->getPosition();
    const double t0 = g.time();
    workAt(v(kTyres[0]), kNozzleProbe);
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(r->thing(L::Tyres, 1)->getTag(), 100);
    EXPECT_EQ(r->gaugeCount, 0);
    EXPECT_TRUE(d.hints().empty());
    auto at = [&](double t) { g.wait(t - (g.time() - t0)); };
    at(0.54);
    EXPECT_EQ(r->gaugeLabel->getString(), "01");
    EXPECT_TRUE(g.audio().looping("air_pump_inhale.mp3"));
    EXPECT_EQ(r->thing(L::AirNozzle)->getPosition(), v(kTyres[0]) + v(kNozzleAtTyre));
    at(2.6);
    EXPECT_EQ(r->thing(L::Tyres, 1)->getPictureName(), "CarRepair_Tyre_3.png");
    at(3.05);
    EXPECT_TRUE(r->isBusy()) << "until the last tick";
    const auto back = d.hints();  // the hint already shows where the nozzle is going
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].at, takenAt + v(kNozzleHint) - v(kAirNozzle));
    at(3.45);
    EXPECT_EQ(r->gaugeLabel->getString(), "35");
    EXPECT_FALSE(r->isBusy());
    at(3.6);
    EXPECT_FALSE(g.audio().looping("air_pump_inhale.mp3"));
    EXPECT_EQ(d.played("Airbeep.mp3"), 2);
    at(4.1);
    EXPECT_EQ(r->thing(L::AirNozzle)->getPosition(), takenAt);

    // The full tyre is not filled again; the other one is, and the count restarts.
    d.grab(r->thing(L::AirNozzle));
    workAt(v(kTyres[0]), kNozzleProbe);
    EXPECT_TRUE(d.picked());
    EXPECT_EQ(d.step(), 6);
    workAt(v(kTyres[1]), kNozzleProbe);
    EXPECT_FALSE(d.picked());
    g.wait(0.5);
    EXPECT_EQ(r->gaugeLabel->getString(), "01") << "the count starts again";
    g.wait(3.6);
    EXPECT_EQ(r->gaugeLabel->getString(), "35");
    EXPECT_EQ(d.step(), 7);
    ASSERT_TRUE(settle());
    g.wait(0.6);
    EXPECT_EQ(r->gaugeLabel->getString(), "35");
    EXPECT_LT(r->thing(L::AirNozzle)->worldBoundingBox().maxX(), 0) << "the kit left";
}

TEST_F(CarRepair, TheHammerStrikesOneDentASwing) {
    stageWithItsSet(7);
    press(3);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 6)->getPictureName(), "HammerTool_Use.png");
    ASSERT_EQ(d.hints().size(), 4u);
    workAt(r->thing(L::Dents, 1)->getPosition(), kHammerProbe);
    EXPECT_EQ(r->thing(L::Dents, 1)->getTag(), 100);
    EXPECT_GT(r->thing(L::Tools, 6)->getNumberOfRunningActions(), 0) << "swinging";
    workAt(r->thing(L::Dents, 2)->getPosition(), kHammerProbe);
    EXPECT_NE(r->thing(L::Dents, 2)->getTag(), 100) << "not while it swings";
    EXPECT_EQ(d.hints().size(), 3u);
    g.wait(0.3);
    EXPECT_FALSE(r->thing(L::Dents, 1)->isVisible());
    EXPECT_EQ(d.played("hammer_1.mp3"), 1);
    g.wait(0.25);
    workAt(r->thing(L::Dents, 2)->getPosition() + Vec2{1, 0}, kHammerProbe);
    EXPECT_EQ(r->thing(L::Dents, 2)->getTag(), 100);
    for (int n : {3, 4}) {
        g.wait(0.55);
        workAt(r->thing(L::Dents, n)->getPosition(), kHammerProbe);
    }
    EXPECT_EQ(d.step(), 8);
    EXPECT_FALSE(d.picked());
    d.release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->thing(L::Tools, 6)->getPictureName(), "HammerTool_Panal.png");
    g.wait(0.6);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(r->thing(L::Tools, n + 3)->getPosition(), slotAt(n) + kAbove) << "set 2 left";
        EXPECT_EQ(r->thing(L::Tools, n + 6)->getPosition(), slotAt(n)) << "set 3 came";
    }
}

// The oil can is taken by touching it; the first move oils, wherever it goes.
TEST_F(CarRepair, OilingStartsOnTheFirstMoveWhereverTheCanIsDragged) {
    stageWithItsSet(9);
    EXPECT_TRUE(r->thing(L::OilValve)->isVisible());
    EXPECT_EQ(r->thing(L::OilCan)->getPosition(), v(kOilCan));
    EXPECT_EQ(r->thing(L::OilPiece)->getPosition(), v(kOilPiece));
    const Hint::Shown h = onlyHint();
    EXPECT_EQ(h.kind, Kind::Drag);
    EXPECT_EQ(h.at, v(kOilCan));
    EXPECT_EQ(h.to, v(kOilPiece));
    d.grab(r->thing(L::OilCan));
    ASSERT_TRUE(d.picked());
    g.move(900, 650);
    EXPECT_FALSE(d.picked());
    g.wait(0.55);
    EXPECT_EQ(r->thing(L::OilCan)->getPosition(), v(kOiling));
    EXPECT_FLOAT_EQ(r->thing(L::OilCan)->getRotation(), 90);
    EXPECT_TRUE(g.audio().looping("GlueApply.mp3"));
    EXPECT_TRUE(r->effect(L::OilFlow)->isActive());
    g.wait(2);
    EXPECT_FALSE(r->effect(L::OilFlow)->isActive());
    EXPECT_FALSE(g.audio().looping("GlueApply.mp3"));
    g.wait(0.55);
    EXPECT_EQ(r->thing(L::OilCan)->getPosition(), v(kOiling) + Vec2(kOilCanBack, 0));
    EXPECT_FLOAT_EQ(r->thing(L::OilCan)->getRotation(), 0);
    EXPECT_EQ(d.step(), 10);
    EXPECT_TRUE(r->isBusy()) << "five seconds in all";
    ASSERT_TRUE(settle());
    g.wait(1.1);
    EXPECT_LT(r->thing(L::OilCan)->worldBoundingBox().maxX(), 0) << "the kit left";
    EXPECT_LT(r->thing(L::OilPiece)->worldBoundingBox().maxX(), 0);
    EXPECT_FALSE(r->thing(L::OilValve)->isVisible());
}

TEST_F(CarRepair, TheGasToolSpraysEachScratchAwayInFiftyOnePasses) {
    stageWithItsSet(10);
    press(2);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 8)->getPictureName(), "GasTool_Use.png");
    EXPECT_TRUE(r->effect(L::Spray)->isActive());
    EXPECT_TRUE(g.audio().looping("blower.mp3"));
    EXPECT_EQ(d.hints().size(), 4u);
    const Vec2 finger = r->thing(L::Scratches, 1)->getPosition() - v(kGasProbe);
    d.rubAt(finger, 50);
    EXPECT_EQ(r->thing(L::Scratches, 1)->getOpacity(), 5);
    EXPECT_EQ(r->effect(L::Spray)->getPosition(), finger + Vec2(1, 0) + v(kSprayAt));
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(L::Scratches, 1)->getOpacity(), 0);
    EXPECT_EQ(r->thing(L::Scratches, 1)->getTag(), 100);
    EXPECT_EQ(d.hints().size(), 3u);
    for (int n = 2; n <= 4; ++n) d.rubAt(r->thing(L::Scratches, n)->getPosition() - v(kGasProbe), 51);
    EXPECT_EQ(d.step(), 11);
    EXPECT_FALSE(d.picked());
    EXPECT_FALSE(r->effect(L::Spray)->isActive());
    EXPECT_FALSE(g.audio().looping("blower.mp3"));
    d.release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(r->thing(L::Tools, 8)->getPosition(), slotAt(2));
    EXPECT_EQ(r->thing(L::Tools, 8)->getPictureName(), "GasTool_Panal.png");
}

// Each of the twenty spots gives one sparkle; the last one wiped ends the step.
TEST_F(CarRepair, TheTowelPolishesEachSpotOnceWithASparkle) {
    stageWithItsSet(11);
    for (int n = 1; n <= 20; ++n) r->thing(L::FoamSpots, n)->setTag(100);  // as the sponge left them
    press(3);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(L::Tools, 9)->getPictureName(), "TovelTool_Use.png");
    const Hint::Shown h = onlyHint();
    EXPECT_EQ(h.kind, Kind::Arrow);
    EXPECT_EQ(h.at, v(kCar));
    const Vec2 onFirst{290, 530};  // the towel's box meets spot 1 only
    d.rubAt(onFirst, 6);
    EXPECT_EQ(r->thing(L::FoamSpots, 1)->getTag(), 200);
    for (int n = 2; n <= 20; ++n) EXPECT_EQ(r->thing(L::FoamSpots, n)->getTag(), 100) << n;
    EXPECT_EQ(g.findAll("CarShine.plist").size(), 1u);
    EXPECT_EQ(d.played("wipe1.mp3"), 1);
    for (int n = 2; n <= 20; ++n)
        g.move(r->thing(L::FoamSpots, n)->getPositionX(), r->thing(L::FoamSpots, n)->getPositionY());
    EXPECT_EQ(g.findAll("CarShine.plist").size(), 20u);
    EXPECT_EQ(d.step(), 12);
    EXPECT_FALSE(d.picked());
}

// The last step stores the car clean at once; after a restart the map shows it so.
TEST_F(CarRepair, TheRepairedCarIsRememberedOnTheMap) {
    stageWithItsSet(12);
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned10"));
    g.wait(1.5);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(r->thing(L::Tools, n + 6)->getPosition(), slotAt(n) + kAbove) << "the tray left";
    EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
    EXPECT_NE(g.find("starpartical_FullSCreen.plist"), nullptr);
    const std::string store = g.settingsFile();
    GameHarness again{GameHarness::Config{.settingsFile = store, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    again.frame();
    EXPECT_NE(again.find("LS_CAR_Clean.png"), nullptr);
    EXPECT_EQ(again.find("LS_CAR_Dirt.png"), nullptr);
}

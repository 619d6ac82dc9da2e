// The bathroom on the real game, headless: staging and its pauses, what each
// kind of step takes and refuses, where things go, the three close-ups, the
// loops, hints and completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "app/GameApp.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/director.h"
#include "core/files.h"
#include "core/particle.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "rooms/bathroom/BathRoomCleaning.h"
#include "rooms/bathroom/BathRoomLayout.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
using Kind = Hint::Shown::Kind;
namespace L = BathRoomLayout;

namespace {

// Layout constants are stored as Pt, while the engine calls and near() here take Vec2, so layout
// points pass through this first.
Vec2 V(Pt p) { return {p.x, p.y}; }

// Positions are compared after moves and actions have run, so half a unit of float error is
// accepted unless a caller passes another tolerance.
bool near(Vec2 a, Vec2 b, float tol = 0.5f) { return a.distance(b) <= tol; }

class Bath : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<BathRoomCleaning>(3);
        ASSERT_NE(r, nullptr);
    }
    // Steps staged in order, so the close-ups open and close as they would.
    void stageAll(std::initializer_list<int> steps) {
        for (int s : steps) d.stage(s);
    }
    // Takes `tool` and makes `events` move events with the finger at `finger`.
    void rubWith(const Node* tool, Vec2 finger, int events) {
        d.grab(tool);
        ASSERT_TRUE(d.picked());
        d.rubAt(finger, events);
    }
    // Carries `thing` by its centre until the finger is at `to`.
    void carryTo(const Node* thing, Vec2 to) { d.carry(d.centre(thing), to); }

    // The declaration order matters: d is built from g, so g has to be constructed first and
    // destroyed last.
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    BathRoomCleaning* r = nullptr;
};

}  // namespace

// Step 5 changes little and holds input for 1 s, step 21 for 3 s, the others for 2 s.
TEST_F(Bath, EachStagingHoldsInputForItsPause) {
    const struct {
        int step;
        double pause;
    } cases[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 2}, {8, 2}, {12, 2}, {17, 2}, {19, 2}, {21, 3}, {23, 2}};
    d.waitFirstStaging();
    for (const auto& c : cases) {
        d.playStep(c.step);
        g.wait(c.pause - 0.1);
        EXPECT_TRUE(r->isBusy()) << "step " << c.step;
        g.wait(0.2);
        EXPECT_FALSE(r->isBusy()) << "step " << c.step;
    }
}

TEST_F(Bath, TouchesDuringTheFirstSecondAndAStagingDoNothing) {
    const Vec2 piece = d.centre(r->thing(L::Rubbish, 1));
    for (double t : {0.5, 2.5}) {
        g.wait(t - g.time());
        g.down(piece.x, piece.y);
        EXPECT_FALSE(d.picked()) << t;
        g.up(piece.x, piece.y);
    }
    d.stage(4);
    d.grab(r->thing(L::Mop));
    d.rubAt(d.screenPos(r->thing(L::FloorDirt)) - V(L::kMopProbe), 256);
    ASSERT_EQ(d.step(), 5);
    d.release();
    g.wait(0.6);  // step 5 staged: its 1 s pause
    d.tap(r->thing(L::Mirror));
    EXPECT_EQ(d.step(), 5);
    ASSERT_TRUE(d.waitIdle());
    d.tap(r->thing(L::Mirror));
    EXPECT_EQ(d.step(), 6);
}

// A step finished and a tap on the next step's target before the staging
// came used to advance again and skip that staging: the mop stayed on screen,
// the mirror's or the sink's close-up stayed open over the room.
TEST_F(Bath, ATapBeforeTheNextStagingNeverSkipsIt_MopToMirror) {
    d.stage(4);
    d.grab(r->thing(L::Mop));
    d.rubAt(d.screenPos(r->thing(L::FloorDirt)) - V(L::kMopProbe), 256);
    ASSERT_EQ(d.step(), 5);
    d.tap(r->thing(L::Mirror));  // within the 0.5 s before step 5 is staged
    EXPECT_EQ(d.step(), 5);
    ASSERT_TRUE(d.waitIdle());
    g.wait(1.1);
    EXPECT_GT(r->thing(L::Mop)->getPositionX(), 1024.f) << "the mop slid out";
    EXPECT_FLOAT_EQ(r->view(L::MirrorView)->getScale(), 0.f);
}

TEST_F(Bath, ATapBeforeTheNextStagingNeverSkipsIt_MirrorToSink) {
    stageAll({6, 7});
    carryTo(r->thing(L::NewMirror), V(L::kMirrorFrame));
    ASSERT_EQ(d.step(), 8);
    for (double t : {0.0, 1.0, 0.9}) {  // within the 2 s before step 8 is staged
        g.wait(t);
        d.tap(r->thing(L::Sink));
        EXPECT_EQ(d.step(), 8);
    }
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::MirrorView)->getScale(), 0.f) << "the mirror's close-up closed";
    EXPECT_EQ(r->thing(L::Mirror)->getPictureName(), "BathView_Mirror-full.png");
    d.tap(r->thing(L::Sink));
    EXPECT_EQ(d.step(), 9);
}

TEST_F(Bath, ATapBeforeTheNextStagingNeverSkipsIt_SinkToToilet) {
    stageAll({9, 11});
    carryTo(r->thing(L::NewTap), V(L::kTapPlace));
    ASSERT_EQ(d.step(), 12);
    d.tap(r->thing(L::Toilet));
    g.wait(1.0);
    d.tap(r->thing(L::Toilet));
    EXPECT_EQ(d.step(), 12);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::SinkView)->getScale(), 0.f) << "the sink's close-up closed";
    d.tap(r->thing(L::Toilet));
    EXPECT_EQ(d.step(), 13);
}

TEST_F(Bath, TenPiecesOfRubbishGoIntoTheBinAndTheVacuumComes) {
    d.waitFirstStaging();
    for (int i = 1; i <= 10; ++i) {
        carryTo(r->thing(L::Rubbish, i), V(L::kBinMouth));
        EXPECT_EQ(r->thing(L::Rubbish, i)->getTag(), 100) << "piece " << i;
        g.wait(0.55);
        EXPECT_EQ(r->thing(L::Rubbish, i)->getLocalZOrder(), 3) << "between the bin's halves";
        g.wait(0.55);
        EXPECT_EQ(r->thing(L::Rubbish, i)->getScaleX(), 0) << "piece " << i;
    }
    EXPECT_EQ(d.played("trash_in_place.mp3"), 10);
    EXPECT_EQ(d.step(), 2);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_TRUE(near(r->thing(L::Vacuum)->getPosition(), V(L::kVacuum)));
    EXPECT_LT(r->bin(L::Dustbin).back->getPositionX(), 0.f);
    EXPECT_LT(r->bin(L::Dustbin).front->getPositionX(), 0.f);
}

TEST_F(Bath, ThePuddleNeeds255VacuumEventsThenOneMoreAndTheLoopRunsOnlyWhileHeld) {
    d.stage(2);
    const Vec2 home = r->thing(L::Vacuum)->getPosition();
    const Vec2 at = d.screenPos(r->thing(L::Puddle)) - V(L::kVacuumProbe);
    rubWith(r->thing(L::Vacuum), at, 100);
    EXPECT_TRUE(g.audio().looping("Sound_Vaccume_3.mp3"));
    EXPECT_EQ(r->thing(L::Puddle)->getOpacity(), 155);
    d.release();
    EXPECT_FALSE(g.audio().looping("Sound_Vaccume_3.mp3"));
    g.wait(0.6);
    EXPECT_TRUE(near(r->thing(L::Vacuum)->getPosition(), home)) << "back home";
    EXPECT_EQ(r->thing(L::Puddle)->getOpacity(), 155) << "what was done stays";
    rubWith(r->thing(L::Vacuum), at, 155);
    EXPECT_EQ(r->thing(L::Puddle)->getOpacity(), 0);
    EXPECT_NE(r->thing(L::Puddle)->getTag(), 100);
    EXPECT_EQ(d.step(), 2);
    d.rubAt({50, 700}, 1);  // far from the puddle: it need not be touched
    EXPECT_EQ(r->thing(L::Puddle)->getTag(), 100);
    EXPECT_EQ(d.step(), 3);
    EXPECT_FALSE(d.picked());
    EXPECT_FALSE(g.audio().looping("Sound_Vaccume_3.mp3"));
    ASSERT_TRUE(d.waitIdle());
    g.wait(1.1);
    EXPECT_GT(r->thing(L::Vacuum)->getPositionX(), 1024.f) << "slid out from where it was left";
}

TEST_F(Bath, FallenObjectsGoBackOnTheShelf) {
    d.stage(3);
    for (int i = 1; i <= 2; ++i) {
        d.grab(r->thing(L::ShelfObjects, i));
        const auto h = d.hints();
        ASSERT_EQ(h.size(), 1u);
        EXPECT_TRUE(near(h[0].at, r->thing(L::ShelfPlaces, i)->getPosition())) << "the arrow at its own place";
        d.moveAlong(d.centre(r->thing(L::ShelfObjects, i)), r->thing(L::ShelfPlaces, i)->getPosition());
        d.release();
        EXPECT_EQ(r->thing(L::ShelfObjects, i)->getTag(), 100);
        g.wait(0.6);
        EXPECT_TRUE(r->thing(L::ShelfPlaces, i)->isVisible());
        EXPECT_FALSE(r->thing(L::ShelfObjects, i)->isVisible());
        g.wait(0.5);
    }
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 2);
    EXPECT_EQ(d.step(), 4);
}

TEST_F(Bath, TheGlueTubeGluesAlongItsPathAndItsSoundStopsJustBeforeTheEnd) {
    d.stage(5);
    d.tap(r->thing(L::Mirror));
    EXPECT_EQ(d.played("pop_up_open.mp3"), 1);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::MirrorView)->getScale(), 1.f);
    ASSERT_TRUE(near(r->thing(L::GlueTube)->getPosition(), V(L::kGlueTube)));
    d.grab(r->thing(L::GlueTube));
    d.moveAlong(d.centre(r->thing(L::GlueTube)), r->thing(L::GlueTrace)->getPosition(), 1);
    const double t0 = g.time();
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(d.step(), 7);
    EXPECT_TRUE(d.hints().empty());
    d.release();
    // The tube's centre runs along the path points plus half its width.
    const float h = r->thing(L::GlueTube)->getContentSize().width / 2;
    auto at = [&](int i) { return r->thing(L::GlueTube)->getPosition().distance(V(L::kGluePath[i]) + Vec2{h, -h}); };
    for (int i = 0; i < 4; ++i) {
        g.wait(t0 + 0.5 + i - g.time());
        EXPECT_LT(at(i), 6.f) << "point " << i + 1;
    }
    EXPECT_TRUE(g.audio().looping("GlueApply.mp3"));
    g.wait(t0 + 4.35 - g.time());
    EXPECT_TRUE(g.audio().looping("GlueApply.mp3"));
    g.wait(t0 + 4.45 - g.time());
    EXPECT_FALSE(g.audio().looping("GlueApply.mp3")) << "cut 4.4 s after the path began";
    g.wait(t0 + 4.5 - g.time());
    EXPECT_LT(at(4), 6.f) << "point 5";
    EXPECT_EQ(r->thing(L::GlueTrace)->getOpacity(), 255);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->thing(L::NewMirror)->getScaleX(), 1.f) << "1.0, not the screen's factors";
    EXPECT_GT(r->thing(L::GlueTube)->getPositionX(), 1024.f);
}

TEST_F(Bath, TheNewMirrorDropsInTheFrameAndTheRoomsMirrorShowsMended) {
    stageAll({6, 7});
    d.grab(r->thing(L::NewMirror));
    d.moveAlong(d.centre(r->thing(L::NewMirror)), {700, 400});
    d.release();  // not there yet: back home
    EXPECT_EQ(d.step(), 7);
    g.wait(0.6);
    carryTo(r->thing(L::NewMirror), V(L::kMirrorFrame));
    EXPECT_EQ(d.step(), 8);
    g.wait(0.6);
    EXPECT_TRUE(near(r->thing(L::NewMirror)->getPosition(), V(L::kMirrorFrame)));
    EXPECT_EQ(d.played("glass_puzzle.mp3"), 1);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_EQ(r->thing(L::Mirror)->getPictureName(), "BathView_Mirror-full.png");
    EXPECT_EQ(d.played("pop_up_close.mp3"), 1);
}

TEST_F(Bath, TheSpongeFoamsTheBasinAndTheTowelTakesFoamAndDirtAway) {
    d.stage(9);
    EXPECT_FLOAT_EQ(r->view(L::SinkView)->getScale(), 1.f);
    const Vec2 basin = d.screenPos(r->thing(L::SinkFoam));
    rubWith(r->thing(L::Sponge), basin, 255);
    EXPECT_EQ(r->thing(L::SinkFoam)->getOpacity(), 255);
    EXPECT_EQ(d.step(), 9);
    d.rubAt(basin, 1);
    EXPECT_EQ(r->thing(L::SinkFoam)->getTag(), 100);
    EXPECT_EQ(d.step(), 10);
    d.release();
    ASSERT_TRUE(d.waitIdle());
    // Hidden behind the close-up, the room's sink is mended already.
    EXPECT_FALSE(r->thing(L::SinkDirt)->isVisible());
    EXPECT_TRUE(r->thing(L::Tap)->isVisible());
    EXPECT_FALSE(r->thing(L::SinkWater)->isVisible());
    EXPECT_FALSE(r->effect(L::TapWater)->isActive());
    rubWith(r->thing(L::SinkTowel), basin, 100);
    EXPECT_EQ(r->thing(L::SinkFoam)->getOpacity(), 155);
    EXPECT_EQ(r->thing(L::BasinDirt)->getOpacity(), 155);
    d.rubAt(basin, 155);
    EXPECT_EQ(r->thing(L::BasinDirt)->getOpacity(), 0);
    EXPECT_EQ(d.step(), 10);
    d.rubAt(basin, 1);
    EXPECT_EQ(r->thing(L::SinkFoam)->getTag(), 200);
    EXPECT_EQ(d.step(), 11);
    EXPECT_GE(d.played("ClothRub.mp3"), 1);
}

TEST_F(Bath, TheNewTapStopsTheRunningWater) {
    stageAll({9, 11});
    ASSERT_TRUE(near(r->thing(L::NewTap)->getPosition(), V(L::kNewTap)));
    EXPECT_FLOAT_EQ(r->thing(L::NewTap)->getScaleX(), 1.f);
    ASSERT_TRUE(r->effect(L::RunningWater)->isActive());
    carryTo(r->thing(L::NewTap), V(L::kTapPlace));
    EXPECT_EQ(d.step(), 12);
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 1);
    EXPECT_FALSE(r->effect(L::RunningWater)->isActive());
    g.wait(0.6);
    EXPECT_TRUE(near(r->thing(L::NewTap)->getPosition(), V(L::kTapPlace)));
}

TEST_F(Bath, GermsAreSquashedByATapEachNotByADragAndTheHintStaysAway) {
    stageAll({13});
    EXPECT_FLOAT_EQ(r->view(L::ToiletView)->getScale(), 1.f);
    // The germs show: nothing of the room drawn after one covers its middle.
    const auto nodes = g.nodes();
    for (int i = 1; i <= 6; ++i) {
        const Vec2 mid = d.centre(r->thing(L::Germs, i));
        auto it = std::find_if(nodes.begin(), nodes.end(),
                               [&](const moor::NodeView& n) { return n.node == r->thing(L::Germs, i); });
        ASSERT_NE(it, nodes.end());
        for (++it; it != nodes.end(); ++it) {
            bool ofRoom = false;
            for (const Node* n = it->node; n; n = n->getParent()) ofRoom = ofRoom || n == r->view(L::ToiletView);
            if (ofRoom && it->type == "sprite" && it->visible && it->opacity > 0 && it->box.containsPoint(mid))
                ADD_FAILURE() << it->picture << " covers germ " << i;
        }
    }
    // The hint presses on some germ, drawn at random, squashed or not.
    std::set<const Sprite*> drawn;
    for (int k = 0; k < 40; ++k) {
        r->HintFunc();
        g.frame();
        const auto h = d.hints();
        ASSERT_EQ(h.size(), 1u);
        ASSERT_EQ(h[0].kind, Kind::Tap);
        for (int i = 1; i <= 6; ++i)
            if (near(h[0].at, r->thing(L::Germs, i)->getPosition())) drawn.insert(r->thing(L::Germs, i));
    }
    EXPECT_EQ(drawn.size(), 6u);
    // A finger that goes down beside germ 1 and slides onto it does nothing.
    const Vec2 g1 = d.centre(r->thing(L::Germs, 1));
    g.down(g1.x + 150, g1.y + 150);
    g.move(g1.x, g1.y);
    g.up(g1.x, g1.y);
    EXPECT_NE(r->thing(L::Germs, 1)->getTag(), 100);
    for (int i = 1; i <= 6; ++i) {
        const int squashed = r->thing(L::Germs, i)->getTag();
        d.tap(r->thing(L::Germs, i));
        d.tap(r->thing(L::Germs, i));  // once only
        EXPECT_EQ(r->thing(L::Germs, i)->getTag(), 100);
        EXPECT_EQ(r->thing(L::Germs, i)->getPictureName(), "BathView_ToiletGerms_" + std::to_string(squashed) + ".png");
        EXPECT_TRUE(d.hints().empty()) << "germ " << i;
    }
    EXPECT_EQ(d.played("SqueeseSound.mp3"), 6);
    EXPECT_EQ(d.step(), 14);
    g.wait(0.55);
    EXPECT_EQ(r->thing(L::Germs, 6)->getOpacity(), 0);
}

TEST_F(Bath, ThePlungerPumpsFourTimesWhileTheWaterClears) {
    stageAll({13, 14});
    carryTo(r->thing(L::Plunger), V(L::kPlungerPlace));
    EXPECT_EQ(d.step(), 15);
    EXPECT_FALSE(d.picked());
    g.wait(0.6);
    EXPECT_EQ(d.played("plungerSound.mp3"), 1);
    EXPECT_TRUE(near(r->thing(L::Plunger)->getPosition(), V(L::kPlungerPlace)));
    g.wait(0.2);
    EXPECT_EQ(r->thing(L::Plunger)->getPictureName(), "BathView_Toilet_Plunger_2.png");
    g.wait(4.3);
    EXPECT_EQ(r->thing(L::DirtyWater)->getOpacity(), 0);
    EXPECT_EQ(r->thing(L::CleanWater)->getOpacity(), 255);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_TRUE(near(r->thing(L::ToiletBrush)->getPosition(), V(L::kToiletTool)));
}

TEST_F(Bath, TheBrushWorksWithItsHeadBelowTheFinger) {
    stageAll({13, 15});
    const Vec2 at = d.screenPos(r->thing(L::BowlDirt)) - V(L::kBrushProbe);
    rubWith(r->thing(L::ToiletBrush), at, 256);
    EXPECT_EQ(r->thing(L::BowlDirt)->getTag(), 100);
    EXPECT_EQ(d.step(), 16);
    EXPECT_GE(d.played("brush_new.mp3"), 1);
}

TEST_F(Bath, SoapFoamsTheToiletAndTheHoseRinsesItLeavingFiftyDrops) {
    stageAll({13, 16});
    const Vec2 foam = d.screenPos(r->thing(L::ToiletFoam));
    rubWith(r->thing(L::Soap), foam, 256);
    EXPECT_EQ(r->thing(L::ToiletFoam)->getTag(), 100);
    EXPECT_TRUE(d.hints().empty());
    EXPECT_EQ(d.step(), 17);
    d.release();
    g.wait(0.6);
    ASSERT_TRUE(d.waitIdle());
    g.frame();

    // The hose rests mostly off screen; the hint presses on the part that shows.
    const auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(r->thing(L::Hose)->worldBoundingBox().containsPoint(h[0].at));
    g.down(h[0].at.x, h[0].at.y);
    ASSERT_TRUE(d.picked());
    EXPECT_TRUE(g.audio().looping("Tap_water.mp3"));
    EXPECT_TRUE(r->effect(L::Shower)->isActive());
    const Vec2 finger = foam - V(L::kHoseProbe);
    g.move(finger.x, finger.y);
    EXPECT_TRUE(near(r->thing(L::Hose)->getPosition(), finger + V(L::kHoseHeld)));
    EXPECT_TRUE(near(r->effect(L::Shower)->getPosition(), foam)) << "the shower plays on the nozzle";
    g.up(finger.x, finger.y);
    EXPECT_FALSE(g.audio().looping("Tap_water.mp3"));
    EXPECT_FALSE(r->effect(L::Shower)->isActive());
    g.wait(0.6);

    EXPECT_EQ(r->thing(L::ToiletFoam)->getOpacity(), 254) << "one event rinsed";
    d.grab(r->thing(L::Hose));
    d.rubAt(finger, 253);
    EXPECT_EQ(r->thing(L::ToiletFoam)->getOpacity(), 1);
    EXPECT_EQ(r->thing(L::RimDirt)->getOpacity(), 1);
    for (Sprite* drop : r->all(L::Drops)) EXPECT_EQ(drop->getOpacity(), 254);
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(L::ToiletFoam)->getOpacity(), 0);
    EXPECT_EQ(d.step(), 17);
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(L::ToiletFoam)->getTag(), 200);
    EXPECT_EQ(d.step(), 19);
    EXPECT_FALSE(g.audio().looping("Tap_water.mp3"));
    EXPECT_FALSE(r->effect(L::Shower)->isActive());
    for (Sprite* drop : r->all(L::Drops)) EXPECT_EQ(drop->getOpacity(), 255);
}

TEST_F(Bath, TheTowelWipesEveryDropWithItsOwnBox) {
    stageAll({13});
    for (Sprite* drop : r->all(L::Drops)) drop->setOpacity(255);
    d.stage(19);
    d.grab(r->thing(L::ToiletTowel));
    Vec2 from = d.centre(r->thing(L::ToiletTowel));
    for (Sprite* drop : r->all(L::Drops)) {
        if (drop->getTag() == 100) continue;
        ASSERT_EQ(d.step(), 19);
        d.moveAlong(from, d.screenPos(drop), 1);
        from = d.screenPos(drop);
        EXPECT_EQ(drop->getOpacity(), 0);
        EXPECT_EQ(drop->getTag(), 100);
    }
    EXPECT_EQ(d.step(), 20);
    EXPECT_FALSE(d.picked());
    EXPECT_GE(d.played("ToolRub.mp3"), 1);
}

TEST_F(Bath, TheFragranceTakesItsPlaceAndTheToiletCloseUpCloses) {
    stageAll({13, 20});
    EXPECT_TRUE(near(r->thing(L::Fragrance)->getPosition(), V(L::kFragrance)));
    EXPECT_FLOAT_EQ(r->thing(L::Fragrance)->getScaleX(), 1.f);
    carryTo(r->thing(L::Fragrance), V(L::kFragrancePlace));
    EXPECT_EQ(d.step(), 21);
    EXPECT_EQ(d.played("item_selection.mp3"), 1);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(L::ToiletView)->getScale(), 0.f);
    EXPECT_FALSE(r->thing(L::ToiletDirt)->isVisible());
    EXPECT_TRUE(near(r->thing(L::TubScrubber)->getPosition(), V(L::kToiletTool)));
}

TEST_F(Bath, WebsNeed17EventsThenOneMoreAndTheCleanBathroomIsStoredAtOnce) {
    d.stage(21);
    rubWith(r->thing(L::TubScrubber), d.screenPos(r->thing(L::TubDirt)), 256);
    EXPECT_EQ(d.step(), 22);
    d.release();
    ASSERT_TRUE(d.waitIdle());
    d.grab(r->thing(L::WebDuster));
    ASSERT_EQ(d.hints().size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        const Vec2 web = d.screenPos(r->thing(L::Webs, i));
        d.rubAt(web, 17);
        EXPECT_EQ(r->thing(L::Webs, i)->getOpacity(), 0) << "web " << i;
        if (i < 6) {
            d.rubAt({web.x + 1, web.y}, 1);  // the next event marks it done
            EXPECT_EQ(r->thing(L::Webs, i)->getTag(), 100);
            const auto h = d.hints();
            EXPECT_FALSE(std::any_of(h.begin(), h.end(), [&](const Hint::Shown& s) { return s.arrow == i; })) << i;
        }
    }
    EXPECT_EQ(d.step(), 22);
    d.rubAt({100, 100}, 1);
    EXPECT_EQ(d.step(), 23);
    d.release();
    g.wait(0.6);
    for (const std::string& line : g.log()) ADD_FAILURE() << line;  // every picture and sound was found
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned3"));
    g.wait(2.1);
    EXPECT_GT(r->thing(L::WebDuster)->getPositionX(), 1024.f);
    EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
}

// The idle hint of every step, staged in order as a child would meet them.
TEST_F(Bath, EachStepHintsAtWhatToTake) {
    // `at` is where the hint presses, and `to` is compared for drags only, so it is left empty for
    // taps.
    const struct {
        int step;
        Kind kind;
        Vec2 at, to;
    } cases[] = {
        {2, Kind::Tap, V(L::kVacuum), {}},           {4, Kind::Tap, V(L::kMop), {}},
        {5, Kind::Tap, V(L::kMirror), {}},           {6, Kind::Drag, V(L::kGlueTube), V(L::kGlueTrace)},
        {7, Kind::Drag, V(L::kNewMirror), V(L::kMirrorFrame)},
        {8, Kind::Tap, V(L::kSink), {}},             {9, Kind::Tap, V(L::kSponge), {}},
        {10, Kind::Tap, V(L::kSinkTowel), {}},       {11, Kind::Tap, V(L::kNewTap), {}},
        {12, Kind::Tap, V(L::kToilet), {}},          {14, Kind::Tap, V(L::kToiletTool), {}},
        {15, Kind::Tap, V(L::kToiletTool), {}},      {16, Kind::Tap, V(L::kToiletTool), {}},
        {17, Kind::Tap, V(L::kHoseHint), {}},        {19, Kind::Tap, V(L::kToiletTool), {}},
        {20, Kind::Drag, V(L::kFragrance), V(L::kFragrancePlace)},
        {21, Kind::Tap, V(L::kToiletTool), {}},      {22, Kind::Tap, V(L::kToiletTool), {}},
    };
    d.stage(1);
    EXPECT_EQ(d.hints().size(), 10u) << "an arrow over each piece of rubbish";
    // The steps are staged in order because the close-ups opened by one stay open for the next.
    // Steps 3 and 13 have no row in the table: they are staged for the sake of the order and their
    // hints are checked in other tests.
    for (const int step : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22}) {
        d.stage(step);
        for (const auto& c : cases) {
            if (c.step != step) continue;
            const auto h = d.hints();
            ASSERT_EQ(h.size(), 1u) << "step " << step;
            EXPECT_EQ(h[0].kind, c.kind) << "step " << step;
            EXPECT_TRUE(near(h[0].at, c.at)) << "step " << step << " at " << h[0].at.x << "," << h[0].at.y;
            if (c.kind == Kind::Drag) EXPECT_TRUE(near(h[0].to, c.to)) << "step " << step;
        }
    }
    d.stage(23);
    EXPECT_TRUE(d.hints().empty());
}

// While a tool is held the arrows show where it works, even where it cannot
// reach or the foam is gone already: the game's own hints, kept.
TEST_F(Bath, HoldingAToolTheArrowsShowWhereItWorks) {
    stageAll({13, 15});
    d.grab(r->thing(L::ToiletBrush));
    auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(near(h[0].at, V(L::kBrushArrow)));
    d.release();
    d.stage(16);
    d.grab(r->thing(L::Soap));
    h = d.hints();
    ASSERT_EQ(h.size(), 3u);
    for (const auto& s : h) EXPECT_TRUE(near(s.at, V(L::kFoamArrows[s.arrow - 1])));
    d.release();
    d.stage(19);
    d.grab(r->thing(L::ToiletTowel));
    h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(near(h[0].at, V(L::kToiletFoam)));
}

// The arrows round the foam point from above and bob 20 higher: the top one
// must still have room under the screen's top edge.
TEST_F(Bath, TheArrowsRoundTheFoamStayOnTheScreenWhileTheyBob) {
    stageAll({13, 16});
    d.grab(r->thing(L::Soap));
    ASSERT_EQ(d.hints().size(), 3u);
    for (int f = 0; f < 150; ++f) {  // more than one bob, up and down
        g.frame();
        for (const auto& s : d.hints()) {
            const moor::Rect b = r->hint->arrows[s.arrow]->worldBoundingBox();
            ASSERT_TRUE(onScreen(b))
                << "arrow " << s.arrow << " at " << b.minX() << ".." << b.maxX() << " x " << b.minY() << ".."
                << b.maxY() << ", frame " << f;
        }
    }
}

TEST(BathroomProgress, ACleanBathroomShowsCleanOnTheMapAfterARestartAndStartsDirtyAgain) {
    const std::string file = GameHarness::tempPath("bathroom") + ".xml";
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        RoomDriver d{g};
        ASSERT_NE(d.open<BathRoomCleaning>(3), nullptr);
        d.stage(23);
    }
    GameHarness next{GameHarness::Config{.settingsFile = file, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    next.frame();
    auto* map = next.layer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->places[2]->getPictureName(), "LS_BR_Clean.png");
    RoomDriver d{next};
    auto* r = d.open<BathRoomCleaning>(3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(d.step(), 1);
    EXPECT_EQ(r->thing(L::Puddle)->getOpacity(), 255);
    EXPECT_EQ(r->thing(L::Mirror)->getPictureName(), "BathView_Mirror-break.png");
    EXPECT_TRUE(moor::Settings::get().getBool("LevelCleaned3"));
}

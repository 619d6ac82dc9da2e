// The room pattern's own rules, held once on a small made-up room: what every
// real room gets from the pattern without writing it again.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <algorithm>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/CleaningRoom.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/settings.h"
#include "devtools/Autoplay.h"
#include "devtools/Dump.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;

namespace {

// The made-up room's things, in the order they are made: the main course's,
// then those of the steps off it.
enum Id : int {
    Background, Dirt, Sink, Rubbish, View, ViewBg, Bits, ViewBin, Foam, Germs, Dustbin, Mop, Towel,
    Cables, Plugs, Joints, Lines,                           // the join steps
    Parts, Fallen, Stand, Fluff, Duster, Outlines,          // the puzzle steps
    Spray, Hose,                                            // the companion step
    Pipes, PipeLines,                                       // the crossing step
    Tiles,                                                  // the like step
    Mist, Sprayer, Puffed,                                  // the puff step
    TrayButton, TrayTool, Blown,                            // the tray steps
    LongHose, Stain,                                        // the long tool
    Cloth, Smudge,                                          // the far arrow
    Wand, Blobs, Lever, Scoop, Bits2, Toys, Done,           // the new rules
};

constexpr Pt kDirt{498, 217}, kSink{549, 457}, kViewBin{140, 258}, kFoam{512, 500};
constexpr Pt kRubbish[3] = {{450, 200}, {600, 200}, {750, 200}};
constexpr Pt kBits[2] = {{600, 400}, {800, 400}};
constexpr Pt kGerms[3] = {{500, 650}, {700, 650}, {900, 650}};
constexpr Pt kBin{86, 196}, kMop{900, 300}, kTowel{880, 420};
// A cable's tip lies 170 right of its middle, a plug's 170 left.
constexpr Pt kCables[3] = {{200, 650}, {200, 450}, {200, 250}};
constexpr Pt kPlugs[3] = {{824, 650}, {824, 450}, {824, 250}};
constexpr Pt kJoints[3] = {{512, 650}, {512, 450}, {512, 250}};
constexpr Pt kParts[2] = {{150, 600}, {150, 450}};  // the third comes out later
constexpr Pt kFallen{700, 150}, kStand{300, 400}, kFluff{220, 365}, kDuster{528, 398};
constexpr Pt kOutlines[3] = {{600, 600}, {700, 450}, {800, 300}};  // the outlines a child sees
constexpr Pt kHose{880, 600};
constexpr Pt kPipes[2] = {{512, 300}, {512, 450}};
constexpr Pt kTiles[3] = {{150, 600}, {150, 450}, {150, 300}};
constexpr Pt kSprayer{880, 150}, kPuffed{300, 600};
constexpr Pt kTrayButton{512, 678}, kTrayTool{800, 678};
constexpr Pt kBlown[3] = {{350, 300}, {500, 300}, {650, 300}};
constexpr Pt kLongHose{650, 600}, kStain{550, 150}, kSmudge{300, 250};
constexpr Pt kBlobs[2] = {{550, 600}, {850, 600}};
constexpr Pt kLever{512, 150};
constexpr Pt kBits2[2] = {{200, 300}, {400, 300}};
constexpr Pt kToys[2] = {{300, 450}, {600, 450}};
constexpr Pt kDone{900, 700};

constexpr Thing kThings[] = {
    one(Background, "Kitchen_Bg.png", kScreenCentre),
    one(Dirt, "Kitchen_Dirt-on-floor.png", kDirt),
    one(Sink, "Kitchen_Sink-in-dirt.png", kSink),
    each(Rubbish, "Kitchen_Bin_Dirt_1.png", kRubbish),
    closeUp(View, 30),
    one(ViewBg, "Kitchen_Sink_Bg.png", kScreenCentre).in(View),
    each(Bits, "Kitchen_SinkDirt_1.png", kBits).in(View),
    one(ViewBin, "PC_BinBack.png", kViewBin).in(View),
    one(Foam, "BathView_Sink_Full-bubble.png", kFoam).faded().in(View),
    each(Germs, "BathView_ToiletGerms_2.png", kGerms).in(View),
    bin(Dustbin, kBin, {-500, 0}),
    tool(Mop, "BathView_Floor-dirt.png", kMop, {500, 0}),
    tool(Towel, "BathView_Sink_Towel.png", kTowel, {500, 0}),

    each(Cables, "Kitchen_Dirt-on-floor.png", kCables).hidden(),
    each(Plugs, "Kitchen_Dirt-on-floor.png", kPlugs).hidden().together(),
    each(Joints, "Kitchen_Sink_Filter.png", kJoints).hidden().together(),
    lines(Lines).repeated(3).z(1).together(),

    each(Parts, "Kitchen_Bin_Dirt_2.png", kParts).plus(1).scaled(0),
    one(Fallen, "BR_Lamp-down.png", kFallen),
    one(Stand, "BR_Lamp-Stand.png", kStand).faded(),
    one(Fluff, "BR_Dirt-on-sofa.png", kFluff),
    tool(Duster, "Dust-cleaner-Tool.png", kDuster, {1000, 0}),
    each(Outlines, "Lamp_Shadow_1.png", kOutlines),

    effect(Spray, "ShowerPart.plist", "Particle_Drop.png").z(30),
    tool(Hose, "BathView_Toilet_Soap.png", kHose, {500, 0}),

    each(Pipes, "Kitchen_Sink_Filter.png", kPipes).hidden(),
    lines(PipeLines).repeated(2).z(1).together(),

    each(Tiles, "Kitchen_Bin_Dirt_3.png", kTiles).scaled(0),

    effect(Mist, "Dentist_spray_type.plist", "Particle_Soft.png").z(30),
    tool(Sprayer, "Spa_Tool_5_panel.png", kSprayer, {500, 0}),
    one(Puffed, "Kitchen_Dirt-on-floor.png", kPuffed).tagged(100),

    tool(TrayButton, "CarRepair_Btn_2.png", kTrayButton, {0, 200}).z(0),
    tool(TrayTool, "Spa_Tool_6_Panel.png", kTrayTool, {0, 200}).z(0),
    each(Blown, "Car_Waterdrop.png", kBlown).hidden(),

    one(LongHose, "BathView_Toilet_Water-pipe.png", kLongHose).scaled(0),
    one(Stain, "Garden_Dust.png", kStain).hidden(),

    tool(Cloth, "BathView_Sink_Towel.png", kTowel, {500, 0}),
    one(Smudge, "Garden_Dust.png", kSmudge).hidden(),

    tool(Wand, "BathView_Sink_Sponge.png", kSprayer, {500, 0}),
    each(Blobs, "Garden_Dust.png", kBlobs),
    one(Lever, "Kitchen_Sink_Filter.png", kLever),
    tool(Scoop, "BathView_Toilet_Soap.png", kHose, {500, 0}),
    each(Bits2, "Kitchen_SinkDirt_1.png", kBits2),
    each(Toys, "Kitchen_Bin_Dirt_2.png", kToys),
    one(Done, "CB_done.png", kDone).scaled(0),
};

// Three pieces of rubbish, a mop, a tap, a close-up with two bits for its own
// bin, three germs to tap, a towel that stays where it is let go, the end.
class PatternRoom : public CleaningRoom {
public:
    // Its own row, under the kitchen's code and key.
    static const Activity& made() {
        static const Activity r{5, "PatternRoom", &PatternRoom::createScene, nullptr, nullptr, Activity::Menu::PopUp, 0,
                                "LevelCleaned%d"};
        return r;
    }
    static moor::Scene* createScene(const Activity&) { return createScreenScene<PatternRoom>(&made()); }

    bool init() override {
        if (!beginRoom(kThings)) return false;
        const auto rubbishAll = all(Rubbish), bitsAll = all(Bits), germsAll = all(Germs);
        row(1).pick(rubbishAll)
            .dropRule(intoBin(Spot::at({93, 260}), Spot::at({98, 319}), bin(Dustbin)))
            .then(2, 1.5)
            .staged(2, [this] { slideIn(bin(Dustbin), 1); })
            .hints(arrowsOver(rubbishAll), arrowAt(Spot::at({96, 290})));
        row(2).take(thing(Mop)).rubRule(rubAway({thing(Dirt)}, -5, "mopCleaning.mp3", {-61, -135})).then(3, 0.5)
            .staged(2, [this] { slideOut(bin(Dustbin)), slideIn(thing(Mop), 1); })
            .hints(pressOn(Spot::of(thing(Mop))), arrowsOver({thing(Dirt)}));
        row(3).tap(thing(Sink)).then(4)
            .staged(1, [this] { slideOut(thing(Mop)); })
            .hints(pressOn(Spot::of(thing(Sink))));
        row(4).pick(bitsAll)
            .dropRule(intoBin(Spot::in(view(View), {150, 320}), Spot::in(view(View), {150, 370}), thing(ViewBin)))
            .then(5, 1.5)
            .staged(2, [this] { openCloseUp(view(View)); })
            .hints(arrowsOver(bitsAll), arrowAt(Spot::in(view(View), {150, 320})));
        row(5).tapEachOf(germsAll, {"SqueeseSound.mp3", true, [](Sprite* g) { g->runAction(moor::act::fadeTo(0.5, 0)); }})
            .then(6, 0.5)
            .hints(pressOnFirstOpen(germsAll));
        Rub foaming = rubAway({thing(Foam)}, +51, "ToolRub.mp3");
        foaming.progress.seenNextEvent = true;
        row(6).take(thing(Towel)).rubRule(foaming).then(7, 0.5).onRelease(Release::Stay)
            .onPick([this] { panel->PlaySound("Tap_water.mp3", true); })
            .staged(2, [this] { slideIn(thing(Towel), 1); })
            .hints(pressOn(Spot::of(thing(Towel))), arrowAt(Spot::of(thing(Foam))));
        row(7).staged(2, [this] { slideOut(thing(Towel)), closeCloseUp(view(View)), completeRoom(2.0f); });
        addJoinSteps();
        addPuzzleSteps();
        addCompanionStep();
        addCrossingStep();
        addLikeStep();
        addPuffStep();
        addTrayStep();
        addLongToolStep();
        addFarArrowStep();
        addNewRuleSteps();
        endRoom();
        return true;
    }


    // Off the main course, staged by the tests: a hose held away from the finger
    // whose spray plays on its nozzle, the probe.
    void addCompanionStep() {
        Rub rinse = rubAway({thing(Dirt)}, -5, nullptr, {-100, 50});
        rinse.companion.node = effect(Spray);
        row(40).take(thing(Hose)).heldAt({200, 0}).rubRule(rinse).then(41, 0.5)
            .staged(2, [this] { slideIn(thing(Hose), 1); })
            .hints(pressOn(Spot::of(thing(Hose))));
    }

    // Off the main course: two pipes whose first ends lie under one finger;
    // the first pipe not yet laid is the one a touch there takes.
    // Off the main course: three tiles, each to its own spot; the hint shows
    // the first tile left the way.
    void addLikeStep() {
        const auto tilesAll = all(Tiles);
        const std::vector<Spot> spots = {Spot::at(likeSpot(1)), Spot::at(likeSpot(2)), Spot::at(likeSpot(3))};
        row(70).pick(tilesAll).dropRule(ontoSpots(spots))
            .then(71, 1)
            .staged(1, [this] { for (int i = 1; i <= 3; ++i) popTo(thing(Tiles, i), 1); })
            .hints(oneWayFirstOpen(tilesAll, spots));
    }
    static Vec2 likeSpot(int i) { return Vec2{600, 750.f - 150.f * static_cast<float>(i)} + Vec2{40.f * static_cast<float>(i - 1), -25.f * static_cast<float>(i - 1)}; }

    void addCrossingStep() {
        Join j;
        for (int i = 1; i <= 2; ++i) {
            j.pairs.push_back(
                {Spot::at(crossStart(i)), Spot::at(crossEnd(i)), thing(Pipes, i), lines(PipeLines, i), {1, 0.5f, 0, 1}});
        }
        j.grabScale = 1;
        j.firstPair = true;
        j.joined = [this](int i) { thing(Pipes, i)->setVisible(true); };
        row(50).joinEnds(j).then(51, 1).hints(oneWayFirstOpenPair(), arrowAtOtherEnd());
    }
    static Vec2 crossStart(int i) { return {300.f + 20.f * static_cast<float>(i), 400}; }
    static Vec2 crossEnd(int i) { return {800, 150.f + 150.f * static_cast<float>(i)}; }

    // Off the main course: a sprayer that works by the number of puffs (the
    // target's tag counts them from 100 to 110), its mist on its own offset from
    // the finger, its held picture swapped back once it is home; a gliding hand
    // while it is held.
    void addPuffStep() {
        Rub puffs = rubAway({thing(Puffed)}, +1, "1_spray.mp3", {-60, 60});
        puffs.progress.by = Rub::Progress::By::Tag;
        puffs.progress.end = puffs.finish.doneTag = 110;
        puffs.finish.burst = false;
        puffs.companion.node = effect(Mist);
        puffs.companion.offset = Vec2{-20, 60};
        puffs.companion.onPick = true;
        row(60).take(thing(Sprayer)).rubRule(puffs).then(61, 0.5)
            .onPick([this] { thing(Sprayer)->setTexture("Spa_Tool_5_use.png"); })
            .onHome([this] { thing(Sprayer)->setTexture("Spa_Tool_5_panel.png"); })
            .staged(2, [this] { slideIn(thing(Sprayer), 1); })
            .hints(pressOn(Spot::of(thing(Sprayer))), twoWay(Spot::at({200, 500}), Spot::at({400, 700})));
    }

    // Off the main course, staged by the tests: a tool taken by touching its
    // tray button, shown in its held picture while held; drops it blows away at
    // one touch each, fading out; then the same tool held below the finger; the
    // tray leaves after a wait.
    void addTrayStep() {
        Rub blowing = rubAway(all(Blown), -255, nullptr, {-100, 0});
        blowing.progress.by = Rub::Progress::By::Once;
        blowing.progress.fade = 0.5;
        blowing.finish.burst = false;
        blowing.finish.each = [this](Sprite*) { ++blownCount; };
        row(80).take(thing(TrayTool)).takeAt(thing(TrayButton)).showsWhileHeld(kTrayHeld, kTrayRest)
            .rubRule(blowing).then(81, 0.5).hints(pressOn(Spot::of(thing(TrayButton))))
            .staged(2, [this] {
                slideIn(thing(TrayButton)), slideIn(thing(TrayTool));
                for (int i = 1; i <= 3; ++i) thing(Blown, i)->setVisible(true);
            });
        row(81).take(thing(TrayTool)).takeAt(thing(TrayButton)).heldAt({0, -200}).showsWhileHeld(kTrayHeld, kTrayRest)
            .hints(pressOn(Spot::of(thing(TrayButton))));
        row(82).staged(2, [this] { slideOut(thing(TrayButton), 1), slideOut(thing(TrayTool), 1); });
    }
    // Off the main course: a long hose whose nozzle, at its far end, washes a
    // stain away; nothing says where while it is held.
    void addLongToolStep() {
        row(90).take(thing(LongHose)).rubRule(rubAway({thing(Stain)}, -51, nullptr, {-400, 60})).then(91, 0.5)
            .staged(1, [this] { popTo(thing(LongHose), 1), thing(Stain)->setVisible(true); })
            .hints(pressOn(Spot::of(thing(LongHose))));
    }

    // Off the main course: a cloth whose arrow, while it is held, stands far
    // from the smudge it must wipe (the corner of the room it is in).
    void addFarArrowStep() {
        row(95).take(thing(Cloth)).rubRule(rubAway({thing(Smudge)}, -51, "ClothRub.mp3", {0, -80})).then(96, 0.5)
            .staged(1, [this] { slideIn(thing(Cloth)), thing(Smudge)->setVisible(true); })
            .hints(pressOn(Spot::of(thing(Cloth))), arrowAt(Spot::at({800, 700})));
    }

    // Off the main course, staged by the tests: a wand used on two blobs, its
    // action taking a second each; a lever turned on and off in two rounds; a
    // scoop that catches two bits and then tips them at a point; free play with
    // two toys and a done button that shows after the first; rubbish into a
    // drop area.
    void addNewRuleSteps() {
        Use spell;
        spell.targets = {Spot::of(thing(Blobs, 1)), Spot::of(thing(Blobs, 2))};
        spell.contact = Contact::meets();
        spell.act = [this](int i) {
            thing(Blobs, i + 1)->runAction(moor::act::fadeTo(1, 0));
            ++spells;
            return 1.0;
        };
        row(100).take(thing(Wand)).useRule(spell).then(101).staged(1, [this] { slideIn(thing(Wand)); })
            .hints(pressOn(Spot::of(thing(Wand))), arrowsOver(all(Blobs)));

        row(110).tapOnOff(thing(Lever), {[this] { ++leverOn; }, 1.0, [this] { ++leverOff; }})
            .then(111, 0.5).roundsOf(2).roundFrom(110)
            .hints(pressOn(Spot::of(thing(Lever))));

        Rub scooping = rubAway(all(Bits2), -1, nullptr, {0, -50});
        scooping.progress.by = Rub::Progress::By::Once;
        scooping.finish.burst = false;
        Use tipping;
        tipping.targets = {Spot::at({800, 300})};
        tipping.contact = Contact::probe({0, -50}, Contact::Test::Holds);
        tipping.act = [this](int) { return ++tipped, 0.5; };
        row(120).take(thing(Scoop)).rubRule(scooping).useRule(tipping).then(121).onRelease(Release::Stay)
            .staged(1, [this] { slideIn(thing(Scoop)); })
            .hints(pressOn(Spot::of(thing(Scoop))), [this] {
                if (allDone(all(Bits2))) arrowAt(Spot::at({800, 300}))();
                else arrowsOver(all(Bits2))();
            });

        // A drop area: the rubbish goes in wherever its box meets the bin's opening.
        row(140).pick(all(Rubbish))
            .dropRule(intoBin(openingOf(bin(Dustbin).back), Spot::at({98, 319}), bin(Dustbin)))
            .then(141, 1.5)
            .staged(2, [this] { slideIn(bin(Dustbin), 1); })
            .hints(arrowsOver(all(Rubbish)), arrowAt(openingOf(bin(Dustbin).back)));

        row(130).playFree({{thing(Toys, 1), thing(Toys, 2)},
                           [this](Sprite* t) { chosen.push_back(t == thing(Toys, 1) ? 1 : 2), thing(Done)->setScale(1); },
                           thing(Done), [this] { ++finishedPlay; }})
            .then(131, 0.5).hints(pressOnPlay());
    }
    int spells = 0;
    int leverOn = 0, leverOff = 0;
    int tipped = 0;
    std::vector<int> chosen;
    int finishedPlay = 0;

    static constexpr const char* kTrayHeld = "Spa_Tool_6_Use.png";
    static constexpr const char* kTrayRest = "Spa_Tool_6_Panel.png";
    int blownCount = 0;

    // Off the main course, staged by the tests: a tap on a part of the screen,
    // then three cables to plug in by drawing a line from each cable's tip to
    // its plug's (either way round); the hand shows the first left, after a second.
    void addJoinSteps() {
        Join j;
        for (int i = 1; i <= 3; ++i) {
            const float y = 850.f - 200.f * static_cast<float>(i);
            j.pairs.push_back({Spot::at(tipA(i)), Spot::at(tipB(i)), thing(Joints, i), lines(Lines, i), {0, 0, 1, 1}});
        }
        j.grabScale = 1;
        j.sound = "ElectricZap.mp3";
        j.joined = [this](int i) { thing(Joints, i)->setVisible(true); };
        row(30).tapIn(moor::Rect{400, 60, 200, 80}).onTap([this] { ++areaTaps; }).then(31)
            .staged(0, [this] {
                for (int i = 1; i <= 3; ++i) thing(Cables, i)->setVisible(true), thing(Plugs, i)->setVisible(true);
            })
            .hints(pressOn(Spot::at({500, 100})));
        row(31).joinEnds(j).then(32, 1).hints(oneWayFirstOpenPair(1), arrowAtOtherEnd());
    }
    static Vec2 tipA(int i) { return {370, 850.f - 200.f * static_cast<float>(i)}; }
    static Vec2 tipB(int i) { return {654, 850.f - 200.f * static_cast<float>(i)}; }
    int areaTaps = 0;

    // Off the main course, staged by the tests: a puzzle whose three parts come
    // out two at a time, a thing whose place glows while it is held, a duster
    // that wiggles as it rubs.
    void addPuzzleSteps() {
        const auto partsAll = all(Parts);
        std::vector<Spot> spots;
        for (Sprite* outline : all(Outlines)) spots.push_back(Spot::of(outline));
        Drop fit = ontoSpots(spots);
        fit.sound = "drop_object_on_plate.mp3";
        fit.refill = true;
        row(20).pick(partsAll).dropRule(fit).then(21, 1.5)
            .staged(1, [this] { popTo(thing(Parts, 1), 1), popTo(thing(Parts, 2), 1), shownCount = 2; })
            .hints(oneWayFirstOpen(partsAll, spots));
        Drop back = ontoPlaces({thing(Stand)});
        back.lightsPlace = true;
        row(21).pick({thing(Fallen)}).dropRule(back).then(22, 1.5).onLetGo(unglowPlaceOfHeld({thing(Stand)}))
            .hints(arrowsOver({thing(Fallen)}), glowAtPlaceOfHeld({thing(Stand)}));
        Rub dusting = rubAway({thing(Fluff)}, -51, "DustToolClean.mp3", {100, 40});
        dusting.wiggle = true;
        row(22).take(thing(Duster)).rubRule(dusting).then(23, 0.5)
            .staged(2, [this] { slideIn(thing(Duster), 1); })
            .hints(pressOn(Spot::of(thing(Duster))), arrowAt(Spot::of(thing(Fluff))));
    }
};

class Pattern : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<PatternRoom>(5);
        ASSERT_NE(r, nullptr);
    }
    // Hands the room to the demo until it reaches `step` or the clock 300 s;
    // what the demo was doing then. `each` sees it after every frame.
    std::string playDemoTo(int step, const std::function<void(const Autoplay&)>& each = {}) {
        Autoplay autoplay{Autoplay::Config{}};
        g.handTo(&autoplay);
        g.runUntil([&] { return d.step() >= step; }, 300, [&] {
            if (each) each(autoplay);
        });
        g.handTo(nullptr);
        return autoplay.status();
    }
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    PatternRoom* r = nullptr;
};

bool shows(const std::vector<Hint::Shown>& v, Hint::Shown::Kind k, int arrow = -1) {
    return std::any_of(v.begin(), v.end(), [&](const Hint::Shown& s) { return s.kind == k && (arrow < 0 || s.arrow == arrow); });
}

}  // namespace

TEST_F(Pattern, TouchesWaitForTheFirstSecondAndEveryStaging) {
    const Vec2 piece = d.centre(r->thing(Rubbish, 1));
    for (double t : {0.5, 1.5, 2.9}) {  // before step 1 is staged, then during its 2 s staging
        g.wait(t - g.time());
        g.down(piece.x, piece.y);
        EXPECT_FALSE(d.picked()) << t;
        g.up(piece.x, piece.y);
    }
    g.wait(3.1 - g.time());
    g.down(piece.x, piece.y);
    EXPECT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 1);
}

TEST_F(Pattern, OneThingHeldAtATimeAndALetGoOneFliesHomeWithTheHintAfterHalfASecond) {
    d.waitFirstStaging();
    const Vec2 home = r->thing(Rubbish, 1)->getPosition();
    d.grab(r->thing(Rubbish, 1));
    EXPECT_TRUE(shows(d.hints(), Hint::Shown::Kind::Arrow, 0));  // over the bin, while holding
    EXPECT_TRUE(d.hints().front().holding);
    const Vec2 other = d.centre(r->thing(Rubbish, 2));
    d.moveAlong(d.centre(r->thing(Rubbish, 1)), {600, 500});
    d.release();
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    // Still flying home: nothing else can be taken.
    g.down(other.x, other.y);
    EXPECT_FALSE(d.picked());
    g.up(other.x, other.y);
    g.wait(0.4);
    ASSERT_EQ(d.hints().size(), 1u);  // the holding arrow until the hint comes back
    EXPECT_TRUE(d.hints().front().holding);
    g.wait(0.1);
    EXPECT_EQ(r->thing(Rubbish, 1)->getPosition(), home);
    EXPECT_EQ(d.itemIndex(), 0);
    EXPECT_TRUE(shows(d.hints(), Hint::Shown::Kind::Arrow, 1));
    EXPECT_FALSE(d.hints().front().holding);
}

TEST_F(Pattern, TheLastDropAdvancesOnceWhateverTheFingerDoesAfter) {
    d.waitFirstStaging();
    for (int i = 1; i <= 3; ++i) {
        d.grab(r->thing(Rubbish, i));
        d.moveAlong(d.centre(r->thing(Rubbish, i)), {93, 260});
        d.moveAlong({93, 260}, {95, 262}, 4);  // keeps moving after the drop
        d.release();
        g.wait(1.1);
        EXPECT_EQ(r->thing(Rubbish, i)->getTag(), 100);
    }
    EXPECT_EQ(d.played("trash_in_place.mp3"), 3);
    EXPECT_EQ(r->thing(Rubbish, 3)->getScaleX(), 0);  // shrunk into the bin
    EXPECT_EQ(d.step(), 2);
    g.wait(0.6);  // step 2 staged 1.5 s after the last drop
    EXPECT_TRUE(r->isBusy());
    ASSERT_TRUE(d.waitIdle());
    g.frame();
    EXPECT_EQ(d.step(), 2);
    EXPECT_TRUE(shows(d.hints(), Hint::Shown::Kind::Tap));
}

TEST_F(Pattern, RubbingCountsEventsAndNeverPassesItsEnd) {
    d.stage(2);
    d.grab(r->thing(Mop));
    const Vec2 at = d.screenPos(r->thing(Dirt)) - Vec2{-61, -135};
    d.rubAt(at, 50);  // 255 / 5 = 51 events
    EXPECT_EQ(r->thing(Dirt)->getOpacity(), 5);
    EXPECT_EQ(d.step(), 2);
    d.rubAt(at, 1);
    EXPECT_EQ(r->thing(Dirt)->getOpacity(), 0);
    EXPECT_EQ(r->thing(Dirt)->getTag(), 100);
    EXPECT_EQ(d.step(), 3);
    EXPECT_FALSE(d.picked());
    d.rubAt(at, 3);
    EXPECT_EQ(r->thing(Dirt)->getOpacity(), 0);
}

TEST_F(Pattern, ATapDuringAStepChangeNeverSkipsTheNextStaging) {
    d.stage(3);
    d.tap(r->thing(Sink));
    EXPECT_EQ(d.step(), 4);
    // The pattern holds input until step 4 is staged: a second tap changes nothing.
    d.tap(r->thing(Sink));
    EXPECT_EQ(d.step(), 4);
    ASSERT_TRUE(d.waitIdle());
    EXPECT_FLOAT_EQ(r->view(View)->getScale(), 1.f);  // step 4's staging ran
}

TEST_F(Pattern, ACloseUpHitsInScreenPointsWhateverItsScale) {
    d.stage(4);
    // As if still opening: at 0.8 its children stand elsewhere on screen.
    r->view(View)->setScale(0.8f);
    const Vec2 mouth = r->view(View)->convertToWorldSpace({150, 320});
    d.grab(r->thing(Bits, 1));
    EXPECT_TRUE(d.picked());
    d.moveAlong(d.centre(r->thing(Bits, 1)), mouth);
    EXPECT_EQ(r->thing(Bits, 1)->getTag(), 100);
    const auto h = d.hints();
    d.release();
    g.wait(0.6);
    ASSERT_TRUE(shows(d.hints(), Hint::Shown::Kind::Arrow, 2));
    // The hint says where on screen the bit is.
    for (const auto& s : d.hints())
        if (s.arrow == 2) EXPECT_NEAR(s.at.distance(d.screenPos(r->thing(Bits, 2))), 0, 0.01);
}

TEST_F(Pattern, EachGermIsTappedOnceAndTheLastStartsTheNextStep) {
    d.stage(4);
    d.stage(5);
    for (int i = 1; i <= 3; ++i) {
        d.tap(r->thing(Germs, i));
        d.tap(r->thing(Germs, i));  // a squashed one does not count twice
        EXPECT_EQ(r->thing(Germs, i)->getTag(), 100);
    }
    EXPECT_EQ(d.played("SqueeseSound.mp3"), 3);
    EXPECT_EQ(d.step(), 6);
}

TEST_F(Pattern, AToolLetGoOffScreenStaysWithinReachAndFinishingWaitsForTheNextEvent) {
    d.stage(4);
    d.stage(6);
    d.grab(r->thing(Towel));
    const Vec2 at = d.centre(r->thing(Foam));
    d.rubAt(at, 3);
    // Let go far outside the screen, as a mouse leaving the window does.
    g.move(1200, 900);
    g.up(1200, 900);
    const auto b = r->thing(Towel)->worldBoundingBox();
    EXPECT_GE(std::min(b.maxX(), 1024.f) - std::max(b.minX(), 0.f), 44.f);
    EXPECT_GE(std::min(b.maxY(), 768.f) - std::max(b.minY(), 0.f), 44.f);
    d.grab(r->thing(Towel));
    ASSERT_TRUE(d.picked());
    d.rubAt(at, 2);  // 51 * 5 = 255: at the end ...
    EXPECT_EQ(r->thing(Foam)->getOpacity(), 255);
    EXPECT_NE(r->thing(Foam)->getTag(), 100);  // ... but done only on the next event
    d.rubAt(at, 1);
    EXPECT_EQ(r->thing(Foam)->getTag(), 100);
    EXPECT_EQ(d.step(), 7);
}

TEST_F(Pattern, CompletionStoresTheProgressOnDiskAndTheMenuButtonPulses) {
    d.stage(7);
    moor::Settings reread;
    reread.open(g.settingsFile());
    EXPECT_TRUE(reread.getBool("LevelCleaned5"));
    g.wait(2.1);
    EXPECT_GT(r->panel->menuButton->getNumberOfRunningActions(), 0);
}

TEST_F(Pattern, ALoopStartedInARoomEndsWithItsScreen) {
    d.stage(4);
    d.stage(6);
    d.grab(r->thing(Towel));
    ASSERT_TRUE(g.audio().looping("Tap_water.mp3"));
    moor::Director::get().replaceScene(moor::Scene::create(), 0);
    g.frames(2);
    EXPECT_FALSE(g.audio().looping("Tap_water.mp3"));
    // The dump says so too.
    const std::string line = dumpLine(g.platform());
    EXPECT_NE(line.find("\"name\":\"Tap_water.mp3\",\"loop\":true,\"stopped\":"), std::string::npos);
}

// The demo's generic strategies play the made-up room to its end, as they must
// every real room.
class PatternAutoplay : public ::testing::TestWithParam<unsigned long long> {};

TEST_P(PatternAutoplay, TheDemoFinishesTheMadeUpRoom) {
    GameHarness g{GameHarness::Config{.seed = GetParam(), .launch = false}};
    RoomDriver d{g};
    PatternRoom* r = d.open<PatternRoom>(5);
    ASSERT_NE(r, nullptr);
    Autoplay autoplay{Autoplay::Config{}};
    g.handTo(&autoplay);
    g.runUntil([] { return moor::Settings::get().getBool("LevelCleaned5", false); }, 300);
    EXPECT_TRUE(moor::Settings::get().getBool("LevelCleaned5", false))
        << "step " << d.step() << " at " << g.time() << " s: " << autoplay.status();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatternAutoplay, ::testing::Values(1ull, 2ull, 3ull, 7ull));

// ---- the rule: whatever the finger does wrong, a hint soon shows the way on

// Each misuse at every step of the main course (at its start and once part of
// it is done), then the demo plays on to the room's end.
TEST(PatternMisuse, AHintShowsTheWayOnAfterEachMisuseAndTheDemoFinishes) {
    for (const RoomDriver::Misuse& m : RoomDriver::misuses(PatternRoom::made())) {
        SCOPED_TRACE(m.name);
        GameHarness g{GameHarness::Config{.launch = false}};
        RoomDriver d{g};
        ASSERT_NE(d.open<PatternRoom>(5), nullptr);
        const RoomDriver::RunReport r = d.misuseRun(m, 5);
        EXPECT_TRUE(r.problems.empty()) << indented(r.problems);
        EXPECT_GT(r.misused, 0);
    }
}

// The same on each course off the main one, staged alone, until its last step
// is reached.
struct OffCourse {
    int first, last;
};
void PrintTo(const OffCourse& c, std::ostream* os) { *os << "steps " << c.first << " to " << c.last; }

class PatternMisuseOffCourse : public ::testing::TestWithParam<OffCourse> {};

TEST_P(PatternMisuseOffCourse, AHintShowsTheWayOnAfterEachMisuseAndTheDemoGoesOn) {
    const OffCourse c = GetParam();
    for (const RoomDriver::Misuse& m : RoomDriver::misuses(PatternRoom::made())) {
        SCOPED_TRACE(m.name);
        GameHarness g{GameHarness::Config{.launch = false}};
        RoomDriver d{g};
        ASSERT_NE(d.open<PatternRoom>(5), nullptr);
        d.stage(c.first);
        const RoomDriver::RunReport r = d.misuseRun(m, 5, [&] { return d.step() >= c.last; }, 600);
        EXPECT_TRUE(r.problems.empty()) << indented(r.problems);
        EXPECT_GT(r.misused, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PatternMisuseOffCourse,
                         ::testing::Values(OffCourse{20, 23}, OffCourse{30, 32}, OffCourse{40, 41}, OffCourse{50, 51},
                                           OffCourse{60, 61}, OffCourse{70, 71}, OffCourse{80, 81}, OffCourse{90, 91},
                                           OffCourse{95, 96}, OffCourse{100, 101}, OffCourse{110, 111},
                                           OffCourse{120, 121}, OffCourse{130, 131}),
                         [](const auto& info) { return "From" + std::to_string(info.param.first); });

// Parts that come out a few at a time: each landing brings the next into the
// slot the placed one left; put back or placed, the hint shows the first part
// out and not yet in place the way to its spot.
TEST_F(Pattern, APuzzlesPlacedPartBringsTheNextIntoItsFreedSlot) {
    d.stage(20);
    EXPECT_EQ(r->thing(Parts, 3)->getScaleX(), 0.f);
    auto glidesFrom = [&](int part) {
        const auto h = d.hints();
        return h.size() == 1 && h[0].kind == Hint::Shown::Kind::Drag && h[0].aim.node == r->thing(Parts, part) &&
               h[0].to == d.screenPos(r->thing(Outlines, part));
    };
    EXPECT_TRUE(glidesFrom(1));
    d.carry(d.centre(r->thing(Parts, 2)), {400, 200});
    g.wait(0.6);
    EXPECT_EQ(r->thing(Parts, 2)->getPosition(), (Vec2{150, 450}));
    EXPECT_TRUE(glidesFrom(1));
    d.carry(d.centre(r->thing(Parts, 2)), {700, 450});
    EXPECT_EQ(r->thing(Parts, 2)->getTag(), 100);
    g.wait(0.8);
    EXPECT_EQ(r->thing(Parts, 3)->getPosition(), (Vec2{150, 450}));
    EXPECT_EQ(r->thing(Parts, 3)->getScaleX(), 1.f);
    EXPECT_EQ(r->shownCount, 3);
    EXPECT_TRUE(glidesFrom(1));
    // Part 3 is not taken by part 1's spot.
    d.carry(d.centre(r->thing(Parts, 3)), {600, 600});
    EXPECT_NE(r->thing(Parts, 3)->getTag(), 100);
    g.wait(0.6);
    d.carry(d.centre(r->thing(Parts, 3)), {800, 300});
    g.wait(0.8);
    d.carry(d.centre(r->thing(Parts, 1)), {600, 600});
    EXPECT_EQ(d.step(), 21);
    g.wait(0.6);
    EXPECT_EQ(r->shownCount, 3) << "nothing left to bring on";
    EXPECT_EQ(d.played("drop_object_on_plate.mp3"), 3);
}

TEST_F(Pattern, APlaceGlowsWhileItsThingIsHeldAndShowsInFullWhenItLands) {
    d.stage(21);
    d.grab(r->thing(Fallen));
    EXPECT_EQ(r->thing(Stand)->getColor(), moor::Color3B::black());
    g.wait(0.3);
    EXPECT_GT(r->thing(Stand)->getOpacity(), 0);
    d.moveAlong(d.centre(r->thing(Fallen)), {600, 600});
    d.release();
    EXPECT_EQ(r->thing(Stand)->getOpacity(), 0);
    EXPECT_EQ(r->thing(Stand)->getNumberOfRunningActions(), 0);
    g.wait(0.6);
    d.grab(r->thing(Fallen));
    d.moveAlong(d.centre(r->thing(Fallen)), {300, 400});
    EXPECT_EQ(d.step(), 22);
    g.wait(0.6);
    EXPECT_EQ(r->thing(Stand)->getColor(), moor::Color3B::white());
    EXPECT_EQ(r->thing(Stand)->getOpacity(), 255);
    EXPECT_EQ(r->thing(Stand)->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(r->thing(Fallen)->isVisible());
}

TEST_F(Pattern, AWigglingToolWigglesOnceAtATimeAndIsStraightenedOnItsWayHome) {
    d.stage(22);
    d.grab(r->thing(Duster));
    const Vec2 at = d.screenPos(r->thing(Fluff)) - Vec2{100, 40};
    d.rubAt(at, 2);
    EXPECT_EQ(r->thing(Duster)->getNumberOfRunningActions(), 1);
    EXPECT_NE(r->thing(Duster)->getRotation(), 0.f);
    d.release();
    g.wait(0.6);
    EXPECT_EQ(r->thing(Duster)->getRotation(), 0.f);
    EXPECT_EQ(r->thing(Duster)->getPosition(), (Vec2{528, 398}));
    d.grab(r->thing(Duster));
    d.rubAt(at, 4);  // 255 / 51 = 5 in all
    EXPECT_EQ(r->thing(Fluff)->getTag(), 100);
    EXPECT_EQ(d.step(), 23);
}

TEST_F(Pattern, ATapAreaAnswersOnlyInsideItAndRunsTheRoomsExtra) {
    d.stage(30);
    ASSERT_TRUE(shows(d.hints(), Hint::Shown::Kind::Tap));
    d.tap(Vec2{390, 100});
    EXPECT_EQ(d.step(), 30);
    d.tap(Vec2{410, 70});
    EXPECT_EQ(d.step(), 31);
    EXPECT_EQ(r->areaTaps, 1);
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 1);
}

TEST_F(Pattern, EndsAreJoinedByALineDrawnFromEitherEndToTheOther) {
    using P = PatternRoom;
    d.stage(30);
    d.stage(31);
    EXPECT_TRUE(d.hints().empty()) << "the hand waits a second";
    g.wait(1);
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_EQ(d.hints().front().at, P::tipA(1));
    EXPECT_EQ(d.hints().front().to, P::tipB(1));

    g.down(P::tipA(1).x + 30, P::tipA(1).y - 30);  // the end lies under the doubled probe
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 1);
    EXPECT_EQ(r->thing(Joints, 1)->getTag(), 10);
    EXPECT_TRUE(g.audio().looping("ElectricZap.mp3"));
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_TRUE(d.hints().front().holding);
    EXPECT_EQ(d.hints().front().at, P::tipB(1)) << "the arrow at the far end";
    d.moveAlong(P::tipA(1), {512, 600}, 4);
    EXPECT_EQ(r->lines(Lines, 1)->primitiveCount(), 1u);
    d.release();  // short of the far end: the line goes, the pair stays open
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(r->lines(Lines, 1)->primitiveCount(), 0u);
    EXPECT_EQ(r->thing(Joints, 1)->getTag(), 10);
    EXPECT_FALSE(r->thing(Joints, 1)->isVisible());
    EXPECT_FALSE(g.audio().looping("ElectricZap.mp3"));
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 0);

    g.down(P::tipB(1).x, P::tipB(1).y);
    EXPECT_EQ(r->thing(Joints, 1)->getTag(), 20);
    d.moveAlong(P::tipB(1), P::tipA(1) + Vec2{15, 0}, 6);  // the far end under the usual probe
    EXPECT_EQ(r->thing(Joints, 1)->getTag(), 100);
    EXPECT_TRUE(r->thing(Joints, 1)->isVisible());
    EXPECT_EQ(r->lines(Lines, 1)->primitiveCount(), 0u);
    EXPECT_FALSE(d.picked());
    d.release();
    g.down(P::tipA(1).x, P::tipA(1).y);
    EXPECT_FALSE(d.picked()) << "a joined pair is not taken again";
    g.up(P::tipA(1).x, P::tipA(1).y);
    g.wait(1.5);
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_EQ(d.hints().front().at, P::tipA(2)) << "the hand shows the next pair";
    EXPECT_EQ(d.hints().front().to, P::tipB(2));

    d.carry(P::tipA(2), P::tipB(2), 6);
    EXPECT_EQ(d.step(), 31);
    d.carry(P::tipB(3), P::tipA(3), 6);
    EXPECT_EQ(d.step(), 32);
    EXPECT_TRUE(r->isBusy());
}

// Like things one after another: once the first tile is in place the hand
// shows the next one the way to its own spot.
TEST_F(Pattern, OnceATileIsInPlaceTheHandShowsTheNext) {
    d.stage(70);
    d.carry(d.centre(r->thing(Tiles, 1)), PatternRoom::likeSpot(1));
    ASSERT_EQ(r->thing(Tiles, 1)->getTag(), 100);
    g.wait(0.6);
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_EQ(d.hints()[0].aim.node, r->thing(Tiles, 2));
    EXPECT_EQ(d.hints()[0].to, PatternRoom::likeSpot(2));
}

// One touch over the ends of two pipes takes one pipe only, the first not yet
// laid; a laid pipe is never opened again.
TEST_F(Pattern, WithFirstPairOneTouchTakesTheFirstOpenPairOnly) {
    using P = PatternRoom;
    d.stage(50);
    const Vec2 both{310, 400};
    g.down(both.x, both.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 1);
    EXPECT_EQ(r->thing(Pipes, 1)->getTag(), 10);
    EXPECT_NE(r->thing(Pipes, 2)->getTag(), 10) << "the second pipe is left as it was";
    d.moveAlong(both, P::crossEnd(1), 8);
    EXPECT_EQ(r->thing(Pipes, 1)->getTag(), 100);
    d.release();
    g.down(both.x, both.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 2);
    EXPECT_EQ(r->thing(Pipes, 1)->getTag(), 100);
    EXPECT_EQ(r->thing(Pipes, 2)->getTag(), 10);
    d.moveAlong(both, P::crossEnd(2), 8);
    EXPECT_EQ(d.step(), 51);
}

TEST_F(Pattern, ACompanionPlaysOnTheProbeWhileTheToolIsHeldAwayFromTheFinger) {
    d.stage(40);
    d.grab(r->thing(Hose));
    ASSERT_TRUE(d.picked());
    const Vec2 finger = d.screenPos(r->thing(Dirt)) - Vec2{-100, 50};
    d.rubAt(finger, 1);
    EXPECT_EQ(r->thing(Hose)->getPosition(), finger + Vec2(200, 0));
    EXPECT_EQ(r->effect(Spray)->getPosition(), finger + Vec2(-100, 50));
    EXPECT_EQ(r->thing(Dirt)->getOpacity(), 250);
}

TEST_F(Pattern, PuffsCountOnTheTagAndTheCompanionKeepsItsOwnOffset) {
    d.stage(60);
    d.grab(r->thing(Sprayer));
    ASSERT_TRUE(d.picked());
    const Vec2 taken = d.centre(r->thing(Sprayer));
    EXPECT_EQ(r->effect(Mist)->getPosition(), taken + Vec2(-60, 60)) << "on the probe point as it is taken";
    g.frame();
    ASSERT_EQ(d.hints().size(), 1u);
    EXPECT_EQ(d.hints()[0].kind, Hint::Shown::Kind::Drag);
    EXPECT_TRUE(d.hints()[0].holding);
    d.rubAt({900, 700}, 3);  // the probe far from the target: no puff counted
    EXPECT_EQ(r->thing(Puffed)->getTag(), 100);
    const Vec2 on = d.screenPos(r->thing(Puffed)) - Vec2{-60, 60};
    d.rubAt(on, 4);
    EXPECT_EQ(r->thing(Puffed)->getTag(), 104);
    EXPECT_EQ(r->thing(Puffed)->getOpacity(), 255) << "opacity is not what counts";
    EXPECT_EQ(r->effect(Mist)->getPosition(), on + Vec2(1, 0) + Vec2(-20, 60));
    d.release();
    EXPECT_EQ(r->thing(Sprayer)->getPictureName(), "Spa_Tool_5_use.png");
    g.wait(0.6);
    EXPECT_EQ(r->thing(Sprayer)->getPictureName(), "Spa_Tool_5_panel.png") << "swapped back once home";
    d.grab(r->thing(Sprayer));
    d.rubAt(on, 6);
    EXPECT_EQ(r->thing(Puffed)->getTag(), 110);
    EXPECT_EQ(d.step(), 61);
    EXPECT_GE(d.played("1_spray.mp3"), 1);
}

// The puzzle's hand shows each part left its spot; while the fallen thing is
// held only its place glows: the demo brings it to what pulses.
TEST_F(Pattern, TheDemoFitsThePartsAndBringsTheThingToItsGlowingPlace) {
    d.stage(20);
    const std::string doing = playDemoTo(22);
    EXPECT_EQ(d.step(), 22) << "at " << g.time() << " s: " << doing;
}

TEST_F(Pattern, AToolTakenAtItsTrayButtonComesToTheFingerInItsHeldPictureAndGoesBackInItsTrayPicture) {
    using P = PatternRoom;
    d.stage(80);
    const Vec2 tool = d.centre(r->thing(TrayTool)), button = d.centre(r->thing(TrayButton));
    ASSERT_EQ(tool, (Vec2{800, 678}));
    g.down(tool.x, tool.y);
    EXPECT_FALSE(d.picked()) << "the tool itself does not take it";
    g.up(tool.x, tool.y);
    const Vec2 edge = button + Vec2{60, 0};  // on the button, away from its middle
    g.down(edge.x, edge.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(TrayTool)->getPosition(), edge) << "it comes to the finger";
    EXPECT_EQ(r->thing(TrayTool)->getPictureName(), P::kTrayHeld);
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 1);
    g.move(600, 600);
    g.up(600, 600);
    EXPECT_EQ(r->thing(TrayTool)->getPictureName(), P::kTrayRest) << "its tray picture at once";
    EXPECT_EQ(d.played("tool_back_to_place.mp3"), 1);
    g.down(button.x, button.y);
    EXPECT_FALSE(d.picked()) << "not while it flies home";
    g.up(button.x, button.y);
    g.wait(0.6);
    EXPECT_EQ(r->thing(TrayTool)->getPosition(), tool);

    // Held below the finger, it goes back that far below its place in its held
    // picture, and only then into its place with its tray picture.
    d.stage(81);
    g.down(button.x, button.y);
    ASSERT_TRUE(d.picked());
    EXPECT_EQ(r->thing(TrayTool)->getPosition(), button + Vec2(0, -200));
    g.move(600, 600);
    EXPECT_EQ(r->thing(TrayTool)->getPosition(), (Vec2{600, 400}));
    g.up(600, 600);
    g.wait(0.45);
    EXPECT_EQ(r->thing(TrayTool)->getPictureName(), P::kTrayHeld);
    g.wait(0.1);
    EXPECT_EQ(r->thing(TrayTool)->getPosition(), tool);
    EXPECT_EQ(r->thing(TrayTool)->getPictureName(), P::kTrayRest);

    // The tray leaves after its wait.
    d.playStep(82);
    g.wait(0.95);
    EXPECT_EQ(d.centre(r->thing(TrayButton)), button);
    g.wait(1.1);
    EXPECT_EQ(d.centre(r->thing(TrayButton)), button + Vec2(0, 200));
}

TEST_F(Pattern, ABlowingRubTakesEachThingAtOneTouchAndFadesItOut) {
    d.stage(80);
    d.grab(r->thing(TrayButton));
    ASSERT_TRUE(d.picked());
    const Vec2 onFirst = d.screenPos(r->thing(Blown, 1)) - Vec2{-100, 0};
    g.move(onFirst.x, onFirst.y);
    EXPECT_EQ(r->thing(Blown, 1)->getTag(), 100);
    EXPECT_EQ(r->blownCount, 1);
    g.frame();
    EXPECT_GT(r->thing(Blown, 1)->getOpacity(), 0) << "it fades rather than going at once";
    EXPECT_LT(r->thing(Blown, 1)->getOpacity(), 255);
    d.rubAt(onFirst, 4);
    EXPECT_EQ(r->blownCount, 1) << "each once";
    EXPECT_NE(r->thing(Blown, 2)->getTag(), 100);
    g.wait(0.5);
    EXPECT_EQ(r->thing(Blown, 1)->getOpacity(), 0);
    for (int i : {2, 3}) {
        const Vec2 on = d.screenPos(r->thing(Blown, i)) - Vec2{-100, 0};
        g.move(on.x, on.y);
    }
    EXPECT_EQ(r->blownCount, 3);
    EXPECT_EQ(d.step(), 81);
    EXPECT_FALSE(d.picked());
}

// Nothing it passes the hose's middle over changes: the demo tries each end of
// it on the things nearest, and uses the end that works from then on.
TEST_F(Pattern, TheDemoFindsTheWorkingEndOfALongTool) {
    d.stage(90);
    bool triedEnds = false;
    const std::string doing = playDemoTo(91, [&](const Autoplay& a) {
        triedEnds = triedEnds || a.status() == "trying each end of it";
    });
    EXPECT_EQ(d.step(), 91) << "at " << g.time() << " s: " << doing;
    EXPECT_TRUE(triedEnds);
}

// What each mark asks, from the step's own rule: the thing to take and where a
// finger takes it; while it is held, where the finger brings it or rubs. The
// area is exact: a finger just inside it does the step's work, one just outside
// does nothing.
struct AimCase {
    const char* name;
    int step;
    std::function<Sprite*(PatternRoom&)> thing;   // what the free finger's mark names
    std::function<const Node*(PatternRoom&)> at;  // what the held thing's mark names (null: a point)
    Hint::Aim::Does does;
    std::function<bool(PatternRoom&)> worked;
};

class PatternAims : public Pattern, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PatternAims, TheHintSaysWhatItPointsAtAndTheAreaIsWhereTheFingerDoesIt) {
    const AimCase& c = GetParam();
    if (c.step > 1) d.stage(c.step);
    else d.waitFirstStaging();
    g.frame();
    Sprite* thing = c.thing(*r);
    const auto idle = d.hints();
    const auto named = std::find_if(idle.begin(), idle.end(), [&](const Hint::Shown& m) { return m.aim.node == thing; });
    ASSERT_NE(named, idle.end()) << "no mark names the thing";
    EXPECT_EQ(named->aim.does, c.does);
    EXPECT_FALSE(named->holding);
    const moor::Rect take = named->aim.area;
    EXPECT_EQ(take.origin, thing->worldBoundingBox().origin);

    const Vec2 grab{take.midX(), take.midY()};
    g.down(grab.x, grab.y);
    ASSERT_TRUE(d.room()->held() == thing) << "taken where the hint says";
    const auto held = d.hints();
    ASSERT_FALSE(held.empty());
    const Hint::Aim aim = held.front().aim;
    EXPECT_TRUE(held.front().holding);
    EXPECT_EQ(aim.does, c.does);
    EXPECT_EQ(aim.node, c.at(*r));
    ASSERT_TRUE(aim.area.hasArea());
    // One move event to each point: outside the area by two points, nothing happens.
    for (Vec2 out : {aim.area.origin - Vec2{2, 2}, Vec2{aim.area.maxX() + 2, aim.area.maxY() + 2}}) {
        g.move(out.x, out.y);
        EXPECT_FALSE(c.worked(*r)) << "at " << out.x << "," << out.y;
    }
    const Vec2 in = aim.area.origin + Vec2{1, 1};
    g.move(in.x, in.y);
    EXPECT_TRUE(c.worked(*r));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PatternAims,
    ::testing::Values(
        AimCase{"IntoTheBin", 1, [](PatternRoom& p) { return p.thing(Rubbish, 2); },
                [](PatternRoom&) { return nullptr; }, Hint::Aim::Does::Bring,
                [](PatternRoom& p) { return p.thing(Rubbish, 2)->getTag() == 100; }},
        AimCase{"RubbedByTheProbe", 2, [](PatternRoom& p) { return p.thing(Mop); },
                [](PatternRoom& p) { return p.thing(Dirt); }, Hint::Aim::Does::Rub,
                [](PatternRoom& p) { return p.thing(Dirt)->getOpacity() < 255; }},
        AimCase{"IntoACloseUpsBin", 4, [](PatternRoom& p) { return p.thing(Bits, 1); },
                [](PatternRoom&) { return nullptr; }, Hint::Aim::Does::Bring,
                [](PatternRoom& p) { return p.thing(Bits, 1)->getTag() == 100; }},
        AimCase{"IntoADropArea", 140, [](PatternRoom& p) { return p.thing(Rubbish, 2); },
                [](PatternRoom&) { return nullptr; }, Hint::Aim::Does::Bring,
                [](PatternRoom& p) { return p.thing(Rubbish, 2)->getTag() == 100; }},
        AimCase{"RubbedWhileItWiggles", 22, [](PatternRoom& p) { return p.thing(Duster); },
                [](PatternRoom& p) { return p.thing(Fluff); }, Hint::Aim::Does::Rub,
                [](PatternRoom& p) { return p.thing(Fluff)->getOpacity() < 255; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pattern, AJoinsHintsSayWhichEndsAndATapsWhatToTap) {
    using P = PatternRoom;
    d.stage(30);
    const auto tap = d.hints();
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].aim.does, Hint::Aim::Does::Tap);
    EXPECT_TRUE(tap[0].aim.area.containsPoint({410, 70}));
    EXPECT_FALSE(tap[0].aim.area.containsPoint({390, 100}));
    d.stage(31);
    g.wait(1);
    const auto from = d.hints();
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(from[0].aim.does, Hint::Aim::Does::Join);
    EXPECT_EQ(from[0].aim.node, r->thing(Joints, 1));
    ASSERT_TRUE(from[0].aim.area.containsPoint(P::tipA(1)));
    const Vec2 corner = from[0].aim.area.origin + Vec2{1, 1};  // the end lies just under the grabbing probe
    g.down(corner.x, corner.y);
    ASSERT_TRUE(d.picked());
    const auto to = d.hints();
    ASSERT_EQ(to.size(), 1u);
    EXPECT_EQ(to[0].aim.does, Hint::Aim::Does::Join);
    const Vec2 far = to[0].aim.area.origin + Vec2{1, 1};
    g.move(far.x, far.y);
    EXPECT_EQ(r->thing(Joints, 1)->getTag(), 100);
}

// The room says so as it goes on to each step and once it is finished.
TEST_F(Pattern, TheRoomAnnouncesEachStepAndItsEnd) {
    using E = Hint::Event;
    auto steps = [&] {
        std::vector<int> v;
        for (const E& e : r->hint->events()) v.push_back(e.kind == E::Kind::Finished ? -e.step : e.step);
        return v;
    };
    EXPECT_EQ(steps(), (std::vector<int>{1}));
    d.waitFirstStaging();
    for (int i = 1; i <= 3; ++i) {
        d.carry(d.centre(r->thing(Rubbish, i)), {93, 260});
        g.wait(1.1);
    }
    EXPECT_EQ(steps(), (std::vector<int>{1, 2}));
    d.stage(3);
    d.tap(r->thing(Sink));
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, 4})) << "a step the tests jump to is announced too";
    d.stage(6);
    d.grab(r->thing(Towel));
    d.rubAt(d.centre(r->thing(Foam)), 6);
    ASSERT_EQ(d.step(), 7);
    g.wait(0.6);
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, 4, 6, 7, -7})) << "step 7 finishes the room";
}

// The arrow for the held cloth stands far from its smudge; the hint's aim says
// where the cloth works, and the demo wipes there straight away.
TEST_F(Pattern, TheDemoWorksWhereTheAimSaysNotWhereTheArrowStands) {
    d.stage(95);
    std::set<std::string> did;
    const std::string doing = playDemoTo(96, [&](const Autoplay& a) { did.insert(a.status()); });
    EXPECT_EQ(d.step(), 96) << "at " << g.time() << " s: " << doing;
    EXPECT_TRUE(did.count("working where the hint says"));
    EXPECT_FALSE(did.count("wiping over everything in sight"));
}

// A tool used on each of its targets once: the room's action runs, the hint
// comes back once it is over, and the last one ends the step when its action does.
TEST_F(Pattern, AUseRunsTheRoomsActionOnEachTargetOnce) {
    d.stage(100);
    d.grab(r->thing(Wand));
    d.moveAlong(d.centre(r->thing(Wand)), d.centre(r->thing(Blobs, 2)));
    EXPECT_EQ(r->spells, 1);
    EXPECT_FALSE(d.picked()) << "let go as it is used";
    EXPECT_TRUE(d.hints().empty());
    d.release();
    g.wait(0.9);
    EXPECT_TRUE(d.hints().empty()) << "not before the action is over";
    g.wait(0.2);
    EXPECT_TRUE(shows(d.hints(), Hint::Shown::Kind::Tap));
    d.grab(r->thing(Wand));
    // What the arrows ask: the blob still to use, and nothing of the used one.
    for (const Hint::Shown& m : d.hints())
        EXPECT_EQ(m.aim.node, m.arrow == 1 ? r->thing(Blobs, 1) : nullptr) << "arrow " << m.arrow;
    d.moveAlong(d.centre(r->thing(Wand)), d.centre(r->thing(Blobs, 2)));
    EXPECT_EQ(r->spells, 1) << "each once";
    d.moveAlong(d.centre(r->thing(Blobs, 2)), d.centre(r->thing(Blobs, 1)));
    EXPECT_EQ(r->spells, 2);
    EXPECT_EQ(d.step(), 101);
    EXPECT_TRUE(r->isBusy()) << "the next step waits for the action";
}

// Tapped on, it is busy a while, then its hint comes back; tapped off, the
// round is over: the next round starts at once and unstaged, the last goes on.
TEST_F(Pattern, AToggleGoesRoundAndTheLastRoundGoesOn) {
    d.stage(110);
    EXPECT_EQ(d.itemIndex(), 1) << "round 1";
    d.tap(r->thing(Lever));
    EXPECT_EQ(r->thing(Lever)->getTag(), 10);
    EXPECT_EQ(r->leverOn, 1);
    d.tap(r->thing(Lever));
    EXPECT_EQ(r->leverOff, 0) << "busy while on";
    g.wait(1.0);
    EXPECT_TRUE(shows(d.hints(), Hint::Shown::Kind::Tap));
    d.tap(r->thing(Lever));
    EXPECT_EQ(r->leverOff, 1);
    EXPECT_EQ(d.step(), 110);
    EXPECT_EQ(d.itemIndex(), 2) << "round 2";
    EXPECT_FALSE(r->isBusy());
    d.tap(r->thing(Lever));
    g.wait(1.0);
    d.tap(r->thing(Lever));
    EXPECT_EQ(r->leverOn, 2);
    EXPECT_EQ(r->leverOff, 2);
    EXPECT_EQ(d.step(), 111);
    EXPECT_EQ(d.itemIndex(), 0);
    EXPECT_EQ(d.played("pick_up_tool.mp3"), 4);
}

// A drop area takes what meets it anywhere, not only what holds its middle:
// a piece whose box just reaches the top edge of the bin's opening goes in.
TEST_F(Pattern, ADropAreaTakesAThingWhoseBoxJustMeetsIt) {
    d.stage(140);
    const moor::Rect opening = CleaningRoom::openingOf(r->bin(Dustbin).back).area();
    ASSERT_TRUE(opening.hasArea());
    Sprite* piece = r->thing(Rubbish, 1);
    const float half = piece->worldBoundingBox().size.height / 2;
    d.grab(piece);
    d.moveAlong(d.centre(piece), {opening.midX(), opening.maxY() + half + 2}, 1);
    EXPECT_NE(piece->getTag(), 100) << "two points above the opening";
    d.moveAlong(d.finger(), {opening.midX(), opening.maxY() + half - 1}, 1);
    EXPECT_EQ(piece->getTag(), 100) << "its box meets the opening's top edge";
}

// A rub, then a use: once every bit is caught the hint shows where the tool
// goes, and bringing it there ends the step.
TEST_F(Pattern, ARubThenAUseOfTheSameTool) {
    d.stage(120);
    d.grab(r->thing(Scoop));
    d.moveAlong(d.centre(r->thing(Scoop)), Vec2{800, 350}, 8);
    EXPECT_EQ(r->tipped, 0) << "not before the bits are caught";
    for (int i = 1; i <= 2; ++i)
        d.moveAlong(d.centre(r->thing(Scoop)), d.screenPos(r->thing(Bits2, i)) + Vec2{0, 50}, 8);
    EXPECT_TRUE(d.picked()) << "kept for what it is used on";
    ASSERT_TRUE(shows(d.hints(), Hint::Shown::Kind::Arrow, 0));
    EXPECT_EQ(d.hints().front().aim.does, Hint::Aim::Does::Bring);
    d.moveAlong(d.centre(r->thing(Scoop)), Vec2{800, 350}, 8);
    EXPECT_EQ(r->tipped, 1);
    EXPECT_EQ(d.step(), 121);
}

// Free play: each tap on a choice runs the room's extra; the done button goes on once it shows.
TEST_F(Pattern, FreePlayGoesOnAtTheDoneButtonOnceItShows) {
    d.stage(130);
    d.tap(Vec2{900, 700});
    EXPECT_EQ(d.step(), 130) << "the done button is not out yet";
    d.tap(r->thing(Toys, 2));
    d.tap(r->thing(Toys, 1));
    d.tap(r->thing(Toys, 2));
    EXPECT_EQ(r->chosen, (std::vector<int>{2, 1, 2}));
    d.tap(r->thing(Done));
    EXPECT_EQ(r->finishedPlay, 1);
    EXPECT_EQ(d.step(), 131);
}

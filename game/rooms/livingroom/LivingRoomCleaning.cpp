#include "rooms/livingroom/LivingRoomCleaning.h"

#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "rooms/livingroom/LivingRoomLayout.h"

using namespace moor;
using namespace LivingRoomLayout;

namespace {

const char* const kWireColourNames[5] = {"", "Blue", "Green", "Red", "Yellow"};
const Color4F kWireColours[5] = {{}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}};

}  // namespace

Scene* LivingRoomCleaning::createScene(const Activity& row) { return createScreenScene<LivingRoomCleaning>(&row); }
LivingRoomCleaning* LivingRoomCleaning::create(const Activity& row) { return createScreen<LivingRoomCleaning>(&row); }

bool LivingRoomCleaning::init() {
    if (!beginRoom("LivingRoom_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void LivingRoomCleaning::buildRoom() {
    fanBroken = addSprite(this, "LivingRoom_Broken-bulb.png", kFan.x, kFan.y);
    fanRepaired = addSprite(this, "LivingRoom_Fan-bulb-after-repair.png", kFan.x, kFan.y);
    fanRepaired->setVisible(false);
    floorStain = addSprite(this, "LivingRoom_Dirt-on-floor.png", kFloorStain.x, kFloorStain.y);
    for (int i = 1; i <= 3; ++i)
        puddles[i] = addSprite(this, numbered("LivingRoom_FloorWater_%d.png", i), kPuddles[i - 1].x, kPuddles[i - 1].y);
    tv = addSprite(this, "LR_Tv.png", kTv.x, kTv.y);
    sofa = addSprite(this, "LR_Sofa.png", kSofa.x, kSofa.y);
    table = addSprite(this, "LivingRoom_Table.png", kTable.x, kTable.y);
    dustPatches[1] = addSprite(this, "LR_Sofa-dirt.png", kDustPatches[0].x, kDustPatches[0].y);
    dustPatches[2] = addSprite(this, "LR_Tv-dirt.png", kDustPatches[1].x, kDustPatches[1].y);
    for (int i = 1; i <= 4; ++i)
        stains[i] = addSprite(this, numbered("LivingRoom_ObjDirt_%d.png", i), kStains[i - 1].x, kStains[i - 1].y);
    for (int i = 1; i <= 7; ++i) webs[i] = addSprite(this, "LivingRoom_Web_2.png", kWebs[i - 1].x, kWebs[i - 1].y);
    const char* const placePictures[6] = {"", "LivingRoom_Arrange_Item_Set_1.png", "LivingRoom_Arrange_Item_Set_2.png",
                                          "LivingRoom_Arrange_Item_Set_3.png", "LR_picture-on-wall.png", "LR_Pot-stand.png"};
    const char* const loosePictures[6] = {"", "LivingRoom_Arrange_Item_Dropped_1.png", "LivingRoom_Arrange_Item_Dropped_2.png",
                                          "LivingRoom_Arrange_Item_Dropped_3.png", "LR_Picture-on-floor.png", "LR_Pot-down.png"};
    for (int i = 1; i <= 5; ++i) {
        placeSlots[i] = addSprite(this, placePictures[i], kPlaceSlots[i - 1].x, kPlaceSlots[i - 1].y);
        placeSlots[i]->setOpacity(0);
        looseItems[i] = addSprite(this, loosePictures[i], kLooseItems[i - 1].x, kLooseItems[i - 1].y);
    }
    for (int i = 1; i <= 10; ++i)
        rubbish[i] = addSprite(this, numbered("LivingRoom_Bin_Obj_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);

    bin = addBin(kBin, {-kAway, 0});
    vacuum = addTool(this, "BathView_Vacum.png", kVacuum, {kAway, 0});
    mop = addTool(this, "BathView_Floor-dirt.png", kMop, {kAway, 0});
    duster = addTool(this, "Dust-cleaner-Tool.png", kDuster, {-kAway, 0});
    duster->setAnchorPoint({0, 0});
    towel = addTool(this, "LR_Towel-for-dirt.png", kTowel, {kAway, 0});
    towel->setPosition(S(kTowelMade.x, kTowelMade.y) + Vec2{kAway, 0});
    webBrush = addTool(this, "BathView_for-web.png", kWebBrush, {kAway, 0});
    webBrush->setPosition(S(kWebBrushMade.x, kWebBrushMade.y) + Vec2{kAway, 0});

    fanCloseUp = addCloseUp(50);
    buildFanCloseUp();
    wirePanel = addCloseUp(50);
    buildWirePanel();
}

void LivingRoomCleaning::buildFanCloseUp() {
    addSprite(fanCloseUp, "LR_FAN_Bg.png", 512, 384);
    newBulb = addSprite(fanCloseUp, "LR_FAN_New-bulb-comming.png", kNewBulb.x, kNewBulb.y);
    newBulb->setScale(0);
    oldBulb = addSprite(fanCloseUp, "LR_FAN_Broken-bulb.png", kOldBulb.x, kOldBulb.y);
    switchBoard = addSprite(fanCloseUp, "LR_FAN_Board.png", kSwitchBoard.x, kSwitchBoard.y);
    boardWire = addSprite(fanCloseUp, "LR_FAN_Broken-wire.png", kSwitchBoard.x, kSwitchBoard.y);
    fanSwitch = addSprite(fanCloseUp, "LR_FAN_Switch-off.png", kFanSwitch.x, kFanSwitch.y);
    fanSwitch->setScale(0);
}

void LivingRoomCleaning::buildWirePanel() {
    addSprite(wirePanel, "LR_Fan_Transp_Bg.png", 512, 384);
    addSprite(wirePanel, "LR_Fan_Wire_Popup.png", kWirePopup.x, kWirePopup.y);
    for (int n = 1; n <= 4; ++n) {
        const std::string colour = kWireColourNames[n];
        wholeWirePictures[n] = "LR_Wire_Full_" + colour + ".png";
        leftWirePictures[n] = "LR_Wire_Left_" + colour + ".png";
        rightWirePictures[n] = "LR_Wire_Right_" + colour + ".png";
    }
    for (int n = 1; n <= 4; ++n) {
        leftEnds[n] = addSprite(wirePanel, leftWirePictures[n], kLeftEnds[n - 1].x, kLeftEnds[n - 1].y);
        rightEnds[n] = addSprite(wirePanel, rightWirePictures[n], kRightEnds[n - 1].x, kRightEnds[n - 1].y);
        wholeWires[n] = addSprite(wirePanel, wholeWirePictures[n], kWholeWires[n - 1].x, kWholeWires[n - 1].y);
        wholeWires[n]->setVisible(false);
        lineDrawers[n] = DrawNode::create();
        wirePanel->addChild(lineDrawers[n], 1);
        leftTargets[n] = S(kLeftTargets[n - 1].x, kLeftTargets[n - 1].y);
        rightTargets[n] = S(kRightTargets[n - 1].x, kRightTargets[n - 1].y);
    }
    addSprite(wirePanel, "LR_Fan_Wire_Left-side.png", kWireLeftBox.x, kWireLeftBox.y);
    addSprite(wirePanel, "LR_Fan_Wire_Right-side.png", kWireRightBox.x, kWireRightBox.y);
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void LivingRoomCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 10), looseAll = group(looseItems, 5), placesAll = group(placeSlots, 5);
    const auto puddlesAll = group(puddles, 3), dustAll = group(dustPatches, 2), stainsAll = group(stains, 4);
    const auto websAll = group(webs, 7);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));
    const Spot socket = Spot::in(fanCloseUp, S(kSocket.x, kSocket.y));

    Drop putBack = ontoPlaces(placesAll);
    putBack.sound = "drop_object_on_plate.mp3";
    putBack.lightsPlace = true;
    Drop fitSwitch;
    fitSwitch.target = Spot::of(switchBoard);
    fitSwitch.sound = "drop_object_on_plate.mp3";
    fitSwitch.burst = true;
    fitSwitch.burstDelay = 0.6;
    Drop fitBulb = fitSwitch;
    fitBulb.target = socket;

    // Each rubbing step sees a dirt done on the move after the one that cleared it.
    auto rubbing = [](Rub r, bool hideHints) {
        r.progress.seenNextEvent = true;
        r.finish.hideHints = hideHints;
        return r;
    };
    Rub vacuuming = rubbing(rubAway(puddlesAll, -5, nullptr, {kVacuumProbe.x, kVacuumProbe.y}), false);
    vacuuming.finish.stopSounds = true;
    Rub dusting = rubbing(rubAway(dustAll, -3, "DustToolClean.mp3", {kDusterProbe.x, kDusterProbe.y}), false);
    dusting.wiggle = true;

    row(1).pick(rubbishAll)
        .dropRule(intoBin(binMouth, Spot::at(S(kBinLanding.x, kBinLanding.y) + Vec2{0, 50}), bin))
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(Spot::at(S(kBinArrow.x, kBinArrow.y))));
    row(2).pick(looseAll).dropRule(putBack).then(3, 1.5).onLetGo(unglowPlaceOfHeld(placesAll))
        .staged(2, [this] { slideOut(bin); })
        .hints(arrowsOver(looseAll), glowAtPlaceOfHeld(placesAll));
    row(3).take(vacuum).heldAt({kVacuumHeld.x, kVacuumHeld.y}).rubRule(vacuuming).then(4, 0.5)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); }).onRelease(Release::HomeAfterStop)
        .staged(2, [this] { slideIn(vacuum, 1); })
        .hints(pressOn(Spot::of(vacuum)), arrowsOverShown(puddlesAll));
    row(4).take(mop).rubRule(rubbing(rubAway({floorStain}, -1, "mopCleaning.mp3", {kMopProbe.x, kMopProbe.y}), true))
        .then(5, 0.5)
        .staged(2, [this] { slideOut(vacuum), slideIn(mop, 1); })
        .hints(pressOn(Spot::of(mop)), arrowAt(Spot::of(floorStain)));
    row(5).take(duster).rubRule(dusting).then(6, 0.5)
        .staged(2, [this] { slideOut(mop), slideIn(duster, 1); })
        .hints(pressOn(Spot::of(duster)), arrowsOverShown(dustAll));
    row(6).take(towel).rubRule(rubbing(rubAway(stainsAll, -3, "ClothRub.mp3", {kTowelProbe.x, kTowelProbe.y}), false))
        .then(7, 0.5)
        .staged(2, [this] { slideOut(duster), slideIn(towel, 1); })
        .hints(pressOn(Spot::of(towel)), arrowsOverShown(stainsAll));
    row(7).take(webBrush)
        .rubRule(rubbing(rubAway(websAll, -15, "DustToolClean.mp3", {kWebBrushProbe.x, kWebBrushProbe.y}), false))
        .then(8, 0.5)
        .staged(2, [this] { slideOut(towel), slideIn(webBrush, 1); })
        .hints(pressOn(Spot::of(webBrush)), arrowsOverShown(websAll));
    const Vec2 fanCorner = S(kFanTapCorner.x, kFanTapCorner.y), fanSize = S(kFanTapSize.x, kFanTapSize.y);
    row(8).tapIn(Rect{fanCorner.x, fanCorner.y, fanSize.x, fanSize.y}).then(9)
        .staged(2, [this] { slideOut(webBrush); })
        .hints(pressOn(Spot::at(S(kFanHint.x, kFanHint.y))));
    row(9).tap(switchBoard).then(10)
        .staged(2, [this] { openCloseUp(fanCloseUp); })
        .hints(pressOn(Spot::of(switchBoard)));
    // Kept as it has always been: the hint names only the blue wire.
    row(10).joinEnds(wiring()).then(11, 1)
        .staged(2, [this] { openCloseUp(wirePanel); })
        .hints([this] {
            if (wholeWires[1]->getTag() != 100)
                oneWay(Spot::in(wirePanel, leftTargets[1]), Spot::in(wirePanel, rightTargets[1]), 1.0f)();
        }, arrowAtOtherEnd());
    row(11).take(fanSwitch).dropRule(fitSwitch).then(12, 0.5)
        .staged(2, [this] {
            boardWire->setTexture("LR_FAN_Join-wire.png");
            closeCloseUp(wirePanel);
            fanSwitch->runAction(act::seq({act::delay(1), act::backIn(act::scaleTo(1, 1))}));
        })
        .hints(oneWay(Spot::of(fanSwitch), Spot::of(switchBoard)));
    row(12).tap(oldBulb).then(13, 1)
        .onTap([this] {
            oldBulb->runAction(act::seq({act::moveBy(1, {kOldBulbFallsBy.x, kOldBulbFallsBy.y}),
                                         act::moveBy(1, {kOldBulbGoesBy.x, kOldBulbGoesBy.y})}));
        })
        .staged(0)
        .hints(pressOn(Spot::of(oldBulb)));
    row(13).take(newBulb).dropRule(fitBulb).then(14, 0.7)
        .staged(2, [this] { popTo(newBulb, 1, 0, 1); })
        .hints(oneWay(Spot::of(newBulb), socket));
    row(14).tap(fanSwitch).then(15)
        .staged(2, [this] { newBulb->setTexture("LR_FAN_Bulb-on-fan.png"); })
        .hints(pressOn(Spot::of(switchBoard)));
    row(15).staged(2, [this] {
        fanRepaired->setVisible(true);
        fanBroken->setVisible(false);
        fanSwitch->setTexture("LR_FAN_Switch-on.png");
        newBulb->setTexture("LR_FAN_Bulb-on-fan-after-switch.png");
        particle->showParticle(worldPos(fanSwitch), false, 0);
        closeCloseUp(fanCloseUp, 1);
        completeRoom(2.0f);
    });
}

// Each wire is joined by drawing a line from one bare end to the other.
CleaningRoom::Join LivingRoomCleaning::wiring() {
    Join j;
    for (int n = 1; n <= 4; ++n)
        j.pairs.push_back({Spot::in(wirePanel, leftTargets[n]), Spot::in(wirePanel, rightTargets[n]), wholeWires[n],
                           lineDrawers[n], kWireColours[n]});
    j.grabScale = kGrabProbeScale;
    j.lineWidth = kWireLineWidth;
    j.sound = "ElectricZap.mp3";
    j.joined = [this](int n) {
        wholeWires[n]->setVisible(true);
        leftEnds[n]->setVisible(false);
        rightEnds[n]->setVisible(false);
    };
    return j;
}

std::vector<std::string> LivingRoomCleaning::pictures() {
    return {
        "BathView_Floor-dirt.png", "BathView_Toilet_Bubble.png", "BathView_Vacum.png", "BathView_for-web.png",
        "Dust-cleaner-Tool.png", "LR_FAN_Bg.png", "LR_FAN_Board.png", "LR_FAN_Broken-bulb.png",
        "LR_FAN_Broken-wire.png", "LR_FAN_New-bulb-comming.png", "LR_FAN_Switch-off.png",
        "LR_Fan_Transp_Bg.png", "LR_Fan_Wire_Left-side.png", "LR_Fan_Wire_Popup.png",
        "LR_Fan_Wire_Right-side.png", "LR_Picture-on-floor.png", "LR_Pot-down.png", "LR_Pot-stand.png",
        "LR_Sofa-dirt.png", "LR_Sofa.png", "LR_Towel-for-dirt.png", "LR_Tv-dirt.png", "LR_Tv.png",
        "LR_Wire_Full_Blue.png", "LR_Wire_Full_Green.png", "LR_Wire_Full_Red.png", "LR_Wire_Full_Yellow.png",
        "LR_Wire_Left_Blue.png", "LR_Wire_Left_Green.png", "LR_Wire_Left_Red.png", "LR_Wire_Left_Yellow.png",
        "LR_Wire_Right_Blue.png", "LR_Wire_Right_Green.png", "LR_Wire_Right_Red.png",
        "LR_Wire_Right_Yellow.png", "LR_picture-on-wall.png", "LivingRoom_Arrange_Item_Dropped_1.png",
        "LivingRoom_Arrange_Item_Dropped_2.png", "LivingRoom_Arrange_Item_Dropped_3.png",
        "LivingRoom_Arrange_Item_Set_1.png", "LivingRoom_Arrange_Item_Set_2.png",
        "LivingRoom_Arrange_Item_Set_3.png", "LivingRoom_Bg.png", "LivingRoom_Bin_Obj_1.png",
        "LivingRoom_Bin_Obj_10.png", "LivingRoom_Bin_Obj_2.png", "LivingRoom_Bin_Obj_3.png",
        "LivingRoom_Bin_Obj_4.png", "LivingRoom_Bin_Obj_5.png", "LivingRoom_Bin_Obj_6.png",
        "LivingRoom_Bin_Obj_7.png", "LivingRoom_Bin_Obj_8.png", "LivingRoom_Bin_Obj_9.png",
        "LivingRoom_Broken-bulb.png", "LivingRoom_Dirt-on-floor.png", "LivingRoom_Fan-bulb-after-repair.png",
        "LivingRoom_FloorWater_1.png", "LivingRoom_FloorWater_2.png", "LivingRoom_FloorWater_3.png",
        "LivingRoom_ObjDirt_1.png", "LivingRoom_ObjDirt_2.png", "LivingRoom_ObjDirt_3.png",
        "LivingRoom_ObjDirt_4.png", "LivingRoom_Table.png", "LivingRoom_Web_2.png", "PC_BinBack.png",
        "PC_BinFront.png"
    };
}

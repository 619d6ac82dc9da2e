#include "rooms/bedroom/BedRoomCleaning.h"

#include <cstdio>

#include "common/setting_penal.h"
#include "core/action.h"
#include "rooms/bedroom/BedRoomLayout.h"

using namespace moor;
using namespace BedRoomLayout;

namespace {

constexpr const char* kPlaced = "drop_object_on_plate.mp3";

}  // namespace

Scene* BedRoomCleaning::createScene(const Activity& row) { return createScreenScene<BedRoomCleaning>(&row); }
BedRoomCleaning* BedRoomCleaning::create(const Activity& row) { return createScreen<BedRoomCleaning>(&row); }

bool BedRoomCleaning::init() {
    if (!beginRoom("BR_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void BedRoomCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("shownCount", shownCount);
}

void BedRoomCleaning::buildRoom() {
    crackedBulb = addSprite(this, "BR_Crack-bulb.png", kCrackedBulb.x, kCrackedBulb.y);
    table = addSprite(this, "BR_Table.png", kTable.x, kTable.y);
    crackedPot = addSprite(this, "BR_Pot-crack.png", kCrackedPot.x, kCrackedPot.y);
    crackedPot->setAnchorPoint({kCrackedPotAnchor.x, kCrackedPotAnchor.y});
    floorStain = addSprite(this, "BR_Floor-dirt.png", kFloorStain.x, kFloorStain.y);
    bed = addSprite(this, "BR_Bed-bg.png", kBed.x, kBed.y);
    sofaDust = addSprite(this, "BR_Dirt-on-sofa.png", kSofaDust.x, kSofaDust.y);
    for (int i = 1; i <= 6; ++i) webs[i] = addSprite(this, "LivingRoom_Web_2.png", kWebs[i - 1].x, kWebs[i - 1].y);
    const char* loose[] = {"BR_Lamp-down.png", "BR_Down-mirror.png"};
    const char* slots[] = {"BR_Lamp-Stand.png", "BR_Mirror-wall.png"};
    for (int i = 1; i <= 2; ++i) {
        looseItems[i] = addSprite(this, loose[i - 1], kLooseItems[i - 1].x, kLooseItems[i - 1].y);
        placeSlots[i] = addSprite(this, slots[i - 1], kPlaceSlots[i - 1].x, kPlaceSlots[i - 1].y);
        placeSlots[i]->setOpacity(0);
    }
    for (int i = 1; i <= 2; ++i) {
        puddles[i] = addSprite(this, "BR_FloorWater.png", kPuddles[i - 1].x, kPuddles[i - 1].y);
        puddles[i]->setScale(kPuddleScales[i - 1] * scaleX, kPuddleScales[i - 1] * scaleY);
    }
    for (int i = 1; i <= 7; ++i) rubbish[i] = addSprite(this, numbered("BR_BinObj_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);

    dimmer = LayerColor::create(Color4B(0, 0, 0, 0));
    dimmer->setScale(2);
    addChild(dimmer, 30);
    lampPopup = addCloseUp(30);
    buildLampPopup();
    potPopup = addCloseUp(30);
    buildPotPopup();

    bin = addBin(kBin, {kBinAway, 0});
    vacuum = addTool(this, "BathView_Vacum.png", kVacuum, {kVacuumAway, 0});
    vacuum->setFlippedX(true);
    mop = addTool(this, "BathView_Floor-dirt.png", kMop, {kMopAway, 0});
    duster = addTool(this, "Dust-cleaner-Tool.png", kDuster, {kDusterAway, 0});
    duster->setAnchorPoint({kDusterAnchor.x, kDusterAnchor.y});
    webBrush = addTool(this, "BathView_for-web.png", kWebBrush, {kWebBrushAway, 0});
}

void BedRoomCleaning::buildLampPopup() {
    addSprite(lampPopup, "Lamp_Popup.png", kLampPopup.x, kLampPopup.y);
    for (int i = 1; i <= 5; ++i)
        lampShadows[i] = addSprite(lampPopup, numbered("Lamp_Shadow_%d.png", i), kLampShadows[i - 1].x, kLampShadows[i - 1].y);
    mainLamp = addSprite(lampPopup, "Lamp_Main-lamp.png", kMainLamp.x, kMainLamp.y);
    for (int i = 1; i <= 5; ++i) {
        lampParts[i] = addSprite(lampPopup, numbered("Lamp_Obj_Use_%d.png", i), 0, 0);
        if (i <= 3) lampParts[i]->setPosition(S(kLampParts[i - 1].x, kLampParts[i - 1].y) + Vec2{0, kLampPartsRaise});
        lampParts[i]->setScale(0);
    }
}

void BedRoomCleaning::buildPotPopup() {
    addSprite(potPopup, "Lamp_Popup.png", kLampPopup.x, kLampPopup.y);
    potOutline = addSprite(potPopup, "Pot_Shadow.png", kPotOutline.x, kPotOutline.y);
    potWithFlowers = addSprite(potPopup, "Pot-with-Flowershadow.png", kPotWithFlowers.x, kPotWithFlowers.y);
    potWithFlowers->setScale(0);
    for (int i = 1; i <= 4; ++i) {
        const Pt at = i <= 2 ? kPotPieces[i - 1] : Pt{0, 0};
        potPieces[i] = addSprite(potPopup, numbered("Pot_Shadow_%d.png", i), at.x, at.y);
        potPieces[i]->setScale(0);
        flowers[i] = addSprite(potPopup, numbered("Pot_FlowerUse_%d.png", i), kFlowers[i - 1].x, kFlowers[i - 1].y);
        flowers[i]->setScale(0);
    }
}

void BedRoomCleaning::dim(bool dark) { dimmer->runAction(act::fadeTo(1, dark ? 150 : 0)); }

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void BedRoomCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 7), looseAll = group(looseItems, 2), slotsAll = group(placeSlots, 2);
    const auto partsAll = group(lampParts, 5), piecesAll = group(potPieces, 4), flowersAll = group(flowers, 4);
    const auto websAll = group(webs, 6), puddlesAll = group(puddles, 2);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));

    Drop backInPlace = ontoPlaces(slotsAll);
    backInPlace.lightsPlace = true;
    backInPlace.sound = kPlaced;
    // The puzzles: each part onto its own outline; only the first few are out at first.
    std::vector<Spot> outlines, potSlots, flowerSlots;
    for (int i = 1; i <= 5; ++i) outlines.push_back(Spot::of(lampShadows[i]));
    for (const Pt& p : kPotTargets) potSlots.push_back(Spot::in(potPopup, S(p.x, p.y)));
    for (const Pt& p : kFlowerTargets) flowerSlots.push_back(Spot::in(potPopup, S(p.x, p.y)));
    auto fitting = [&](std::vector<Spot> targets, bool refill) {
        Drop d = ontoSpots(std::move(targets));
        d.sound = kPlaced;
        d.refill = refill;
        d.hintAfter = false;
        return d;
    };

    Rub mopping = rubAway({floorStain}, -1, "mopCleaning.mp3", {kMopProbe.x, kMopProbe.y});
    Rub dusting = rubAway({sofaDust}, -1, "DustToolClean.mp3", {kDusterProbe.x, kDusterProbe.y});
    dusting.wiggle = true;
    Rub sweeping = rubAway(websAll, -15, "DustToolClean.mp3", {kWebBrushProbe.x, kWebBrushProbe.y});
    sweeping.finish.hideHints = false;
    Rub vacuuming = rubAway(puddlesAll, -1, nullptr, {kVacuumProbe.x, kVacuumProbe.y});
    vacuuming.finish.hideHints = false;
    vacuuming.finish.stopSounds = true;
    // Each target is seen at 0 on the move event after the one that took it there.
    for (Rub* r : {&mopping, &dusting, &sweeping, &vacuuming}) r->progress.seenNextEvent = true;

    row(1).pick(rubbishAll)
        .dropRule(intoBin(binMouth, Spot::at(S(kBinLanding.x, kBinLanding.y) + Vec2{0, 50}), bin))
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(Spot::at(S(kBinArrow.x, kBinArrow.y))));
    row(2).pick(looseAll).dropRule(backInPlace).then(3, 1.5).onLetGo(unglowPlaceOfHeld(slotsAll))
        .staged(2, [this] { slideOut(bin); })
        .hints(arrowsOver(looseAll), glowAtPlaceOfHeld(slotsAll));
    row(3).tap(crackedBulb).then(4).staged(1).hints(pressOn(Spot::of(crackedBulb)));
    row(4).pick(partsAll).dropRule(fitting(outlines, true)).then(5, 1.5).onRelease(Release::HomeNoHint)
        .staged(2, [this] {
            openCloseUp(lampPopup), dim(true);
            popTo(lampParts[1], 1, 1.25, 0.25), popTo(lampParts[2], 1, 1.5, 0.25), popTo(lampParts[3], 1, 1.75, 0.25);
            shownCount = 3;
        })
        .hints(oneWay(Spot::of(lampParts[1]), Spot::of(lampShadows[1])));
    row(5).tap(crackedPot).then(6)
        .staged(2, [this] { crackedBulb->setTexture("BR_Full-bulb.png"), closeCloseUp(lampPopup), dim(false); })
        .hints(pressOn(Spot::of(crackedPot)));
    row(6).pick(piecesAll).dropRule(fitting(potSlots, true)).then(7, 1.5).onRelease(Release::HomeNoHint)
        .staged(2, [this] {
            openCloseUp(potPopup), dim(true);
            popTo(potPieces[1], 1, 1.25, 0.25), popTo(potPieces[2], 1, 1.5, 0.25);
            shownCount = 2;
        })
        .hints(oneWay(Spot::of(potPieces[1]), potSlots[0]));
    row(7).pick(flowersAll).dropRule(fitting(flowerSlots, false)).then(8, 1.5).onRelease(Release::HomeNoHint)
        .staged(1, [this] {
            potOutline->setScale(0);
            for (int i = 1; i <= 4; ++i) potPieces[i]->setScale(0);
            potWithFlowers->setScale(1);
            for (int i = 1; i <= 4; ++i) popTo(flowers[i], 1, 0.25 * i, 0.25);
            shownCount = 4;
        })
        .hints(oneWay(Spot::of(flowers[1]), flowerSlots[0]));
    row(8).take(mop).rubRule(mopping).then(9, 0.5)
        .staged(2, [this] {
            crackedPot->setTexture("BR_Full-pot.png"), closeCloseUp(potPopup), dim(false);
            slideIn(mop, 1);
        })
        .hints(pressOn(Spot::of(mop)), arrowAt(Spot::at(S(kMopArrow.x, kMopArrow.y))));
    row(9).take(duster).rubRule(dusting).then(10, 0.5)
        .staged(2, [this] { slideOut(mop), slideIn(duster, 1); })
        .hints(pressOn(Spot::of(duster)), arrowAt(Spot::of(sofaDust)));
    row(10).take(webBrush).rubRule(sweeping).then(11, 0.5)
        .staged(2, [this] { slideOut(duster), slideIn(webBrush, 1); })
        .hints(pressOn(Spot::of(webBrush)), arrowsOverShown(websAll));
    row(11).take(vacuum).heldAt({kVacuumHeld.x, kVacuumHeld.y}).rubRule(vacuuming).then(12, 0.5)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); })
        .onRelease(Release::HomeAfterStop)
        .staged(2, [this] { slideOut(webBrush), slideIn(vacuum, 1); })
        .hints(pressOn(Spot::of(vacuum)), arrowsOverShown(puddlesAll));
    row(12).staged(2, [this] { slideOut(vacuum), completeRoom(2.0f); });
}

std::vector<std::string> BedRoomCleaning::pictures() {
    return {
        "BR_Bed-bg.png", "BR_Bg.png", "BR_BinObj_1.png", "BR_BinObj_2.png", "BR_BinObj_3.png",
        "BR_BinObj_4.png", "BR_BinObj_5.png", "BR_BinObj_6.png", "BR_BinObj_7.png", "BR_Crack-bulb.png",
        "BR_Dirt-on-sofa.png", "BR_Down-mirror.png", "BR_Floor-dirt.png", "BR_FloorWater.png",
        "BR_Lamp-Stand.png", "BR_Lamp-down.png", "BR_Mirror-wall.png", "BR_Pot-crack.png", "BR_Table.png",
        "BathView_Floor-dirt.png", "BathView_Toilet_Bubble.png", "BathView_Vacum.png", "BathView_for-web.png",
        "Dust-cleaner-Tool.png", "Lamp_Main-lamp.png", "Lamp_Obj_Use_1.png", "Lamp_Obj_Use_2.png",
        "Lamp_Obj_Use_3.png", "Lamp_Obj_Use_4.png", "Lamp_Obj_Use_5.png", "Lamp_Popup.png", "Lamp_Shadow_1.png",
        "Lamp_Shadow_2.png", "Lamp_Shadow_3.png", "Lamp_Shadow_4.png", "Lamp_Shadow_5.png",
        "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png", "Pot-with-Flowershadow.png",
        "Pot_FlowerUse_1.png", "Pot_FlowerUse_2.png", "Pot_FlowerUse_3.png", "Pot_FlowerUse_4.png",
        "Pot_Shadow.png", "Pot_Shadow_1.png", "Pot_Shadow_2.png", "Pot_Shadow_3.png", "Pot_Shadow_4.png"
    };
}

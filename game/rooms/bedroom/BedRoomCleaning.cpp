#include "rooms/bedroom/BedRoomCleaning.h"

#include "common/setting_penal.h"
#include "core/action.h"
#include "rooms/bedroom/BedRoomLayout.h"

using namespace moor;
using namespace BedRoomLayout;

namespace {

// Shared by things put back in the room and by puzzle parts fitted in the pop-ups.
constexpr const char* kPlaced = "drop_object_on_plate.mp3";

}  // namespace

Scene* BedRoomCleaning::createScene(const Activity& row) { return createScreenScene<BedRoomCleaning>(&row); }
BedRoomCleaning* BedRoomCleaning::create(const Activity& row) { return createScreen<BedRoomCleaning>(&row); }

bool BedRoomCleaning::init() {
    if (!beginRoom(kThings)) return false;
    buildSteps();
    endRoom();
    return true;
}

// shownCount is inherited; the staging of steps 4, 6 and 7 sets it to the number of puzzle parts
// that have been brought out.
void BedRoomCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("shownCount", shownCount);
}

void BedRoomCleaning::dim(bool dark) { node(Dimmer)->runAction(act::fadeTo(1, dark ? 150 : 0)); }

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void BedRoomCleaning::buildSteps() {
    const auto rubbishAll = all(Rubbish), looseAll = all(LooseItems), slotsAll = all(PlaceSlots);
    const auto partsAll = all(LampParts), piecesAll = all(PotPieces), flowersAll = all(Flowers);
    const auto websAll = all(Webs), puddlesAll = all(Puddles);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));

    Drop backInPlace = ontoPlaces(slotsAll);
    backInPlace.lightsPlace = true;
    backInPlace.sound = kPlaced;
    // The puzzles: each part onto its own outline; only the first few are out at first.
    std::vector<Spot> outlines;
    for (int i = 1; i <= 5; ++i) outlines.push_back(Spot::of(thing(LampShadows, i)));
    const std::vector<Spot> potSlots = spotsIn(view(PotPopup), kPotTargets);
    const std::vector<Spot> flowerSlots = spotsIn(view(PotPopup), kFlowerTargets);
    auto fitting = [&](std::vector<Spot> targets, bool refill) {
        Drop d = ontoSpots(std::move(targets));
        d.sound = kPlaced;
        d.refill = refill;
        return d;
    };

    // Each target is seen at 0 on the move event after the one that took it there.
    const Rub mopping = rubAway({thing(FloorStain)}, -1, "mopCleaning.mp3", plain(kMopProbe)).seenOnNextMove();
    Rub dusting = rubAway({thing(SofaDust)}, -1, "DustToolClean.mp3", plain(kDusterProbe)).seenOnNextMove();
    dusting.wiggle = true;
    Rub sweeping = rubAway(websAll, -15, "DustToolClean.mp3", plain(kWebBrushProbe)).seenOnNextMove();
    sweeping.finish.hideHints = false;
    Rub vacuuming = rubAway(puddlesAll, -1, nullptr, plain(kVacuumProbe)).seenOnNextMove();
    vacuuming.finish.hideHints = false;
    vacuuming.finish.stopSounds = true;

    rubbishIntoBin(1, rubbishAll, bin(Dustbin), binMouth, kBinLanding, Spot::at(S(kBinArrow.x, kBinArrow.y)));
    row(2).pick(looseAll).dropRule(backInPlace).then(3, 1.5).onLetGo(unglowPlaceOfHeld(slotsAll))
        .staged(2, [this] { slideOut(bin(Dustbin)); })
        .hints(arrowsOver(looseAll), glowAtPlaceOfHeld(slotsAll));
    row(3).tap(thing(CrackedBulb)).then(4).staged(1).hints(pressOn(Spot::of(thing(CrackedBulb))));
    // Each puzzle's hint, the first part's glide to its place, is shown again for the first part left.
    row(4).pick(partsAll).dropRule(fitting(outlines, true)).then(5, 1.5)
        .staged(2, [this] {
            openCloseUp(view(LampPopup)), dim(true);
            for (int i = 1; i <= 3; ++i) popTo(thing(LampParts, i), 1, 1 + 0.25 * i, 0.25);
            shownCount = 3;
        })
        .hints(oneWayFirstOpen(partsAll, outlines));
    row(5).tap(thing(CrackedPot)).then(6)
        .staged(2, [this] {
            thing(CrackedBulb)->setTexture("BR_Full-bulb.png"), closeCloseUp(view(LampPopup)), dim(false);
        })
        .hints(pressOn(Spot::of(thing(CrackedPot))));
    row(6).pick(piecesAll).dropRule(fitting(potSlots, true)).then(7, 1.5)
        .staged(2, [this] {
            openCloseUp(view(PotPopup)), dim(true);
            popTo(thing(PotPieces, 1), 1, 1.25, 0.25), popTo(thing(PotPieces, 2), 1, 1.5, 0.25);
            shownCount = 2;
        })
        .hints(oneWayFirstOpen(piecesAll, potSlots));
    row(7).pick(flowersAll).dropRule(fitting(flowerSlots, false)).then(8, 1.5)
        .staged(1, [this] {
            thing(PotOutline)->setScale(0);
            for (int i = 1; i <= 4; ++i) thing(PotPieces, i)->setScale(0);
            thing(PotWithFlowers)->setScale(1);
            for (int i = 1; i <= 4; ++i) popTo(thing(Flowers, i), 1, 0.25 * i, 0.25);
            shownCount = 4;
        })
        .hints(oneWayFirstOpen(flowersAll, flowerSlots));
    row(8).take(thing(Mop)).rubRule(mopping).then(9, 0.5)
        .staged(2, [this] {
            thing(CrackedPot)->setTexture("BR_Full-pot.png"), closeCloseUp(view(PotPopup)), dim(false);
            slideIn(thing(Mop), 1);
        })
        .hints(pressOn(Spot::of(thing(Mop))), arrowAt(Spot::at(S(kMopArrow.x, kMopArrow.y))));
    row(9).take(thing(Duster)).rubRule(dusting).then(10, 0.5)
        .staged(2, [this] { slideOut(thing(Mop)), slideIn(thing(Duster), 1); })
        .hints(pressOn(Spot::of(thing(Duster))), arrowAt(Spot::of(thing(SofaDust))));
    row(10).take(thing(WebBrush)).rubRule(sweeping).then(11, 0.5)
        .staged(2, [this] { slideOut(thing(Duster)), slideIn(thing(WebBrush), 1); })
        .hints(pressOn(Spot::of(thing(WebBrush))), arrowsOverShown(websAll));
    row(11).take(thing(Vacuum)).heldAt(plain(kVacuumHeld)).rubRule(vacuuming).then(12, 0.5)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); })
        .onRelease(Release::HomeAfterStop)
        .staged(2, [this] { slideOut(thing(WebBrush)), slideIn(thing(Vacuum), 1); })
        .hints(pressOn(Spot::of(thing(Vacuum))), arrowsOverShown(puddlesAll));
    row(12).staged(2, [this] { slideOut(thing(Vacuum)), completeRoom(2.0f); });
}

std::vector<std::string> BedRoomCleaning::pictures() { return roomPictures(kThings); }

#include "rooms/livingroom/LivingRoomCleaning.h"

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "rooms/livingroom/LivingRoomLayout.h"

using namespace moor;
using namespace LivingRoomLayout;

namespace {

const Color4F kWireColours[5] = {{}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}};

}  // namespace

Scene* LivingRoomCleaning::createScene(const Activity& row) { return createScreenScene<LivingRoomCleaning>(&row); }
LivingRoomCleaning* LivingRoomCleaning::create(const Activity& row) { return createScreen<LivingRoomCleaning>(&row); }

bool LivingRoomCleaning::init() {
    if (!beginRoom(kThings)) return false;
    // The towel and the web brush wait at other heights than the one they slide in to.
    thing(Towel)->setPosition(S(kTowelMade.x, kTowelMade.y) + Vec2{kAway, 0});
    thing(WebBrush)->setPosition(S(kWebBrushMade.x, kWebBrushMade.y) + Vec2{kAway, 0});
    buildSteps();
    endRoom();
    return true;
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void LivingRoomCleaning::buildSteps() {
    const auto rubbishAll = all(Rubbish), looseAll = all(LooseItems), placesAll = all(PlaceSlots);
    const auto puddlesAll = all(Puddles), dustAll = all(DustPatches), stainsAll = all(Stains), websAll = all(Webs);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));
    const Spot socket = Spot::in(view(FanCloseUp), S(kSocket.x, kSocket.y));

    Drop putBack = ontoPlaces(placesAll);
    putBack.sound = "drop_object_on_plate.mp3";
    putBack.lightsPlace = true;
    Drop fitSwitch;
    fitSwitch.target = Spot::of(thing(SwitchBoard));
    fitSwitch.sound = "drop_object_on_plate.mp3";
    fitSwitch.burst = true;
    fitSwitch.burstDelay = 0.6;
    Drop fitBulb = fitSwitch;
    fitBulb.target = socket;

    // Each rubbing step sees a dirt done on the move after the one that cleared
    // it; where there are several, the hints for the rest stay.
    Rub vacuuming = rubAway(puddlesAll, -5, nullptr, plain(kVacuumProbe)).seenOnNextMove();
    vacuuming.finish.stopSounds = true;
    Rub dusting = rubAway(dustAll, -3, "DustToolClean.mp3", plain(kDusterProbe)).seenOnNextMove();
    dusting.wiggle = true;
    Rub wiping = rubAway(stainsAll, -3, "ClothRub.mp3", plain(kTowelProbe)).seenOnNextMove();
    Rub sweeping = rubAway(websAll, -15, "DustToolClean.mp3", plain(kWebBrushProbe)).seenOnNextMove();
    for (Rub* r : {&vacuuming, &dusting, &wiping, &sweeping}) r->finish.hideHints = false;

    rubbishIntoBin(1, rubbishAll, bin(Dustbin), binMouth, kBinLanding, Spot::at(S(kBinArrow.x, kBinArrow.y)));
    row(2).pick(looseAll).dropRule(putBack).then(3, 1.5).onLetGo(unglowPlaceOfHeld(placesAll))
        .staged(2, [this] { slideOut(bin(Dustbin)); })
        .hints(arrowsOver(looseAll), glowAtPlaceOfHeld(placesAll));
    row(3).take(thing(Vacuum)).heldAt(plain(kVacuumHeld)).rubRule(vacuuming).then(4, 0.5)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); }).onRelease(Release::HomeAfterStop)
        .staged(2, [this] { slideIn(thing(Vacuum), 1); })
        .hints(pressOn(Spot::of(thing(Vacuum))), arrowsOverShown(puddlesAll));
    row(4).take(thing(Mop))
        .rubRule(rubAway({thing(FloorStain)}, -1, "mopCleaning.mp3", plain(kMopProbe)).seenOnNextMove())
        .then(5, 0.5)
        .staged(2, [this] { slideOut(thing(Vacuum)), slideIn(thing(Mop), 1); })
        .hints(pressOn(Spot::of(thing(Mop))), arrowAt(Spot::of(thing(FloorStain))));
    row(5).take(thing(Duster)).rubRule(dusting).then(6, 0.5)
        .staged(2, [this] { slideOut(thing(Mop)), slideIn(thing(Duster), 1); })
        .hints(pressOn(Spot::of(thing(Duster))), arrowsOverShown(dustAll));
    row(6).take(thing(Towel)).rubRule(wiping).then(7, 0.5)
        .staged(2, [this] { slideOut(thing(Duster)), slideIn(thing(Towel), 1); })
        .hints(pressOn(Spot::of(thing(Towel))), arrowsOverShown(stainsAll));
    row(7).take(thing(WebBrush)).rubRule(sweeping).then(8, 0.5)
        .staged(2, [this] { slideOut(thing(Towel)), slideIn(thing(WebBrush), 1); })
        .hints(pressOn(Spot::of(thing(WebBrush))), arrowsOverShown(websAll));
    const Vec2 fanCorner = S(kFanTapCorner.x, kFanTapCorner.y), fanSize = S(kFanTapSize.x, kFanTapSize.y);
    row(8).tapIn(Rect{fanCorner.x, fanCorner.y, fanSize.x, fanSize.y}).then(9)
        .staged(2, [this] { slideOut(thing(WebBrush)); })
        .hints(pressOn(Spot::at(S(kFanHint.x, kFanHint.y))));
    row(9).tap(thing(SwitchBoard)).then(10)
        .staged(2, [this] { openCloseUp(view(FanCloseUp)); })
        .hints(pressOn(Spot::of(thing(SwitchBoard))));
    // The hint, the blue wire's, is shown again for the first wire left.
    row(10).joinEnds(wiring()).then(11, 1)
        .staged(2, [this] { openCloseUp(view(WirePanel)); })
        .hints(oneWayFirstOpenPair(1.0f), arrowAtOtherEnd());
    row(11).take(thing(FanSwitch)).dropRule(fitSwitch).then(12, 0.5)
        .staged(2, [this] {
            thing(BoardWire)->setTexture("LR_FAN_Join-wire.png");
            closeCloseUp(view(WirePanel));
            thing(FanSwitch)->runAction(act::seq({act::delay(1), act::backIn(act::scaleTo(1, 1))}));
        })
        .hints(oneWay(Spot::of(thing(FanSwitch)), Spot::of(thing(SwitchBoard))));
    row(12).tap(thing(OldBulb)).then(13, 1)
        .onTap([this] {
            thing(OldBulb)->runAction(act::seq({act::moveBy(1, plain(kOldBulbFallsBy)),
                                         act::moveBy(1, plain(kOldBulbGoesBy))}));
        })
        .staged(0)
        .hints(pressOn(Spot::of(thing(OldBulb))));
    row(13).take(thing(NewBulb)).dropRule(fitBulb).then(14, 0.7)
        .staged(2, [this] { popTo(thing(NewBulb), 1, 0, 1); })
        .hints(oneWay(Spot::of(thing(NewBulb)), socket));
    row(14).tap(thing(FanSwitch)).then(15)
        .staged(2, [this] { thing(NewBulb)->setTexture("LR_FAN_Bulb-on-fan.png"); })
        .hints(pressOn(Spot::of(thing(SwitchBoard))));
    row(15).staged(2, [this] {
        thing(FanRepaired)->setVisible(true);
        thing(FanBroken)->setVisible(false);
        thing(FanSwitch)->setTexture("LR_FAN_Switch-on.png");
        thing(NewBulb)->setTexture("LR_FAN_Bulb-on-fan-after-switch.png");
        particle->showParticle(worldPos(thing(FanSwitch)), false, 0);
        closeCloseUp(view(FanCloseUp), 1);
        completeRoom(2.0f);
    });
}

// Each wire is joined by drawing a line from one bare end to the other.
CleaningRoom::Join LivingRoomCleaning::wiring() {
    Join j;
    for (int n = 1; n <= 4; ++n)
        j.pairs.push_back({Spot::in(view(WirePanel), S(kLeftTargets[n - 1].x, kLeftTargets[n - 1].y)),
                           Spot::in(view(WirePanel), S(kRightTargets[n - 1].x, kRightTargets[n - 1].y)),
                           thing(WholeWires, n), lines(LineDrawers, n), kWireColours[n]});
    j.grabScale = kGrabProbeScale;
    j.lineWidth = kWireLineWidth;
    j.sound = "ElectricZap.mp3";
    j.joined = [this](int n) {
        thing(WholeWires, n)->setVisible(true);
        thing(LeftEnds, n)->setVisible(false);
        thing(RightEnds, n)->setVisible(false);
    };
    return j;
}

std::vector<std::string> LivingRoomCleaning::pictures() { return roomPictures(kThings); }

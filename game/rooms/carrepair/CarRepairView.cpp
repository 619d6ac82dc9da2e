#include "rooms/carrepair/CarRepairView.h"

#include <algorithm>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/inspect.h"
#include "core/particle.h"
#include "rooms/carrepair/CarRepairLayout.h"

using namespace moor;
using namespace CarRepairLayout;

namespace {

constexpr int kGaugeTicks = 35;
constexpr double kFirstTick = 0.5, kTickGap = 0.08571428;
// A set of three on the tray, or waiting above it.
constexpr Vec2 kInSlots{0, 0}, kAboveSlots{0, kTrayAway};

}  // namespace

Scene* CarRepairView::createScene(const Activity& row) {
    return createScreenScene<CarRepairView>(&row);
}
CarRepairView* CarRepairView::create(const Activity& row) {
    return createScreen<CarRepairView>(&row);
}

bool CarRepairView::init() {
    if (!beginRoom(kThings)) return false;
    thing(TopPanel)->setPositionY(kTopPanel.y);  // its y is not scaled
    for (int n = 1; n <= itemCount(TrayButtons); ++n) thing(TrayButtons, n)->setPosition(slot(n) + kAboveSlots);
    for (int n = 1; n <= itemCount(Tools); ++n) thing(Tools, n)->setPosition(slot(slotOf(n)) + kAboveSlots);
    gaugeLabel = Label::createWithTTF("00", "arial.ttf", kGaugeFont);
    gaugeLabel->setTextColor({0, 255, 0, 255});
    gaugeLabel->setPosition(plain(kGaugeLabel));
    thing(AirGauge)->addChild(gaugeLabel);
    nozzleRest = S(kAirNozzle.x, kAirNozzle.y);
    effect(Spray)->setDuration(-1);
    effect(Spray)->setEndColor({1, 0, 0, 1});
    buildSteps();
    endRoom();
    return true;
}

void CarRepairView::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("gaugeCount", gaugeCount);
}

// The gap is not scaled: slots 1, 2 and 3 lie at 512 sx - 200, 512 sx and 512 sx + 200.
Vec2 CarRepairView::slot(int n) const {
    return {kTrayMiddle.x * scaleX + kTrayGap * static_cast<float>(n - 2), kTrayMiddle.y * scaleY};
}

// One row per step: the tool (taken at its tray button) or the tap, the rule,
// the next step, the staging (d), the hints while nothing / something is held.
void CarRepairView::buildSteps() {
    const auto tyresAll = all(Tyres), dentsAll = all(Dents), scratchesAll = all(Scratches);
    auto press = [this](int button) { return pressOn(Spot::of(thing(TrayButtons, button))); };
    auto trayTool = [this](int step, int n) -> Step& {
        return row(step).take(thing(Tools, n)).takeAt(thing(TrayButtons, slotOf(n)))
            .showsWhileHeld(kHeldPictures[n - 1], kTrayPictures[n - 1]);
    };
    auto startAt = [](ParticleSystem* p, Vec2 at) { p->setPosition(at), p->resetSystem(); };
    auto parkBlower = [this] { effect(BlowerAir)->setPosition(500, 10000), effect(BlowerAir)->stopSystem(); };
    // On the nozzle where it rests, wherever it was left.
    auto onNozzle = [this] {
        const Vec2 rest = idle(thing(AirNozzle)) ? thing(AirNozzle)->getPosition() : nozzleRest;
        pressOn(Spot::at(rest + S(kNozzleHint.x, kNozzleHint.y) - S(kAirNozzle.x, kAirNozzle.y)))();
    };

    trayTool(1, 1).heldAt(plain(kPipeHeld)).rubRule(soaking()).then(2).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(effect(Shower), fingerOf(1, kPipeHeld) + plain(kShowerAt));
            panel->PlaySound("shower_water.mp3", true);
        })
        .onLetGo([this] { effect(Shower)->stopSystem(); })
        .staged(2, [this] { moveSet(1, {0.5, 1, 1.5}, kInSlots); })
        .hints(press(1));
    trayTool(2, 2).rubRule(lathering()).then(3)
        .staged(2, [this] {
            effect(Shower)->stopSystem(), panel->stopAllSound();
            particle->showParticle(worldPos(thing(Water)), false, 0);
            sendHome(1);
        })
        .hints(press(2));
    row(3).tap(thing(TrayButtons, 3)).then(4).staged(2, [this] { sendHome(2); }).hints(press(3));
    trayTool(4, 4).rubRule(blowing()).then(5).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(effect(BlowerAir), fingerOf(4, {0, 0}) + plain(kBlowerAir));
            panel->PlaySound("hairDryerWorks.mp3", true);
        })
        .onLetGo(parkBlower)
        .staged(10, [this] { carWash(), moveSet(1, {0.5, 1, 1.5}, kAboveSlots), moveSet(4, {9, 9.5, 10}, kInSlots); })
        .hints(press(1));
    row(5).tap(thing(TrayButtons, 2)).then(6)
        .staged(2, [this, parkBlower] {
            parkBlower(), panel->stopAllSound();
            particle->showParticle(worldPos(thing(Car)), false, 0);
            sendHome(4);
        })
        .hints(press(2));
    row(6).take(thing(AirNozzle)).useRule(pumpTyres()).then(7).onRelease(Release::Stay)
        .staged(2, [this] {
            slideIn(thing(AirPump), 0.5), slideIn(thing(AirGauge), 1), slideIn(thing(AirNozzle), 1.5);
        })
        .hints(onNozzle, arrowsOver(tyresAll));
    trayTool(7, 6).rubRule(hammerDents()).then(8)
        .staged(2, [this] {
            slideOut(thing(AirPump), 0.5), slideOut(thing(AirGauge), 1), slideOut(thing(AirNozzle), 1.5);
        })
        .hints(press(3), arrowsOver(dentsAll));
    row(8).tap(thing(TrayButtons, 1)).then(9)
        .staged(5, [this] { sendHome(6), moveSet(4, {1.5, 2, 2.5}, kAboveSlots), moveSet(7, {3.5, 4, 4.5}, kInSlots); })
        .hints(press(1));
    row(9).take(thing(OilCan)).useRule(pourOil()).then(10)
        .staged(2, [this] { thing(OilValve)->setVisible(true), slideIn(thing(OilPiece)), slideIn(thing(OilCan), 1); })
        .hints(oneWay(Spot::of(thing(OilCan)), Spot::of(thing(OilPiece))));
    trayTool(10, 8).rubRule(spraying()).then(11).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(effect(Spray), fingerOf(8, {0, 0}) + plain(kSprayAt));
            panel->PlaySound("blower.mp3", true);
        })
        .onLetGo([this] { effect(Spray)->stopSystem(); })
        .staged(0, [this] {
            thing(OilValve)->runAction(act::seq({act::delay(2), act::hide()}));
            thing(OilPiece)->runAction(act::seq({act::delay(1), act::backOut(act::moveBy(1, {-kKitAway, 0}))}));
            thing(OilCan)->runAction(act::backOut(act::moveBy(1, {-kKitAway, 0})));
        })
        .hints(press(2), arrowsOver(scratchesAll));
    trayTool(11, 9).rubRule(polishing()).then(12).staged(2, [this] { sendHome(8); })
        .hints(press(3), arrowAt(Spot::of(thing(Car))));
    row(12).staged(2, [this] { sendHome(9), moveSet(7, {1.5, 2, 2.5}, kAboveSlots), completeRoom(2.0f); });
}

// ---- the rules

// The pipe's shower wets the car one step a move.
CleaningRoom::Rub CarRepairView::soaking() {
    Rub r = rubAway({thing(Water)}, +1, nullptr, plain(kPipeProbe));
    r.finish.burst = false;
    r.companion.node = effect(Shower);
    r.companion.offset = plain(kShowerAt);
    return r;
}

// The sponge's own box lathers each spot; a full spot is done on a later move,
// touched or not, and the dirt fades 12 for each.
CleaningRoom::Rub CarRepairView::lathering() {
    Rub r = rubAway(all(FoamSpots), +15, "ToolRub.mp3").seenOnNextMove();
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.each = [this](Sprite*) {
        int done = 0;
        for (int n = 1; n <= 20; ++n) done += thing(FoamSpots, n)->getTag() == 100;
        thing(Dirt)->stopAllActions();
        thing(Dirt)->runAction(act::fadeTo(0.1, static_cast<uint8_t>(std::max(0, 255 - 12 * done))));
    };
    r.finish.all = [this] {
        thing(Dirt)->stopAllActions();
        thing(Dirt)->runAction(act::fadeTo(0.1, 0));
        particle->showParticle(worldPos(thing(Car)), false, 0);
    };
    return r;
}

// The blower's wide probe blows each drop it meets away.
CleaningRoom::Rub CarRepairView::blowing() {
    Rub r = rubAway(all(Drops), -255, nullptr, plain(kBlowerProbe));
    r.contact.probeScale = kBlowerProbeScale;
    r.progress.by = Rub::Progress::By::Once;
    r.progress.fade = 0.2;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.companion.node = effect(BlowerAir);
    r.companion.offset = plain(kBlowerAir);
    return r;
}

// The gas tool sprays each scratch away, five a move.
CleaningRoom::Rub CarRepairView::spraying() {
    Rub r = rubAway(all(Scratches), -5, nullptr, plain(kGasProbe));
    r.companion.node = effect(Spray);
    r.companion.offset = plain(kSprayAt);
    r.finish.stopSounds = true;
    r.finish.all = [this] {
        effect(Spray)->stopSystem();
        particle->showParticle(worldPos(thing(Car)), false, 0);
    };
    return r;
}

// The towel's own box polishes each spot once: its tag goes from lathered
// (100) to polished (200) and a sparkle stays there.
CleaningRoom::Rub CarRepairView::polishing() {
    Rub r = rubAway(all(FoamSpots), +100, "wipe1.mp3");
    r.contact = Contact::meets();
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = r.finish.doneTag = 200;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.changed = [this](Sprite* spot) {
        ParticleSystem* shine = ParticleSystem::create("CarShine.plist");
        shine->setScale(2);
        shine->setAutoRemoveOnFinish(true);
        shine->setPosition(spot->getPosition());
        addChild(shine);
    };
    r.finish.all = [this] { particle->showParticle(worldPos(thing(Car)), false, 0); };
    return r;
}

// ---- staging

void CarRepairView::moveSet(int first, const double (&delays)[3], Vec2 offset) {
    for (int i = 0; i < 3; ++i) {
        for (Node* n : {static_cast<Node*>(thing(TrayButtons, i + 1)), static_cast<Node*>(thing(Tools, first + i))})
            n->runAction(act::seq({act::delay(delays[i]), act::backOut(act::moveTo(1, slot(i + 1) + offset))}));
    }
}

// The tool back into its slot with its tray picture; the pipe, held below the
// finger, goes back the way it came first.
void CarRepairView::sendHome(int n) {
    Sprite* t = thing(Tools, n);
    t->runAction(backAsHeld(t, slot(slotOf(n)), n == 1 ? plain(kPipeHeld) : Vec2{}, kTrayPictures[n - 1]));
}

void CarRepairView::carWash() {
    for (int n = 1; n <= 20; ++n) thing(FoamSpots, n)->setOpacity(255);
    thing(Water)->setOpacity(255);
    thing(WashBrushes, 1)->runAction(
        act::repeatForever(act::animate({"CarWashTool_Use_1.png", "CarWashTool_Use_2.png"}, 0.5)));
    thing(WashBrushes, 2)->runAction(
        act::repeatForever(act::animate({"CarWashTool_Use_2.png", "CarWashTool_Use_1.png"}, 0.5)));
    thing(WashMachine)->runAction(act::seq({
        act::call([this] { panel->PlaySound("water_machine.mp3", true); }),
        act::moveBy(kWashTime, {kWashRun, 0}),
        act::call([this] {
            panel->stopAllSound();
            // Off the screen now: the brushes rest.
            for (int b = 1; b <= 2; ++b) thing(WashBrushes, b)->stopAllActions();
        }),
    }));
}

void CarRepairView::update(float) {
    if (currentStep() == 4 && !idle(thing(WashMachine))) washPass();
}

// What the machine has passed turns to drops, each once (a drop's opacity 1
// marks it handled); the water and the dirt run off once it passes the water's
// right edge.
void CarRepairView::washPass() {
    const float x = thing(WashMachine)->getPositionX();
    for (int n = 1; n <= 20; ++n) {
        if (thing(Drops, n)->getOpacity() != 0 || thing(FoamSpots, n)->getPositionX() <= x) continue;
        thing(Drops, n)->setOpacity(1);
        thing(FoamSpots, n)->runAction(act::fadeTo(0.25, 0));
        thing(Drops, n)->runAction(act::fadeTo(0.25, 255));
    }
    if (thing(Water)->getOpacity() == 255 && thing(Water)->getBoundingBox().maxX() > x) {
        thing(Water)->setOpacity(250);
        thing(Water)->runAction(act::fadeTo(3, 0));
        thing(Dirt)->runAction(act::fadeTo(3, 0));
    }
}

// ---- the tyres, the hammer, the oil

CleaningRoom::Use CarRepairView::pumpTyres() {
    Use u;
    for (int t = 1; t <= 2; ++t) u.targets.push_back(Spot::of(thing(Tyres, t)));
    u.contact = Contact::probe(plain(kNozzleProbe));
    u.act = [this](int i) { return inflate(i + 1); };
    return u;
}

// The tyre fills in three frames while the gauge counts to 35; the nozzle sits
// on the valve meanwhile and then goes back to where it was taken.
double CarRepairView::inflate(int t) {
    Sprite* tyre = thing(Tyres, t);
    tyre->runAction(act::seq({
        act::delay(0.5),
        act::call([this] { panel->PlaySound("air_pump_inhale.mp3", true); }),
        act::animate({"CarRepair_Tyre_1.png", "CarRepair_Tyre_2.png", "CarRepair_Tyre_3.png"}, 1),
        act::call([this] {
            panel->stopAllSound();
            panel->PlaySound("Airbeep.mp3");
        }),
    }));
    nozzleRest = homePos;
    thing(AirNozzle)->runAction(act::seq({
        act::moveTo(0.5, tyre->getPosition() + plain(kNozzleAtTyre)),
        act::delay(3),
        act::call([this, t, tyre] {
            if (t == 1) panel->PlaySound("Airbeep.mp3");
            particle->showParticle(tyre->getPosition(), false, 0);
        }),
        act::moveTo(0.5, homePos),
    }));
    tyre->setTag(100);
    gaugeCount = 0;
    for (int k = 0; k < kGaugeTicks; ++k) {
        busyNode->runAction(act::seq({act::delay(kFirstTick + k * kTickGap), act::call([this] {
                                          ++gaugeCount;
                                          gaugeLabel->setString(numbered("%02d", gaugeCount));
                                      })}));
    }
    return t == 1 ? 3.0 : 4.0;
}

// One dent a swing: the head strikes what the probe meets while the hammer is still.
CleaningRoom::Rub CarRepairView::hammerDents() {
    Rub r = rubAway(all(Dents), -255, nullptr, plain(kHammerProbe));
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.progress.by = Rub::Progress::By::Once;
    r.changed = [this](Sprite* dent) {
        thing(Tools, 6)->runAction(
            act::seq({act::rotateBy(0.25, -kHammerSwing), act::call([this] { panel->PlaySound("hammer_1.mp3"); }),
                      act::rotateBy(0.25, kHammerSwing)}));
        dent->runAction(act::seq({act::delay(0.25), act::hide()}));
    };
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.finish.all = [this] { particle->showParticle(worldPos(thing(Car)), false, 0.5f); };
    return r;
}

// The first move pours: the can tips over the valve, oils it and draws back.
CleaningRoom::Use CarRepairView::pourOil() {
    Use u;
    u.targets = {Spot::of(thing(OilPiece))};
    u.contact = Contact::anywhere();
    u.hideHints = false;
    u.act = [this](int) {
        thing(OilCan)->runAction(act::seq({
            act::spawn({act::rotateBy(0.5, 90), act::moveTo(0.5, S(kOiling.x, kOiling.y))}),
            act::call([this] {
                panel->PlaySound("GlueApply.mp3", true);
                effect(OilFlow)->resetSystem();
            }),
            act::delay(2),
            act::call([this] {
                effect(OilFlow)->stopSystem();
                panel->stopAllSound();
                particle->showParticle(worldPos(thing(OilPiece)), false, 0.5f);
            }),
            act::spawn({act::rotateTo(0.5, 0), act::moveBy(0.5, {kOilCanBack * scaleX, 0})}),
        }));
        holdInput(5);
        return 4.0;
    };
    return u;
}

Vec2 CarRepairView::fingerOf(int tool, Pt heldAt) const {
    return thing(Tools, tool)->getPosition() - plain(heldAt);
}

std::vector<std::string> CarRepairView::pictures() { return roomPictures(kThings); }

#include "rooms/carrepair/CarRepairView.h"

#include <algorithm>
#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/inspect.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/carrepair/CarRepairLayout.h"

using namespace moor;
using namespace CarRepairLayout;

namespace {

Vec2 v(Pt p) {
    return {p.x, p.y};
}

// Tool n's picture on the tray, and while it is held (tools 3, 5 and 7 are only tapped).
const char* const kTrayPictures[10] = {
    nullptr,           "PipeTool_Panal.png",   "SpongeTool_Panal.png", "CarWashTool_Panal.png", "BlowerTool_Panal.png",
    "AirTool_Use.png", "HammerTool_Panal.png", "OilTool_Panal.png",    "GasTool_Panal.png",     "TovelTool_Panal.png"};
const char* const kHeldPictures[10] = {
    nullptr, "PipeTool_Use.png",   "SpongeTool_Use.png", nullptr,           "BlowerTool_Use.png",
    nullptr, "HammerTool_Use.png", "OilTool_Use_1.png",  "GasTool_Use.png", "TovelTool_Use.png"};

constexpr int kGaugeTicks = 35;
constexpr double kFirstTick = 0.5, kTickGap = 0.08571428;

}  // namespace

Scene* CarRepairView::createScene(const Activity& row) {
    return createScreenScene<CarRepairView>(&row);
}
CarRepairView* CarRepairView::create(const Activity& row) {
    return createScreen<CarRepairView>(&row);
}

bool CarRepairView::init() {
    if (!beginRoom("CarRepair_Bg.png")) return false;
    buildCar();
    buildTray();
    buildKits();
    buildSteps();
    endRoom();
    return true;
}

void CarRepairView::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("gaugeCount", gaugeCount);
}

Vec2 CarRepairView::slot(int n) const {
    return {kTrayMiddle.x * scaleX + kTrayGap * static_cast<float>(n - 2), kTrayMiddle.y * scaleY};
}

// ---- the scene, in draw order

void CarRepairView::buildCar() {
    topPanel = addSprite(this, "CarRepair_Up-panel.png", kTopPanel.x, kTopPanel.y);
    topPanel->setPositionY(kTopPanel.y);
    car = addSprite(this, "CarRepair_Car.png", kCar.x, kCar.y);
    for (int i = 1; i <= 4; ++i)
        scratches[i] = addSprite(this, numbered("CarScrach_%d.png", i), kScratches[i - 1].x, kScratches[i - 1].y);
    for (int i = 1; i <= 4; ++i) {
        const int picture = Random::get().uniformInt(kDentPictures[0], kDentPictures[1]);
        dents[i] = addSprite(this, numbered("CarScrach_%d.png", picture), kDents[i - 1].x, kDents[i - 1].y);
    }
    oilValve = addSprite(this, "CarOilValve.png", kOilValve.x, kOilValve.y);
    oilValve->setVisible(false);
    for (int t = 1; t <= 2; ++t) tyres[t] = addSprite(this, "CarRepair_Tyre_1.png", kTyres[t - 1].x, kTyres[t - 1].y);
    dirt = addSprite(this, "Car_Dirt.png", kDirt.x, kDirt.y);
    water = addSprite(this, "Car_Water.png", kWater.x, kWater.y);
    water->setOpacity(0);
    for (int n = 1; n <= 20; ++n) {
        foamSpots[n] = addSprite(this, "Car_Bubble.png", kSpots[n - 1].x, kSpots[n - 1].y);
        foamSpots[n]->setOpacity(0);
        drops[n] = addSprite(this, "Car_Waterdrop.png", kSpots[n - 1].x, kSpots[n - 1].y);
        drops[n]->setOpacity(0);
    }
}

void CarRepairView::buildTray() {
    const Vec2 above{0, kTrayAway};
    for (int n = 1; n <= 3; ++n) {
        trayButtons[n] = addSprite(this, numbered("CarRepair_Btn_%d.png", n), kTrayMiddle.x, kTrayMiddle.y);
        trayButtons[n]->setPosition(slot(n) + above);
    }
    for (int n = 1; n <= 9; ++n) {
        tools[n] = addSprite(this, kTrayPictures[n], kTrayMiddle.x, kTrayMiddle.y);
        tools[n]->setPosition(slot(slotOf(n)) + above);
    }
}

void CarRepairView::buildKits() {
    airPump = addTool(this, "AirTool_Use.png", kAirPump, {-kKitAway, 0}, 0);
    airPump->setScale(kAirPumpScale * scaleX, kAirPumpScale * scaleY);
    airGauge = addTool(this, "AirTool_Use_1.png", kAirGauge, {kKitAway, 0}, 0);
    airGauge->setScale(kAirGaugeScale * scaleX, kAirGaugeScale * scaleY);
    gaugeLabel = Label::createWithTTF("00", "arial.ttf", kGaugeFont);
    gaugeLabel->setTextColor({0, 255, 0, 255});
    gaugeLabel->setPosition(v(kGaugeLabel));
    airGauge->addChild(gaugeLabel);
    airNozzle = addTool(this, "AirTool_Use_2.png", kAirNozzle, {-kKitAway, 0}, 0);
    airNozzle->setAnchorPoint(v(kAirNozzleAnchor));
    nozzleRest = S(kAirNozzle.x, kAirNozzle.y);
    oilPiece = addTool(this, "OilTool_Use_2.png", kOilPiece, {-kKitAway, 0}, 0);
    oilCan = addTool(this, "OilTool_Use_1.png", kOilCan, {-kKitAway, 0}, 0);

    washMachine = addSprite(this, "CarWashTool_Use_3.png", kWashMachine.x, kWashMachine.y);
    washMachine->setPositionX(kWashMachine.x * scaleX + kWashMachineOffsetX);
    for (int b = 1; b <= 2; ++b) {
        washBrushes[b] = Sprite::create(numbered("CarWashTool_Use_%d.png", b));
        washBrushes[b]->setPosition(v(kWashBrushes[b - 1]));
        washMachine->addChild(washBrushes[b], -1);
    }

    shower = ParticleSystem::create("ShowerPart.plist");
    shower->setRotation(kShowerRotation);
    blowerAir = ParticleSystem::create("Blower.plist");
    oilFlow = ParticleSystem::create("OilAnim.plist");
    oilFlow->setPosition(S(kOilFlow.x, kOilFlow.y));
    oilFlow->setScale(kOilFlowScale);
    spray = ParticleSystem::create("WaterSpary.plist");
    spray->setDuration(-1);
    spray->setEndColor({1, 0, 0, 1});
    for (ParticleSystem* p : {shower, blowerAir, oilFlow, spray}) {
        addChild(p, 30);
        p->stopSystem();
    }
}

// One row per step: the tool (taken at its tray button) or the tap, the rule,
// the next step, the staging (d), the hints while nothing / something is held.
void CarRepairView::buildSteps() {
    const auto tyresAll = group(tyres, 2), dentsAll = group(dents, 4), scratchesAll = group(scratches, 4);
    auto press = [this](int button) { return pressOn(Spot::of(trayButtons[button])); };
    auto trayTool = [this](int step, int n) -> Step& {
        return row(step).take(tools[n]).takeAt(trayButtons[slotOf(n)])
            .showsWhileHeld(kHeldPictures[n], kTrayPictures[n]);
    };
    auto startAt = [](ParticleSystem* p, Vec2 at) { p->setPosition(at), p->resetSystem(); };
    auto parkBlower = [this] { blowerAir->setPosition(500, 10000), blowerAir->stopSystem(); };
    // On the nozzle where it rests, wherever it was left.
    auto onNozzle = [this] {
        const Vec2 rest = idle(airNozzle) ? airNozzle->getPosition() : nozzleRest;
        pressOn(Spot::at(rest + S(kNozzleHint.x, kNozzleHint.y) - S(kAirNozzle.x, kAirNozzle.y)))();
    };

    trayTool(1, 1).heldAt(v(kPipeHeld)).rubRule(soaking()).then(2).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(shower, fingerOf(1, kPipeHeld) + v(kShowerAt));
            panel->PlaySound("shower_water.mp3", true);
        })
        .onLetGo([this] { shower->stopSystem(); })
        .staged(2, [this] { dropSet(1, {0.5, 1, 1.5}); })
        .hints(press(1));
    trayTool(2, 2).rubRule(lathering()).then(3)
        .staged(2, [this] {
            shower->stopSystem(), panel->stopAllSound();
            particle->showParticle(worldPos(water), false, 0);
            sendHome(1);
        })
        .hints(press(2));
    row(3).tap(trayButtons[3]).then(4).staged(2, [this] { sendHome(2); }).hints(press(3));
    trayTool(4, 4).rubRule(blowing()).then(5).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(blowerAir, fingerOf(4, {0, 0}) + v(kBlowerAir));
            panel->PlaySound("hairDryerWorks.mp3", true);
        })
        .onLetGo(parkBlower)
        .staged(10, [this] { carWash(), liftSet(1, {0.5, 1, 1.5}), dropSet(4, {9, 9.5, 10}); })
        .hints(press(1));
    row(5).tap(trayButtons[2]).then(6)
        .staged(2, [this, parkBlower] {
            parkBlower(), panel->stopAllSound();
            particle->showParticle(worldPos(car), false, 0);
            sendHome(4);
        })
        .hints(press(2));
    row(6).take(airNozzle).useRule(pumpTyres()).then(7).onRelease(Release::Stay)
        .staged(2, [this] { slideIn(airPump, 0.5), slideIn(airGauge, 1), slideIn(airNozzle, 1.5); })
        .hints(onNozzle, arrowsOver(tyresAll));
    trayTool(7, 6).rubRule(hammerDents()).then(8)
        .staged(2, [this] { slideOut(airPump, 0.5), slideOut(airGauge, 1), slideOut(airNozzle, 1.5); })
        .hints(press(3), arrowsOver(dentsAll));
    row(8).tap(trayButtons[1]).then(9)
        .staged(5, [this] { sendHome(6), liftSet(4, {1.5, 2, 2.5}), dropSet(7, {3.5, 4, 4.5}); })
        .hints(press(1));
    row(9).take(oilCan).useRule(pourOil()).then(10)
        .staged(2, [this] { oilValve->setVisible(true), slideIn(oilPiece), slideIn(oilCan, 1); })
        .hints(oneWay(Spot::of(oilCan), Spot::of(oilPiece)));
    trayTool(10, 8).rubRule(spraying()).then(11).onRelease(Release::HomeAfterStop)
        .onPick([this, startAt] {
            startAt(spray, fingerOf(8, {0, 0}) + v(kSprayAt));
            panel->PlaySound("blower.mp3", true);
        })
        .onLetGo([this] { spray->stopSystem(); })
        .staged(0, [this] {
            oilValve->runAction(act::seq({act::delay(2), act::hide()}));
            oilPiece->runAction(act::seq({act::delay(1), act::backOut(act::moveBy(1, {-kKitAway, 0}))}));
            oilCan->runAction(act::backOut(act::moveBy(1, {-kKitAway, 0})));
        })
        .hints(press(2), arrowsOver(scratchesAll));
    trayTool(11, 9).rubRule(polishing()).then(12).staged(2, [this] { sendHome(8); })
        .hints(press(3), arrowAt(Spot::of(car)));
    row(12).staged(2, [this] { sendHome(9), liftSet(7, {1.5, 2, 2.5}), completeRoom(2.0f); });
}

// ---- the rules

// The pipe's shower wets the car one step a move.
CleaningRoom::Rub CarRepairView::soaking() {
    Rub r = rubAway({water}, +1, nullptr, v(kPipeProbe));
    r.finish.burst = false;
    r.companion.node = shower;
    r.companion.offset = v(kShowerAt);
    return r;
}

// The sponge's own box lathers each spot; a full spot is done on a later move,
// touched or not, and the dirt fades 12 for each.
CleaningRoom::Rub CarRepairView::lathering() {
    Rub r = rubAway(group(foamSpots, 20), +15, "ToolRub.mp3");
    r.contact = Contact::meets();
    r.progress.seenNextEvent = true;
    r.finish.burst = false;
    r.finish.each = [this](Sprite*) {
        int done = 0;
        for (int n = 1; n <= 20; ++n) done += foamSpots[n]->getTag() == 100;
        dirt->stopAllActions();
        dirt->runAction(act::fadeTo(0.1, static_cast<uint8_t>(std::max(0, 255 - 12 * done))));
    };
    r.finish.all = [this] {
        dirt->stopAllActions();
        dirt->runAction(act::fadeTo(0.1, 0));
        particle->showParticle(worldPos(car), false, 0);
    };
    return r;
}

// The blower's wide probe blows each drop it meets away.
CleaningRoom::Rub CarRepairView::blowing() {
    Rub r = rubAway(group(drops, 20), -255, nullptr, v(kBlowerProbe));
    r.contact.probeScale = kBlowerProbeScale;
    r.progress.by = Rub::Progress::By::Once;
    r.progress.fade = 0.2;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.companion.node = blowerAir;
    r.companion.offset = v(kBlowerAir);
    return r;
}

// The gas tool sprays each scratch away, five a move.
CleaningRoom::Rub CarRepairView::spraying() {
    Rub r = rubAway(group(scratches, 4), -5, nullptr, v(kGasProbe));
    r.companion.node = spray;
    r.companion.offset = v(kSprayAt);
    r.finish.stopSounds = true;
    r.finish.all = [this] {
        spray->stopSystem();
        particle->showParticle(worldPos(car), false, 0);
    };
    return r;
}

// The towel's own box polishes each spot once: its tag goes from lathered
// (100) to polished (200) and a sparkle stays there.
CleaningRoom::Rub CarRepairView::polishing() {
    Rub r = rubAway(group(foamSpots, 20), +100, "wipe1.mp3");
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
    r.finish.all = [this] { particle->showParticle(worldPos(car), false, 0); };
    return r;
}

// ---- staging

void CarRepairView::dropSet(int first, const double (&delays)[3]) {
    for (int i = 0; i < 3; ++i) {
        for (Node* n : {static_cast<Node*>(trayButtons[i + 1]), static_cast<Node*>(tools[first + i])})
            n->runAction(act::seq({act::delay(delays[i]), act::backOut(act::moveTo(1, slot(i + 1)))}));
    }
}

void CarRepairView::liftSet(int first, const double (&delays)[3]) {
    for (int i = 0; i < 3; ++i) {
        for (Node* n : {static_cast<Node*>(trayButtons[i + 1]), static_cast<Node*>(tools[first + i])})
            n->runAction(
                act::seq({act::delay(delays[i]), act::backOut(act::moveTo(1, slot(i + 1) + Vec2{0, kTrayAway}))}));
    }
}

// The tool back into its slot with its tray picture; the pipe, held below the
// finger, goes back the way it came first.
void CarRepairView::sendHome(int n) {
    const Vec2 home = slot(slotOf(n));
    const Vec2 via = n == 1 ? home + v(kPipeHeld) : home;
    Sprite* t = tools[n];
    t->runAction(act::seq({act::moveTo(0.5, via), act::call([t, n, home] {
                               t->setTexture(kTrayPictures[n]);
                               t->setPosition(home);
                           })}));
}

void CarRepairView::carWash() {
    for (int n = 1; n <= 20; ++n) foamSpots[n]->setOpacity(255);
    water->setOpacity(255);
    washBrushes[1]->runAction(
        act::repeatForever(act::animate({"CarWashTool_Use_1.png", "CarWashTool_Use_2.png"}, 0.5)));
    washBrushes[2]->runAction(
        act::repeatForever(act::animate({"CarWashTool_Use_2.png", "CarWashTool_Use_1.png"}, 0.5)));
    washMachine->runAction(act::seq({
        act::call([this] { panel->PlaySound("water_machine.mp3", true); }),
        act::moveBy(kWashTime, {kWashRun, 0}),
        act::call([this] {
            panel->stopAllSound();
            // Off the screen now: the brushes rest.
            for (int b = 1; b <= 2; ++b) washBrushes[b]->stopAllActions();
        }),
    }));
}

void CarRepairView::update(float) {
    if (currentStep() == 4 && !idle(washMachine)) washPass();
}

// What the machine has passed turns to drops, each once (a drop's opacity 1
// marks it handled); the water and the dirt run off once it passes the water's
// right edge.
void CarRepairView::washPass() {
    const float x = washMachine->getPositionX();
    for (int n = 1; n <= 20; ++n) {
        if (drops[n]->getOpacity() != 0 || foamSpots[n]->getPositionX() <= x) continue;
        drops[n]->setOpacity(1);
        foamSpots[n]->runAction(act::fadeTo(0.25, 0));
        drops[n]->runAction(act::fadeTo(0.25, 255));
    }
    if (water->getOpacity() == 255 && water->getBoundingBox().maxX() > x) {
        water->setOpacity(250);
        water->runAction(act::fadeTo(3, 0));
        dirt->runAction(act::fadeTo(3, 0));
    }
}

// ---- the tyres, the hammer, the oil

CleaningRoom::Use CarRepairView::pumpTyres() {
    Use u;
    for (int t = 1; t <= 2; ++t) u.targets.push_back(Spot::of(tyres[t]));
    u.contact = Contact::probe(v(kNozzleProbe));
    u.act = [this](int i) { return inflate(i + 1); };
    return u;
}

// The tyre fills in three frames while the gauge counts to 35; the nozzle sits
// on the valve meanwhile and then goes back to where it was taken.
double CarRepairView::inflate(int t) {
    Sprite* tyre = tyres[t];
    holdInput(3);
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
    airNozzle->runAction(act::seq({
        act::moveTo(0.5, tyre->getPosition() + v(kNozzleAtTyre)),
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
    Rub r = rubAway(group(dents, 4), -255, nullptr, v(kHammerProbe));
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.progress.by = Rub::Progress::By::Once;
    r.changed = [this](Sprite* dent) {
        tools[6]->runAction(
            act::seq({act::rotateBy(0.25, -kHammerSwing), act::call([this] { panel->PlaySound("hammer_1.mp3"); }),
                      act::rotateBy(0.25, kHammerSwing)}));
        dent->runAction(act::seq({act::delay(0.25), act::hide()}));
    };
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.finish.all = [this] { particle->showParticle(worldPos(car), false, 0.5f); };
    return r;
}

// The first move pours: the can tips over the valve, oils it and draws back.
CleaningRoom::Use CarRepairView::pourOil() {
    Use u;
    u.targets = {Spot::of(oilPiece)};
    u.contact = Contact::anywhere();
    u.hideHints = false;
    u.act = [this](int) {
        oilCan->runAction(act::seq({
            act::spawn({act::rotateBy(0.5, 90), act::moveTo(0.5, S(kOiling.x, kOiling.y))}),
            act::call([this] {
                panel->PlaySound("GlueApply.mp3", true);
                oilFlow->resetSystem();
            }),
            act::delay(2),
            act::call([this] {
                oilFlow->stopSystem();
                panel->stopAllSound();
                particle->showParticle(worldPos(oilPiece), false, 0.5f);
            }),
            act::spawn({act::rotateTo(0.5, 0), act::moveBy(0.5, {kOilCanBack * scaleX, 0})}),
        }));
        holdInput(5);
        return 4.0;
    };
    return u;
}

Vec2 CarRepairView::fingerOf(int tool, Pt heldAt) const {
    return tools[tool]->getPosition() - v(heldAt);
}

std::vector<std::string> CarRepairView::pictures() {
    return {
        "AirTool_Use.png", "AirTool_Use_1.png", "AirTool_Use_2.png", "BathView_Toilet_Bubble.png",
        "BlowerTool_Panal.png", "CarOilValve.png", "CarRepair_Bg.png", "CarRepair_Btn_1.png",
        "CarRepair_Btn_2.png", "CarRepair_Btn_3.png", "CarRepair_Car.png", "CarRepair_Tyre_1.png",
        "CarRepair_Up-panel.png", "CarScrach_1.png", "CarScrach_2.png", "CarScrach_3.png", "CarScrach_4.png",
        "CarScrach_5.png", "CarWashTool_Panal.png", "CarWashTool_Use_1.png", "CarWashTool_Use_2.png",
        "CarWashTool_Use_3.png", "Car_Bubble.png", "Car_Dirt.png", "Car_Water.png", "Car_Waterdrop.png",
        "GasTool_Panal.png", "HammerTool_Panal.png", "OilTool_Panal.png", "OilTool_Use_1.png",
        "OilTool_Use_2.png", "Particle_Drop.png", "Particle_Soft.png", "PipeTool_Panal.png",
        "SpongeTool_Panal.png", "TovelTool_Panal.png", "CarScrach_6.png", "PipeTool_Use.png",
        "SpongeTool_Use.png", "BlowerTool_Use.png", "HammerTool_Use.png", "GasTool_Use.png",
        "TovelTool_Use.png", "CarRepair_Tyre_2.png", "CarRepair_Tyre_3.png"
    };
}

#include "cat/CatSpa.h"

#include <cstdio>

#include "cat/CatLayout.h"
#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"

using namespace moor;
using namespace CatLayout;

namespace {

// Tray and held pictures by tool number (the art's own spelling).
const char* const kTrayPictures[7] = {nullptr,
                                      "Spa_Tool_2_Panel.png",
                                      "Spa_Tool_4_panel.png",
                                      "Spa_Tool_3_panel.png",
                                      "Spa_Tool_6_Panel.png",
                                      "Spa_Tool_1_panel.png",
                                      "Spa_Tool_5_panel.png"};
const char* const kUsePictures[7] = {nullptr,
                                     "Spa_Tool_2_Use.png",
                                     "Spa_Tool_4_Use.png",
                                     "Spa_Tool_3_Use.png",
                                     "Spa_Tool_6_Use.png",
                                     "Spa_Tool_1_Use.png",
                                     "Spa_Tool_5_use.png"};

Vec2 v(Pt p) { return {p.x, p.y}; }
const Pt& slotOf(int tool) { return kTraySlots[(tool - 1) % 3]; }

}  // namespace

Scene* CatSpa::createScene(const Activity& row) { return createScreenScene<CatSpa>(&row); }
CatSpa* CatSpa::create(const Activity& row) { return createScreen<CatSpa>(&row); }

bool CatSpa::init() {
    if (!beginRoom("Spa_Bg.png")) return false;
    buildSpa();
    buildSteps();
    endRoom();
    return true;
}

void CatSpa::buildSpa() {
    cat = addSprite(this, "Spa_Cat.png", kSpaCat.x, kSpaCat.y);
    tail = addSprite(cat, "Spa_Tail.png", kSpaTail.x, kSpaTail.y, -1);
    tail->setAnchorPoint(v(kTailAnchor));
    eyes = addSprite(cat, "Spa_Eyeclose.png", kEyes.x, kEyes.y);
    dirt = addSprite(this, "Spa_Cat-dirt.png", kSpaDirt.x, kSpaDirt.y);
    water = addSprite(this, "Spa_First-tool-water.png", kSpaWater.x, kSpaWater.y);
    foam = addSprite(this, "Spa_CatBubble.png", kSpaFoam.x, kSpaFoam.y);
    fluff = addSprite(this, "Spa_Extra-hair.png", kSpaFluff.x, kSpaFluff.y);
    for (Sprite* s : {water, foam, fluff}) s->setOpacity(0);

    const int d = Random::get().uniformInt(5, 10);
    eyes->runAction(act::repeatForever(act::seq({act::hide(), act::delay(d), act::show(), act::delay(0.5)})));

    for (int i = 1; i <= kDrops; ++i) {
        drops[i] = addSprite(this, "Spa_WaterDrop.png", kDropAt[i - 1].x, kDropAt[i - 1].y);
        drops[i]->setOpacity(0);
    }
    for (int i = 1; i <= 3; ++i) {
        trayButtons[i] = addSprite(this, "Spa_Button.png", kTraySlots[i - 1].x, kTraySlots[i - 1].y);
        trayButtons[i]->setPosition(trayButtons[i]->getPosition() + Vec2{kTrayAway, 0});
    }
    for (int n = 1; n <= kTools; ++n) {
        toolPictures[n] = kTrayPictures[n];
        toolUsePictures[n] = kUsePictures[n];
        tools[n] = addSprite(this, toolPictures[n], slotOf(n).x, slotOf(n).y);
        tools[n]->setPosition(tools[n]->getPosition() + Vec2{kTrayAway, 0});
    }

    shower = ParticleSystem::create("ShowerPart.plist");
    shower->setRotation(kShowerRotation);
    blower = ParticleSystem::create("Blower.plist");
    spray = ParticleSystem::create("Dentist_spray_type.plist");
    spray->setRotation(kSprayRotation);
    spray->setDuration(kSprayEmission);
    for (ParticleSystem* p : {shower, blower, spray}) {
        addChild(p, 30);
        p->stopSystem();
    }
}

// One row per step: the tool, its rule, the next step, the staging (d), the
// hints while nothing / the tool is held.
void CatSpa::buildSteps() {
    const Fn rubHint = twoWay(Spot::at(S(kRubHintFrom.x, kRubHintFrom.y)), Spot::at(S(kRubHintTo.x, kRubHintTo.y)));
    // Tool n is taken for step n; `taken` starts what works with it.
    auto tool = [this, rubHint](int n, Fn taken = {}) -> Step& {
        return row(n).take(tools[n], n).then(n + 1, 1.0)
            .onPick([this, n, taken] {
                if (taken) taken();
                tools[n]->setTexture(toolUsePictures[n]);
            })
            .onHome([this, n] { tools[n]->setTexture(toolPictures[n]); })
            .hints(pressOn(Spot::of(tools[n])), rubHint);
    };

    tool(1).rubRule(soak(water, 1, "GlueApply.mp3", kWaterProbe)).staged(2, [this] { meow(), trayIn(1); });
    tool(2).rubRule(soak(foam, 2, "ToolRub.mp3", kFoamProbe)).staged(1, [this] { meow(); });
    tool(3, [this] { shower->resetSystem(), panel->PlaySound("shower_water.mp3", true); })
        .rubRule(rinse()).staged(1, [this] { meow(); })
        .onLetGo([this] { shower->stopSystem(), panel->stopAllSound(); });
    tool(4).rubRule(towelling()).staged(2, [this] { meow(), trayOut(1), trayIn(4); });
    tool(5, [this] { blower->resetSystem(), panel->PlaySound("hairDryerWorks.mp3", true); })
        .rubRule(soak(fluff, 5, nullptr, kDryerProbe)).staged(1, [this] { meow(); })
        .onLetGo([this] { panel->stopAllSound(), blower->stopSystem(); });
    tool(6).rubRule(sparkle()).staged(1, [this] { meow(); }).onLetGo([this] { panel->stopAllSound(); });
    row(7).staged(2, [this] { meow(), trayOut(4), completeRoom(2.0f); });
}

// ---- the rules

// Water, foam and fluff: one step of opacity per move over the layer, done on
// the move event after it is full.
CleaningRoom::Rub CatSpa::soak(Sprite* target, int n, const char* sound, Pt probe) {
    Rub r = rubAway({target}, +1, sound, v(probe));
    r.progress.seenNextEvent = true;
    r.finish.arrow = Rub::Finish::Arrow::First;
    r.finish.stopSounds = true;
    if (n == 5) {
        r.companion.node = blower;
        r.companion.onPick = true;
    }
    r.finish.all = [this, n] {
        if (n == 5) {
            fluff->runAction(act::fadeTo(1, 0));
            blower->stopSystem();
        }
        toolHome(n);
    };
    return r;
}

// The shower washes the dirt away; the water and foam go with it and the drops
// it leaves come out as it fades.
CleaningRoom::Rub CatSpa::rinse() {
    Rub r = rubAway({dirt}, -1, nullptr, v(kShowerProbe));
    r.progress.seenNextEvent = true;
    r.finish.arrow = Rub::Finish::Arrow::First;
    r.finish.stopSounds = true;
    r.companion.node = shower;
    r.companion.offset = v(kShowerFollows);
    r.companion.onPick = true;
    r.changed = [this](Sprite* d) {
        water->setOpacity(d->getOpacity());
        foam->setOpacity(d->getOpacity());
        for (int i = 1; i <= kDrops; ++i) drops[i]->setOpacity(static_cast<uint8_t>(255 - d->getOpacity()));
    };
    r.finish.all = [this] {
        shower->stopSystem();
        toolHome(3);
    };
    return r;
}

// The towel's own box wipes each drop it meets.
CleaningRoom::Rub CatSpa::towelling() {
    Rub r = rubAway(group(drops, kDrops), -255, "ClothRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.finish.all = [this] {
        particle->showParticle(cat->getPosition(), false, 0);
        toolHome(4);
    };
    return r;
}

// A hundred puffs over the fluffed fur (its tag counts them on from 100), a
// sparkle somewhere on the cat every fifth.
CleaningRoom::Rub CatSpa::sparkle() {
    Rub r = rubAway({fluff}, +1, "1_spray.mp3", v(kSprayProbe));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = r.finish.doneTag = 200;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.companion.node = spray;
    r.companion.offset = v(kSprayFollows);
    r.changed = [this](Sprite* f) {
        if (idle(tools[6])) {
            spray->resetSystem();
            tools[6]->runAction(act::delay(0.75));  // a puff at most every 0.75 s
        }
        if (f->getTag() % 5 != 0) return;
        const Rect box = cat->getBoundingBox();
        auto& rnd = Random::get();
        ParticleSystem* shine = ParticleSystem::create("CarShine.plist");
        shine->setScale(kSparkleScale);
        shine->setAutoRemoveOnFinish(true);
        shine->setPosition(static_cast<float>(rnd.uniformReal(box.minX(), box.maxX())),
                           static_cast<float>(rnd.uniformReal(box.minY(), box.maxY())));
        addChild(shine);
    };
    r.finish.all = [this] {
        spray->stopSystem();
        toolHome(6);
    };
    return r;
}

// ---- staging

void CatSpa::meow() {
    if (!idle(tail)) return;
    catSound();
    tail->runAction(act::repeat(act::seq({act::rotateBy(0.25, -8), act::rotateBy(0.5, 16), act::rotateBy(0.25, -8)}), 3));
}

void CatSpa::catSound() { panel->PlaySound(numbered("cat_Sound_%d.mp3", Random::get().uniformInt(1, 3))); }

// After a finished step: a meow, and the tool back in its slot.
void CatSpa::toolHome(int n) {
    catSound();
    tools[n]->runAction(act::seq({act::moveTo(0.5, homePos), act::call([this, n] { tools[n]->setTexture(toolPictures[n]); })}));
}

// Tools first..first + 2 (and at the start the buttons) come in from the left.
void CatSpa::trayIn(int first) {
    if (first == 1) {
        for (int i = 1; i <= 3; ++i) trayButtons[i]->runAction(act::moveBy(1, {-kTrayAway, 0}));
        for (int n = 1; n <= 3; ++n) tools[n]->runAction(act::moveBy(1, {-kTrayAway, 0}));
        return;
    }
    // The second load: the buttons dip out and back while the tools change over.
    for (int i = 1; i <= 3; ++i)
        trayButtons[i]->runAction(act::seq({act::moveBy(1, {kTrayAway, 0}), act::moveBy(1, {-kTrayAway, 0})}));
    for (int n = first; n < first + 3; ++n)
        tools[n]->runAction(act::seq({act::delay(1), act::moveBy(1, {-kTrayAway, 0})}));
}

void CatSpa::trayOut(int first) {
    for (int n = first; n < first + 3; ++n) tools[n]->runAction(act::moveBy(1, {kTrayAway, 0}));
    if (first == 4)
        for (int i = 1; i <= 3; ++i) trayButtons[i]->runAction(act::moveBy(1, {kTrayAway, 0}));
}

std::vector<std::string> CatSpa::pictures() {
    return {
        "BathView_Toilet_Bubble.png", "Particle_Drop.png", "Particle_Soft.png", "Spa_Bg.png", "Spa_Button.png",
        "Spa_Cat-dirt.png", "Spa_Cat.png", "Spa_CatBubble.png", "Spa_Extra-hair.png", "Spa_Eyeclose.png",
        "Spa_First-tool-water.png", "Spa_Tail.png", "Spa_Tool_1_panel.png", "Spa_Tool_2_Panel.png",
        "Spa_Tool_3_panel.png", "Spa_Tool_4_panel.png", "Spa_Tool_5_panel.png", "Spa_Tool_6_Panel.png",
        "Spa_WaterDrop.png"
    };
}

#include "cat/CatSpa.h"

#include "cat/CatLayout.h"
#include "cat/CatMoves.h"
#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"

using namespace moor;
using namespace CatLayout;
using namespace CatLayout::Spa;

Scene* CatSpa::createScene(const Activity& row) { return createScreenScene<CatSpa>(&row); }
CatSpa* CatSpa::create(const Activity& row) { return createScreen<CatSpa>(&row); }

bool CatSpa::init() {
    if (!beginRoom(kThings)) return false;
    CatMoves::blink(thing(Eyes));
    effect(Spray)->setDuration(kSprayEmission);
    buildSteps();
    endRoom();
    return true;
}

// One row per step: the tool, its rule, the next step, the staging (d), the
// hints while nothing / the tool is held.
void CatSpa::buildSteps() {
    const Fn rubHint = twoWay(Spot::at(S(kRubHintFrom.x, kRubHintFrom.y)), Spot::at(S(kRubHintTo.x, kRubHintTo.y)));
    // Tool n is taken for step n; `taken` starts what works with it. Let go, or
    // sent home as its rub is done (with a meow), it shows its tray picture again.
    auto tool = [this, rubHint](int n, Fn taken = {}) -> Step& {
        return row(n).take(thing(Tools, n), n).then(n + 1, 1.0)
            .onPick([this, n, taken] {
                if (taken) taken();
                thing(Tools, n)->setTexture(kSpaToolUsePictures[n - 1]);
            })
            .onHome([this, n] { thing(Tools, n)->setTexture(kSpaToolPictures[n - 1]); })
            .hints(pressOn(Spot::of(thing(Tools, n))), rubHint);
    };

    tool(1).rubRule(soak(thing(Water), 1, "GlueApply.mp3", kWaterProbe)).staged(2, [this] { meow(), trayIn(1); });
    tool(2).rubRule(soak(thing(Foam), 2, "ToolRub.mp3", kFoamProbe)).staged(1, [this] { meow(); });
    tool(3, [this] { effect(Shower)->resetSystem(), panel->PlaySound("shower_water.mp3", true); })
        .rubRule(rinse()).staged(1, [this] { meow(); })
        .onLetGo([this] { effect(Shower)->stopSystem(), panel->stopAllSound(); });
    tool(4).rubRule(towelling()).staged(2, [this] { meow(), trayOut(1), trayIn(4); });
    tool(5, [this] { effect(Blower)->resetSystem(), panel->PlaySound("hairDryerWorks.mp3", true); })
        .rubRule(soak(thing(Fluff), 5, nullptr, kDryerProbe)).staged(1, [this] { meow(); })
        .onLetGo([this] { panel->stopAllSound(), effect(Blower)->stopSystem(); });
    tool(6).rubRule(sparkle()).staged(1, [this] { meow(); }).onLetGo([this] { panel->stopAllSound(); });
    row(7).staged(2, [this] { meow(), trayOut(4), completeRoom(2.0f); });
}

// ---- the rules

// Water, foam and fluff: one step of opacity per move over the layer, done on
// the move event after it is full.
CleaningRoom::Rub CatSpa::soak(Sprite* target, int n, const char* sound, Pt probe) {
    Rub r = rubAway({target}, +1, sound, plain(probe)).seenOnNextMove();
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    if (n == 5) {
        r.companion.node = effect(Blower);
        r.companion.onPick = true;
    }
    r.finish.all = [this, n] {
        if (n == 5) {
            thing(Fluff)->runAction(act::fadeTo(1, 0));
            effect(Blower)->stopSystem();
        }
        CatMoves::meow(*panel);
    };
    return r;
}

// The shower washes the dirt away; the water and foam go with it and the drops
// it leaves come out as it fades.
CleaningRoom::Rub CatSpa::rinse() {
    Rub r = rubAway({thing(Dirt)}, -1, nullptr, plain(kShowerProbe)).seenOnNextMove();
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    r.companion.node = effect(Shower);
    r.companion.offset = plain(kShowerFollows);
    r.companion.onPick = true;
    r.changed = [this](Sprite* d) {
        thing(Water)->setOpacity(d->getOpacity());
        thing(Foam)->setOpacity(d->getOpacity());
        for (int i = 1; i <= kDrops; ++i) thing(Drops, i)->setOpacity(static_cast<uint8_t>(255 - d->getOpacity()));
    };
    r.finish.all = [this] {
        effect(Shower)->stopSystem();
        CatMoves::meow(*panel);
    };
    return r;
}

// The towel's own box wipes each drop it meets.
CleaningRoom::Rub CatSpa::towelling() {
    Rub r = rubAway(all(Drops), -255, "ClothRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    r.finish.all = [this] {
        particle->showParticle(thing(Cat)->getPosition(), false, 0);
        CatMoves::meow(*panel);
    };
    return r;
}

// A hundred puffs over the fluffed fur (its tag counts them on from 100), a
// sparkle somewhere on the cat every fifth.
CleaningRoom::Rub CatSpa::sparkle() {
    Rub r = rubAway({thing(Fluff)}, +1, "1_spray.mp3", plain(kSprayProbe));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = r.finish.doneTag = 200;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    r.companion.node = effect(Spray);
    r.companion.offset = plain(kSprayFollows);
    r.changed = [this](Sprite* f) {
        if (idle(thing(Tools, 6))) {
            effect(Spray)->resetSystem();
            thing(Tools, 6)->runAction(act::delay(0.75));  // a puff at most every 0.75 s
        }
        if (f->getTag() % 5 != 0) return;
        const Rect box = thing(Cat)->getBoundingBox();
        auto& rnd = Random::get();
        ParticleSystem* shine = ParticleSystem::create("CarShine.plist");
        shine->setScale(kSparkleScale);
        shine->setAutoRemoveOnFinish(true);
        shine->setPosition(static_cast<float>(rnd.uniformReal(box.minX(), box.maxX())),
                           static_cast<float>(rnd.uniformReal(box.minY(), box.maxY())));
        addChild(shine);
    };
    r.finish.all = [this] {
        effect(Spray)->stopSystem();
        CatMoves::meow(*panel);
    };
    return r;
}

// ---- staging

void CatSpa::meow() { CatMoves::meowAndWag(*panel, thing(Tail), kSpaTailWag); }

// Tools first..first + 2 (and at the start the buttons) come in from the left.
void CatSpa::trayIn(int first) {
    if (first == 1) {
        for (int i = 1; i <= 3; ++i) thing(TrayButtons, i)->runAction(act::moveBy(1, {-kTrayAway, 0}));
        for (int n = 1; n <= 3; ++n) thing(Tools, n)->runAction(act::moveBy(1, {-kTrayAway, 0}));
        return;
    }
    // The second load: the buttons dip out and back while the tools change over.
    for (int i = 1; i <= 3; ++i)
        thing(TrayButtons, i)->runAction(act::seq({act::moveBy(1, {kTrayAway, 0}), act::moveBy(1, {-kTrayAway, 0})}));
    for (int n = first; n < first + 3; ++n)
        thing(Tools, n)->runAction(act::seq({act::delay(1), act::moveBy(1, {-kTrayAway, 0})}));
}

void CatSpa::trayOut(int first) {
    for (int n = first; n < first + 3; ++n) thing(Tools, n)->runAction(act::moveBy(1, {kTrayAway, 0}));
    if (first == 4)
        for (int i = 1; i <= 3; ++i) thing(TrayButtons, i)->runAction(act::moveBy(1, {kTrayAway, 0}));
}

std::vector<std::string> CatSpa::pictures() { return roomPictures(kThings); }

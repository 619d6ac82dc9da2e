#include "rooms/garden/GardenCleaning.h"

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "rooms/garden/GardenLayout.h"

using namespace moor;
using namespace GardenLayout;

Scene* GardenCleaning::createScene(const Activity& row) { return createScreenScene<GardenCleaning>(&row); }
GardenCleaning* GardenCleaning::create(const Activity& row) { return createScreen<GardenCleaning>(&row); }

bool GardenCleaning::init() {
    if (!beginRoom(kThings)) return false;
    buildSteps();
    endRoom();
    return true;
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (a leaving tool goes at once, an arriving one after 1 s), the hints.
void GardenCleaning::buildSteps() {
    const auto rubbishAll = all(Rubbish), websAll = all(Webs), chairsAll = all(Chairs), flowersAll = all(Flowers);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));

    Rub brushing = rubAway(websAll, -15, "DustToolClean.mp3", plain(kWebProbe)).seenOnNextMove();
    brushing.finish.hideHints = false;
    const Rub mopping = rubAway({thing(Dust)}, -1, "mopCleaning.mp3", plain(kDustProbe)).seenOnNextMove();
    Rub wiping = rubAway({thing(Foam)}, -1, "ClothRub.mp3").seenOnNextMove();
    wiping.finish.doneTag = 200;
    TapEach standUp{"pick_up_tool.mp3", true, [this](Sprite* chair) {
                        for (int i = 1; i <= 2; ++i)
                            if (thing(Chairs, i) == chair) chair->setTexture(numbered("Garden_Chair_%d.png", i));
                    }};

    rubbishIntoBin(1, rubbishAll, bin(Dustbin), binMouth, kBinLanding, binMouth);
    row(2).take(thing(WebTool)).rubRule(brushing).then(3, 0.5)
        .staged(2, [this] { slideOut(bin(Dustbin)), slideIn(thing(WebTool), 1); })
        .hints(pressOn(Spot::of(thing(WebTool))), arrowsOverShown(websAll));
    row(3).tapEachOf(chairsAll, standUp).then(4)
        .staged(2, [this] { slideOut(thing(WebTool)); })
        .hints(arrowOverFirstOpen(chairsAll));
    row(4).take(thing(DustTool)).rubRule(mopping).then(5, 0.5)
        .staged(2, [this] { slideIn(thing(DustTool), 1); })
        .hints(pressOn(Spot::of(thing(DustTool))), arrowAt(Spot::of(thing(Dust))));
    row(5).take(thing(Cutter)).rubRule(mowing()).then(6, 0.5)
        .staged(2, [this] { slideOut(thing(DustTool)), slideIn(thing(Cutter), 1); })
        .hints(pressOn(Spot::of(thing(Cutter))), [this] {
            for (int i = 1; i <= 2; ++i)
                if (thing(LongGrass, i)->getOpacity() != 0)
                    hint->ShowMultiArrowHint(i, S(kGrassArrows[i - 1].x, kGrassArrows[i - 1].y));
        });
    row(6).take(thing(Spray)).rubRule(sprayFoam()).then(7, 0.5)
        .staged(2, [this] { slideOut(thing(Cutter)), slideIn(thing(Spray), 1); })
        .hints(pressOn(Spot::of(thing(Spray))), [this] {
            if (thing(Foam)->getOpacity() != 255) hint->ShowMultiArrowHint(1, worldPos(thing(Foam)));
        });
    row(7).take(thing(Towel)).rubRule(wiping).then(8, 0.5)
        .staged(2, [this] { slideOut(thing(Spray)), slideIn(thing(Towel), 1); })
        .hints(pressOn(Spot::of(thing(Towel))), arrowsOverShown({thing(Foam)}));
    row(8).take(thing(Can)).rubRule(watering()).then(9)
        .onPick([this] {
            thing(Can)->setRotation(0);
            effect(Hose)->setPosition(homePos + plain(kHoseOnPick));
            effect(Hose)->resetSystem();
            panel->PlaySound("shower_water.mp3", true);
        })
        .onLetGo([this] {
            panel->stopAllSound();
            effect(Hose)->stopSystem();
            thing(Can)->setRotation(kCanRest);
        })
        .staged(2, [this] { slideOut(thing(Towel)), slideIn(thing(Can), 1); })
        .hints(pressOn(Spot::of(thing(Can))), [this, flowersAll] {
            Sprite* big = thing(BigFlower);
            if (big->getTag() != 100) hint->ShowMultiArrowHint(kBigFlowerArrow, worldPos(big));
            arrowsOver(flowersAll)();
        });
    row(9).staged(0, [this] {
        panel->stopAllSound();
        effect(Hose)->stopSystem();
        thing(Can)->setRotation(kCanRest);
        slideOut(thing(Can));
        completeRoom(3.0f);
    });
}

// ---- mowing, spraying, watering

// Each mowing spot the blades pass over lowers its patch by one.
CleaningRoom::Rub GardenCleaning::mowing() {
    Rub r = rubAway(all(LongGrass), -1, nullptr, plain(kCutterProbe));
    r.contact = Contact::probe(plain(kCutterProbe), Contact::Test::Holds, 1);
    for (int i = 1; i <= 12; ++i) r.targets[i <= kLeftSpots ? 0 : 1].at.push_back(Spot::of(thing(Flowers, i)));
    r.touched = [this](Sprite* patch, Vec2 at) {
        panel->PlaySound("Leaf_cutting.mp3", 1.0);
        Sprite* cutter = thing(Cutter);
        if (idle(cutter))
            cutter->runAction(act::animate({"Garden_GrassCutter_2.png", "Garden_GrassCutter_1.png"}, 0.5));
        if (patch->getOpacity() == 0 || !idle(patch)) return;
        patch->runAction(act::delay(0.25));
        auto* cut = ParticleSystem::create("GrassPart.plist");
        cut->setDuration(0.5f);
        cut->setAutoRemoveOnFinish(true);
        cut->setPosition(at);
        addChild(cut, 30);
    };
    return r;
}

// Three sprays, each while the spray is not busy with the last, foam the statue.
CleaningRoom::Rub GardenCleaning::sprayFoam() {
    Rub r = rubAway({thing(Foam)}, +1, nullptr, plain(kSprayProbe));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = 3;
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.companion = {effect(SprayCloud), plain(kSprayCloud), false};
    r.changed = [this](Sprite*) {
        panel->PlaySound("1_spray.mp3");
        thing(Spray)->runAction(
            act::spawn({act::animate({"Garden_Spray_2.png", "Garden_Spray_1.png"}, 0.5), act::delay(0.5)}));
        effect(SprayCloud)->resetSystem();
        thing(Foam)->runAction(act::fadeTo(0.5, static_cast<uint8_t>(85 * thing(Foam)->getTag())));
    };
    return r;
}

// The water makes each flower it reaches grow; the big one from its base.
CleaningRoom::Rub GardenCleaning::watering() {
    Rub r;
    r.targets.push_back({thing(BigFlower), {}, kBigFlowerArrow});
    for (int i = 1; i <= 12; ++i) r.targets.push_back({thing(Flowers, i), {}, i});
    r.contact = Contact::probe(plain(kCanProbe), Contact::Test::Holds, 1);
    r.progress.by = Rub::Progress::By::Once;
    r.companion = {effect(Hose), plain(kHose), false};
    r.changed = [](Sprite* f) { f->runAction(act::scaleTo(1, 1)); };
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.finish.all = [this] { particle->showParticle(busyNode->getPosition(), false, 0); };
    return r;
}

std::vector<std::string> GardenCleaning::pictures() { return roomPictures(kThings); }

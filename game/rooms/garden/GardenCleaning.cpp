#include "rooms/garden/GardenCleaning.h"

#include <cstdio>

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
    if (!beginRoom("Garden_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void GardenCleaning::buildRoom() {
    foam = addSprite(this, "Garden_Spray_Bubble.png", kFoam.x, kFoam.y);
    foam->setOpacity(0);
    foam->setTag(0);  // counts the sprays
    dust = addSprite(this, "Garden_Dust.png", kDust.x, kDust.y);
    for (int i = 1; i <= 2; ++i) chairs[i] = addSprite(this, numbered("Garden_Chair_Down_%d.png", i), kChairs[i - 1].x, kChairs[i - 1].y);
    addSprite(this, "Garden_Table.png", kTable.x, kTable.y);
    for (int i = 1; i <= 5; ++i) webs[i] = addSprite(this, "LivingRoom_Web_2.png", kWebs[i - 1].x, kWebs[i - 1].y);
    addSprite(this, "Garden_Normal-Grass.png", kLawn.x, kLawn.y);
    for (int i = 1; i <= 2; ++i)
        longGrass[i] = addSprite(this, numbered("Garden_For-cutting-grass_%d.png", i), kLongGrass[i - 1].x, kLongGrass[i - 1].y);
    for (int i = 1; i <= 17; ++i) {
        const Rubbish& r = kRubbish[i - 1];
        rubbish[i] = addSprite(this, numbered("Garden_BinObj_%d.png", r.picture), r.at.x, r.at.y);
    }
    bigFlower = addSprite(this, "Garden_Flower_1.png", kBigFlower.x, kBigFlower.y);
    bigFlower->setAnchorPoint({0.5f, 0});
    bigFlower->setPosition(kBigFlower.x * scaleX, kBigFlower.y * scaleY + kBigFlowerDrop);
    bigFlower->setScale(0);
    for (int i = 1; i <= 12; ++i) {
        flowers[i] = addSprite(this, "Garden_Flower_2.png", kSpots[i - 1].x, kSpots[i - 1].y);
        flowers[i]->setScale(0);
    }
    bin = addBin(kBin, {kAway, 0});
    webTool = addTool(this, "BathView_for-web.png", kWebTool, {kAway, 0});
    dustTool = addTool(this, "Garden_Dust-cleaning-tool.png", kDustTool, {kAway, 0});
    cutter = addTool(this, "Garden_GrassCutter_1.png", kCutter, {kAway, 0});
    spray = addTool(this, "Garden_Spray_1.png", kSpray, {kAway, 0});
    towel = addTool(this, "Garden_Towel-for-statue.png", kTowel, {kAway, 0});
    can = addTool(this, "Garden_Water-can-for-flower.png", kCan, {kAway, 0});
    can->setRotation(kCanRest);
    sprayCloud = ParticleSystem::create("WaterSpary.plist");
    sprayCloud->setRotation(180);
    sprayCloud->setScale(2);
    addChild(sprayCloud, 30);
    hose = ParticleSystem::create("hoseWater.plist");
    addChild(hose, 30);
    sprayCloud->stopSystem();
    hose->stopSystem();
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (a leaving tool goes at once, an arriving one after 1 s), the hints.
void GardenCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 17), websAll = group(webs, 5), chairsAll = group(chairs, 2);
    const auto flowersAll = group(flowers, 12);

    Rub brushing = rubAway(websAll, -15, "DustToolClean.mp3", {kWebProbe.x, kWebProbe.y});
    brushing.progress.seenNextEvent = true;
    brushing.finish.hideHints = false;
    Rub mopping = rubAway({dust}, -1, "mopCleaning.mp3", {kDustProbe.x, kDustProbe.y});
    mopping.progress.seenNextEvent = true;
    Rub wiping = rubAway({foam}, -1, "ClothRub.mp3");
    wiping.progress.seenNextEvent = true;
    wiping.finish.doneTag = 200;
    TapEach standUp{"pick_up_tool.mp3", true, [this](Sprite* chair) {
                        for (int i = 1; i <= 2; ++i)
                            if (chairs[i] == chair) chair->setTexture(numbered("Garden_Chair_%d.png", i));
                    }};

    row(1).pick(rubbishAll)
        .dropRule(intoBin(Spot::at(S(kBinMouth.x, kBinMouth.y)), Spot::at(S(kBinLanding.x, kBinLanding.y) + Vec2{0, 50}),
                          bin))
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(Spot::at(S(kBinMouth.x, kBinMouth.y))));
    row(2).take(webTool).rubRule(brushing).then(3, 0.5)
        .staged(2, [this] { slideOut(bin), slideIn(webTool, 1); })
        .hints(pressOn(Spot::of(webTool)), arrowsOverShown(websAll));
    row(3).tapEachOf(chairsAll, standUp).then(4)
        .staged(2, [this] { slideOut(webTool); })
        .hints(arrowAt(Spot::of(chairs[1])));
    row(4).take(dustTool).rubRule(mopping).then(5, 0.5)
        .staged(2, [this] { slideIn(dustTool, 1); })
        .hints(pressOn(Spot::of(dustTool)), arrowAt(Spot::of(dust)));
    row(5).take(cutter).rubRule(mowing()).then(6, 0.5)
        .staged(2, [this] { slideOut(dustTool), slideIn(cutter, 1); })
        .hints(pressOn(Spot::of(cutter)), [this] {
            for (int i = 1; i <= 2; ++i)
                if (longGrass[i]->getOpacity() != 0)
                    hint->ShowMultiArrowHint(i, S(kGrassArrows[i - 1].x, kGrassArrows[i - 1].y));
        });
    row(6).take(spray).rubRule(sprayFoam()).then(7, 0.5)
        .staged(2, [this] { slideOut(cutter), slideIn(spray, 1); })
        .hints(pressOn(Spot::of(spray)), [this] {
            if (foam->getOpacity() != 255) hint->ShowMultiArrowHint(1, worldPos(foam));
        });
    row(7).take(towel).rubRule(wiping).then(8, 0.5)
        .staged(2, [this] { slideOut(spray), slideIn(towel, 1); })
        .hints(pressOn(Spot::of(towel)), arrowsOverShown({foam}));
    row(8).take(can).rubRule(watering()).then(9)
        .onPick([this] {
            can->setRotation(0);
            hose->setPosition(homePos + Vec2{kHoseOnPick.x, kHoseOnPick.y});
            hose->resetSystem();
            panel->PlaySound("shower_water.mp3", true);
        })
        .onLetGo([this] {
            panel->stopAllSound();
            hose->stopSystem();
            can->setRotation(kCanRest);
        })
        .staged(2, [this] { slideOut(towel), slideIn(can, 1); })
        .hints(pressOn(Spot::of(can)), [this, flowersAll] {
            if (bigFlower->getTag() != 100) hint->ShowMultiArrowHint(kBigFlowerArrow, worldPos(bigFlower));
            arrowsOver(flowersAll)();
        });
    row(9).staged(0, [this] {
        panel->stopAllSound();
        hose->stopSystem();
        can->setRotation(kCanRest);
        slideOut(can);
        completeRoom(3.0f);
    });
}

// ---- mowing, spraying, watering

// Each mowing spot the blades pass over lowers its patch by one.
CleaningRoom::Rub GardenCleaning::mowing() {
    Rub r = rubAway(group(longGrass, 2), -1, nullptr, {kCutterProbe.x, kCutterProbe.y});
    r.contact = Contact::probe({kCutterProbe.x, kCutterProbe.y}, Contact::Test::Holds, 1);
    for (int i = 1; i <= 12; ++i) r.targets[i <= kLeftSpots ? 0 : 1].at.push_back(Spot::of(flowers[i]));
    r.touched = [this](Sprite* patch, Vec2 at) {
        panel->PlaySound("Leaf_cutting.mp3", 1.0);
        if (idle(cutter)) cutter->runAction(act::animate({"Garden_GrassCutter_2.png", "Garden_GrassCutter_1.png"}, 0.5));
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
    Rub r = rubAway({foam}, +1, nullptr, {kSprayProbe.x, kSprayProbe.y});
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = 3;
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.companion = {sprayCloud, Vec2{kSprayCloud.x, kSprayCloud.y}, false};
    r.changed = [this](Sprite*) {
        panel->PlaySound("1_spray.mp3");
        spray->runAction(act::spawn({act::animate({"Garden_Spray_2.png", "Garden_Spray_1.png"}, 0.5), act::delay(0.5)}));
        sprayCloud->resetSystem();
        foam->runAction(act::fadeTo(0.5, static_cast<uint8_t>(85 * foam->getTag())));
    };
    return r;
}

// The water makes each flower it reaches grow; the big one from its base.
CleaningRoom::Rub GardenCleaning::watering() {
    Rub r;
    r.targets.push_back({bigFlower, {}, kBigFlowerArrow});
    for (int i = 1; i <= 12; ++i) r.targets.push_back({flowers[i], {}, i});
    r.contact = Contact::probe({kCanProbe.x, kCanProbe.y}, Contact::Test::Holds, 1);
    r.progress.by = Rub::Progress::By::Once;
    r.companion = {hose, Vec2{kHose.x, kHose.y}, false};
    r.changed = [](Sprite* f) { f->runAction(act::scaleTo(1, 1)); };
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.finish.all = [this] { particle->showParticle(busyNode->getPosition(), false, 0); };
    return r;
}

std::vector<std::string> GardenCleaning::pictures() {
    return {
        "BathView_Toilet_Bubble.png", "BathView_for-web.png", "Garden_Bg.png", "Garden_BinObj_1.png",
        "Garden_BinObj_2.png", "Garden_BinObj_3.png", "Garden_BinObj_4.png", "Garden_BinObj_5.png",
        "Garden_BinObj_6.png", "Garden_BinObj_7.png", "Garden_BinObj_8.png", "Garden_BinObj_9.png",
        "Garden_Chair_Down_1.png", "Garden_Chair_Down_2.png", "Garden_Dust-cleaning-tool.png",
        "Garden_Dust.png", "Garden_Flower_1.png", "Garden_Flower_2.png", "Garden_For-cutting-grass_1.png",
        "Garden_For-cutting-grass_2.png", "Garden_GrassCutter_1.png", "Garden_Normal-Grass.png",
        "Garden_Spray_1.png", "Garden_Spray_Bubble.png", "Garden_Table.png", "Garden_Towel-for-statue.png",
        "Garden_Water-can-for-flower.png", "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png",
        "Particle_Drop.png", "Particle_Soft.png"
    };
}

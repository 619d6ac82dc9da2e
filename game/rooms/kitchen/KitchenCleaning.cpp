#include "rooms/kitchen/KitchenCleaning.h"

#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/kitchen/KitchenLayout.h"

using namespace moor;
using namespace KitchenLayout;

Scene* KitchenCleaning::createScene(const Activity& row) { return createScreenScene<KitchenCleaning>(&row); }
KitchenCleaning* KitchenCleaning::create(const Activity& row) { return createScreen<KitchenCleaning>(&row); }

bool KitchenCleaning::init() {
    if (!beginRoom("Kitchen_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void KitchenCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("sprayCount", sprayCount);
}

void KitchenCleaning::buildRoom() {
    dirtySink = addSprite(this, "Kitchen_Sink-in-dirt.png", kDirtySink.x, kDirtySink.y);
    floorDirt = addSprite(this, "Kitchen_Dirt-on-floor.png", kFloorDirt.x, kFloorDirt.y);
    for (int i = 1; i <= 4; ++i) cobwebs[i] = addSprite(this, "Kitchen_Web_2.png", kCobwebs[i - 1].x, kCobwebs[i - 1].y);
    cobwebs[3]->setScale(kCobweb3Scale * scaleX, kCobweb3Scale * scaleY);
    sink = addSprite(this, "Kitchen_PA_Sink_1.png", kSink.x, kSink.y);
    for (int i = 1; i <= 11; ++i) {
        floorItems[i] = addSprite(this, numbered("Kitchen_ArrangeItems_Floor_%d.png", i), kFloorItems[i - 1].x, kFloorItems[i - 1].y);
    }
    floorItems[3]->setPosition(S(kFloorItems[2].x, kFloorItems[2].y) + Vec2{kFloorItem3Offset.x, kFloorItem3Offset.y});
    for (int i = 1; i <= 11; ++i) {
        shelfItems[i] = addSprite(this, numbered("Kitchen_ArrangeItems_Set_%d.png", i), kShelfItems[i - 1].x, kShelfItems[i - 1].y);
        shelfItems[i]->setVisible(false);
    }
    for (int i = 1; i <= 8; ++i) rubbish[i] = addSprite(this, numbered("Kitchen_Bin_Dirt_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);

    dishView = addCloseUp(30);
    sinkView = addCloseUp(30);
    buildDishView();
    buildSinkView();

    sprayCloud = ParticleSystem::create("WaterSpary.plist");
    sprayCloud->setRotation(-45);
    sprayCloud->setScale(2);
    sprayCloud->stopSystem();
    addChild(sprayCloud, 30);

    bin = addBin(kBin, {kBinAway, 0});
    mop = addTool(this, "BathView_Floor-dirt.png", kMop, {kToolAway, 0});
    duster = addTool(this, "BathView_for-web.png", kDuster, {kToolAway, 0});
}

void KitchenCleaning::buildDishView() {
    addSprite(dishView, "Skin_DishWash_Zoom.png", 512, 384);
    tap = addSprite(dishView, "Skin_DishWash_Tap.png", kTap.x, kTap.y, 5);
    runningWater = ParticleSystem::create("TapWaterEffect.plist");
    runningWater->setScale(2);
    runningWater->setPosition(S(kRunningWater.x, kRunningWater.y));
    runningWater->stopSystem();
    dishView->addChild(runningWater, 30);
    // Made from dish 5 down to dish 1, so that dish 1 lies on top.
    for (int i = 5; i >= 1; --i) {
        dishes[i] = addSprite(dishView, numbered("Sink_Obj_%d.png", i), kDishes[i - 1].x, kDishes[i - 1].y);
        const DishOverlay& o = kDishOverlays[i - 1];
        Size s = dishes[i]->getContentSize();
        dishDirt[i] = Sprite::create(numbered("Sink_Obj_%d_Dirt.png", o.picture));
        dishDirt[i]->setPosition(s.width / 2 + o.dirtOffset.x, s.height / 2 + o.dirtOffset.y);
        dishes[i]->addChild(dishDirt[i]);
        dishFoam[i] = Sprite::create(numbered("Sink_Obj_%d_Bubble.png", o.picture));
        dishFoam[i]->setPosition(s.width / 2 + o.foamOffset.x, s.height / 2 + o.foamOffset.y);
        dishFoam[i]->setOpacity(0);
        dishes[i]->addChild(dishFoam[i]);
    }
    dishes[1]->setPositionX(kDishes[0].x * scaleX + kDish1OffsetX);
    for (int i = 1; i <= 10; ++i) {
        shampooDrops[i] = Sprite::create("Skin_DishWash_Shampoo-Drop.png");
        shampooDrops[i]->setScale(scaleX, scaleY);
        shampooDrops[i]->setPosition(1000, 10000);
        dishView->addChild(shampooDrops[i]);
    }
    shampoo = addSprite(dishView, "Skin_DishWash_Shampoo.png", kShampoo.x, kShampoo.y, 5);
    sponge = addSprite(dishView, "BathView_Sink_Sponge.png", kSponge.x, kSponge.y, 5);
}

void KitchenCleaning::buildSinkView() {
    addSprite(sinkView, "Kitchen_Sink_Bg.png", 512, 384);
    for (int i = 1; i <= 6; ++i) sinkBits[i] = addSprite(sinkView, numbered("Kitchen_SinkDirt_%d.png", i), kSinkBits[i - 1].x, kSinkBits[i - 1].y);
    sinkGrime = addSprite(sinkView, "Kitchen_Sink_Dirt.png", kSinkGrime.x, kSinkGrime.y);
    filter = addSprite(sinkView, "Kitchen_Sink_Filter.png", kFilter.x, kFilter.y);
    filterGrime = Sprite::create("Kitchen_Sink_Filter-dirt.png");
    filterGrime->setPosition(filter->getContentSize().width / 2, filter->getContentSize().height / 2);
    filter->addChild(filterGrime);
    for (int i = 1; i <= 40; ++i) {
        drops[i] = addSprite(sinkView, "Car_Waterdrop.png", kDrops[i - 1].x, kDrops[i - 1].y);
        drops[i]->setOpacity(0);
    }
    filterTool = addSprite(sinkView, "Kitchen_Sink_Filter-tool.png", kFilterTool.x, kFilterTool.y);
    filterTool->setAnchorPoint({kFilterToolAnchor.x, kFilterToolAnchor.y});
    filterTool->setScale(0);
    sprayBottle = addSprite(sinkView, "Sink_Spray1.png", kSprayBottle.x, kSprayBottle.y);
    sprayBottle->setScale(0);
    towel = addSprite(sinkView, "BathView_Sink_Towel.png", kSprayBottle.x, kSprayBottle.y);
    towel->setScale(0);
    sinkBinBack = addSprite(sinkView, "PC_BinBack.png", kSinkBin.x, kSinkBin.y);
    sinkBinFront = addSprite(sinkView, "PC_BinFront.png", kSinkBin.x, kSinkBin.y);
    for (Sprite* b : {sinkBinBack, sinkBinFront}) {
        b->setScale(kSinkBinScale * scaleX, kSinkBinScale * scaleY);
        b->setScale(0);
    }
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void KitchenCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 8), floorAll = group(floorItems, 11), shelfAll = group(shelfItems, 11);
    const auto bitsAll = group(sinkBits, 6), websAll = group(cobwebs, 4);
    const Vec2 up50{0, 50};
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));
    const Spot sinkBinMouth = Spot::in(sinkView, S(kSinkBinMouth.x, kSinkBinMouth.y));
    Rub mopping = rubAway({floorDirt}, -1, "mopCleaning.mp3", {kMopProbe.x, kMopProbe.y});
    mopping.finish.stopSounds = true;
    Rub dusting = rubAway(websAll, -15, "DustToolClean.mp3");
    dusting.finish.hideHints = false;

    row(1).pick(rubbishAll)
        .dropRule(intoBin(binMouth, Spot::at(S(kBinLanding.x, kBinLanding.y) + up50), bin))
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(Spot::at(S(kBinArrow.x, kBinArrow.y))));
    row(2).pick(floorAll).dropRule(ontoPlaces(shelfAll)).then(3, 1.5)
        .staged(2, [this] { slideOut(bin); })
        .hints(arrowsOver(floorAll), arrowAtPlaceOfHeld(shelfAll));
    row(3).tap(dirtySink).then(4).staged(2).hints(pressOn(Spot::of(dirtySink)));
    // Five rounds, a dish each: later dishes come back to step 4 without its staging.
    row(4).take(shampoo).useRule(pourShampoo()).then(5).roundsOf(5)
        .staged(2, [this] { openCloseUp(dishView); })
        .hints([this] { oneWay(Spot::of(shampoo), Spot::of(dishes[item()]))(); });
    row(5).take(sponge).rubRule(scrubRule()).then(6)
        .hints([this] { oneWay(Spot::of(sponge), Spot::of(dishes[item()]))(); });
    row(6).tapOnOff(tap, runTheTap()).then(7, 1.0).roundFrom(4).hints(pressOn(Spot::of(tap)));
    row(7).tap(sink).then(8)
        .staged(1, [this] { dirtySink->setVisible(false), closeCloseUp(dishView); })
        .hints(pressOn(Spot::of(sink)));
    row(8).tap(filterTool).then(9)
        .staged(1, [this] { openCloseUp(sinkView), popTo(filterTool, 1, 1); })
        .hints(pressOn(Spot::of(filterTool)));
    row(9).pick(bitsAll)
        .dropRule(intoBin(sinkBinMouth, Spot::in(sinkView, S(kSinkBinLanding.x, kSinkBinLanding.y) + up50),
                          sinkBinBack))
        .then(10, 1.5)
        .staged(4, [this] {
            filter->runAction(act::seq({act::delay(0.5), act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
            filterTool->runAction(act::seq({act::moveTo(0.5, S(kFilterToolAtFilter.x, kFilterToolAtFilter.y)),
                                            act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
            popTo(sinkBinBack, 1, 3.5), popTo(sinkBinFront, 1, 3.5);
        })
        .hints(arrowsOver(bitsAll), arrowAt(sinkBinMouth));
    row(10).tap(filterTool).then(11)
        .staged(2, [this] {
            popTo(sinkBinBack, 0), popTo(sinkBinFront, 0);
            filter->runAction(act::moveBy(2, {-1024, 0}));
            filterTool->runAction(act::moveBy(2, {-1024, 0}));
        })
        .hints(pressOn(Spot::of(filterTool)));
    row(11).take(sprayBottle).rubRule(sprayRule()).then(12, 0.5).onRelease(Release::Stay)
        .staged(3, [this] {
            filter->runAction(act::rotateBy(1, 90));
            filterTool->runAction(act::seq({act::rotateBy(1, 90), act::moveTo(0.5, S(kFilterTool.x, kFilterTool.y)),
                                            act::scaleTo(0.5, 0)}));
            popTo(sprayBottle, 1, 2);
        })
        .hints(oneWay(Spot::at(S(kSprayHintFrom.x, kSprayHintFrom.y)), Spot::at(S(kSprayHintTo.x, kSprayHintTo.y))));
    row(12).take(towel).rubRule(wipeRule()).then(13, 0.5).onRelease(Release::Stay)
        .staged(2, [this] { popTo(sprayBottle, 0), popTo(towel, 1, 1); })
        .hints(pressOn(Spot::of(towel)));
    row(13).take(mop).rubRule(mopping).then(14, 0.5).onRelease(Release::HomeAfterStop)
        .staged(2, [this] {
            popTo(towel, 0);
            sink->setTexture("Kitchen_PA_Sink_2.png");
            closeCloseUp(sinkView, 0.5);
            slideIn(mop, 1);
        })
        .hints(pressOn(Spot::of(mop)), arrowsOver({floorDirt}));
    row(14).take(duster).rubRule(dusting).then(15, 0.5)
        .staged(2, [this] { slideOut(mop), slideIn(duster, 1); })
        .hints(pressOn(Spot::of(duster)), arrowsOver(websAll));
    row(15).staged(0, [this] { slideOut(duster), completeRoom(2.0f); });
}

// The sponge foams the current dish; its shampoo drops fade as the foam grows.
CleaningRoom::Rub KitchenCleaning::scrubRule() {
    Rub r = rubAway(group(dishFoam, 5), +3, "ToolRub.mp3");
    r.contact = Contact::holds();
    for (int i = 1; i <= 5; ++i) r.targets[static_cast<size_t>(i) - 1].at = {Spot::of(dishes[i])};
    r.active = [this](int i) { return i + 1 == item(); };
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.changed = [this](Sprite* foam) {
        for (int i = 1; i <= 10; ++i) shampooDrops[i]->setOpacity(static_cast<uint8_t>(255 - foam->getOpacity()));
    };
    r.finish.hideHints = false;
    r.finish.holdInput = 1.0;
    r.finish.toolHome = true;
    return r;
}

// The towel wipes the drops with its own box; the grime fades 6 for every drop
// wiped in an earlier move, and goes once the last drop does.
CleaningRoom::Rub KitchenCleaning::wipeRule() {
    Rub r = rubAway(group(drops, 40), -255, "ToolRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.eachMove = [this] {
        int wiped = 0;
        for (int i = 1; i <= 40; ++i) wiped += drops[i]->getTag() == 100;
        const auto grime = static_cast<uint8_t>((255 - 6 * wiped) % 256);
        sinkGrime->setOpacity(grime);
        filterGrime->setOpacity(grime);
    };
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    r.finish.all = [this] {
        sinkGrime->setOpacity(0);
        filterGrime->setOpacity(0);
        particle->showParticle(worldPos(filter), false, 0);
    };
    return r;
}

// ---- the shampoo, the tap, the spray

// On the round's dish the shampoo tips over and lets five drops fall on it.
CleaningRoom::Use KitchenCleaning::pourShampoo() {
    Use u;
    for (int i = 1; i <= 5; ++i) u.targets.push_back(Spot::of(dishes[i]));
    u.contact = Contact::meets();
    u.active = [this](int i) { return i + 1 == item(); };
    u.act = [this](int i) {
        Sprite* dish = dishes[i + 1];
        shampoo->runAction(act::seq({
            act::spawn({act::moveTo(0.5, dish->getPosition() + Vec2{kShampooPour.x, kShampooPour.y}),
                        act::rotateTo(0.5, 135)}),
            act::call([this, dish, i] { dropShampoo(dish, dishFoam[i + 1]); }),
            act::delay(2),
            act::spawn({act::moveTo(0.5, homePos), act::rotateTo(0.5, 0)}),
        }));
        return 4.0;
    };
    return u;
}

// Drops land in a box around the foam, half the dish's size.
void KitchenCleaning::dropShampoo(Sprite* dish, Sprite* foam) {
    Rect r = foam->worldBoundingBox();
    Size ds = dish->getContentSize();
    float w = ds.width * dish->getScaleX() / 2, h = ds.height * dish->getScaleY() / 2;
    Vec2 c{r.midX(), r.midY()};
    for (int i = 1; i <= 5; ++i) {
        Sprite* drop = shampooDrops[i];
        drop->runAction(act::seq({act::delay(0.5 * (i - 1)), act::call([this, drop, c, w, h] {
                                      auto& rnd = Random::get();
                                      Vec2 q{static_cast<float>(rnd.uniformReal(c.x - w / 2, c.x + w / 2)),
                                             static_cast<float>(rnd.uniformReal(c.y - h / 2, c.y + h / 2))};
                                      follow(drop, q);
                                      panel->PlaySound("5.drop.mp3");
                                      drop->setOpacity(255);
                                  })}));
    }
}

// Water on: the round's foam and dirt rinse off. Off: the dish goes to the rack.
CleaningRoom::Toggle KitchenCleaning::runTheTap() {
    Toggle t;
    t.on = [this] {
        runningWater->resetSystem();
        panel->PlaySound("Tap_water.mp3", true);
        dishFoam[item()]->runAction(act::fadeTo(2, 0));
        dishDirt[item()]->runAction(act::fadeTo(2, 0));
    };
    t.onFor = 2;
    t.off = [this] {
        runningWater->stopSystem();
        panel->stopAllSound();
        particle->showParticle(S(kDishDone.x, kDishDone.y), false, 0.5f);
        dishes[item()]->runAction(act::moveTo(0.5, S(kDishDone.x, kDishDone.y)));
    };
    return t;
}

// Eight puffs on the grime, each while the bottle is not busy with the last;
// each turns on the next five drops. Then the bottle goes home.
CleaningRoom::Rub KitchenCleaning::sprayRule() {
    sinkGrime->setTag(0);  // counts the puffs
    Rub r = rubAway({sinkGrime}, +1, nullptr, {kSprayNozzle.x, kSprayNozzle.y});
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = 8;
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.companion.node = sprayCloud;
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.toolHome = true;
    r.changed = [this](Sprite*) {
        panel->PlaySound("1_spray.mp3");
        sprayBottle->runAction(act::spawn({act::animate({"Sink_Spray2.png", "Sink_Spray1.png"}, 0.5), act::delay(0.5)}));
        sprayCloud->resetSystem();
        for (int i = sprayCount; i <= sprayCount + 4 && i <= 40; ++i) drops[i]->runAction(act::fadeTo(0.5, 255));
        sprayCount += 5;
    };
    return r;
}

std::vector<std::string> KitchenCleaning::pictures() {
    return {
        "Kitchen_Bg.png", "Kitchen_Sink-in-dirt.png", "Kitchen_Dirt-on-floor.png", "Kitchen_Web_2.png",
        "Kitchen_PA_Sink_1.png", "Kitchen_ArrangeItems_Floor_1.png", "Kitchen_ArrangeItems_Floor_2.png",
        "Kitchen_ArrangeItems_Floor_3.png", "Kitchen_ArrangeItems_Floor_4.png",
        "Kitchen_ArrangeItems_Floor_5.png", "Kitchen_ArrangeItems_Floor_6.png",
        "Kitchen_ArrangeItems_Floor_7.png", "Kitchen_ArrangeItems_Floor_8.png",
        "Kitchen_ArrangeItems_Floor_9.png", "Kitchen_ArrangeItems_Floor_10.png",
        "Kitchen_ArrangeItems_Floor_11.png", "Kitchen_ArrangeItems_Set_1.png", "Kitchen_ArrangeItems_Set_2.png",
        "Kitchen_ArrangeItems_Set_3.png", "Kitchen_ArrangeItems_Set_4.png", "Kitchen_ArrangeItems_Set_5.png",
        "Kitchen_ArrangeItems_Set_6.png", "Kitchen_ArrangeItems_Set_7.png", "Kitchen_ArrangeItems_Set_8.png",
        "Kitchen_ArrangeItems_Set_9.png", "Kitchen_ArrangeItems_Set_10.png", "Kitchen_ArrangeItems_Set_11.png",
        "Kitchen_Bin_Dirt_1.png", "Kitchen_Bin_Dirt_2.png", "Kitchen_Bin_Dirt_3.png", "Kitchen_Bin_Dirt_4.png",
        "Kitchen_Bin_Dirt_5.png", "Kitchen_Bin_Dirt_6.png", "Kitchen_Bin_Dirt_7.png", "Kitchen_Bin_Dirt_8.png",
        "Skin_DishWash_Zoom.png", "Skin_DishWash_Tap.png", "Particle_Drop.png", "Sink_Obj_5.png",
        "Sink_Obj_5_Dirt.png", "Sink_Obj_5_Bubble.png", "Sink_Obj_4.png", "Sink_Obj_2_Dirt.png",
        "Sink_Obj_2_Bubble.png", "Sink_Obj_3.png", "Sink_Obj_2.png", "Sink_Obj_1.png", "Sink_Obj_1_Dirt.png",
        "Sink_Obj_1_Bubble.png", "Skin_DishWash_Shampoo-Drop.png", "Skin_DishWash_Shampoo.png",
        "BathView_Sink_Sponge.png", "Kitchen_Sink_Bg.png", "Kitchen_SinkDirt_1.png", "Kitchen_SinkDirt_2.png",
        "Kitchen_SinkDirt_3.png", "Kitchen_SinkDirt_4.png", "Kitchen_SinkDirt_5.png", "Kitchen_SinkDirt_6.png",
        "Kitchen_Sink_Dirt.png", "Kitchen_Sink_Filter.png", "Kitchen_Sink_Filter-dirt.png", "Car_Waterdrop.png",
        "Kitchen_Sink_Filter-tool.png", "Sink_Spray1.png", "BathView_Sink_Towel.png", "PC_BinBack.png",
        "PC_BinFront.png", "Particle_Soft.png", "BathView_Floor-dirt.png", "BathView_for-web.png",
        "BathView_Toilet_Bubble.png"
    };
}

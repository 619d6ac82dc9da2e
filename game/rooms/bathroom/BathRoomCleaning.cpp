#include "rooms/bathroom/BathRoomCleaning.h"

#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/bathroom/BathRoomLayout.h"

using namespace moor;
using namespace BathRoomLayout;

namespace {

Vec2 V(Pt p) { return {p.x, p.y}; }

}  // namespace

Scene* BathRoomCleaning::createScene(const Activity& row) { return createScreenScene<BathRoomCleaning>(&row); }
BathRoomCleaning* BathRoomCleaning::create(const Activity& row) { return createScreen<BathRoomCleaning>(&row); }

bool BathRoomCleaning::init() {
    if (!beginRoom("BathView_Bg.png")) return false;
    buildRoom();
    buildTools();
    buildSteps();
    endRoom();
    return true;
}

void BathRoomCleaning::buildRoom() {
    addSprite(this, "BathView_Tub.png", kTub.x, kTub.y);
    tubDirt = addSprite(this, "BathView_TubDirt.png", kTub.x, kTub.y);
    sink = addSprite(this, "BathView_Sink.png", kSink.x, kSink.y);
    mirror = addSprite(this, "BathView_Mirror-break.png", kMirror.x, kMirror.y);
    sinkDirt = addSprite(this, "BathView_Sink-dirt.png", kSinkDirt.x, kSinkDirt.y);
    tap = addSprite(this, "BathView_Sink_Tap.png", kTap.x, kTap.y);
    tap->setVisible(false);
    sinkWater = addSprite(this, "BathView_Sink_Water.png", kSinkWater.x, kSinkWater.y);
    toilet = addSprite(this, "BathView_Toilet.png", kToilet.x, kToilet.y);
    toiletDirt = addSprite(this, "BathView_Toilet-dirt.png", kToilet.x, kToilet.y);
    for (int i = 1; i <= 6; ++i) webs[i] = addSprite(this, "LivingRoom_Web_2.png", kWebs[i - 1].x, kWebs[i - 1].y);
    webs[5]->setPosition(S(kWebs[4].x, kWebs[4].y) + V(kWeb5Offset));
    floorDirt = addSprite(this, "BathView_Dirt-on-floor.png", kFloorDirt.x, kFloorDirt.y);
    addSprite(this, "BV_Water-on-floor-part.png", kPuddleEdge.x, kPuddleEdge.y);
    puddle = addSprite(this, "BathView_Water-on-floor.png", kPuddle.x, kPuddle.y);
    for (int i = 1; i <= 2; ++i) {
        shelfObjects[i] = addSprite(this, numbered("BathView_ShelfObjDrop_%d.png", i), kShelfObjects[i - 1].x, kShelfObjects[i - 1].y);
        shelfPlaces[i] = addSprite(this, numbered("BathView_ShelfObjSet_%d.png", i), kShelfPlaces[i - 1].x, kShelfPlaces[i - 1].y);
        shelfPlaces[i]->setVisible(false);
    }
    for (int i = 1; i <= 10; ++i) rubbish[i] = addSprite(this, numbered("BathView_BinObj_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);

    mirrorView = addCloseUp(25);
    sinkView = addCloseUp(25);
    toiletView = addCloseUp(25);
    buildMirrorView();
    buildSinkView();
    buildToiletView();

    // The leaking tap drips from the start.
    tapWater = ParticleSystem::create("TapBRWater.plist");
    tapWater->setPosition(S(kTapWater.x, kTapWater.y));
    addChild(tapWater);

    bin = addBin(kBin, {kBinAway, 0});
}

void BathRoomCleaning::buildMirrorView() {
    addSprite(mirrorView, "BathView_Mirror_Bg.png", 512, 384);
    glueTrace = addSprite(mirrorView, "BathView_Mirror_Glue-use.png", kGlueTrace.x, kGlueTrace.y);
    glueTrace->setOpacity(0);
    newMirror = addSprite(mirrorView, "BathView_Mirror_Mirror.png", kNewMirror.x, kNewMirror.y);
    newMirror->setScale(0);
}

void BathRoomCleaning::buildSinkView() {
    addSprite(sinkView, "BathView_Sink_Bg.png", 512, 384);
    addSprite(sinkView, "BathView_Sink_Pop_water.png", kBasinWater.x, kBasinWater.y);
    runningWater = ParticleSystem::create("TapBRWater.plist");
    runningWater->setPosition(S(kRunningWater.x, kRunningWater.y));
    sinkView->addChild(runningWater);
    basinDirt = addSprite(sinkView, "BathView_Sink_Pop-dirt.png", kBasinDirt.x, kBasinDirt.y);
    sinkFoam = addSprite(sinkView, "BathView_Sink_Full-bubble.png", kSinkFoam.x, kSinkFoam.y);
    sinkFoam->setOpacity(0);
    newTap = addSprite(sinkView, "BathView_Sink_Pop_Tap.png", kNewTap.x, kNewTap.y);
    newTap->setPositionX(kNewTap.x * scaleX + kNewTapAway);
    newTap->setScale(0);
}

void BathRoomCleaning::buildToiletView() {
    addSprite(toiletView, "BathView_Toilet_Bg.png", 512, 384);
    bowlDirt = addSprite(toiletView, "BathView_Toilet_Toilet-in-dirt.png", kBowlDirt.x, kBowlDirt.y);
    dirtyWater = addSprite(toiletView, "BathView_Toilet_Water-dirt.png", kToiletWater.x, kToiletWater.y);
    cleanWater = addSprite(toiletView, "BathView_Toilet_Water-clean.png", kToiletWater.x, kToiletWater.y);
    cleanWater->setOpacity(0);
    // A germ's tag is the number of its squashed picture. Germs sit on the
    // seat, so they draw over it although made before it.
    for (int i = 1; i <= 6; ++i) {
        const Germ& g = kGerms[i - 1];
        germs[i] = addSprite(toiletView, numbered("BathView_ToiletGerms_%d.png", g.picture), g.at.x, g.at.y, 1);
        germs[i]->setTag(g.picture - 1);
    }
    addSprite(toiletView, "BathView_Toilet_Up-part.png", kLid.x, kLid.y);
    rimDirt = addSprite(toiletView, "BathView_Toilet_Dir-on-toilet.png", kRimDirt.x, kRimDirt.y);
    toiletFoam = addSprite(toiletView, "BathView_Toilet_Bubble1.png", kToiletFoam.x, kToiletFoam.y);
    toiletFoam->setOpacity(0);
    for (int i = 0; i < 50; ++i) {
        drops[i] = addSprite(toiletView, "BathView_Toilet_Water-drop-single.png", kDrops[i].x, kDrops[i].y);
        drops[i]->setOpacity(0);
    }
    fragrance = addSprite(toiletView, "BathView_Toilet_Fragrance.png", kFragrance.x, kFragrance.y);
    fragrance->setScale(0);
}

void BathRoomCleaning::buildTools() {
    const Vec2 away{kToolAway, 0};
    vacuum = addTool(this, "BathView_Vacum.png", kVacuum, away);
    mop = addTool(this, "BathView_Floor-dirt.png", kMop, away);
    glueTube = addTool(this, "BathView_Mirror_Glue.png", kGlueTube, away);
    sponge = addTool(this, "BathView_Sink_Sponge.png", kSponge, away);
    sinkTowel = addTool(this, "BathView_Sink_Towel.png", kSinkTowel, away);
    plunger = addTool(this, "BathView_Toilet_Dirt-Water-tool.png", kToiletTool, away);
    toiletBrush = addTool(this, "BathView_Toilet_toilet-in-dirt-tool.png", kToiletTool, away);
    soap = addTool(this, "BathView_Toilet_Soap.png", kToiletTool, away);
    shower = ParticleSystem::create("ShowerPart.plist");
    shower->setRotation(kShowerRotation);
    shower->setPosition(S(kShower.x, kShower.y));
    addChild(shower, 30);
    shower->stopSystem();
    // The hose's home is 300 unscaled points right of its scaled x.
    hose = addTool(this, "BathView_Toilet_Water-pipe.png", {kHose.x + kHoseOffsetX / scaleX, kHose.y}, away);
    toiletTowel = addTool(this, "BathView_Toilet_Towel.png", kToiletTool, away);
    tubScrubber = addTool(this, "BathView_For-tub.png", kToiletTool, away);
    webDuster = addTool(this, "BathView_for-web.png", kToiletTool, away);
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held. There is no step 18.
void BathRoomCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 10), objectsAll = group(shelfObjects, 2), placesAll = group(shelfPlaces, 2);
    const auto germsAll = group(germs, 6), websAll = group(webs, 6);
    const Vec2 up50{0, 50};
    const Spot mirrorFrame = Spot::in(mirrorView, S(kMirrorFrame.x, kMirrorFrame.y));
    const Spot tapPlace = Spot::in(sinkView, S(kTapPlace.x, kTapPlace.y));
    const Spot fragrancePlace = Spot::in(toiletView, S(kFragrancePlace.x, kFragrancePlace.y));
    const std::vector<Spot> foamArrows = {Spot::in(toiletView, S(kFoamArrows[0].x, kFoamArrows[0].y)),
                                          Spot::in(toiletView, S(kFoamArrows[1].x, kFoamArrows[1].y)),
                                          Spot::in(toiletView, S(kFoamArrows[2].x, kFoamArrows[2].y))};

    Drop shelf = ontoPlaces(placesAll);
    shelf.sound = "drop_object_on_plate.mp3";
    Drop frame;
    frame.target = mirrorFrame;
    frame.sound = "glass_puzzle.mp3";
    frame.burst = true;
    frame.burstAt = Spot::of(glueTrace);
    frame.burstDelay = 1.0;
    Drop tapIn;
    tapIn.target = tapPlace;
    tapIn.sound = "drop_object_on_plate.mp3";
    tapIn.soundOnArrival = false;
    tapIn.burst = true;
    tapIn.burstAt = Spot::of(newTap);
    tapIn.burstDelay = 0.75;
    tapIn.dropped = [this] { runningWater->stopSystem(); };
    Drop scent;
    scent.target = fragrancePlace;
    scent.sound = "item_selection.mp3";
    scent.soundOnArrival = false;
    scent.burst = true;
    Rub vacuuming = rubbed({puddle}, -1, nullptr, kVacuumProbe);
    vacuuming.finish.stopSounds = true;
    Rub foaming = rubbed({toiletFoam}, +1, "ToolRub.mp3");
    foaming.finish.arrow = Rub::Finish::Arrow::All;
    foaming.finish.stopSounds = true;
    Rub dusting = rubbed(websAll, -15, "DustToolClean.mp3");
    dusting.finish.arrow = Rub::Finish::Arrow::Own;
    dusting.finish.hideHints = false;

    row(1).pick(rubbishAll)
        .dropRule(intoBin(Spot::at(S(kBinMouth.x, kBinMouth.y)), Spot::at(S(kBinLanding.x, kBinLanding.y) + up50),
                          bin))
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(Spot::at(S(kBinArrow.x, kBinArrow.y))));
    row(2).take(vacuum).rubRule(vacuuming).then(3, 0.5).onRelease(Release::HomeAfterStop)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); })
        .staged(2, [this] { slideOut(bin), slideIn(vacuum, 1); })
        .hints(pressOn(Spot::of(vacuum)), arrowAt(Spot::of(puddle)));
    row(3).pick(objectsAll).dropRule(shelf).then(4, 1.5)
        .staged(2, [this] { slideOut(vacuum); })
        .hints(arrowsOver(objectsAll), arrowAtPlaceOfHeld(placesAll));
    row(4).take(mop).rubRule(rubbed({floorDirt}, -1, "mopCleaning.mp3", kMopProbe)).then(5, 0.5)
        .staged(2, [this] { slideIn(mop, 1); })
        .hints(pressOn(Spot::of(mop)), arrowAt(Spot::of(floorDirt)));
    row(5).tap(mirror).then(6)
        .staged(1, [this] { slideOut(mop); })
        .hints(pressOn(Spot::of(mirror)));
    row(6).take(glueTube).useRule(glueAlongTheCrack()).then(7)
        .staged(2, [this] { openCloseUp(mirrorView), slideIn(glueTube, 1); })
        .hints(oneWay(Spot::of(glueTube), Spot::of(glueTrace)));
    row(7).take(newMirror).dropRule(frame).then(8, 2.0)
        .staged(2, [this] {
            slideOut(glueTube);
            newMirror->runAction(act::seq({act::delay(1), act::backOut(act::scaleTo(1, 1))}));
        })
        .hints(oneWay(Spot::of(newMirror), mirrorFrame));
    row(8).tap(sink).then(9)
        .staged(2, [this] { mirror->setTexture("BathView_Mirror-full.png"), closeCloseUp(mirrorView); })
        .hints(pressOn(Spot::of(sink)));
    row(9).take(sponge).rubRule(rubbed({sinkFoam}, +1, "ToolRub.mp3")).then(10, 0.5)
        .staged(2, [this] { openCloseUp(sinkView), slideIn(sponge, 1); })
        .hints(pressOn(Spot::of(sponge)), arrowAt(Spot::of(basinDirt)));
    // Behind the open close-up the room's sink is mended already.
    row(10).take(sinkTowel).rubRule(wipeFoam()).then(11, 0.5)
        .staged(2, [this] {
            sinkDirt->setVisible(false), tap->setVisible(true), sinkWater->setVisible(false);
            tapWater->stopSystem();
            slideOut(sponge), slideIn(sinkTowel, 1);
        })
        .hints(pressOn(Spot::of(sinkTowel)), arrowAt(Spot::of(basinDirt)));
    row(11).take(newTap).dropRule(tapIn).then(12, 1.5)
        .staged(2, [this] {
            slideOut(sinkTowel);
            newTap->setScale(1);
            newTap->runAction(act::seq({act::delay(1), act::backOut(act::moveTo(1, S(kNewTap.x, kNewTap.y)))}));
        })
        .hints(pressOn(Spot::of(newTap)), arrowAt(tapPlace));
    row(12).tap(toilet).then(13)
        .staged(2, [this] { closeCloseUp(sinkView); })
        .hints(pressOn(Spot::of(toilet)), pressOn(Spot::of(toilet)));
    // The hint may fall on a germ already squashed.
    auto anyGerm = [this] { pressOn(Spot::of(germs[Random::get().uniformInt(1, 6)]))(); };
    row(13).tapEachOf(germsAll, {"SqueeseSound.mp3", false,
                                 [](Sprite* g) {
                                     g->setTexture(numbered("BathView_ToiletGerms_%d.png", g->getTag()));
                                     g->runAction(act::fadeTo(0.5, 0));
                                 }})
        .then(14, 0.5)
        .staged(2, [this] { openCloseUp(toiletView); })
        .hints(anyGerm, anyGerm);
    row(14).take(plunger).useRule(plungeTheBowl()).then(15)
        .staged(2, [this] { slideIn(plunger, 1); })
        .hints(pressOn(Spot::of(plunger)), arrowAt(Spot::of(dirtyWater)));
    row(15).take(toiletBrush).rubRule(rubbed({bowlDirt}, -1, "brush_new.mp3", kBrushProbe)).then(16, 0.5)
        .staged(2, [this] { slideOut(plunger), slideIn(toiletBrush, 1); })
        .hints(pressOn(Spot::of(toiletBrush)), arrowAt(Spot::in(toiletView, S(kBrushArrow.x, kBrushArrow.y))));
    row(16).take(soap).rubRule(foaming).then(17, 0.5)
        .staged(2, [this] { slideOut(toiletBrush), slideIn(soap, 1); })
        .hints(pressOn(Spot::of(soap)), arrowsAt(foamArrows));
    row(17).take(hose).heldAt(V(kHoseHeld)).rubRule(rinseFoam()).then(19, 0.5).onRelease(Release::HomeAfterStop)
        .onPick([this] { shower->resetSystem(), panel->PlaySound("Tap_water.mp3", true); })
        .onLetGo([this] { shower->stopSystem(); })
        .staged(2, [this] { slideOut(soap), slideIn(hose, 1); })
        .hints(pressOn(Spot::at(S(kHoseHint.x, kHoseHint.y))), arrowsAt(foamArrows));
    row(19).take(toiletTowel).rubRule(wipeDrops()).then(20, 0.5)
        .staged(2, [this] { slideOut(hose), slideIn(toiletTowel, 1); })
        .hints(pressOn(Spot::of(toiletTowel)), arrowAt(Spot::of(toiletFoam)));
    row(20).take(fragrance).dropRule(scent).then(21, 1.0)
        .staged(2, [this] {
            slideOut(toiletTowel);
            fragrance->setScale(1);
            fragrance->setPosition(fragrance->getPosition() + Vec2{kFragranceAway, 0});
            fragrance->runAction(
                act::seq({act::delay(1), act::backOut(act::moveBy(1, {-kFragranceAway * scaleX, 0}))}));
        })
        .hints(oneWay(Spot::in(toiletView, S(kFragrance.x, kFragrance.y)), fragrancePlace));
    row(21).take(tubScrubber).rubRule(rubbed({tubDirt}, -1, "ToolRub.mp3")).then(22, 0.5)
        .staged(3, [this] { toiletDirt->setVisible(false), closeCloseUp(toiletView, 1), slideIn(tubScrubber, 2); })
        .hints(pressOn(Spot::of(tubScrubber)), arrowAt(Spot::of(tubDirt)));
    row(22).take(webDuster).rubRule(dusting).then(23, 0.5)
        .staged(2, [this] { slideOut(tubScrubber), slideIn(webDuster, 1); })
        .hints(pressOn(Spot::of(webDuster)), arrowsOverShown(websAll));
    row(23).staged(2, [this] { slideOut(webDuster), completeRoom(2.0f); });
}

// Every rubbed layer here is done on the move event after it reaches its end.
CleaningRoom::Rub BathRoomCleaning::rubbed(std::vector<Sprite*> dirt, int amount, const char* sound, Pt probe) const {
    Rub r = rubAway(std::move(dirt), amount, sound, V(probe));
    r.progress.seenNextEvent = true;
    r.finish.arrow = Rub::Finish::Arrow::First;
    return r;
}

// The towel takes the foam away and the basin's dirt with it.
CleaningRoom::Rub BathRoomCleaning::wipeFoam() {
    Rub r = rubbed({sinkFoam}, -1, "ClothRub.mp3");
    r.finish.doneTag = 200;
    r.changed = [this](Sprite* foam) { basinDirt->setOpacity(foam->getOpacity()); };
    return r;
}

// The hose rinses the foam and the grime under it; the water stays as drops.
CleaningRoom::Rub BathRoomCleaning::rinseFoam() {
    Rub r = rubbed({toiletFoam}, -1, nullptr, kHoseProbe);
    r.finish.doneTag = 200;
    r.finish.arrow = Rub::Finish::Arrow::All;
    r.companion.node = shower;
    r.changed = [this](Sprite* foam) {
        rimDirt->setOpacity(foam->getOpacity());
        for (Sprite* d : drops) d->setOpacity(static_cast<uint8_t>(255 - foam->getOpacity()));
    };
    r.finish.stopSounds = true;
    r.finish.all = [this] {
        shower->stopSystem();
        particle->showParticle(worldPos(toiletFoam), false, 0);
    };
    return r;
}

// The towel's own box wipes each drop at one touch.
CleaningRoom::Rub BathRoomCleaning::wipeDrops() {
    Rub r = rubAway(std::vector<Sprite*>(drops, drops + 50), -255, "ToolRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.finish.all = [this] { particle->showParticle(worldPos(toiletFoam), false, 0); };
    return r;
}

// ---- the glue path and the plunger

// Once the tube meets the trace it glues along its path by itself.
CleaningRoom::Use BathRoomCleaning::glueAlongTheCrack() {
    Use u;
    u.targets = {Spot::of(glueTrace)};
    u.contact = Contact::meets();
    u.act = [this](int) {
        const float h = glueTube->getContentSize().width / 2;
        auto at = [this, h](int i) { return S(kGluePath[i].x, kGluePath[i].y) + Vec2{h, -h}; };
        glueTube->runAction(act::seq({act::moveTo(0.5, at(0)),
                                      act::call([this] { panel->PlaySound("GlueApply.mp3", true); }),
                                      act::moveTo(1, at(1)), act::moveTo(1, at(2)), act::moveTo(1, at(3)),
                                      act::moveTo(1, at(4))}));
        glueTrace->runAction(act::seq({act::delay(0.5), act::fadeTo(4, 255)}));
        // Cut just before the path ends.
        panel->scheduleOnce([this] { panel->stopAllSound(); }, 4.4f, "stopGlue");
        particle->showParticle(worldPos(glueTrace), false, 4.5f);
        return 4.5;
    };
    return u;
}

// Set on the bowl, the plunger pumps four times while the water clears.
CleaningRoom::Use BathRoomCleaning::plungeTheBowl() {
    Use u;
    u.targets = {Spot::in(toiletView, S(kPlungerPlace.x, kPlungerPlace.y))};
    u.act = [this, place = u.targets.front()](int) {
        plunger->runAction(act::seq({
            moveToScreen(plunger, place.screen(), 0.5),
            act::call([this] { panel->PlaySound("plungerSound.mp3"); }),
            act::repeat(act::animate({"BathView_Toilet_Plunger_2.png", "BathView_Toilet_Plunger_1.png"}, 0.5), 4),
            act::call([this] {
                panel->stopAllSound();
                particle->showParticle(worldPos(cleanWater), false, 0);
            }),
        }));
        dirtyWater->runAction(act::seq({act::delay(1), act::fadeTo(4, 0)}));
        cleanWater->runAction(act::seq({act::delay(1), act::fadeTo(4, 255)}));
        return 5.0;
    };
    return u;
}

std::vector<std::string> BathRoomCleaning::pictures() {
    return {
        "BV_Water-on-floor-part.png", "BathView_Bg.png", "BathView_BinObj_1.png", "BathView_BinObj_10.png",
        "BathView_BinObj_2.png", "BathView_BinObj_3.png", "BathView_BinObj_4.png", "BathView_BinObj_5.png",
        "BathView_BinObj_6.png", "BathView_BinObj_7.png", "BathView_BinObj_8.png", "BathView_BinObj_9.png",
        "BathView_Dirt-on-floor.png", "BathView_Floor-dirt.png", "BathView_For-tub.png",
        "BathView_Mirror-break.png", "BathView_Mirror_Bg.png", "BathView_Mirror_Glue-use.png",
        "BathView_Mirror_Glue.png", "BathView_Mirror_Mirror.png", "BathView_ShelfObjDrop_1.png",
        "BathView_ShelfObjDrop_2.png", "BathView_ShelfObjSet_1.png", "BathView_ShelfObjSet_2.png",
        "BathView_Sink-dirt.png", "BathView_Sink.png", "BathView_Sink_Bg.png", "BathView_Sink_Full-bubble.png",
        "BathView_Sink_Pop-dirt.png", "BathView_Sink_Pop_Tap.png", "BathView_Sink_Pop_water.png",
        "BathView_Sink_Sponge.png", "BathView_Sink_Tap.png", "BathView_Sink_Towel.png",
        "BathView_Sink_Water.png", "BathView_Toilet-dirt.png", "BathView_Toilet.png",
        "BathView_ToiletGerms_2.png", "BathView_ToiletGerms_4.png", "BathView_ToiletGerms_6.png",
        "BathView_Toilet_Bg.png", "BathView_Toilet_Bubble.png", "BathView_Toilet_Bubble1.png",
        "BathView_Toilet_Dir-on-toilet.png", "BathView_Toilet_Dirt-Water-tool.png",
        "BathView_Toilet_Fragrance.png", "BathView_Toilet_Soap.png", "BathView_Toilet_Toilet-in-dirt.png",
        "BathView_Toilet_Towel.png", "BathView_Toilet_Up-part.png", "BathView_Toilet_Water-clean.png",
        "BathView_Toilet_Water-dirt.png", "BathView_Toilet_Water-drop-single.png",
        "BathView_Toilet_Water-pipe.png", "BathView_Toilet_toilet-in-dirt-tool.png", "BathView_Tub.png",
        "BathView_TubDirt.png", "BathView_Vacum.png", "BathView_Water-on-floor.png", "BathView_for-web.png",
        "LivingRoom_Web_2.png", "PC_BinBack.png", "PC_BinFront.png", "Particle_Drop.png"
    };
}

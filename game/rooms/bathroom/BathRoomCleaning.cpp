#include "rooms/bathroom/BathRoomCleaning.h"

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/bathroom/BathRoomLayout.h"

using namespace moor;
using namespace BathRoomLayout;

Scene* BathRoomCleaning::createScene(const Activity& row) { return createScreenScene<BathRoomCleaning>(&row); }
BathRoomCleaning* BathRoomCleaning::create(const Activity& row) { return createScreen<BathRoomCleaning>(&row); }

bool BathRoomCleaning::init() {
    if (!beginRoom(kThings)) return false;
    // A germ's tag is the number of its squashed picture.
    for (int n = 1; n <= itemCount(Germs); ++n) thing(Germs, n)->setTag(kGermPictures[n - 1] - 1);
    buildSteps();
    endRoom();
    return true;
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held. There is no step 18.
void BathRoomCleaning::buildSteps() {
    const auto rubbishAll = all(Rubbish), objectsAll = all(ShelfObjects), placesAll = all(ShelfPlaces);
    const auto germsAll = all(Germs), websAll = all(Webs);
    const Spot mirrorFrame = Spot::in(view(MirrorView), S(kMirrorFrame.x, kMirrorFrame.y));
    const Spot tapPlace = Spot::in(view(SinkView), S(kTapPlace.x, kTapPlace.y));
    const Spot fragrancePlace = Spot::in(view(ToiletView), S(kFragrancePlace.x, kFragrancePlace.y));
    const std::vector<Spot> foamArrows = spotsIn(view(ToiletView), kFoamArrows);

    Drop shelf = ontoPlaces(placesAll);
    shelf.sound = "drop_object_on_plate.mp3";
    Drop frame;
    frame.target = mirrorFrame;
    frame.sound = "glass_puzzle.mp3";
    frame.burst = true;
    frame.burstAt = Spot::of(thing(GlueTrace));
    frame.burstDelay = 1.0;
    Drop tapIn;
    tapIn.target = tapPlace;
    tapIn.sound = "drop_object_on_plate.mp3";
    tapIn.soundOnArrival = false;
    tapIn.burst = true;
    tapIn.burstAt = Spot::of(thing(NewTap));
    tapIn.burstDelay = 0.75;
    tapIn.dropped = [this] { effect(RunningWater)->stopSystem(); };
    Drop scent;
    scent.target = fragrancePlace;
    scent.sound = "item_selection.mp3";
    scent.soundOnArrival = false;
    scent.burst = true;
    // Every rubbed layer here is done on the move event after it reaches its end.
    Rub vacuuming = rubAway({thing(Puddle)}, -1, nullptr, plain(kVacuumProbe)).seenOnNextMove();
    vacuuming.finish.stopSounds = true;
    const Rub mopping = rubAway({thing(FloorDirt)}, -1, "mopCleaning.mp3", plain(kMopProbe)).seenOnNextMove();
    const Rub lathering = rubAway({thing(SinkFoam)}, +1, "ToolRub.mp3").seenOnNextMove();
    const Rub brushing = rubAway({thing(BowlDirt)}, -1, "brush_new.mp3", plain(kBrushProbe)).seenOnNextMove();
    Rub foaming = rubAway({thing(ToiletFoam)}, +1, "ToolRub.mp3").seenOnNextMove();
    foaming.finish.arrow = Rub::Finish::Arrow::All;
    foaming.finish.stopSounds = true;
    const Rub scrubbing = rubAway({thing(TubDirt)}, -1, "ToolRub.mp3").seenOnNextMove();
    Rub dusting = rubAway(websAll, -15, "DustToolClean.mp3").seenOnNextMove();
    dusting.finish.hideHints = false;

    rubbishIntoBin(1, rubbishAll, bin(Dustbin), Spot::at(S(kBinMouth.x, kBinMouth.y)), kBinLanding,
                   Spot::at(S(kBinArrow.x, kBinArrow.y)));
    row(2).take(thing(Vacuum)).rubRule(vacuuming).then(3, 0.5).onRelease(Release::HomeAfterStop)
        .onPick([this] { panel->PlaySound("Sound_Vaccume_3.mp3", true); })
        .staged(2, [this] { slideOut(bin(Dustbin)), slideIn(thing(Vacuum), 1); })
        .hints(pressOn(Spot::of(thing(Vacuum))), arrowAt(Spot::of(thing(Puddle))));
    row(3).pick(objectsAll).dropRule(shelf).then(4, 1.5)
        .staged(2, [this] { slideOut(thing(Vacuum)); })
        .hints(arrowsOver(objectsAll), arrowAtPlaceOfHeld(placesAll));
    row(4).take(thing(Mop)).rubRule(mopping).then(5, 0.5)
        .staged(2, [this] { slideIn(thing(Mop), 1); })
        .hints(pressOn(Spot::of(thing(Mop))), arrowAt(Spot::of(thing(FloorDirt))));
    row(5).tap(thing(Mirror)).then(6)
        .staged(1, [this] { slideOut(thing(Mop)); })
        .hints(pressOn(Spot::of(thing(Mirror))));
    row(6).take(thing(GlueTube)).useRule(glueAlongTheCrack()).then(7)
        .staged(2, [this] { openCloseUp(view(MirrorView)), slideIn(thing(GlueTube), 1); })
        .hints(oneWay(Spot::of(thing(GlueTube)), Spot::of(thing(GlueTrace))));
    row(7).take(thing(NewMirror)).dropRule(frame).then(8, 2.0)
        .staged(2, [this] {
            slideOut(thing(GlueTube));
            thing(NewMirror)->runAction(act::seq({act::delay(1), act::backOut(act::scaleTo(1, 1))}));
        })
        .hints(oneWay(Spot::of(thing(NewMirror)), mirrorFrame));
    row(8).tap(thing(Sink)).then(9)
        .staged(2, [this] { thing(Mirror)->setTexture("BathView_Mirror-full.png"), closeCloseUp(view(MirrorView)); })
        .hints(pressOn(Spot::of(thing(Sink))));
    row(9).take(thing(Sponge)).rubRule(lathering).then(10, 0.5)
        .staged(2, [this] { openCloseUp(view(SinkView)), slideIn(thing(Sponge), 1); })
        .hints(pressOn(Spot::of(thing(Sponge))), arrowAt(Spot::of(thing(BasinDirt))));
    // Behind the open close-up the room's sink is mended already.
    row(10).take(thing(SinkTowel)).rubRule(wipeFoam()).then(11, 0.5)
        .staged(2, [this] {
            thing(SinkDirt)->setVisible(false), thing(Tap)->setVisible(true), thing(SinkWater)->setVisible(false);
            effect(TapWater)->stopSystem();
            slideOut(thing(Sponge)), slideIn(thing(SinkTowel), 1);
        })
        .hints(pressOn(Spot::of(thing(SinkTowel))), arrowAt(Spot::of(thing(BasinDirt))));
    row(11).take(thing(NewTap)).dropRule(tapIn).then(12, 1.5)
        .staged(2, [this] {
            slideOut(thing(SinkTowel));
            thing(NewTap)->setScale(1);
            thing(NewTap)->runAction(act::seq({act::delay(1), act::backOut(act::moveTo(1, S(kNewTap.x, kNewTap.y)))}));
        })
        .hints(pressOn(Spot::of(thing(NewTap))), arrowAt(tapPlace));
    row(12).tap(thing(Toilet)).then(13)
        .staged(2, [this] { closeCloseUp(view(SinkView)); })
        .hints(pressOn(Spot::of(thing(Toilet))), pressOn(Spot::of(thing(Toilet))));
    // The hint falls on one of the germs left, drawn at random.
    auto anyGerm = [this, germsAll] {
        std::vector<Sprite*> left;
        for (Sprite* g : germsAll)
            if (g->getTag() != 100) left.push_back(g);
        if (left.empty()) return;
        const int drawn = Random::get().uniformInt(1, static_cast<int>(left.size()));
        pressOn(Spot::of(left[static_cast<size_t>(drawn) - 1]))();
    };
    row(13).tapEachOf(germsAll, {"SqueeseSound.mp3", false,
                                 [](Sprite* g) {
                                     g->setTexture(numbered("BathView_ToiletGerms_%d.png", g->getTag()));
                                     g->runAction(act::fadeTo(0.5, 0));
                                 }})
        .then(14, 0.5)
        .staged(2, [this] { openCloseUp(view(ToiletView)); })
        .hints(anyGerm, anyGerm);
    row(14).take(thing(Plunger)).useRule(plungeTheBowl()).then(15)
        .staged(2, [this] { slideIn(thing(Plunger), 1); })
        .hints(pressOn(Spot::of(thing(Plunger))), arrowAt(Spot::of(thing(DirtyWater))));
    row(15).take(thing(ToiletBrush)).rubRule(brushing).then(16, 0.5)
        .staged(2, [this] { slideOut(thing(Plunger)), slideIn(thing(ToiletBrush), 1); })
        .hints(pressOn(Spot::of(thing(ToiletBrush))),
               arrowAt(Spot::in(view(ToiletView), S(kBrushArrow.x, kBrushArrow.y))));
    row(16).take(thing(Soap)).rubRule(foaming).then(17, 0.5)
        .staged(2, [this] { slideOut(thing(ToiletBrush)), slideIn(thing(Soap), 1); })
        .hints(pressOn(Spot::of(thing(Soap))), arrowsAt(foamArrows));
    row(17).take(thing(Hose)).heldAt(plain(kHoseHeld)).rubRule(rinseFoam()).then(19, 0.5)
        .onRelease(Release::HomeAfterStop)
        .onPick([this] { effect(Shower)->resetSystem(), panel->PlaySound("Tap_water.mp3", true); })
        .onLetGo([this] { effect(Shower)->stopSystem(); })
        .staged(2, [this] { slideOut(thing(Soap)), slideIn(thing(Hose), 1); })
        .hints(pressOn(Spot::at(S(kHoseHint.x, kHoseHint.y))), arrowsAt(foamArrows));
    row(19).take(thing(ToiletTowel)).rubRule(wipeDrops()).then(20, 0.5)
        .staged(2, [this] { slideOut(thing(Hose)), slideIn(thing(ToiletTowel), 1); })
        .hints(pressOn(Spot::of(thing(ToiletTowel))), arrowAt(Spot::of(thing(ToiletFoam))));
    row(20).take(thing(Fragrance)).dropRule(scent).then(21, 1.0)
        .staged(2, [this] {
            slideOut(thing(ToiletTowel));
            thing(Fragrance)->setScale(1);
            thing(Fragrance)->setPosition(thing(Fragrance)->getPosition() + Vec2{kFragranceAway, 0});
            thing(Fragrance)->runAction(
                act::seq({act::delay(1), act::backOut(act::moveBy(1, {-kFragranceAway * scaleX, 0}))}));
        })
        .hints(oneWay(Spot::in(view(ToiletView), S(kFragrance.x, kFragrance.y)), fragrancePlace));
    row(21).take(thing(TubScrubber)).rubRule(scrubbing).then(22, 0.5)
        .staged(3, [this] {
            thing(ToiletDirt)->setVisible(false), closeCloseUp(view(ToiletView), 1), slideIn(thing(TubScrubber), 2);
        })
        .hints(pressOn(Spot::of(thing(TubScrubber))), arrowAt(Spot::of(thing(TubDirt))));
    row(22).take(thing(WebDuster)).rubRule(dusting).then(23, 0.5)
        .staged(2, [this] { slideOut(thing(TubScrubber)), slideIn(thing(WebDuster), 1); })
        .hints(pressOn(Spot::of(thing(WebDuster))), arrowsOverShown(websAll));
    row(23).staged(2, [this] { slideOut(thing(WebDuster)), completeRoom(2.0f); });
}

// The towel takes the foam away and the basin's dirt with it.
CleaningRoom::Rub BathRoomCleaning::wipeFoam() {
    Rub r = rubAway({thing(SinkFoam)}, -1, "ClothRub.mp3").seenOnNextMove();
    r.finish.doneTag = 200;
    r.changed = [this](Sprite* foam) { thing(BasinDirt)->setOpacity(foam->getOpacity()); };
    return r;
}

// The hose rinses the foam and the grime under it; the water stays as drops.
CleaningRoom::Rub BathRoomCleaning::rinseFoam() {
    Rub r = rubAway({thing(ToiletFoam)}, -1, nullptr, plain(kHoseProbe)).seenOnNextMove();
    r.finish.doneTag = 200;
    r.finish.arrow = Rub::Finish::Arrow::All;
    r.companion.node = effect(Shower);
    r.changed = [this](Sprite* foam) {
        thing(RimDirt)->setOpacity(foam->getOpacity());
        for (Sprite* d : all(Drops)) d->setOpacity(static_cast<uint8_t>(255 - foam->getOpacity()));
    };
    r.finish.stopSounds = true;
    r.finish.all = [this] {
        effect(Shower)->stopSystem();
        particle->showParticle(worldPos(thing(ToiletFoam)), false, 0);
    };
    return r;
}

// The towel's own box wipes each drop at one touch.
CleaningRoom::Rub BathRoomCleaning::wipeDrops() {
    Rub r = rubAway(all(Drops), -255, "ToolRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.stopSounds = true;
    r.finish.all = [this] { particle->showParticle(worldPos(thing(ToiletFoam)), false, 0); };
    return r;
}

// ---- the glue path and the plunger

// Once the tube meets the trace it glues along its path by itself.
CleaningRoom::Use BathRoomCleaning::glueAlongTheCrack() {
    Use u;
    u.targets = {Spot::of(thing(GlueTrace))};
    u.contact = Contact::meets();
    u.act = [this](int) {
        const float h = thing(GlueTube)->getContentSize().width / 2;
        auto at = [this, h](int i) { return S(kGluePath[i].x, kGluePath[i].y) + Vec2{h, -h}; };
        thing(GlueTube)->runAction(act::seq({act::moveTo(0.5, at(0)),
                                      act::call([this] { panel->PlaySound("GlueApply.mp3", true); }),
                                      act::moveTo(1, at(1)), act::moveTo(1, at(2)), act::moveTo(1, at(3)),
                                      act::moveTo(1, at(4))}));
        thing(GlueTrace)->runAction(act::seq({act::delay(0.5), act::fadeTo(4, 255)}));
        // Cut just before the path ends.
        panel->scheduleOnce([this] { panel->stopAllSound(); }, 4.4f, "stopGlue");
        particle->showParticle(worldPos(thing(GlueTrace)), false, 4.5f);
        return 4.5;
    };
    return u;
}

// Set on the bowl, the plunger pumps four times while the water clears.
CleaningRoom::Use BathRoomCleaning::plungeTheBowl() {
    Use u;
    u.targets = {Spot::in(view(ToiletView), S(kPlungerPlace.x, kPlungerPlace.y))};
    u.act = [this, place = u.targets.front()](int) {
        thing(Plunger)->runAction(act::seq({
            moveToScreen(thing(Plunger), place.screen(), 0.5),
            act::call([this] { panel->PlaySound("plungerSound.mp3"); }),
            act::repeat(act::animate({"BathView_Toilet_Plunger_2.png", "BathView_Toilet_Plunger_1.png"}, 0.5), 4),
            act::call([this] {
                panel->stopAllSound();
                particle->showParticle(worldPos(thing(CleanWater)), false, 0);
            }),
        }));
        thing(DirtyWater)->runAction(act::seq({act::delay(1), act::fadeTo(4, 0)}));
        thing(CleanWater)->runAction(act::seq({act::delay(1), act::fadeTo(4, 255)}));
        return 5.0;
    };
    return u;
}

std::vector<std::string> BathRoomCleaning::pictures() { return roomPictures(kThings); }

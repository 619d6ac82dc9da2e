#include "rooms/swimmingpool/SwimmingPoolCleaning.h"

#include <algorithm>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

using namespace moor;
using namespace SwimmingPoolLayout;

namespace {

// Counts towards the second number in either direction and includes both ends: (8, 1) gives
// pictures 8, 7 and so on down to 1, which drains the pool, and (1, 8) fills it. The end is tested
// after the push, so equal arguments give one frame.
std::vector<std::string> waterFrames(int from, int to) {
    std::vector<std::string> frames;
    for (int i = from;; i += from < to ? 1 : -1) {
        frames.push_back(numbered("Pool_WaterFillAnim_%d.png", i));
        if (i == to) break;
    }
    return frames;
}

}  // namespace

Scene* SwimmingPoolCleaning::createScene(const Activity& row) { return createScreenScene<SwimmingPoolCleaning>(&row); }
SwimmingPoolCleaning* SwimmingPoolCleaning::create(const Activity& row) { return createScreen<SwimmingPoolCleaning>(&row); }

bool SwimmingPoolCleaning::init() {
    if (!beginRoom(kThings)) return false;
    for (int n = 4; n <= itemCount(Toys); ++n) thing(Toys, n)->setVisible(false);  // the second page
    buildSteps();
    endRoom();
    return true;
}

void SwimmingPoolCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("allCaught", allCaught ? 1 : 0);
    out.field("toySlot", toySlot);
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (every step pauses 2 s), the hints while nothing / something is held.
void SwimmingPoolCleaning::buildSteps() {
    const auto rubbishAll = all(Rubbish), leavesAll = all(Leaves), partsAll = all(StairParts);
    const auto spotsAll = all(GlueSpots);
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));
    const Spot binArrow = Spot::at(S(kBinArrow.x, kBinArrow.y));

    const Rub scrub = rubAway({thing(PoolDirt)}, -1, "mopCleaning.mp3", plain(kScrubberProbe)).seenOnNextMove();

    const std::vector<Spot> stairTargets = spotsIn(view(StairView), kStairTargets);
    Drop fit = ontoSpots(stairTargets);
    fit.landedZ = 1;
    fit.dropped = [this, partsAll] {
        if (allDone(partsAll)) thing(Stairs)->setTexture("Pool_Stairs_Repair.png");
    };

    // The lifter lands on the bare floor's top edge and rocks it out.
    const Rect bare = thing(BareFloor)->getBoundingBox();
    Drop lift;
    lift.target = Spot::of(thing(BareFloor));
    lift.flyTo = Spot::in(view(TileView), {bare.midX(), bare.maxY()});
    lift.burst = true;
    lift.burstAt = Spot::of(thing(BareFloor));
    lift.burstDelay = 1.5;
    lift.dropped = [this] {
        thing(Lifter)->runAction(act::seq({act::delay(0.5), act::rotateBy(0.25, 30), act::rotateBy(0.25, -30)}));
        thing(BareFloor)->runAction(
            act::seq({act::delay(0.75), act::call([this] { panel->PlaySound("hammer_1.mp3"); }), act::show()}));
    };

    Drop lay;
    lay.target = Spot::in(view(TileView), S(kNewTilePlace.x, kNewTilePlace.y));
    lay.sound = "drop_object_on_plate.mp3";
    lay.soundOnArrival = false;

    rubbishIntoBin(1, rubbishAll, bin(Dustbin), binMouth, kBinLanding, binArrow)
        .onPick([this] {
            if (item() >= 10) thing(Rubbish, item())->setTexture(numbered("Pool_BinDirt_%d.png", item()));
        })
        .onHome([this] {
            if (item() >= 10) thing(Rubbish, item())->setTexture(numbered("Pool_BinDirt_%d_2.png", item()));
        });
    // The net has no way home: it stays where it is let go, its catch with it.
    row(2).take(thing(NetLow)).rubRule(catchLeaves()).useRule(emptyNet()).then(3).onRelease(Release::Stay)
        .onMove([this](Vec2) { carryCatch(); })
        .onPick([this] {
            for (int n = 1; n <= 9; ++n)
                if (thing(Leaves, n)->getTag() == 100) thing(Leaves, n)->setPosition(homePos + plain(kNetProbe));
        })
        .onLetGo([this] { carryCatch(); })
        .staged(2, [this] { slideIn(thing(NetLow), 1), slideIn(thing(NetUp), 1); })
        .hints(pressOn(Spot::of(thing(NetLow))), [this, leavesAll, binArrow] {
            if (allDone(leavesAll)) arrowAt(binArrow)();
            else arrowsOver(leavesAll)();
        });
    row(3).tap(thing(Plug)).onTap([this] { openPlug(); }).then(4, 4.0)
        .staged(2, [this] { slideOut(bin(Dustbin)), slideOut(thing(NetLow)), slideOut(thing(NetUp)); })
        .hints(pressOn(Spot::of(thing(Plug))));
    row(4).take(thing(Scrubber)).rubRule(scrub).then(5, 0.5)
        .staged(2, [this] { slideIn(thing(Scrubber), 1); })
        .hints(pressOn(Spot::of(thing(Scrubber))), arrowAt(Spot::of(thing(PoolDirt))));
    row(5).tap(thing(Stairs)).then(6)
        .staged(2, [this] { slideOut(thing(Scrubber)); })
        .hints(pressOn(Spot::of(thing(Stairs))));
    // The hint shows the first part left the way.
    row(6).pick(partsAll).dropRule(fit).then(7, 1.5)
        .staged(2, [this] { openCloseUp(view(StairView)); })
        .hints(oneWayFirstOpen(partsAll, stairTargets));
    row(7).tap(thing(Crack)).then(8)
        .staged(2, [this] { closeCloseUp(view(StairView)); })
        .hints(pressOn(Spot::of(thing(Crack))));
    row(8).take(thing(Hammer)).rubRule(breakTiles()).then(9, 1.5)
        .staged(2, [this] { openCloseUp(view(TileView)), slideIn(thing(Hammer), 1); })
        .hints(pressOn(Spot::of(thing(Hammer))), [this] {
            if (thing(Cracks)->getTag() != 300) arrowAt(Spot::of(thing(Cracks)))();
        });
    row(9).take(thing(Lifter)).dropRule(lift).then(10, 1.5)
        .staged(2, [this] { leaveRight(thing(Hammer)), slideIn(thing(Lifter), 1); })
        .hints(pressOn(Spot::of(thing(Lifter))), arrowAt(Spot::of(thing(BareFloor))));
    row(10).take(thing(GlueTube)).useRule(spreadGlue()).then(11)
        .staged(2, [this] { leaveRight(thing(Lifter)), slideIn(thing(GlueTube), 1); })
        .hints(pressOn(Spot::of(thing(GlueTube))), arrowsOver(spotsAll));
    row(11).take(thing(NewTile)).dropRule(lay).then(12, 1.0)
        .staged(2, [this] {
            leaveRight(thing(GlueTube));
            thing(Crack)->setScale(0);
            thing(NewTile)->runAction(act::seq({act::delay(1), act::backOut(act::scaleTo(1, 1.0f))}));
        })
        .hints(oneWay(Spot::of(thing(NewTile)), Spot::of(thing(BareFloor))));
    row(12).tap(thing(PipeBox)).then(13)
        .staged(2, [this] { closeCloseUp(view(TileView)); })
        .hints(pressOn(Spot::of(thing(PipeBox))));
    row(13).joinEnds(pipeJoin()).then(14, 1.0)
        .staged(2, [this] { openCloseUp(view(PipeView)); })
        .hints(oneWayFirstOpenPair(1), arrowAtOtherEnd());
    row(14).tapOnOff(thing(WaterPipe), runWater()).then(15)
        .staged(2, [this] {
            thing(Plug)->setTexture("PoolCleaning_PoolPlug_2.png");
            closeCloseUp(view(PipeView));
            slideIn(thing(WaterPipe), 1);
        })
        .hints(pressOn(Spot::at(S(kWaterPipeHint.x, kWaterPipeHint.y))));
    row(15).playFree(playWithToys()).then(16, 1.0)
        .staged(2, [this] { slideOut(thing(WaterPipe)), slideIn(thing(ToyPanel), 1); })
        .hints(pressOnPlay());
    row(16).staged(2, [this] { slideOut(thing(ToyPanel)), completeRoom(2.0f); });
}

CleaningRoom::Join SwimmingPoolCleaning::pipeJoin() {
    Join j;
    for (int k = 1; k <= 3; ++k) {
        const PipeEnds& e = kPipes[k - 1];
        j.pairs.push_back({Spot::in(view(PipeView), S(e.a.x, e.a.y)), Spot::in(view(PipeView), S(e.b.x, e.b.y)),
                           thing(Pipes, k), lines(PipeLines, k), Color4F(e.r, e.g, e.bl, 1)});
    }
    j.firstPair = true;
    j.grabScale = 1;
    j.lineWidth = kPipeLineWidth;
    j.sound = "Effect_water.mp3";
    j.joined = [this](int k) { thing(Pipes, k)->setVisible(true); };
    return j;
}

// ---- the plug, the net, the hammer, the glue, the water, the toys

void SwimmingPoolCleaning::openPlug() {
    thing(Plug)->setTexture("PoolCleaning_PoolPlug_1.png");
    Sprite* flow = Sprite::create("Pool_Water-Flow.png");
    flow->setPosition(kPlugFlow.x, kPlugFlow.y);
    thing(Plug)->addChild(flow);
    panel->PlaySound("Effect_water.mp3", true);
    ActionPtr swirl = act::seq({act::spawn({act::scaleTo(0.5, 0.8f), act::fadeTo(0.5, 200)}),
                                act::spawn({act::scaleTo(0.5, 1.0f), act::fadeTo(0.5, 255)})});
    flow->runAction(act::seq({act::repeat(std::move(swirl), 4), act::call([this] { panel->stopAllSound(); }),
                              act::removeSelf()}));
    thing(Water)->runAction(act::animate(waterFrames(8, 1), 0.5));
}

// The net skims the water: a leaf under its hoop is caught and rides in it,
// and once all are caught the net tips them into the bin.
CleaningRoom::Rub SwimmingPoolCleaning::catchLeaves() {
    Rub r = rubAway(all(Leaves), -1, nullptr, plain(kNetProbe));
    r.progress.by = Rub::Progress::By::Once;
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.changed = [this](Sprite* leaf) {
        panel->PlaySound("pick_up_from_water.mp3");
        leaf->setLocalZOrder(5);  // between the net's two parts
        follow(leaf, worldPos(thing(NetLow)) + plain(kNetLeaves));
    };
    r.finish.all = [this] { allCaught = true; };
    return r;
}

// The net's upper part and the caught leaves go where the held part is (at the
// finger while it is held, where it was left after).
void SwimmingPoolCleaning::carryCatch() {
    const Vec2 at = worldPos(thing(NetLow));
    follow(thing(NetUp), at);
    for (int n = 1; n <= 9; ++n)
        if (thing(Leaves, n)->getTag() == 100) follow(thing(Leaves, n), at + plain(kNetLeaves));
}

CleaningRoom::Use SwimmingPoolCleaning::emptyNet() {
    Use u;
    // The net's hoop (the probe) is smaller than any rubbish: held over any of
    // the opening drawn round the mouth it could miss the mouth itself, so it
    // empties where it meets the opening.
    u.targets = {openingOf(bin(Dustbin).back)};
    u.contact = Contact::probe(plain(kNetProbe), Contact::Test::Meets);
    u.act = [this](int) {
        const Vec2 landing = binLanding(kBinLanding);
        for (int n = 1; n <= 9; ++n)
            thing(Leaves, n)->runAction(act::seq(
                {act::moveTo(0.5, landing), act::moveTo(0.5, bin(Dustbin).back->getPosition()), act::scaleTo(0.5, 0)}));
        runAction(act::seq({act::delay(0.5), act::call([this] {
                                for (int n = 1; n <= 9; ++n) thing(Leaves, n)->setLocalZOrder(21);
                                panel->PlaySound("Dustbin_Drop.mp3");
                                particle->showParticle(S(kNetBurst.x, kNetBurst.y) + plain(kNetBurstOffset), false, 0);
                            })}));
        return 1.0;
    };
    return u;
}

// Three blows, each once the cracks have finished spreading from the last.
CleaningRoom::Rub SwimmingPoolCleaning::breakTiles() {
    Rub r = rubAway({thing(Cracks)}, +100, nullptr, plain(kHammerProbe));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = r.finish.doneTag = 300;
    r.contact.onlyWhile(Contact::Gate::TargetIdle);
    r.finish.arrow = Rub::Finish::Arrow::Single;
    r.finish.burstDelay = 1.5;
    r.finish.hideHints = false;
    r.changed = [this](Sprite*) {
        thing(Cracks)->runAction(act::fadeTo(1.0, static_cast<uint8_t>(thing(Cracks)->getOpacity() + 85)));
        panel->PlaySound("hammer_1.mp3");
        thing(Hammer)->runAction(act::seq({act::rotateBy(0.25, -30), act::rotateBy(0.25, 30)}));
    };
    return r;
}

// The tube runs along a spot it is brought over, left to right, and goes home.
CleaningRoom::Use SwimmingPoolCleaning::spreadGlue() {
    Use u;
    for (int k = 1; k <= 2; ++k) u.targets.push_back(Spot::of(thing(GlueSpots, k)));
    u.act = [this](int i) {
        Sprite* spot = thing(GlueSpots, i + 1);
        const Size tube = thing(GlueTube)->getContentSize();
        const Rect box = spot->worldBoundingBox();
        const float y = worldPos(spot).y - tube.height / 2;
        thing(GlueTube)->runAction(act::seq({
            act::moveTo(0.5, {box.minX() + tube.width / 2, y}),
            act::call([this] { panel->PlaySound("GlueApply.mp3", true); }),
            act::moveTo(2.0, {box.maxX() + tube.width / 2, y}),
            act::moveTo(0.5, homePos),
        }));
        spot->runAction(act::seq({act::delay(0.5), act::fadeTo(2.0, 255)}));
        spot->setTag(100);
        panel->scheduleOnce([this] { panel->stopAllSound(); }, 2.5f, "stopAllSound");
        particle->showParticle(worldPos(spot), false, 2.5f);
        return 3.0;
    };
    return u;
}

// Once to let the water in, and again when the pool is full to turn it off.
CleaningRoom::Toggle SwimmingPoolCleaning::runWater() {
    Toggle t;
    t.click = false;
    t.on = [this] {
        effect(TapWater)->resetSystem();
        panel->PlaySound("Tap_water.mp3", true);
        thing(Water)->runAction(act::animate(waterFrames(1, 8), 0.5));
    };
    t.onFor = 5;
    t.off = [this] {
        effect(TapWater)->stopSystem();
        panel->stopAllSound();
        particle->showParticle(worldPos(thing(Water)), false, 0.5f);
    };
    return t;
}

// The panel's page arrows, or a toy into the next slot; then the done button.
CleaningRoom::Play SwimmingPoolCleaning::playWithToys() {
    Play p;
    for (int n = 1; n <= 6; ++n) p.choices.push_back(thing(Toys, n));
    p.choices.push_back(thing(ToyUp));
    p.choices.push_back(thing(ToyDown));
    p.chosen = [this](Sprite* c) {
        auto page = [this](bool first) {
            for (int n = 1; n <= 6; ++n) thing(Toys, n)->setVisible((n <= 3) == first);
            thing(ToyUp)->setVisible(!first);
            thing(ToyDown)->setVisible(first);
        };
        if (c == thing(ToyUp) || c == thing(ToyDown)) return page(c == thing(ToyUp));
        const auto toys = all(Toys);
        const int n = static_cast<int>(std::find(toys.begin(), toys.end(), c) - toys.begin()) + 1;
        panel->PlaySound("put.mp3");
        Sprite* slot = thing(ToySlots, ++toySlot);
        slot->stopAllActions();
        slot->setScale(0);
        slot->setTexture(numbered("Pool_ToyUse_%d.png", n));
        slot->runAction(act::backOut(act::scaleTo(1, 1.0f)));
        if (thing(DoneButton)->getScale() == 0) thing(DoneButton)->runAction(act::scaleTo(0.5, 1.0f));
        if (toySlot == 3) toySlot = 0;
    };
    p.done = thing(DoneButton);
    p.finished = [this] {
        thing(DoneButton)->runAction(act::scaleTo(0.5, 0));
        particle->showParticle(worldPos(thing(Water)), false, 0.5f);
    };
    return p;
}

void SwimmingPoolCleaning::leaveRight(Node* tool) {
    // Goes to a fixed point, so the tool leaves by the same exit wherever it was last put down.
    tool->runAction(act::backIn(act::moveTo(1, S(kTileToolExit.x, kTileToolExit.y) + Vec2{kToolAway, 0})));
}

std::vector<std::string> SwimmingPoolCleaning::pictures() { return roomPictures(kThings); }

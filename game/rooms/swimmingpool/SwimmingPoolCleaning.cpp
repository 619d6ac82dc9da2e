#include "rooms/swimmingpool/SwimmingPoolCleaning.h"

#include <algorithm>
#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

using namespace moor;
using namespace SwimmingPoolLayout;

namespace {

Vec2 v(Pt p) { return {p.x, p.y}; }

std::vector<std::string> waterFrames(int from, int to) {
    std::vector<std::string> frames;
    for (int i = from;; i += from < to ? 1 : -1) {
        frames.push_back(numbered("Pool_WaterFillAnim_%d.png", i));
        if (i == to) break;
    }
    return frames;
}

// A picture in a scaled parent's own space: plain points, no scale of its own.
Sprite* addPlain(Node* parent, const std::string& picture, Pt at, int z = 0) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(at.x, at.y);
    parent->addChild(s, z);
    return s;
}

}  // namespace

Scene* SwimmingPoolCleaning::createScene(const Activity& row) { return createScreenScene<SwimmingPoolCleaning>(&row); }
SwimmingPoolCleaning* SwimmingPoolCleaning::create(const Activity& row) { return createScreen<SwimmingPoolCleaning>(&row); }

bool SwimmingPoolCleaning::init() {
    if (!beginRoom("SwimmingPool_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void SwimmingPoolCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("allCaught", allCaught ? 1 : 0);
    out.field("toySlot", toySlot);
}

void SwimmingPoolCleaning::buildRoom() {
    pipeBox = addSprite(this, "PoolCleaning_PipeBox_Open.png", kPipeBox.x, kPipeBox.y);
    poolDirt = addSprite(this, "Pool-Dirt.png", kPoolDirt.x, kPoolDirt.y);
    plug = addSprite(this, "PoolCleaning_PoolPlug_2.png", kPlug.x, kPlug.y);
    stairs = addSprite(this, "Pool_Stairs_Break.png", kStairs.x, kStairs.y);
    water = addSprite(this, "Pool_WaterFillAnim_8.png", kWater.x, kWater.y);
    crack = addSprite(this, "Pool_Crack.png", kCrack.x, kCrack.y);
    for (int i = 1; i <= 11; ++i) rubbish[i] = addSprite(this, numbered("Pool_BinDirt_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);
    // The last two lie in the water.
    rubbish[10]->setTexture("Pool_BinDirt_10_2.png");
    rubbish[11]->setTexture("Pool_BinDirt_11_2.png");
    for (int i = 1; i <= 9; ++i) {
        const int kind = Random::get().uniformInt(1, 2);
        leaves[i] = addSprite(this, numbered("PoolCleaning_Pool_Leaf_%d.png", kind), kLeaves[i - 1].x, kLeaves[i - 1].y);
    }
    for (int i = 1; i <= 3; ++i) {
        toySlots[i] = Sprite::create();
        toySlots[i]->setPosition(S(kToySlots[i - 1].x, kToySlots[i - 1].y));
        toySlots[i]->setScale(0);
        addChild(toySlots[i]);
    }

    stairView = addCloseUp(40);
    tileView = addCloseUp(40);
    pipeView = addCloseUp(40);
    buildStairView();
    buildTileView();
    buildPipeView();
    buildToyPanel();
    doneButton = addSprite(this, "CB_done.png", kDone.x, kDone.y, 10);
    doneButton->setScale(0);

    bin = addBin(kBin, {kBinAway, 0});
    netLow = addTool(this, "Pool_Net_Tool_Down_part.png", kNet, {kToolAway, 0}, 0);
    netUp = addTool(this, "Pool_Net_Tool_up-part.png", kNet, {kToolAway, 0}, 10);
    scrubber = addTool(this, "Pool-clean-Tool.png", kScrubber, {kToolAway, 0}, 10);
    tapWater = ParticleSystem::create("TapWaterEffect.plist");
    tapWater->setRotation(180);
    tapWater->setPosition(S(kTapWater.x, kTapWater.y));
    tapWater->stopSystem();
    addChild(tapWater, 11);
    waterPipe = addTool(this, "Pool_pipe.png", kWaterPipe, {0, -kToolAway}, 15);
    hammer = addTool(this, "Pool_Hammer.png", kTileTool, {kToolAway, 0}, 50);
    lifter = addTool(this, "Pool_Tiles-remove-tools.png", kTileTool, {kToolAway, 0}, 50);
    glueTube = addTool(this, "Pool_Glue_Tool.png", kTileTool, {kToolAway, 0}, 50);
}

void SwimmingPoolCleaning::buildStairView() {
    addSprite(stairView, "LR_Fan_Transp_Bg.png", 512, 384);
    Sprite* panel = addSprite(stairView, "Pool_Stair_Pop_Popup.png", kStairPanel.x, kStairPanel.y);
    panel->setPosition(S(kStairPanel.x, kStairPanel.y) + Vec2{0, kStairPanelRaise});
    addSprite(stairView, "Pool_Stair_Pop_Shadow.png", kStairShadow.x, kStairShadow.y);
    for (int i = 1; i <= 4; ++i)
        stairParts[i] = addSprite(stairView, numbered("Pool_Stair_Obj_%d.png", i), kStairParts[i - 1].x, kStairParts[i - 1].y);
}

void SwimmingPoolCleaning::buildTileView() {
    addSprite(tileView, "Pool_Pop_Bg_2.png", 512, 384);
    cracks = addSprite(tileView, "Pool_Pop_Crack.png", kCracks.x, kCracks.y);
    cracks->setOpacity(0);
    cracks->setTag(0);  // a hundred per blow
    bareFloor = addSprite(tileView, "Pool_Tiles-remove.png", kBareFloor.x, kBareFloor.y);
    bareFloor->setVisible(false);
    for (int i = 1; i <= 2; ++i) {
        glueSpots[i] = addSprite(tileView, "Pool_Glue-use.png", kGlueSpots[i - 1].x, kGlueSpots[i - 1].y);
        glueSpots[i]->setOpacity(0);
    }
    newTile = addSprite(tileView, "Pool_Pop_After-Glue.png", kNewTile.x, kNewTile.y);
    newTile->setScale(0);
}

void SwimmingPoolCleaning::buildPipeView() {
    addSprite(pipeView, "LR_Fan_Transp_Bg.png", 512, 384);
    Sprite* panel = addSprite(pipeView, "Pool_Pope_Pop_1.png", 512, 384);
    panel->setPosition(S(512, 384) + Vec2{0, kStairPanelRaise});
    // Made from pipe 3 down to pipe 1, each line over its pipe.
    for (int k = 3; k >= 1; --k) {
        pipes[k] = Sprite::create();
        pipes[k]->setPosition(S(kPipes[k - 1].picture.x, kPipes[k - 1].picture.y));
        pipes[k]->setVisible(false);
        pipeView->addChild(pipes[k]);
        pipeLines[k] = DrawNode::create();
        pipeView->addChild(pipeLines[k], 1);
    }
    for (int k = 1; k <= 3; ++k) {
        pipes[k]->setTexture(numbered("Pool_FullPipe_%d.png", k));
        pipes[k]->setScale(scaleX, scaleY);
    }
}

void SwimmingPoolCleaning::buildToyPanel() {
    toyPanel = addTool(this, "Pool_ToyThumb_Panal.png", kToyPanel, {-kToolAway, 0}, 10);
    toyUp = addPlain(toyPanel, "Pool_ToyThumb_Panal_Arrow.png", kToyUp, 10);
    toyUp->setVisible(false);
    toyDown = addPlain(toyPanel, "Pool_ToyThumb_Panal_Arrow.png", kToyDown, 10);
    toyDown->setFlippedY(true);
    for (int n = 1; n <= 6; ++n) {
        toys[n] = addPlain(toyPanel, numbered("Pool_ToyThumb_%d.png", n), kToys[n - 1]);
        toys[n]->setVisible(n <= 3);
    }
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (every step pauses 2 s), the hints while nothing / something is held.
void SwimmingPoolCleaning::buildSteps() {
    const auto rubbishAll = group(rubbish, 11), leavesAll = group(leaves, 9), partsAll = group(stairParts, 4);
    const auto spotsAll = group(glueSpots, 2);
    const Vec2 up50{0, 50};
    const Spot binMouth = Spot::at(S(kBinMouth.x, kBinMouth.y));
    const Spot binArrow = Spot::at(S(kBinArrow.x, kBinArrow.y));
    auto inStairs = [this](Pt p) { return Spot::in(stairView, S(p.x, p.y)); };

    Rub scrub = rubAway({poolDirt}, -1, "mopCleaning.mp3", v(kScrubberProbe));
    scrub.progress.seenNextEvent = true;
    scrub.finish.arrow = Rub::Finish::Arrow::First;

    std::vector<Spot> stairTargets;
    for (const Pt& t : kStairTargets) stairTargets.push_back(inStairs(t));
    Drop fit = ontoSpots(stairTargets);
    fit.landedZ = 1;
    fit.dropped = [this, partsAll] {
        if (allDone(partsAll)) stairs->setTexture("Pool_Stairs_Repair.png");
    };

    // The lifter lands on the bare floor's top edge and rocks it out.
    const Rect bare = bareFloor->getBoundingBox();
    Drop lift;
    lift.target = Spot::of(bareFloor);
    lift.flyTo = Spot::in(tileView, {bare.midX(), bare.maxY()});
    lift.burst = true;
    lift.burstAt = Spot::of(bareFloor);
    lift.burstDelay = 1.5;
    lift.dropped = [this] {
        lifter->runAction(act::seq({act::delay(0.5), act::rotateBy(0.25, 30), act::rotateBy(0.25, -30)}));
        bareFloor->runAction(act::seq({act::delay(0.75), act::call([this] { panel->PlaySound("hammer_1.mp3"); }), act::show()}));
    };

    Drop lay;
    lay.target = Spot::in(tileView, S(kNewTilePlace.x, kNewTilePlace.y));
    lay.sound = "drop_object_on_plate.mp3";
    lay.soundOnArrival = false;

    row(1).pick(rubbishAll)
        .dropRule(intoBin(binMouth, Spot::at(S(kBinLanding.x, kBinLanding.y) + up50), bin))
        .onPick([this] { if (item() >= 10) rubbish[item()]->setTexture(numbered("Pool_BinDirt_%d.png", item())); })
        .onHome([this] { if (item() >= 10) rubbish[item()]->setTexture(numbered("Pool_BinDirt_%d_2.png", item())); })
        .then(2, 1.5)
        .staged(2, [this] { slideIn(bin, 1); })
        .hints(arrowsOver(rubbishAll), arrowAt(binArrow));
    // The net has no way home: it stays where it is let go, its catch with it.
    row(2).take(netLow).rubRule(catchLeaves()).useRule(emptyNet()).then(3).onRelease(Release::Stay)
        .onMove([this](Vec2 p) { netAt = p, carryCatch(p); })
        .onPick([this] {
            for (int n = 1; n <= 9; ++n)
                if (leaves[n]->getTag() == 100) leaves[n]->setPosition(homePos + v(kNetProbe));
        })
        .onLetGo([this] {
            keepReachable(netLow);
            carryCatch(worldPos(netLow));
            scheduleHint(0.5);
        })
        .staged(2, [this] { slideIn(netLow, 1), slideIn(netUp, 1); })
        .hints(pressOn(Spot::of(netLow)), [this, leavesAll, binArrow] {
            if (allDone(leavesAll)) arrowAt(binArrow)();
            else arrowsOver(leavesAll)();
        });
    row(3).tap(plug).onTap([this] { openPlug(); }).then(4, 4.0)
        .staged(2, [this] { slideOut(bin), slideOut(netLow), slideOut(netUp); })
        .hints(pressOn(Spot::of(plug)));
    row(4).take(scrubber).rubRule(scrub).then(5, 0.5)
        .staged(2, [this] { slideIn(scrubber, 1); })
        .hints(pressOn(Spot::of(scrubber)), arrowAt(Spot::of(poolDirt)));
    row(5).tap(stairs).then(6).staged(2, [this] { slideOut(scrubber); }).hints(pressOn(Spot::of(stairs)));
    // The hint shows only the first part the way.
    row(6).pick(partsAll).dropRule(fit).then(7, 1.5)
        .staged(2, [this] { openCloseUp(stairView); })
        .hints(oneWay(inStairs(kStairParts[0]), inStairs(kStairTargets[0])));
    row(7).tap(crack).then(8).staged(2, [this] { closeCloseUp(stairView); }).hints(pressOn(Spot::of(crack)));
    row(8).take(hammer).rubRule(breakTiles()).then(9, 1.5)
        .staged(2, [this] { openCloseUp(tileView), slideIn(hammer, 1); })
        .hints(pressOn(Spot::of(hammer)), [this] {
            if (cracks->getTag() != 300) arrowAt(Spot::of(cracks))();
        });
    row(9).take(lifter).dropRule(lift).then(10, 1.5)
        .staged(2, [this] { leaveRight(hammer), slideIn(lifter, 1); })
        .hints(pressOn(Spot::of(lifter)), arrowAt(Spot::of(bareFloor)));
    row(10).take(glueTube).useRule(spreadGlue()).then(11)
        .staged(2, [this] { leaveRight(lifter), slideIn(glueTube, 1); })
        .hints(pressOn(Spot::of(glueTube)), arrowsOver(spotsAll));
    row(11).take(newTile).dropRule(lay).then(12, 1.0)
        .staged(2, [this] {
            leaveRight(glueTube);
            crack->setScale(0);
            newTile->runAction(act::seq({act::delay(1), act::backOut(act::scaleTo(1, 1.0f))}));
        })
        .hints(oneWay(Spot::of(newTile), Spot::of(bareFloor)));
    row(12).tap(pipeBox).then(13).staged(2, [this] { closeCloseUp(tileView); }).hints(pressOn(Spot::of(pipeBox)));
    row(13).joinEnds(pipeJoin()).then(14, 1.0)
        .staged(2, [this] { openCloseUp(pipeView); })
        .hints([this] { showFirstOpenPipe(); }, arrowAtOtherEnd());
    row(14).tapOnOff(waterPipe, runWater()).then(15)
        .staged(2, [this] {
            plug->setTexture("PoolCleaning_PoolPlug_2.png");
            closeCloseUp(pipeView);
            slideIn(waterPipe, 1);
        })
        .hints(pressOn(Spot::at(S(kWaterPipeHint.x, kWaterPipeHint.y))));
    row(15).playFree(playWithToys()).then(16, 1.0)
        .staged(2, [this] { slideOut(waterPipe), slideIn(toyPanel, 1); });
    row(16).staged(2, [this] { slideOut(toyPanel), completeRoom(2.0f); });
}

CleaningRoom::Join SwimmingPoolCleaning::pipeJoin() {
    Join j;
    for (int k = 1; k <= 3; ++k) {
        const PipeEnds& e = kPipes[k - 1];
        j.pairs.push_back({Spot::in(pipeView, S(e.a.x, e.a.y)), Spot::in(pipeView, S(e.b.x, e.b.y)), pipes[k],
                           pipeLines[k], Color4F(e.r, e.g, e.bl, 1)});
    }
    j.firstPair = true;
    j.grabScale = 1;
    j.lineWidth = kPipeLineWidth;
    j.sound = "Effect_water.mp3";
    j.joined = [this](int k) { pipes[k]->setVisible(true); };
    return j;
}

// The hand shows the first pipe still open the way from one end to the other.
void SwimmingPoolCleaning::showFirstOpenPipe() {
    for (int k = 1; k <= 3; ++k) {
        if (pipes[k]->getTag() == 100) continue;
        const Pt a = kPipes[k - 1].a, b = kPipes[k - 1].b;
        return oneWay(Spot::in(pipeView, S(a.x, a.y)), Spot::in(pipeView, S(b.x, b.y)), 1)();
    }
}

// ---- the plug, the net, the hammer, the glue, the water, the toys

void SwimmingPoolCleaning::openPlug() {
    plug->setTexture("PoolCleaning_PoolPlug_1.png");
    Sprite* flow = Sprite::create("Pool_Water-Flow.png");
    flow->setPosition(kPlugFlow.x, kPlugFlow.y);
    plug->addChild(flow);
    panel->PlaySound("Effect_water.mp3", true);
    ActionPtr swirl = act::seq({act::spawn({act::scaleTo(0.5, 0.8f), act::fadeTo(0.5, 200)}),
                                act::spawn({act::scaleTo(0.5, 1.0f), act::fadeTo(0.5, 255)})});
    flow->runAction(act::seq({act::repeat(std::move(swirl), 4), act::call([this] { panel->stopAllSound(); }),
                              act::removeSelf()}));
    water->runAction(act::animate(waterFrames(8, 1), 0.5));
}

// The net skims the water: a leaf under its hoop is caught and rides in it,
// and once all are caught the net tips them into the bin.
CleaningRoom::Rub SwimmingPoolCleaning::catchLeaves() {
    Rub r = rubAway(group(leaves, 9), -1, nullptr, v(kNetProbe));
    r.progress.by = Rub::Progress::By::Once;
    r.finish.burst = false;
    r.finish.hideHints = false;
    r.changed = [this](Sprite* leaf) {
        panel->PlaySound("pick_up_from_water.mp3");
        leaf->setLocalZOrder(5);  // between the net's two parts
        follow(leaf, netAt + v(kNetLeaves));
    };
    r.finish.all = [this] { allCaught = true; };
    return r;
}

// The net's upper part and the caught leaves go where the held part is.
void SwimmingPoolCleaning::carryCatch(Vec2 at) {
    follow(netUp, at);
    for (int n = 1; n <= 9; ++n)
        if (leaves[n]->getTag() == 100) follow(leaves[n], at + v(kNetLeaves));
}

CleaningRoom::Use SwimmingPoolCleaning::emptyNet() {
    Use u;
    u.targets = {Spot::at(S(kBinMouth.x, kBinMouth.y))};
    u.contact = Contact::probe(v(kNetProbe), Contact::Test::Holds);
    u.act = [this](int) {
        const Vec2 landing = S(kBinLanding.x, kBinLanding.y) + Vec2{0, 50};
        for (int n = 1; n <= 9; ++n)
            leaves[n]->runAction(
                act::seq({act::moveTo(0.5, landing), act::moveTo(0.5, bin.back->getPosition()), act::scaleTo(0.5, 0)}));
        runAction(act::seq({act::delay(0.5), act::call([this] {
                                for (int n = 1; n <= 9; ++n) leaves[n]->setLocalZOrder(21);
                                panel->PlaySound("Dustbin_Drop.mp3");
                                particle->showParticle(S(kNetBurst.x, kNetBurst.y) + v(kNetBurstOffset), false, 0);
                            })}));
        return 1.0;
    };
    return u;
}

// Three blows, each once the cracks have finished spreading from the last.
CleaningRoom::Rub SwimmingPoolCleaning::breakTiles() {
    Rub r = rubAway({cracks}, +100, nullptr, v(kHammerProbe));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = r.finish.doneTag = 300;
    r.contact.onlyWhile(Contact::Gate::TargetIdle);
    r.finish.arrow = Rub::Finish::Arrow::Single;
    r.finish.burstDelay = 1.5;
    r.finish.hideHints = false;
    r.changed = [this](Sprite*) {
        cracks->runAction(act::fadeTo(1.0, static_cast<uint8_t>(cracks->getOpacity() + 85)));
        panel->PlaySound("hammer_1.mp3");
        hammer->runAction(act::seq({act::rotateBy(0.25, -30), act::rotateBy(0.25, 30)}));
    };
    return r;
}

// The tube runs along a spot it is brought over, left to right, and goes home.
CleaningRoom::Use SwimmingPoolCleaning::spreadGlue() {
    Use u;
    for (int k = 1; k <= 2; ++k) u.targets.push_back(Spot::of(glueSpots[k]));
    u.act = [this](int i) {
        Sprite* spot = glueSpots[i + 1];
        const Size tube = glueTube->getContentSize();
        const Rect box = spot->worldBoundingBox();
        const float y = worldPos(spot).y - tube.height / 2;
        glueTube->runAction(act::seq({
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
        tapWater->resetSystem();
        panel->PlaySound("Tap_water.mp3", true);
        water->runAction(act::animate(waterFrames(1, 8), 0.5));
    };
    t.onFor = 5;
    t.off = [this] {
        tapWater->stopSystem();
        panel->stopAllSound();
        particle->showParticle(worldPos(water), false, 0.5f);
    };
    return t;
}

// The panel's page arrows, or a toy into the next slot; then the done button.
CleaningRoom::Play SwimmingPoolCleaning::playWithToys() {
    Play p;
    p.choices = {toyUp, toyDown};
    for (int n = 1; n <= 6; ++n) p.choices.push_back(toys[n]);
    p.chosen = [this](Sprite* c) {
        auto page = [this](bool first) {
            for (int n = 1; n <= 6; ++n) toys[n]->setVisible((n <= 3) == first);
            toyUp->setVisible(!first);
            toyDown->setVisible(first);
        };
        if (c == toyUp || c == toyDown) return page(c == toyUp);
        const int n = static_cast<int>(std::find(toys + 1, toys + 7, c) - toys);
        panel->PlaySound("put.mp3");
        Sprite* slot = toySlots[++toySlot];
        slot->stopAllActions();
        slot->setScale(0);
        slot->setTexture(numbered("Pool_ToyUse_%d.png", n));
        slot->runAction(act::backOut(act::scaleTo(1, 1.0f)));
        if (doneButton->getScale() == 0) doneButton->runAction(act::scaleTo(0.5, 1.0f));
        if (toySlot == 3) toySlot = 0;
    };
    p.done = doneButton;
    p.finished = [this] {
        doneButton->runAction(act::scaleTo(0.5, 0));
        particle->showParticle(worldPos(water), false, 0.5f);
    };
    return p;
}

void SwimmingPoolCleaning::leaveRight(Node* tool) {
    tool->runAction(act::backIn(act::moveTo(1, S(kTileToolExit.x, kTileToolExit.y) + Vec2{kToolAway, 0})));
}

std::vector<std::string> SwimmingPoolCleaning::pictures() {
    return {
        "BathView_Toilet_Bubble.png", "CB_done.png", "LR_Fan_Transp_Bg.png", "PC_BinBack.png",
        "PC_BinFront.png", "Particle_Drop.png", "Pool-Dirt.png", "Pool-clean-Tool.png",
        "PoolCleaning_PipeBox_Open.png", "PoolCleaning_PoolPlug_2.png", "PoolCleaning_Pool_Leaf_1.png",
        "PoolCleaning_Pool_Leaf_2.png", "Pool_BinDirt_1.png", "Pool_BinDirt_10_2.png", "Pool_BinDirt_11_2.png",
        "Pool_BinDirt_2.png", "Pool_BinDirt_3.png", "Pool_BinDirt_4.png", "Pool_BinDirt_5.png",
        "Pool_BinDirt_6.png", "Pool_BinDirt_7.png", "Pool_BinDirt_8.png", "Pool_BinDirt_9.png",
        "Pool_Crack.png", "Pool_FullPipe_1.png", "Pool_FullPipe_2.png", "Pool_FullPipe_3.png",
        "Pool_Glue-use.png", "Pool_Glue_Tool.png", "Pool_Hammer.png", "Pool_Net_Tool_Down_part.png",
        "Pool_Net_Tool_up-part.png", "Pool_Pop_After-Glue.png", "Pool_Pop_Bg_2.png", "Pool_Pop_Crack.png",
        "Pool_Pope_Pop_1.png", "Pool_Stair_Obj_1.png", "Pool_Stair_Obj_2.png", "Pool_Stair_Obj_3.png",
        "Pool_Stair_Obj_4.png", "Pool_Stair_Pop_Popup.png", "Pool_Stair_Pop_Shadow.png",
        "Pool_Stairs_Break.png", "Pool_Tiles-remove-tools.png", "Pool_Tiles-remove.png", "Pool_ToyThumb_1.png",
        "Pool_ToyThumb_2.png", "Pool_ToyThumb_3.png", "Pool_ToyThumb_4.png", "Pool_ToyThumb_5.png",
        "Pool_ToyThumb_6.png", "Pool_ToyThumb_Panal.png", "Pool_ToyThumb_Panal_Arrow.png",
        "Pool_WaterFillAnim_8.png", "Pool_pipe.png", "SwimmingPool_Bg.png"
    };
}

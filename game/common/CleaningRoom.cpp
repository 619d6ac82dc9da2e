#include "common/CleaningRoom.h"

#include <algorithm>

#include "app/Activities.h"
#include "app/Globals.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/log.h"
#include "core/settings.h"

using namespace moor;

namespace {
constexpr float kFinger = 44;  // the least of a thing that must stay on screen to be taken again
const Rect kScreen{0, 0, 1024, 768};
}  // namespace

// ---- the room's life

bool CleaningRoom::beginRoom(const char* className, const std::string& background) {
    if (!beginScreen(className, true)) return false;
    addOverlays(this, panel, particle, hint);
    hint->describeWith([this](const Hint::Shown& m) { return aimOf(m); });
    busyNode = addSprite(this, background, 512, 384);
    return true;
}

void CleaningRoom::endRoom() {
    rubProbe = Sprite::create("BathView_Toilet_Bubble.png");
    rubProbe->setScale(0.5f * scaleX, 0.5f * scaleY);
    rubProbe->setVisible(false);
    rubProbe->setPosition(5000, 5000);
    addChild(rubProbe, 50);
    setStep(1);
    schedulePlay(1.0);
    endScreen();
}

const CleaningRoom::Step& CleaningRoom::stepDef(int n) const {
    static const Step none;  // a step without a row: no staging, no hint, nothing to touch
    auto it = steps_.find(n);
    return it == steps_.end() ? none : it->second;
}

void CleaningRoom::setStep(int n) {
    step = n;
    hint->announce({Hint::Event::Kind::StepChanged, n});
}

bool CleaningRoom::isBusy() const { return isExitShow || busyNode->getNumberOfRunningActions() > 0; }

void CleaningRoom::holdInput(double t) {
    if (t > 0) busyNode->runAction(act::delay(t));
}

void CleaningRoom::schedulePlay(double t) {
    // Without the wait a tap in between could advance the step a second time and
    // the once-only timer would drop that step's staging.
    holdInput(t);
    scheduleOnce([this] { PlayFunc(); }, static_cast<float>(t), "PlayFunc");
}

void CleaningRoom::scheduleHint(double t) {
    scheduleOnce([this] { HintFunc(); }, static_cast<float>(t), "HintFunc");
}

void CleaningRoom::PlayFunc() {
    const Step& s = stepDef(step);
    if (s.stage) s.stage();
    busyNode->runAction(act::delay(s.stageTime));
    scheduleHint(s.stageTime);
}

void CleaningRoom::HintFunc() {
    hint->HideallHint();
    const Step& s = stepDef(step);
    hint->setHolding(isPicked);
    auto& fn = isPicked ? s.hintHolding : s.hintIdle;
    if (fn) fn();
    hint->setHolding(false);
}

Sprite* CleaningRoom::held() const {
    if (!isPicked) return nullptr;
    const Step& s = stepDef(step);
    if (s.kind == Kind::PickMany) {
        if (itemIndex < 1 || static_cast<size_t>(itemIndex) > s.objects.size()) return nullptr;
        return s.objects[static_cast<size_t>(itemIndex) - 1];
    }
    return s.tool;
}

// ---- touches

void CleaningRoom::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || isBusy()) return;
    const Vec2 p = touches[0]->getLocation();
    const Step& s = stepDef(step);
    if (s.began) {
        s.began(p);
        return;
    }
    switch (s.kind) {
        case Kind::PickMany: return beganPick(s, p);
        case Kind::Tool:
            if (!s.tool || !hits(s.takenAt ? s.takenAt : s.tool, p) || !idle(s.tool)) return;
            isPicked = true;
            homePos = s.tool->getPosition();
            if (s.takenAt) follow(s.tool, p + s.followOffset);
            if (!s.heldPicture.empty()) s.tool->setTexture(s.heldPicture);
            panel->ToolPickSound();
            if (s.rub && s.rub->companion && s.rub->companionOnPick) follow(s.rub->companion, p + s.rub->offset);
            if (s.picked) s.picked();
            HintFunc();
            return;
        case Kind::Tap:
            if (s.target ? !hits(s.target, p) || !idle(s.target) : !(s.area && s.area->containsPoint(p))) return;
            hint->HideallHint();
            panel->ToolPickSound();
            if (s.tapped) s.tapped();
            goToStep(s.next, s.delay);
            return;
        case Kind::TapEach: return runTapEach(s, p);
        case Kind::Join: return beganJoin(s, p);
        case Kind::None: return;
    }
}

void CleaningRoom::beganPick(const Step& s, Vec2 p) {
    if (itemIndex != 0) return;
    for (size_t i = 0; i < s.objects.size(); ++i) {
        Sprite* o = s.objects[i];
        if (!hits(o, p) || o->getTag() == 100 || !idle(o)) continue;
        itemIndex = static_cast<int>(i) + 1;
        isPicked = true;
        homePos = o->getPosition();
        o->setLocalZOrder(30);
        panel->ToolPickSound();
        if (s.picked) s.picked();
        HintFunc();
        return;
    }
}

void CleaningRoom::runTapEach(const Step& s, Vec2 p) {
    for (Sprite* o : s.objects) {
        if (o->getTag() == 100 || !hits(o, p) || (s.tapEach->needsIdle && !idle(o))) continue;
        if (s.tapEach->sound) panel->PlaySound(s.tapEach->sound);
        if (s.tapEach->tapped) s.tapEach->tapped(o);
        o->setTag(100);
        hint->HideallHint();
        if (allDone(s.objects)) goToStep(s.next, s.delay);
        return;
    }
}

void CleaningRoom::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || isBusy() || !isPicked) return;
    const Vec2 p = touches[0]->getLocation();
    const Step& s = stepDef(step);
    if (s.moved) {
        s.moved(p);
        return;
    }
    if (s.kind == Kind::Join) return runJoin(s, p);
    Sprite* h = held();
    if (!h) return;
    follow(h, p + s.followOffset);
    if (s.drop) runDrop(s, h);
    else if (s.rub) runRub(s, p);
}

void CleaningRoom::onTouchesEnded(const Touches& touches) {
    if (touches.empty() || isBusy()) return;
    if (!isPicked) return;
    const Step& s = stepDef(step);
    if (s.kind == Kind::Join) return endJoin();
    Sprite* h = held();
    isPicked = false;
    if (s.letGo) s.letGo();
    if (!h) return;
    if (s.release == Release::Stay) {
        keepReachable(h);
        return;
    }
    std::vector<ActionPtr> back;
    if (s.release == Release::HomeAfterStop) {
        panel->stopAllSound();
        back.push_back(act::delay(0));
    }
    const bool straighten = s.rub && s.rub->wiggle;
    if (straighten) h->stopAllActions();
    // Held away from the finger: back to where it was taken, then into its place.
    const bool swap = !s.restPicture.empty();
    const bool heldAway = swap && (s.followOffset.x != 0 || s.followOffset.y != 0);
    if (swap && !heldAway) h->setTexture(s.restPicture);
    ActionPtr home = act::moveTo(0.5, heldAway ? homePos + s.followOffset : homePos);
    back.push_back(straighten ? act::spawn({home, act::rotateTo(0.5, 0)}) : home);
    if (heldAway) back.push_back(act::call([h, rest = s.restPicture, at = homePos] { h->setTexture(rest), h->setPosition(at); }));
    if (s.home) back.push_back(act::call(s.home));
    if (s.kind == Kind::PickMany) {
        back.push_back(act::call([this, h] {
            h->setLocalZOrder(0);
            itemIndex = 0;
        }));
    }
    h->runAction(act::seq(std::move(back)));
    panel->ToolDropSound();
    if (s.release != Release::HomeNoHint) scheduleHint(0.5);
}

// A thing left where the finger let go must not end up where no finger can
// take it again (a mouse let go outside the window, say).
void CleaningRoom::keepReachable(Node* n) const {
    // Far off, box sizes are lost to rounding: bring the anchor back first.
    const Vec2 at = worldPos(n);
    if (!kScreen.containsPoint(at))
        follow(n, {std::clamp(at.x, kScreen.minX(), kScreen.maxX()), std::clamp(at.y, kScreen.minY(), kScreen.maxY())});
    const Rect b = n->worldBoundingBox();
    if (!b.hasArea()) return;
    // Where the box's low edge must lie for a finger's width of it to show;
    // worked from the edge so that far-off points lose no precision.
    auto placeLow = [](float lo, float size, float screenLo, float screenHi) {
        const float need = std::min(kFinger, size);
        return std::clamp(lo, screenLo + need - size, screenHi - need);
    };
    const float x = placeLow(b.minX(), b.size.width, kScreen.minX(), kScreen.maxX());
    const float y = placeLow(b.minY(), b.size.height, kScreen.minY(), kScreen.maxY());
    if (x == b.minX() && y == b.minY()) return;
    // The anchor's place within the box (held things are upright).
    follow(n, Vec2{x + n->getAnchorPoint().x * b.size.width, y + n->getAnchorPoint().y * b.size.height});
}

// ---- the rules

void CleaningRoom::runDrop(const Step& s, Sprite* h) {
    const Drop& d = *s.drop;
    const int i = s.kind == Kind::PickMany ? itemIndex - 1 : 0;
    Sprite* place = d.places.empty() ? nullptr : d.places[static_cast<size_t>(i)];
    const Spot target = place ? Spot::of(place) : !d.targets.empty() ? d.targets[static_cast<size_t>(i)] : d.target;
    const Rect box = h->worldBoundingBox();
    const bool hit = d.test == Drop::Test::MeetsBox ? target.node && box.intersectsRect(target.node->worldBoundingBox())
                                                    : box.containsPoint(target.screen());
    if (!hit) return;

    isPicked = false;
    h->setTag(100);
    const bool picked = s.kind == Kind::PickMany;
    const Spot burstAt = d.burstAt ? *d.burstAt : target;
    auto burst = [this, burstAt, delay = d.burstDelay] {
        particle->showParticle(burstAt.screen(), false, static_cast<float>(delay));
    };
    const Vec2 slot = homePos;
    std::vector<ActionPtr> seq;
    seq.push_back(moveToScreen(h, (d.flyTo ? *d.flyTo : target).screen(), d.fly));
    seq.push_back(act::call([this, h, &s, &d, place, picked, burst, slot] {
        if (d.landedZ >= 0) h->setLocalZOrder(d.landedZ);
        if (d.reveal && place) place->setVisible(true);
        if (d.lightsPlace && place) {
            place->stopAllActions();
            place->setColor(Color3B::white());
            place->setOpacity(255);
            place->setVisible(true);
        }
        if (d.refill && shownCount >= 0 && static_cast<size_t>(shownCount) < s.objects.size()) {
            Sprite* next = s.objects[static_cast<size_t>(shownCount++)];
            next->setPosition(slot);
            popTo(next, 1, 0, 0.25);
        }
        if (picked) itemIndex = 0;
        if (d.sound && d.soundOnArrival) panel->PlaySound(d.sound);
        if (d.burst && d.burstOnArrival) burst();
    }));
    if (d.into) seq.push_back(act::spawn({moveToScreen(h, worldPos(d.into), 0.5), act::scaleTo(0.5, 0)}));
    if (d.reveal) seq.push_back(act::hide());
    h->runAction(act::seq(std::move(seq)));
    if (d.sound && !d.soundOnArrival) panel->PlaySound(d.sound);
    if (d.burst && !d.burstOnArrival) burst();
    if (d.dropped) d.dropped();

    hint->HideallHint();
    if (allDone(s.objects)) goToStep(s.next, s.delay);
    else if (d.hintAfter) scheduleHint(0.5);
}

void CleaningRoom::runRub(const Step& s, Vec2 p) {
    const Rub& r = *s.rub;
    if (r.eachMove) r.eachMove();
    Sprite* tool = held();
    const Vec2 probeScale{rubProbe->getScaleX(), rubProbe->getScaleY()};
    if (r.by == Rub::By::Probe) {
        rubProbe->setPosition(p + r.offset);
        if (r.probeScale > 0) rubProbe->setScale(r.probeScale);
    }
    if (r.companion) follow(r.companion, p + r.offset);
    if (r.companion && r.companionOffset) follow(r.companion, p + *r.companionOffset);
    auto touching = [&](size_t i) {
        switch (r.by) {
            case Rub::By::Probe: return meets(rubProbe, r.dirt[i]);
            case Rub::By::Tool: return meets(tool, r.dirt[i]);
            case Rub::By::ToolOverAnchor:
                return i < r.anchors.size() && tool && tool->worldBoundingBox().containsPoint(worldPos(r.anchors[i]));
        }
        return false;
    };
    auto active = [&](size_t i) { return !r.active || r.active(static_cast<int>(i)); };
    auto markDone = [&](size_t i) {
        Sprite* dirt = r.dirt[i];
        dirt->setTag(r.doneTag);
        switch (r.arrow) {
            case Rub::Arrow::Own: hint->HideMultiArrowHint(static_cast<int>(i) + 1); break;
            case Rub::Arrow::First: hint->HideMultiArrowHint(1); break;
            case Rub::Arrow::All: hint->HideallHint(); break;
            case Rub::Arrow::None: break;
        }
        if (r.burst) particle->showParticle(worldPos(dirt), false, 0);
        if (r.finished) r.finished(dirt);
    };
    auto finish = [&](size_t i) {
        if (r.dirt[i]->getTag() != r.doneTag && r.dirt[i]->getOpacity() == r.end) markDone(i);
    };
    for (size_t i = 0; i < r.dirt.size(); ++i) {
        if (!active(i)) continue;
        Sprite* dirt = r.dirt[i];
        if (r.fade > 0) {
            // Only what still shows and is met: one touch takes it.
            if (dirt->getTag() == r.doneTag || dirt->getOpacity() == r.end || !touching(i)) continue;
            dirt->runAction(act::fadeTo(r.fade, static_cast<uint8_t>(r.end)));
            if (r.sound) panel->PlaySound(r.sound, 1.0);
            markDone(i);
            continue;
        }
        // Some rooms see the end only on the event after the one that reached it.
        if (r.finishNextEvent && dirt->getOpacity() == r.end) {
            finish(i);
            continue;
        }
        if (touching(i) && (r.byTag ? count(dirt, r.amount, r.end, r.sound) : rub(dirt, r.amount, r.end, r.sound))) {
            if (r.changed) r.changed(dirt);
            if (r.wiggle && tool && idle(tool))
                tool->runAction(act::seq({act::rotateBy(0.25, -30), act::rotateBy(0.5, 60), act::rotateBy(0.25, -30)}));
        }
        if (!r.finishNextEvent) finish(i);
    }
    if (r.by == Rub::By::Probe && r.probeScale > 0) rubProbe->setScale(probeScale.x, probeScale.y);

    for (size_t i = 0; i < r.dirt.size(); ++i)
        if (active(i) && r.dirt[i]->getTag() != r.doneTag) return;
    isPicked = false;
    if (r.holdInput > 0) holdInput(r.holdInput);
    if (r.stopSounds) panel->stopAllSound();
    if (r.hideHints) hint->HideallHint();
    if (r.toolHome && tool) tool->runAction(act::moveTo(0.5, homePos));
    if (r.done) r.done();
    goToStep(s.next, s.delay);
}

void CleaningRoom::beganJoin(const Step& s, Vec2 p) {
    const Join& j = *s.join;
    const Vec2 usual{rubProbe->getScaleX(), rubProbe->getScaleY()};
    rubProbe->setPosition(p);
    if (j.grabScale > 0) rubProbe->setScale(j.grabScale);
    const Rect box = rubProbe->worldBoundingBox();
    rubProbe->setScale(usual.x, usual.y);
    // Where the finger covers ends of two pairs, the later pair is the one taken
    // (the first, with firstPair).
    size_t taken = 0;
    bool fromA = false;
    for (size_t i = 0; i < j.pairs.size(); ++i) {
        const Join::Pair& pr = j.pairs[i];
        if (pr.mark->getTag() == j.doneTag) continue;
        if (box.containsPoint(pr.a.screen())) taken = i + 1, fromA = true;
        else if (box.containsPoint(pr.b.screen())) taken = i + 1, fromA = false;
        if (taken && j.firstPair) break;
    }
    if (taken == 0) return;
    const Join::Pair& pr = j.pairs[taken - 1];
    isPicked = true;
    itemIndex = static_cast<int>(taken);
    homePos = (fromA ? pr.a : pr.b).screen();  // where the line starts, on screen
    pr.mark->setTag(fromA ? j.fromA : j.fromB);
    if (s.picked) s.picked();
    HintFunc();
    if (j.sound) panel->PlaySound(j.sound, true);
}

void CleaningRoom::runJoin(const Step& s, Vec2 p) {
    const Join& j = *s.join;
    if (itemIndex < 1 || static_cast<size_t>(itemIndex) > j.pairs.size()) return;
    const Join::Pair& pr = j.pairs[static_cast<size_t>(itemIndex) - 1];
    rubProbe->setPosition(p);
    if (pr.line) {
        pr.line->clear();
        pr.line->setLineWidth(j.lineWidth);
        pr.line->drawLine(pr.line->convertToNodeSpace(homePos), pr.line->convertToNodeSpace(p), pr.colour);
    }
    const Spot& far = pr.mark->getTag() == j.fromA ? pr.b : pr.a;
    if (!rubProbe->worldBoundingBox().containsPoint(far.screen())) return;

    if (pr.line) pr.line->clear();
    pr.mark->setTag(j.doneTag);
    if (j.joined) j.joined(itemIndex);
    panel->stopAllSound();
    isPicked = false;
    itemIndex = 0;
    const bool all = std::all_of(j.pairs.begin(), j.pairs.end(),
                                 [&](const Join::Pair& q) { return q.mark->getTag() == j.doneTag; });
    if (!all) return HintFunc();
    if (j.burst) particle->showParticle(busyNode->getPosition(), false, 0);
    hint->HideallHint();
    goToStep(s.next, s.delay);
}

// Let go before the far end: the line goes and the pair stays as it was.
void CleaningRoom::endJoin() {
    const Step& s = stepDef(step);
    if (!isPicked) return;
    isPicked = false;
    panel->stopAllSound();
    if (itemIndex >= 1 && static_cast<size_t>(itemIndex) <= s.join->pairs.size())
        if (moor::DrawNode* line = s.join->pairs[static_cast<size_t>(itemIndex) - 1].line) line->clear();
    itemIndex = 0;
    if (s.letGo) s.letGo();
    HintFunc();
}

CleaningRoom::Drop CleaningRoom::intoBin(Spot mouth, Spot landing, Node* into) const {
    Drop d;
    d.target = mouth;
    d.flyTo = landing;
    d.landedZ = 3;  // between the bin's back (0) and front (10)
    d.into = into;
    d.sound = "trash_in_place.mp3";
    d.burst = true;
    d.burstAt = Spot::of(into);
    d.burstOnArrival = true;
    return d;
}

CleaningRoom::Drop CleaningRoom::ontoPlaces(std::vector<Sprite*> places) const {
    Drop d;
    d.places = std::move(places);
    d.reveal = true;
    d.burst = true;
    return d;
}

CleaningRoom::Drop CleaningRoom::ontoSpots(std::vector<Spot> targets) const {
    Drop d;
    d.targets = std::move(targets);
    d.burst = true;
    return d;
}

CleaningRoom::Rub CleaningRoom::rubAway(std::vector<Sprite*> dirt, int amount, const char* sound, Vec2 offset) const {
    Rub r;
    r.dirt = std::move(dirt);
    r.amount = amount;
    r.end = amount < 0 ? 0 : 255;
    r.sound = sound;
    r.offset = offset;
    return r;
}

bool CleaningRoom::rub(Sprite* dirt, int amount, int end, const char* sound) {
    int o = dirt->getOpacity();
    if (o == end) return false;
    int n = amount < 0 ? std::max(end, o + amount) : std::min(end, o + amount);
    dirt->setOpacity(static_cast<uint8_t>(n));
    if (sound) panel->PlaySound(sound, 1.0);
    return true;
}

bool CleaningRoom::count(Sprite* dirt, int amount, int end, const char* sound) {
    const int t = dirt->getTag();
    if (t == end) return false;
    dirt->setTag(amount < 0 ? std::max(end, t + amount) : std::min(end, t + amount));
    if (sound) panel->PlaySound(sound, 1.0);
    return true;
}

bool CleaningRoom::finishDirt(Sprite* dirt, int arrow) {
    if (dirt->getTag() == 100) return false;
    dirt->setTag(100);
    if (arrow > 0) hint->HideMultiArrowHint(arrow);
    particle->showParticle(worldPos(dirt), false, 0);
    return true;
}

// ---- hints

CleaningRoom::Fn CleaningRoom::arrowsOver(std::vector<Sprite*> objects) const {
    return [this, objects] {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->getTag() != 100) hint->ShowMultiArrowHint(static_cast<int>(i) + 1, worldPos(objects[i]));
    };
}

CleaningRoom::Fn CleaningRoom::arrowsOverShown(std::vector<Sprite*> objects) const {
    return [this, objects] {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->getOpacity() != 0) hint->ShowMultiArrowHint(static_cast<int>(i) + 1, worldPos(objects[i]));
    };
}

CleaningRoom::Fn CleaningRoom::arrowAt(Spot s) const {
    return [this, s] { hint->ShowArrowHint(0, s.screen()); };
}

CleaningRoom::Fn CleaningRoom::arrowAtPlaceOfHeld(std::vector<Sprite*> places) const {
    return [this, places] {
        if (itemIndex >= 1 && static_cast<size_t>(itemIndex) <= places.size())
            hint->ShowArrowHint(0, worldPos(places[static_cast<size_t>(itemIndex) - 1]));
    };
}

CleaningRoom::Fn CleaningRoom::glowAtPlaceOfHeld(std::vector<Sprite*> places) const {
    return [this, places] {
        if (itemIndex < 1 || static_cast<size_t>(itemIndex) > places.size()) return;
        Sprite* p = places[static_cast<size_t>(itemIndex) - 1];
        p->stopAllActions();
        p->setColor(Color3B::black());
        p->runAction(act::repeatForever(act::seq({act::fadeTo(0.5, 100), act::fadeTo(0.5, 200)})));
    };
}

CleaningRoom::Fn CleaningRoom::unglowPlaceOfHeld(std::vector<Sprite*> places) const {
    return [this, places] {
        if (itemIndex < 1 || static_cast<size_t>(itemIndex) > places.size()) return;
        Sprite* p = places[static_cast<size_t>(itemIndex) - 1];
        p->stopAllActions();
        p->setOpacity(0);
    };
}

CleaningRoom::Fn CleaningRoom::arrowsAt(std::vector<Spot> spots) const {
    return [this, spots] {
        for (size_t i = 0; i < spots.size(); ++i) hint->ShowMultiArrowHint(static_cast<int>(i) + 1, spots[i].screen());
    };
}

CleaningRoom::Fn CleaningRoom::pressOn(Spot s) const {
    return [this, s] { hint->pressHint(0, s.screen()); };
}

CleaningRoom::Fn CleaningRoom::oneWay(Spot from, Spot to, float delay) const {
    return [this, from, to, delay] { hint->OneWayHint(delay, from.screen(), to.screen()); };
}

CleaningRoom::Fn CleaningRoom::arrowAtOtherEnd() const {
    return [this] {
        const Step& s = stepDef(step);
        if (!s.join || itemIndex < 1 || static_cast<size_t>(itemIndex) > s.join->pairs.size()) return;
        const Join::Pair& pr = s.join->pairs[static_cast<size_t>(itemIndex) - 1];
        if (pr.mark->getTag() == s.join->fromA) hint->ShowArrowHint(0, pr.b.screen());
        else if (pr.mark->getTag() == s.join->fromB) hint->ShowArrowHint(0, pr.a.screen());
    };
}

CleaningRoom::Fn CleaningRoom::twoWay(Spot from, Spot to) const {
    return [this, from, to] { hint->TwoWayHint(0, from.screen(), to.screen()); };
}

// ---- what the hints ask

namespace {

// A box around a reference point: how far it reaches to each side.
struct Reach {
    float left, right, down, up;
    static Reach of(const Node* n, Vec2 ref) {
        const Rect b = n->worldBoundingBox();
        return {ref.x - b.minX(), b.maxX() - ref.x, ref.y - b.minY(), b.maxY() - ref.y};
    }
    static Reach around(Size s) { return {s.width / 2, s.width / 2, s.height / 2, s.height / 2}; }
};

// Where the reference point, put at the finger plus `offset`, gives a box that meets `target`.
Rect fingerToMeet(Reach r, Vec2 offset, const Rect& target) {
    return {target.minX() - r.right - offset.x, target.minY() - r.up - offset.y,
            target.size.width + r.left + r.right, target.size.height + r.down + r.up};
}
// ... a box that holds point t.
Rect fingerToHold(Reach r, Vec2 offset, Vec2 t) { return fingerToMeet(r, offset, Rect{t.x, t.y, 0, 0}); }

Rect unite(const Rect& a, const Rect& b) {
    if (!a.hasArea()) return b;
    if (!b.hasArea()) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The open thing of `v` under a mark: the numbered one, else the first whose box holds the point.
Sprite* thingUnder(const std::vector<Sprite*>& v, const Hint::Shown& m) {
    auto open = [](Sprite* o) { return o && o->getTag() != 100; };
    if (m.arrow >= 1 && static_cast<size_t>(m.arrow) <= v.size()) {
        Sprite* o = v[static_cast<size_t>(m.arrow) - 1];
        return open(o) ? o : nullptr;
    }
    for (Sprite* o : v)
        if (open(o) && o->worldBoundingBox().containsPoint(m.at)) return o;
    return nullptr;
}

}  // namespace

Hint::Aim CleaningRoom::aimOf(const Hint::Shown& m) const {
    const Step& s = stepDef(step);
    return m.holding ? aimWhileHeld(s, m) : aimToTake(s, m);
}

Hint::Aim CleaningRoom::aimToTake(const Step& s, const Hint::Shown& m) const {
    using D = Hint::Aim::Does;
    const D does = s.drop ? D::Bring : s.rub ? D::Rub : D::Nothing;
    switch (s.kind) {
        case Kind::PickMany:
            if (Sprite* o = thingUnder(s.objects, m)) return {does, o, o->worldBoundingBox()};
            return {};
        case Kind::Tool:
            if (!s.tool) return {};
            return {does, s.tool, (s.takenAt ? s.takenAt : s.tool)->worldBoundingBox()};
        case Kind::Tap:
            if (s.target) return {D::Tap, s.target, s.target->worldBoundingBox()};
            return {D::Tap, nullptr, s.area ? *s.area : Rect{}};
        case Kind::TapEach:
            if (Sprite* o = thingUnder(s.objects, m)) return {D::Tap, o, o->worldBoundingBox()};
            return {};
        case Kind::Join: {
            const Join& j = *s.join;
            Reach grab = Reach::around(rubProbe->getContentSize());
            const float k = j.grabScale > 0 ? j.grabScale : rubProbe->getScaleX();
            grab = {grab.left * k, grab.right * k, grab.down * k, grab.up * k};
            for (const Join::Pair& pr : j.pairs) {
                if (pr.mark->getTag() == j.doneTag) continue;
                for (const Spot& end : {pr.a, pr.b})
                    if (end.screen().distance(m.at) < 1) return {D::Join, pr.mark, fingerToHold(grab, {}, end.screen())};
            }
            return {};
        }
        case Kind::None: return {};
    }
    return {};
}

Rect CleaningRoom::rubArea(const Step& s, size_t i) const {
    const Rub& r = *s.rub;
    Sprite* tool = held();
    switch (r.by) {
        case Rub::By::Probe: {
            const float k = r.probeScale > 0 ? r.probeScale : rubProbe->getScaleX();
            const Size probe{rubProbe->getContentSize().width * k, rubProbe->getContentSize().height * k};
            return fingerToMeet(Reach::around(probe), r.offset, r.dirt[i]->worldBoundingBox());
        }
        case Rub::By::Tool:
            if (!tool) return {};
            return fingerToMeet(Reach::of(tool, worldPos(tool)), s.followOffset, r.dirt[i]->worldBoundingBox());
        case Rub::By::ToolOverAnchor:
            if (!tool || i >= r.anchors.size()) return {};
            return fingerToHold(Reach::of(tool, worldPos(tool)), s.followOffset, worldPos(r.anchors[i]));
    }
    return {};
}

Hint::Aim CleaningRoom::aimWhileHeld(const Step& s, const Hint::Shown& m) const {
    using D = Hint::Aim::Does;
    Sprite* h = held();
    if (s.drop && h) {
        const Drop& d = *s.drop;
        const size_t i = s.kind == Kind::PickMany ? static_cast<size_t>(itemIndex) - 1 : 0;
        const Spot target = !d.places.empty() ? Spot::of(d.places[i]) : !d.targets.empty() ? d.targets[i] : d.target;
        const Reach box = Reach::of(h, worldPos(h));
        const Rect area = d.test == Drop::Test::MeetsBox
                              ? (target.node ? fingerToMeet(box, s.followOffset, target.node->worldBoundingBox()) : Rect{})
                              : fingerToHold(box, s.followOffset, target.screen());
        return {D::Bring, target.inSpace ? nullptr : target.node, area};
    }
    if (s.rub) {
        const Rub& r = *s.rub;
        auto open = [&](size_t i) { return r.dirt[i]->getTag() != r.doneTag && (!r.active || r.active(static_cast<int>(i))); };
        if (m.arrow >= 1 && static_cast<size_t>(m.arrow) <= r.dirt.size() && open(static_cast<size_t>(m.arrow) - 1)) {
            const size_t i = static_cast<size_t>(m.arrow) - 1;
            return {D::Rub, r.dirt[i], rubArea(s, i)};
        }
        // The single arrow: the dirt it stands on, else all that is left.
        Rect all;
        for (size_t i = 0; i < r.dirt.size(); ++i) {
            if (!open(i)) continue;
            if (m.arrow <= 0 && r.dirt[i]->worldBoundingBox().containsPoint(m.at)) return {D::Rub, r.dirt[i], rubArea(s, i)};
            all = unite(all, rubArea(s, i));
        }
        return {D::Rub, nullptr, all};
    }
    if (s.join && itemIndex >= 1 && static_cast<size_t>(itemIndex) <= s.join->pairs.size()) {
        const Join::Pair& pr = s.join->pairs[static_cast<size_t>(itemIndex) - 1];
        const Spot& far = pr.mark->getTag() == s.join->fromA ? pr.b : pr.a;
        const Size probe{rubProbe->getContentSize().width * rubProbe->getScaleX(),
                         rubProbe->getContentSize().height * rubProbe->getScaleY()};
        return {D::Join, pr.mark, fingerToHold(Reach::around(probe), {}, far.screen())};
    }
    return {};
}

// ---- staging

Sprite* CleaningRoom::addTool(Node* parent, const std::string& picture, Pt home, Vec2 away, int z) {
    Sprite* t = addSprite(parent, picture, home.x, home.y, z);
    const Vec2 h = S(home.x, home.y);
    slides_[t] = Slide{h, h + away};
    t->setPosition(h + away);
    return t;
}

CleaningRoom::Bin CleaningRoom::addBin(Pt home, Vec2 away) {
    return {addTool(this, "PC_BinBack.png", home, away, 0), addTool(this, "PC_BinFront.png", home, away, 10)};
}

void CleaningRoom::slideIn(Node* tool, double delay) {
    auto it = slides_.find(tool);
    if (it == slides_.end()) return logLine(std::string(getName()) + ": a tool without a home was asked to slide in");
    tool->runAction(act::seq({act::delay(delay), act::backOut(act::moveTo(1, it->second.home))}));
}

void CleaningRoom::slideOut(Node* tool, double delay) {
    auto it = slides_.find(tool);
    if (it == slides_.end()) return logLine(std::string(getName()) + ": a tool without a home was asked to slide out");
    ActionPtr out = act::backIn(act::moveTo(1, it->second.away));
    tool->runAction(delay > 0 ? act::seq({act::delay(delay), out}) : out);
}

void CleaningRoom::popTo(Node* n, float scale, double delay, double time) {
    if (delay > 0) n->runAction(act::seq({act::delay(delay), act::scaleTo(time, scale)}));
    else n->runAction(act::scaleTo(time, scale));
}

Layer* CleaningRoom::addCloseUp(int z) {
    Layer* l = Layer::create();
    l->setScale(0);
    addChild(l, z);
    return l;
}

void CleaningRoom::openCloseUp(Node* layer) {
    panel->popupOpenClose(true);
    layer->runAction(act::backOut(act::scaleTo(1, 1)));
}

void CleaningRoom::closeCloseUp(Node* layer, double wait) {
    if (wait <= 0) {
        panel->popupOpenClose(false);
        layer->runAction(act::backIn(act::scaleTo(1, 0)));
        return;
    }
    layer->runAction(act::seq({act::delay(wait), act::call([this] { panel->popupOpenClose(false); }),
                               act::backIn(act::scaleTo(1, 0))}));
}

void CleaningRoom::completeRoom(float t) {
    particle->showParticle(busyNode->getPosition(), true, t);
    // This room's own key, whatever the last choice on a select screen was.
    const Activity* self = activityOfScreen(getName());
    Settings::get().setBool(progressKey(self ? self->code : whichLevelSelected), true);
    // Progress must survive the app being killed right after the celebration.
    Settings::get().flush();
    panel->Home_page();
    hint->announce({Hint::Event::Kind::Finished, step});
}

// ---- geometry

Vec2 CleaningRoom::Spot::screen() const {
    if (inSpace) return node ? node->convertToWorldSpace(point) : point;
    if (node) return worldPos(node);
    return point;
}

Vec2 CleaningRoom::worldPos(const Node* n) {
    Size s = n->getContentSize();
    return n->convertToWorldSpace({n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height});
}

bool CleaningRoom::hits(const Node* n, Vec2 screenPoint) {
    return n && n->worldBoundingBox().containsPoint(screenPoint);
}

bool CleaningRoom::meets(const Node* a, const Node* b) {
    return a && b && a->worldBoundingBox().intersectsRect(b->worldBoundingBox());
}

void CleaningRoom::follow(Node* n, Vec2 screenPoint) {
    const Node* parent = n->getParent();
    n->setPosition(parent ? parent->convertToNodeSpace(screenPoint) : screenPoint);
}

ActionPtr CleaningRoom::moveToScreen(const Node* n, Vec2 screenPoint, double t) {
    const Node* parent = n->getParent();
    return act::moveTo(t, parent ? parent->convertToNodeSpace(screenPoint) : screenPoint);
}

bool CleaningRoom::allDone(const std::vector<Sprite*>& v, int tag) {
    return std::all_of(v.begin(), v.end(), [tag](const Sprite* s) { return s->getTag() == tag; });
}

void CleaningRoom::inspect(Inspector& out) const {
    out.field("step", step);
    out.field("itemIndex", itemIndex);
    out.field("isPicked", isPicked ? 1 : 0);
}

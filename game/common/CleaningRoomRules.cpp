// The rules a step's row names, run on the pattern's touches: how a held thing
// touches its target, drops, rubs (contact × progress × finish), uses, taps,
// joins and free play.
#include <algorithm>

#include "common/CleaningRoom.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"

using namespace moor;

// ---- contact

bool CleaningRoom::gateOpen(const Contact& c, const Node* target) const {
    switch (c.gate) {
        case Contact::Gate::Always: return true;
        case Contact::Gate::HeldIdle: return held() && idle(held());
        case Contact::Gate::TargetIdle: return target && idle(target);
    }
    return true;
}

void CleaningRoom::placeProbe(const Contact& c, Vec2 p) const {
    if (c.by != Contact::By::Probe) return;
    rubProbe->setPosition(p + c.offset);
    if (c.probeScale > 0) rubProbe->setScale(c.probeScale);
}

void CleaningRoom::resetProbe(const Contact& c) const {
    if (c.by == Contact::By::Probe) rubProbe->setScale(0.5f * scaleX, 0.5f * scaleY);
}

// The probe, where a contact uses it, is already placed.
bool CleaningRoom::touches(const Contact& c, const Node* target, const Rect& box) const {
    if (c.by == Contact::By::Anywhere) return true;
    const Node* end = c.by == Contact::By::Probe ? rubProbe : held();
    if (!end) return false;
    if (c.test == Contact::Test::Holds) return target && end->worldBoundingBox().containsPoint(worldPos(target));
    return end->worldBoundingBox().intersectsRect(box);
}

bool CleaningRoom::touchesPoint(const Contact& c, Vec2 point) const {
    if (c.by == Contact::By::Anywhere) return true;
    const Node* end = c.by == Contact::By::Probe ? rubProbe : held();
    return end && end->worldBoundingBox().containsPoint(point);
}

bool CleaningRoom::touchesSpot(const Contact& c, const Spot& s) const {
    if (s.isArea()) {
        Contact meets = c;  // an area is touched by meeting it, whatever the contact tests on a point
        meets.test = Contact::Test::Meets;
        return touches(meets, nullptr, s.area());
    }
    if (c.test == Contact::Test::Holds) return touchesPoint(c, s.screen());
    return s.thing() && touches(c, s.thing(), s.thing()->worldBoundingBox());
}

// ---- drop

CleaningRoom::Spot CleaningRoom::dropTarget(const Step& s, Sprite** place) const {
    const Drop& d = *s.drop;
    const size_t i = s.kind == Kind::PickMany ? static_cast<size_t>(itemIndex) - 1 : 0;
    Sprite* own = d.places.empty() ? nullptr : d.places[i];
    if (place) *place = own;
    return own ? Spot::of(own) : !d.targets.empty() ? d.targets[i] : d.target;
}

void CleaningRoom::runDrop(const Step& s, Sprite* h, Vec2 p) {
    const Drop& d = *s.drop;
    Sprite* place = nullptr;
    const Spot target = dropTarget(s, &place);
    placeProbe(d.contact, p);
    const bool hit = touchesSpot(d.contact, target);
    resetProbe(d.contact);
    if (hit) land(s, h, place, target);
}

void CleaningRoom::land(const Step& s, Sprite* h, Sprite* place, const Spot& target) {
    const Drop& d = *s.drop;
    isPicked = false;
    h->setTag(100);
    const Spot burstAt = d.burstAt ? *d.burstAt : target;
    const Fn burst = [this, burstAt, delay = d.burstDelay] {
        particle->showParticle(burstAt.screen(), false, static_cast<float>(delay));
    };
    std::vector<ActionPtr> seq;
    seq.push_back(moveToScreen(h, (d.flyTo ? *d.flyTo : target).screen(), d.fly));
    seq.push_back(act::call([this, h, &s, place, slot = homePos, burst] { arrive(s, h, place, slot, burst); }));
    if (d.into) seq.push_back(act::spawn({moveToScreen(h, worldPos(d.into), 0.5), act::scaleTo(0.5, 0)}));
    if (d.reveal) seq.push_back(act::hide());
    h->runAction(act::seq(std::move(seq)));
    if (d.sound && !d.soundOnArrival) panel->PlaySound(d.sound);
    if (d.burst && !d.burstOnArrival) burst();
    if (d.dropped) d.dropped();

    hint->HideallHint();
    if (allDone(s.objects)) stepDone(s);
    else hintAgain();
}

// The landing itself: its z-order, its place shown, the next part of a puzzle, the praise.
void CleaningRoom::arrive(const Step& s, Sprite* h, Sprite* place, Vec2 slot, const Fn& burst) {
    const Drop& d = *s.drop;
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
    if (s.kind == Kind::PickMany) itemIndex = 0;
    if (d.sound && d.soundOnArrival) panel->PlaySound(d.sound);
    if (d.burst && d.burstOnArrival) burst();
}

// ---- rub

bool CleaningRoom::rubDone(const Rub& r) const {
    for (size_t i = 0; i < r.targets.size(); ++i)
        if (rubActive(r, i) && r.dirt(i)->getTag() != r.finish.doneTag) return false;
    return true;
}

std::vector<Vec2> CleaningRoom::contacts(const Rub& r, size_t i) const {
    Sprite* dirt = r.dirt(i);
    if (!gateOpen(r.contact, dirt)) return {};
    const std::vector<Spot>& at = r.targets[i].at;
    if (at.empty()) return touches(r.contact, dirt, dirt->worldBoundingBox()) ? std::vector<Vec2>{worldPos(dirt)} : std::vector<Vec2>{};
    std::vector<Vec2> v;
    for (const Spot& s : at)
        if (touchesPoint(r.contact, s.screen())) v.push_back(s.screen());
    return v;
}

// One step of progress, with the rub sound; false when it was at its end already.
bool CleaningRoom::advance(const Rub& r, size_t i) {
    Sprite* dirt = r.dirt(i);
    const Rub::Progress& g = r.progress;
    const bool onTag = g.by == Rub::Progress::By::Tag;
    const int now = onTag ? dirt->getTag() : dirt->getOpacity();
    if (now == g.end) return false;
    const int next = g.amount < 0 ? std::max(g.end, now + g.amount) : std::min(g.end, now + g.amount);
    if (onTag) dirt->setTag(next);
    else dirt->setOpacity(static_cast<uint8_t>(next));
    if (r.sound) panel->PlaySound(r.sound, 1.0);
    return true;
}

// A count on the tag is at its end as it gets there (its done tag may be the
// end itself); opacity, while the target is not yet tagged done.
bool CleaningRoom::atEnd(const Rub& r, size_t i) const {
    const Sprite* dirt = r.dirt(i);
    if (r.progress.by == Rub::Progress::By::Tag) return dirt->getTag() == r.progress.end;
    return dirt->getTag() != r.finish.doneTag && dirt->getOpacity() == r.progress.end;
}

void CleaningRoom::finishTarget(const Rub& r, size_t i) {
    using A = Rub::Finish::Arrow;
    const Rub::Finish& f = r.finish;
    Sprite* dirt = r.dirt(i);
    dirt->setTag(f.doneTag);
    switch (f.arrow) {
        case A::Own: hint->HideMultiArrowHint(arrowOf(r, i)); break;
        case A::First: hint->HideMultiArrowHint(1); break;
        case A::Single: hint->HideArrowHint(); break;
        case A::All: hint->HideallHint(); break;
        case A::None: break;
    }
    if (f.burst) particle->showParticle(worldPos(dirt), false, static_cast<float>(f.burstDelay));
    if (f.each) f.each(dirt);
}

void CleaningRoom::runRub(const Step& s, Vec2 p) {
    const Rub& r = *s.rub;
    if (r.eachMove) r.eachMove();
    Sprite* tool = held();
    placeProbe(r.contact, p);
    if (r.companion.node) follow(r.companion.node, p + r.companion.offset.value_or(r.contact.offset));
    for (size_t i = 0; i < r.targets.size(); ++i)
        if (rubActive(r, i)) rubTarget(s, i, tool);
    resetProbe(r.contact);
    if (rubDone(r)) finishRub(s, tool);
}

void CleaningRoom::rubTarget(const Step& s, size_t i, Sprite* tool) {
    const Rub& r = *s.rub;
    const bool done = r.dirt(i)->getTag() == r.finish.doneTag;
    if (done && !r.touched) return;
    // Some rooms see the end only on the event after the one that reached it.
    if (!done && r.progress.seenNextEvent && atEnd(r, i)) return finishTarget(r, i);
    if (r.progress.by == Rub::Progress::By::Once) return takeAtOneTouch(r, i, done);
    stepOn(r, i, tool, done);
    if (!done && !r.progress.seenNextEvent && atEnd(r, i)) finishTarget(r, i);
}

// Only what still shows is taken at one touch (fading out, where it fades).
void CleaningRoom::takeAtOneTouch(const Rub& r, size_t i, bool done) {
    const Rub::Progress& g = r.progress;
    Sprite* dirt = r.dirt(i);
    if (!done && g.fade > 0 && dirt->getOpacity() == g.end) return;
    for (Vec2 at : contacts(r, i)) {
        if (r.touched) r.touched(dirt, at);
        if (done) continue;
        if (g.fade > 0) dirt->runAction(act::fadeTo(g.fade, static_cast<uint8_t>(g.end)));
        if (r.sound) panel->PlaySound(r.sound, 1.0);
        if (r.changed) r.changed(dirt);
        return finishTarget(r, i);
    }
}

// A step of progress for each point the working end touches.
void CleaningRoom::stepOn(const Rub& r, size_t i, Sprite* tool, bool done) {
    Sprite* dirt = r.dirt(i);
    for (Vec2 at : contacts(r, i)) {
        if (r.touched) r.touched(dirt, at);
        if (done || !advance(r, i)) continue;
        if (r.changed) r.changed(dirt);
        if (r.wiggle && tool && idle(tool))
            tool->runAction(act::seq({act::rotateBy(0.25, -30), act::rotateBy(0.5, 60), act::rotateBy(0.25, -30)}));
    }
}

void CleaningRoom::finishRub(const Step& s, Sprite* tool) {
    const Rub::Finish& f = s.rub->finish;
    if (f.holdInput > 0) holdInput(f.holdInput);
    if (f.stopSounds) panel->stopAllSound();
    if (f.hideHints) hint->HideallHint();
    if (f.toolHome && tool)
        tool->runAction(s.home ? act::seq({act::moveTo(0.5, homePos), act::call(s.home)}) : act::moveTo(0.5, homePos));
    if (f.all) f.all();
    // The tool is kept for what it is used on next; the hint shows the way there.
    if (s.use) return HintFunc();
    stepDone(s);
}

// ---- use

bool CleaningRoom::useDone(const Use& u) const {
    for (size_t i = 0; i < u.targets.size(); ++i)
        if (useOpen(u, i)) return false;
    return true;
}

void CleaningRoom::runUse(const Step& s, Vec2 p) {
    const Use& u = *s.use;
    placeProbe(u.contact, p);
    for (size_t i = 0; i < u.targets.size(); ++i) {
        if (!useOpen(u, i) || !touchesSpot(u.contact, u.targets[i])) continue;
        resetProbe(u.contact);
        isPicked = false;
        if (u.hideHints) hint->HideallHint();
        const double busy = u.act ? u.act(static_cast<int>(i)) : 0;
        used_.resize(std::max(used_.size(), i + 1));
        used_[i] = true;
        if (useDone(u)) return stepDone(s, busy);
        // Its action is staged like a step's: input waits for it, then the hint comes.
        holdInput(busy);
        return scheduleHint(busy);
    }
    resetProbe(u.contact);
}

// ---- taps

void CleaningRoom::beganTap(const Step& s, Vec2 p) {
    if (s.target ? !hits(s.target, p) || !idle(s.target) : !(s.area && s.area->containsPoint(p))) return;
    if (s.toggle) {
        const Toggle& g = *s.toggle;
        if (g.click) panel->ToolPickSound();
        hint->HideallHint();
        if (s.target->getTag() != 10) {
            s.target->setTag(10);
            if (g.on) g.on();
            s.target->runAction(act::delay(g.onFor));
            holdInput(g.onFor);
            return scheduleHint(g.onFor);
        }
        s.target->setTag(0);
        if (g.off) g.off();
        return stepDone(s);
    }
    hint->HideallHint();
    panel->ToolPickSound();
    if (s.tapped) s.tapped();
    stepDone(s);
}

void CleaningRoom::runTapEach(const Step& s, Vec2 p) {
    for (Sprite* o : s.objects) {
        if (o->getTag() == 100 || !hits(o, p) || (s.tapEach->needsIdle && !idle(o))) continue;
        if (s.tapEach->sound) panel->PlaySound(s.tapEach->sound);
        if (s.tapEach->tapped) s.tapEach->tapped(o);
        o->setTag(100);
        hint->HideallHint();
        if (allDone(s.objects)) stepDone(s);
        else hintAgain();
        return;
    }
}

void CleaningRoom::beganPlay(const Step& s, Vec2 p) {
    const Play& play = *s.freePlay;
    if (play.done && play.done->getScale() != 0 && hits(play.done, p)) {
        if (play.finished) play.finished();
        hint->HideallHint();
        return stepDone(s);
    }
    for (Sprite* c : play.choices)
        if (c->isVisible() && hits(c, p)) {
            play.chosen(c);
            return hintAgain();
        }
}

// ---- join

void CleaningRoom::beganJoin(const Step& s, Vec2 p) {
    const Join& j = *s.join;
    const Contact grab = Contact::probe({}, Contact::Test::Holds, j.grabScale);
    placeProbe(grab, p);
    const Rect box = rubProbe->worldBoundingBox();
    resetProbe(grab);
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

const CleaningRoom::Join::Pair* CleaningRoom::heldPair(const Step& s) const {
    if (!s.join || itemIndex < 1 || static_cast<size_t>(itemIndex) > s.join->pairs.size()) return nullptr;
    return &s.join->pairs[static_cast<size_t>(itemIndex) - 1];
}

void CleaningRoom::runJoin(const Step& s, Vec2 p) {
    const Join& j = *s.join;
    const Join::Pair* held = heldPair(s);
    if (!held) return;
    const Join::Pair& pr = *held;
    rubProbe->setPosition(p);
    if (pr.line) {
        pr.line->clear();
        pr.line->setLineWidth(j.lineWidth);
        pr.line->drawLine(pr.line->convertToNodeSpace(homePos), pr.line->convertToNodeSpace(p), pr.colour);
    }
    if (!rubProbe->worldBoundingBox().containsPoint(farEnd(j, pr).screen())) return;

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
    stepDone(s);
}

// Let go before the far end: the line goes and the pair stays as it was.
void CleaningRoom::endJoin() {
    const Step& s = stepDef(step);
    if (!isPicked) return;
    isPicked = false;
    panel->stopAllSound();
    if (const Join::Pair* pr = heldPair(s); pr && pr->line) pr->line->clear();
    itemIndex = 0;
    if (s.letGo) s.letGo();
    HintFunc();
}

// ---- rules every room shares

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

CleaningRoom::Step& CleaningRoom::rubbishIntoBin(int n, std::vector<Sprite*> rubbish, const Bin& b, Spot mouth,
                                                 Pt landing, Spot arrow) {
    const Fn overRubbish = arrowsOver(rubbish);
    return row(n).pick(std::move(rubbish))
        .dropRule(intoBin(mouth, Spot::at(binLanding(landing)), b))
        .then(n + 1, 1.5)
        .staged(2, [this, b] { slideIn(b, 1); })
        .hints(overRubbish, arrowAt(arrow));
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
    for (Sprite* d : dirt) r.targets.push_back({d, {}, 0});
    r.progress.amount = amount;
    r.progress.end = amount < 0 ? 0 : 255;
    r.sound = sound;
    r.contact = Contact::probe(offset);
    return r;
}

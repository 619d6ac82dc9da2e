#include "common/CleaningRoom.h"

#include <algorithm>
#include <cmath>

#include "base/Activity.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/log.h"
#include "core/settings.h"

using namespace moor;

namespace {
constexpr const char* kProbe = "BathView_Toilet_Bubble.png";
}  // namespace

// ---- the room's life

bool CleaningRoom::beginRoom(const Thing* things, int count) {
    if (count < 1 || things[0].kind != Thing::Kind::Picture) {
        logLine(std::string(activity ? activity->screen : "a room") + ": its first thing must be its background");
        return false;
    }
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);
    hint->describeWith([this](const Hint::Shown& m) { return aimOf(m); });
    build(things, count);
    busyNode = thing(things[0].id);
    for (int i = 0; i < count; ++i)
        if (things[i].tool)
            for (Sprite* s : all(things[i].id)) waitAway(s, plain(things[i].away));
    return true;
}

std::vector<std::string> CleaningRoom::roomPictures(const Thing* things, int count) {
    std::vector<std::string> out = picturesOf(things, count);
    out.emplace_back(kProbe);
    return out;
}

void CleaningRoom::endRoom() {
    rubProbe = Sprite::create(kProbe);
    rubProbe->setScale(0.5f * scaleX, 0.5f * scaleY);
    rubProbe->setVisible(false);
    rubProbe->setPosition(5000, 5000);
    addChild(rubProbe, 50);
    setStep(1);
    schedulePlay(1.0);
    endScreen();
}

const CleaningRoom::Step& CleaningRoom::stepDef(int n) const {
    // Static because a reference to it is returned.
    static const Step none;  // a step without a row: no staging, no hint, nothing to touch
    auto it = steps_.find(n);
    return it == steps_.end() ? none : it->second;
}

void CleaningRoom::setStep(int n) {
    step = n;
    used_.clear();
    hint->announce({Hint::Event::Kind::StepChanged, n});
}

// Another round from the step that starts it, at once and unstaged, while
// rounds are left; else on to the next step.
void CleaningRoom::stepDone(const Step& s, double after) {
    isPicked = false;
    if (s.again > 0) {
        if (itemIndex < stepDef(s.again).rounds) {
            ++itemIndex;
            setStep(s.again);
            return HintFunc();
        }
        itemIndex = 0;
    }
    goToStep(s.next, after);
}

bool CleaningRoom::isBusy() const { return Game::state().isExitShow || busyNode->getNumberOfRunningActions() > 0; }

void CleaningRoom::holdInput(double t) {
    // Delays on one node run side by side and the longest decides: 0.5 s added while 2 s remain
    // changes nothing, 3 s added makes the wait 3 s from now.
    if (t > 0) busyNode->runAction(act::delay(t));
}

void CleaningRoom::schedulePlay(double t) {
    // Without the wait a tap in between could advance the step a second time and
    // the once-only timer would drop that step's staging.
    holdInput(t);
    // goToStep has already set step to the coming row while this timer runs; PlayFunc looks the
    // row up when it fires.
    scheduleOnce([this] { PlayFunc(); }, static_cast<float>(t), "PlayFunc");
}

void CleaningRoom::scheduleHint(double t) {
    scheduleOnce([this] { HintFunc(); }, static_cast<float>(t), "HintFunc");
}

void CleaningRoom::PlayFunc() {
    const Step& s = stepDef(step);
    if (s.rounds > 0) itemIndex = 1;
    if (s.stage) s.stage();
    busyNode->runAction(act::delay(s.stageTime));
    scheduleHint(s.stageTime);
}

void CleaningRoom::HintFunc() {
    hint->HideallHint();
    const Step& s = stepDef(step);
    // Holding is switched on just around the row's hint function and off again below, so that
    // hints shown from elsewhere are not taken for holding hints. A row without a function for the
    // present state leaves all hints hidden.
    hint->setHolding(isPicked);
    auto& fn = isPicked ? s.hintHolding : s.hintIdle;
    if (fn) fn();
    hint->setHolding(false);
}

Sprite* CleaningRoom::held() const {
    if (!isPicked) return nullptr;
    const Step& s = stepDef(step);
    // itemIndex counts from 1, with 0 for nothing taken; index 3 gives objects[2]. An index
    // outside the list gives null, and callers test for that.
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
    switch (s.kind) {
        case Kind::PickMany: return beganPick(s, p);
        case Kind::Tool: return beganTool(s, p);
        case Kind::Tap: return beganTap(s, p);
        case Kind::TapEach: return runTapEach(s, p);
        case Kind::Join: return beganJoin(s, p);
        case Kind::Play: return beganPlay(s, p);
        case Kind::None: return;
    }
}

void CleaningRoom::beganTool(const Step& s, Vec2 p) {
    if (!s.tool || !hits(s.takenAt ? s.takenAt : s.tool, p) || !idle(s.tool)) return;
    isPicked = true;
    if (s.number) itemIndex = s.number;
    homePos = s.tool->getPosition();
    if (s.takenAt) follow(s.tool, p + s.followOffset);
    if (!s.heldPicture.empty()) s.tool->setTexture(s.heldPicture);
    panel->ToolPickSound();
    if (s.rub && s.rub->companion.node && s.rub->companion.onPick)
        follow(s.rub->companion.node, p + s.rub->contact.offset);
    if (s.picked) s.picked();
    HintFunc();
}

void CleaningRoom::beganPick(const Step& s, Vec2 p) {
    // itemIndex stays set while the last object flies home or to its target and is cleared on
    // arrival. Until then no other object can be taken, which keeps homePos and itemIndex from
    // being overwritten under it.
    if (itemIndex != 0) return;
    for (size_t i = 0; i < s.objects.size(); ++i) {
        Sprite* o = s.objects[i];
        if (!hits(o, p) || o->getTag() == 100 || !idle(o)) continue;
        itemIndex = static_cast<int>(i) + 1;
        isPicked = true;
        homePos = o->getPosition();
        // Drawn above its neighbours while dragged; the flight home ends by putting it back to 0.
        o->setLocalZOrder(30);
        panel->ToolPickSound();
        if (s.picked) s.picked();
        HintFunc();
        return;
    }
}

void CleaningRoom::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || isBusy() || !isPicked) return;
    const Vec2 p = touches[0]->getLocation();
    const Step& s = stepDef(step);
    if (s.kind == Kind::Join) return runJoin(s, p);
    Sprite* h = held();
    if (!h) return;
    follow(h, p + s.followOffset);
    if (s.moving) s.moving(p);
    if (s.drop) return runDrop(s, h, p);
    // A rub, then what the tool is used on once it is done.
    const bool rubbing = s.rub && !rubDone(*s.rub);
    if (rubbing) runRub(s, p);
    if (s.use && isPicked && (!s.rub || rubDone(*s.rub))) runUse(s, p);
}

// A held thing is let go whatever else goes on: a finger lifted under the menu
// pop-up lifts it too, or the room would go on holding it with no finger down.
void CleaningRoom::onTouchesEnded(const Touches& touches) {
    if (touches.empty() || !isPicked) return;
    const Step& s = stepDef(step);
    if (s.kind == Kind::Join) return endJoin();
    Sprite* h = held();
    isPicked = false;
    // What it carries is put with it once it is where it stays.
    if (h && s.release == Release::Stay) keepReachable(h);
    if (s.letGo) s.letGo();
    if (h && s.release != Release::Stay) {
        sendHome(s, h);
        panel->ToolDropSound();
    }
    hintAgain();
}

void CleaningRoom::hintAgain() { scheduleHint(kHintAgain); }

void CleaningRoom::sendHome(const Step& s, Sprite* h) {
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
    if (heldAway) {
        back.push_back(backAsHeld(h, homePos, s.followOffset, s.restPicture, straighten));
    } else {
        ActionPtr home = act::moveTo(0.5, homePos);
        back.push_back(straighten ? act::spawn({home, act::rotateTo(0.5, 0)}) : home);
    }
    if (s.home) back.push_back(act::call(s.home));
    if (s.kind == Kind::PickMany) {
        back.push_back(act::call([this, h] {
            h->setLocalZOrder(0);
            itemIndex = 0;
        }));
    }
    h->runAction(act::seq(std::move(back)));
}

// A thing left where the finger let go is kept whole in sight (a mouse let go
// outside the window, say, or a tool dropped at the edge with its catch), and
// off the menu button, where a touch would open the menu instead.
void CleaningRoom::keepReachable(Node* n) const {
    // Far off, box sizes are lost to rounding: bring the anchor back first.
    const Vec2 at = worldPos(n);
    if (!kScreenBox.containsPoint(at))
        follow(n, {std::clamp(at.x, kScreenBox.minX(), kScreenBox.maxX()), std::clamp(at.y, kScreenBox.minY(), kScreenBox.maxY())});
    const Rect b = n->worldBoundingBox();
    if (!b.hasArea()) return;
    // Where the box's low edge must lie for all of it to show (as much as fits).
    auto inside = [](float lo, float size, float screenLo, float screenHi) {
        return std::max(screenLo, std::min(lo, screenHi - size));
    };
    float x = inside(b.minX(), b.size.width, kScreenBox.minX(), kScreenBox.maxX());
    float y = inside(b.minY(), b.size.height, kScreenBox.minY(), kScreenBox.maxY());
    // Off the menu button by the shorter way: to its right, or below it.
    const Rect menu = panel->menuButton->worldBoundingBox();
    if (Rect{x, y, b.size.width, b.size.height}.intersectsRect(menu)) {
        const float right = menu.maxX() + 1 - x, down = y + b.size.height - (menu.minY() - 1);
        if (right <= down) x += right;
        else y -= down;
    }
    if (x == b.minX() && y == b.minY()) return;
    // The anchor's place within the box (held things are upright).
    follow(n, Vec2{x + n->getAnchorPoint().x * b.size.width, y + n->getAnchorPoint().y * b.size.height});
}

// ---- hints

CleaningRoom::Fn CleaningRoom::arrowsOver(std::vector<Sprite*> objects) const {
    // The list is copied, but tags and positions are read when the hint is shown. Numbers keep to
    // the list, so object 3 has arrow 3 even after 1 and 2 are done, matching what runRub hides.
    return [this, objects] {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->getTag() != 100) hint->ShowMultiArrowHint(static_cast<int>(i) + 1, worldPos(objects[i]));
    };
}

CleaningRoom::Fn CleaningRoom::arrowsOverShown(std::vector<Sprite*> objects) const {
    // Judged by opacity instead of tag, which suits dirt fading to 0 but not foam that starts
    // there.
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
        // Any earlier pulse is stopped first so that two do not run on one place. The new one
        // swings between 100 and 200 without end, until lightsPlace or unglowPlaceOfHeld stops it.
        p->stopAllActions();
        p->setColor(Color3B::black());
        p->runAction(act::repeatForever(act::seq({act::fadeTo(0.5, 100), act::fadeTo(0.5, 200)})));
    };
}

CleaningRoom::Fn CleaningRoom::unglowPlaceOfHeld(std::vector<Sprite*> places) const {
    return [this, places] {
        // Meant for a row's letGo, where itemIndex still names the thing; once it is back home the
        // index is 0 and this does nothing.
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
        const Join::Pair* pr = heldPair(s);
        if (pr && (pr->mark->getTag() == s.join->fromA || pr->mark->getTag() == s.join->fromB))
            hint->ShowArrowHint(0, farEnd(*s.join, *pr).screen());
    };
}

CleaningRoom::Fn CleaningRoom::arrowOverFirstOpen(std::vector<Sprite*> objects) const {
    return [this, objects] {
        for (Sprite* o : objects)
            if (o->getTag() != 100) return hint->ShowArrowHint(0, worldPos(o));
    };
}

CleaningRoom::Fn CleaningRoom::pressOnFirstOpen(std::vector<Sprite*> objects) const {
    return [this, objects] {
        for (Sprite* o : objects)
            if (o->getTag() != 100) return hint->pressHint(0, worldPos(o));
    };
}

CleaningRoom::Fn CleaningRoom::oneWayFirstOpen(std::vector<Sprite*> objects, std::vector<Spot> targets) const {
    return [this, objects, targets] {
        for (size_t i = 0; i < objects.size() && i < targets.size(); ++i) {
            const Sprite* o = objects[i];
            if (o->getTag() != 100 && o->isVisible() && o->getScale() != 0)
                return hint->OneWayHint(0, worldPos(o), targets[i].screen());
        }
    };
}

CleaningRoom::Fn CleaningRoom::oneWayFirstOpenPair(float delay) const {
    return [this, delay] {
        const Step& s = stepDef(step);
        if (!s.join) return;
        for (const Join::Pair& pr : s.join->pairs)
            if (pr.mark->getTag() != s.join->doneTag) return hint->OneWayHint(delay, pr.a.screen(), pr.b.screen());
    };
}

CleaningRoom::Fn CleaningRoom::pressOnPlay() const {
    return [this] {
        const Step& s = stepDef(step);
        if (!s.freePlay) return;
        const Sprite* done = s.freePlay->done;
        if (done && done->isVisible() && done->getScale() != 0) return hint->pressHint(0, worldPos(done));
        for (const Sprite* c : s.freePlay->choices)
            if (c->isVisible() && c->getScale() != 0) return hint->pressHint(0, worldPos(c));
    };
}

CleaningRoom::Fn CleaningRoom::twoWay(Spot from, Spot to) const {
    return [this, from, to] { hint->TwoWayHint(0, from.screen(), to.screen()); };
}

// ---- staging

void CleaningRoom::waitAway(Node* tool, Vec2 away) {
    const Vec2 home = tool->getPosition();
    slides_[tool] = Slide{home, home + away};
    tool->setPosition(home + away);
}

void CleaningRoom::slideIn(Node* tool, double delay) {
    auto it = slides_.find(tool);
    if (it == slides_.end()) return logLine(std::string(getName()) + ": a tool without a home was asked to slide in");
    // The tool is not idle through the delay and the slide, so it cannot be taken before it
    // reaches its home.
    tool->runAction(act::seq({act::delay(delay), act::backOut(act::moveTo(1, it->second.home))}));
}

void CleaningRoom::slideOut(Node* tool, double delay) {
    auto it = slides_.find(tool);
    if (it == slides_.end()) return logLine(std::string(getName()) + ": a tool without a home was asked to slide out");
    ActionPtr out = act::backIn(act::moveTo(1, it->second.away));
    tool->runAction(delay > 0 ? act::seq({act::delay(delay), out}) : out);
}

ActionPtr CleaningRoom::backAsHeld(Sprite* tool, Vec2 home, Vec2 heldAt, std::string rest, bool straighten) {
    ActionPtr there = act::moveTo(0.5, home + heldAt);
    return act::seq({straighten ? act::spawn({there, act::rotateTo(0.5, 0)}) : there,
                     act::call([tool, rest = std::move(rest), home] { tool->setTexture(rest), tool->setPosition(home); })});
}

void CleaningRoom::popTo(Node* n, float scale, double delay, double time) {
    if (delay > 0) n->runAction(act::seq({act::delay(delay), act::scaleTo(time, scale)}));
    else n->runAction(act::scaleTo(time, scale));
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
    // The panel is told when the wait is over, just as the shrinking starts, and not when the
    // close is asked for.
    layer->runAction(act::seq({act::delay(wait), act::call([this] { panel->popupOpenClose(false); }),
                               act::backIn(act::scaleTo(1, 0))}));
}

void CleaningRoom::completeRoom(float t) {
    particle->showParticle(busyNode->getPosition(), true, t);
    // This room's own key, whatever the last choice on a select screen was;
    // on disk at once, to survive the app being killed right after the celebration.
    Game::progress().markDone(activity ? activity->code : Game::state().whichLevelSelected);
    panel->Home_page();
    hint->announce({Hint::Event::Kind::Finished, step});
}

// ---- geometry

Vec2 CleaningRoom::Spot::screen() const {
    // Worked out at each call, not when the spot is made. A point in a close-up named while the
    // layer is still at scale 0 therefore comes out right once it has opened.
    if (inSpace) return node ? node->convertToWorldSpace(point) : point;
    if (node) return worldPos(node);
    return point;
}

Rect CleaningRoom::Spot::area() const {
    const Vec2 lo = point - Vec2{half.width, half.height}, hi = point + Vec2{half.width, half.height};
    const Vec2 a = node ? node->convertToWorldSpace(lo) : lo, b = node ? node->convertToWorldSpace(hi) : hi;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

CleaningRoom::Spot CleaningRoom::openingOf(const Node* binHalf) {
    const Size c = binHalf->getContentSize();
    return Spot::around(binHalf, {c.width / 2 + kBinOpening.x, c.height / 2 + kBinOpening.y},
                        {kBinOpeningHalf.x, kBinOpeningHalf.y});
}

Vec2 CleaningRoom::worldPos(const Node* n) {
    Size s = n->getContentSize();
    // The anchor is taken in the node's own space, so the result holds under scaled or nested
    // parents: a 100 by 60 node with a centred anchor converts (50, 30).
    return n->convertToWorldSpace({n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height});
}

bool CleaningRoom::hits(const Node* n, Vec2 screenPoint) {
    return n && n->worldBoundingBox().containsPoint(screenPoint);
}

void CleaningRoom::follow(Node* n, Vec2 screenPoint) {
    const Node* parent = n->getParent();
    // Positions belong to the parent's space, so a screen point has to be converted, or things
    // inside a scaled close-up would miss the finger.
    n->setPosition(parent ? parent->convertToNodeSpace(screenPoint) : screenPoint);
}

ActionPtr CleaningRoom::moveToScreen(const Node* n, Vec2 screenPoint, double t) {
    // Converted once, when the action is made; if the parent moves during the flight, the end
    // point moves with it and no longer matches the screen point.
    const Node* parent = n->getParent();
    return act::moveTo(t, parent ? parent->convertToNodeSpace(screenPoint) : screenPoint);
}

bool CleaningRoom::allDone(const std::vector<Sprite*>& v, int tag) {
    // True for an empty list, so a drop step whose row lists no objects ends at its first drop.
    return std::all_of(v.begin(), v.end(), [tag](const Sprite* s) { return s->getTag() == tag; });
}

void CleaningRoom::inspect(Inspector& out) const {
    out.field("step", step);
    out.field("itemIndex", itemIndex);
    out.field("isPicked", isPicked ? 1 : 0);
}

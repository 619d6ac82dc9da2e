#include "common/CleaningRoom.h"

#include <algorithm>
#include <cstdio>

#include "app/Activities.h"
#include "app/Globals.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/settings.h"

using namespace moor;

bool CleaningRoom::beginRoom(const char* className, const std::string& background) {
    if (!beginScreen(className, true)) return false;
    addOverlays(this, panel, particle, hint);
    busyNode = addSprite(this, background, 512, 384);
    return true;
}

void CleaningRoom::endRoom() {
    rubProbe = Sprite::create("BathView_Toilet_Bubble.png");
    rubProbe->setScale(0.5f * scaleX, 0.5f * scaleY);
    rubProbe->setVisible(false);
    rubProbe->setPosition(5000, 5000);
    addChild(rubProbe, 50);
    step = 1;
    schedulePlay(1.0);
    endScreen();
}

const CleaningRoom::Step& CleaningRoom::stepDef(int n) const {
    static const Step none;  // a step without a row: no staging, no hint, nothing to touch
    if (n < 0 || static_cast<size_t>(n) >= steps_.size()) return none;
    return steps_[static_cast<size_t>(n)];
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
    double d = s.stage ? s.stage() : 0.0;
    busyNode->runAction(act::delay(d));
    scheduleHint(d);
}

void CleaningRoom::HintFunc() {
    hint->HideallHint();
    const Step& s = stepDef(step);
    auto& fn = isPicked ? s.hintHolding : s.hintIdle;
    if (fn) fn();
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

void CleaningRoom::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || isBusy()) return;
    const Vec2 p = touches[0]->getLocation();
    const Step& s = stepDef(step);
    if (s.began) {
        s.began(p);
        return;
    }
    switch (s.kind) {
        case Kind::PickMany:
            if (itemIndex != 0) return;
            for (size_t i = 0; i < s.objects.size(); ++i) {
                Sprite* o = s.objects[i];
                if (!hits(o, p) || o->getTag() == 100 || !idle(o)) continue;
                itemIndex = static_cast<int>(i) + 1;
                isPicked = true;
                homePos = o->getPosition();
                o->setLocalZOrder(30);
                panel->ToolPickSound();
                HintFunc();
                return;
            }
            return;
        case Kind::Tool:
            if (!s.tool || !hits(s.tool, p) || !idle(s.tool)) return;
            isPicked = true;
            homePos = s.tool->getPosition();
            panel->ToolPickSound();
            HintFunc();
            return;
        case Kind::Tap:
            if (!s.target || !hits(s.target, p) || !idle(s.target)) return;
            hint->HideallHint();
            panel->ToolPickSound();
            goToStep(s.next, 0);
            return;
        case Kind::None: return;
    }
}

void CleaningRoom::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || isBusy() || !isPicked) return;
    const Step& s = stepDef(step);
    if (s.moved) s.moved(touches[0]->getLocation());
}

void CleaningRoom::onTouchesEnded(const Touches& touches) {
    if (touches.empty() || isBusy()) return;
    if (!isPicked) return;
    const Step& s = stepDef(step);
    Sprite* h = held();
    isPicked = false;
    if (!h || s.release == Release::Stay) return;
    std::vector<ActionPtr> back;
    if (s.release == Release::HomeAfterStop) {
        panel->stopAllSound();
        back.push_back(act::delay(0));
    }
    back.push_back(act::moveTo(0.5, homePos));
    if (s.kind == Kind::PickMany) {
        back.push_back(act::call([this, h] {
            h->setLocalZOrder(0);
            itemIndex = 0;
        }));
    }
    h->runAction(act::seq(std::move(back)));
    panel->ToolDropSound();
    scheduleHint(0.5);
}

void CleaningRoom::inspect(Inspector& out) const {
    out.field("step", step);
    out.field("itemIndex", itemIndex);
    out.field("isPicked", isPicked ? 1 : 0);
}

Vec2 CleaningRoom::worldPos(const Node* n) {
    Size s = n->getContentSize();
    return n->convertToWorldSpace({n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height});
}

bool CleaningRoom::hits(const Node* n, Vec2 screenPoint) {
    if (!n) return false;
    const Node* parent = n->getParent();
    Vec2 local = parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
    return n->getBoundingBox().containsPoint(local);
}

bool CleaningRoom::meets(const Node* a, const Node* b) {
    return a && b && a->worldBoundingBox().intersectsRect(b->worldBoundingBox());
}

void CleaningRoom::follow(Node* n, Vec2 screenPoint) {
    const Node* parent = n->getParent();
    n->setPosition(parent ? parent->convertToNodeSpace(screenPoint) : screenPoint);
}

bool CleaningRoom::allDone(const std::vector<Sprite*>& v) {
    return std::all_of(v.begin(), v.end(), [](const Sprite* s) { return s->getTag() == 100; });
}

bool CleaningRoom::rub(Sprite* dirt, int amount, int end, const char* sound) {
    int o = dirt->getOpacity();
    if (o == end) return false;
    int n = amount < 0 ? std::max(end, o + amount) : std::min(end, o + amount);
    dirt->setOpacity(static_cast<uint8_t>(n));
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

void CleaningRoom::dropped(Sprite* obj) {
    isPicked = false;
    obj->setTag(100);
}

void CleaningRoom::afterDrop(const std::vector<Sprite*>& objects, int next, double delay) {
    hint->HideallHint();
    if (allDone(objects)) goToStep(next, delay);
    else scheduleHint(0.5);
}

void CleaningRoom::arrowsOver(const std::vector<Sprite*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->getTag() != 100) hint->ShowMultiArrowHint(static_cast<int>(i) + 1, worldPos(objects[i]));
}

void CleaningRoom::pressOn(const Node* n) { hint->pressHint(0, worldPos(n)); }

void CleaningRoom::oneWay(const Node* from, const Node* to) { hint->OneWayHint(0, worldPos(from), worldPos(to)); }

void CleaningRoom::completeRoom(float t) {
    particle->showParticle(busyNode->getPosition(), true, t);
    Settings::get().setBool(progressKey(whichLevelSelected), true);
    // Progress must survive the app being killed right after the celebration.
    Settings::get().flush();
    panel->Home_page();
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

Layer* CleaningRoom::addCloseUp(int z) {
    Layer* l = Layer::create();
    l->setScale(0);
    addChild(l, z);
    return l;
}

#include "common/Hint.h"

#include "core/action.h"

using namespace moor;

namespace {
const Vec2 kArrowPark{100000, 1000000};
constexpr long long kForever = 1000000;
}  // namespace

Hint* Hint::create() { return createScreen<Hint>(); }

bool Hint::init() {
    if (!Layer::init()) return false;
    setName("Hint");
    scaleX = scaleY = scaleMean = 1.0f;
    TouchOn();
    hand = Sprite::create("Hand-indication.png");
    hand->setAnchorPoint({0, 0.5f});
    hand->setScale(scaleX, scaleY);
    hand->setPosition(100000 * scaleX, 100000 * scaleY);
    addChild(hand);
    for (auto& a : arrows) {
        a = Sprite::create("ArrowHint.png");
        a->setAnchorPoint({0.5f, 0});
        a->setScale(scaleX, scaleY);
        a->setPosition(500000 * scaleX, 500000 * scaleY);
        addChild(a);
    }
    return true;
}

void Hint::pressHint(float delay, Vec2 p) {
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->runAction(act::seq({act::delay(delay), act::place(p),
                              act::repeat(act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY),
                                                    act::scaleTo(0.5, scaleX, scaleY)}),
                                          kForever)}));
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->runAction(act::seq({act::delay(delay), act::place(from),
                              act::repeat(act::seq({act::moveTo(2, to), act::place(from)}), kForever)}));
}

void Hint::TwoWayHint(float delay, Vec2 from, Vec2 to) {
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->runAction(act::seq({act::delay(delay), act::place(from),
                              act::repeat(act::seq({act::moveTo(2, to), act::place(from), act::delay(0.5)}),
                                          kForever)}));
}

void Hint::bob(Sprite* arrow, Vec2 p) {
    arrow->stopAllActions();
    arrow->runAction(act::repeatForever(
        act::seq({act::place(p), act::moveBy(1, {0, 20}), act::moveBy(1, {0, -20})})));
}

void Hint::park(Sprite* arrow) {
    arrow->stopAllActions();
    arrow->setPosition(kArrowPark);
}

void Hint::ShowArrowHint(float, Vec2 p) { bob(arrows[0], p); }
void Hint::HideArrowHint() { park(arrows[0]); }

void Hint::ShowMultiArrowHint(int i, Vec2 p) {
    if (i >= 1 && i < kArrows) bob(arrows[i], p);
}

void Hint::HideMultiArrowHint(int i) {
    if (i >= 1 && i < kArrows) park(arrows[i]);
}

void Hint::HideallHint() {
    park(arrows[0]);
    for (int i = 1; i <= multiCount && i < kArrows; ++i) park(arrows[i]);
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->setPosition(100000 * scaleX, 100000 * scaleY);
}

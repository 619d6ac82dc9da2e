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

void Hint::showHand(Shown::Kind kind, float delay, Vec2 from, Vec2 to, ActionPtr then) {
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    handMark_ = Mark{false, Shown{kind, -1, from, to, holding_, {}}};
    // The mark goes up with the hand itself, once the delay has passed.
    hand->runAction(act::seq({act::delay(delay), act::place(from), act::call([this] { handMark_.on = true; }),
                              std::move(then)}));
}

void Hint::pressHint(float delay, Vec2 p) {
    showHand(Shown::Kind::Tap, delay, p, p,
             act::repeat(act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}),
                         kForever));
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    showHand(Shown::Kind::Drag, delay, from, to, act::repeat(act::seq({act::moveTo(2, to), act::place(from)}), kForever));
}

void Hint::TwoWayHint(float delay, Vec2 from, Vec2 to) {
    showHand(Shown::Kind::Drag, delay, from, to,
             act::repeat(act::seq({act::moveTo(2, to), act::place(from), act::delay(0.5)}), kForever));
}

void Hint::bob(int i, Vec2 p) {
    Sprite* arrow = arrows[i];
    arrow->stopAllActions();
    arrow->runAction(act::repeatForever(
        act::seq({act::place(p), act::moveBy(1, {0, 20}), act::moveBy(1, {0, -20})})));
    arrowMarks_[i] = Mark{true, Shown{Shown::Kind::Arrow, i, p, p, holding_, {}}};
}

void Hint::park(int i) {
    arrows[i]->stopAllActions();
    arrows[i]->setPosition(kArrowPark);
    arrowMarks_[i].on = false;
}

void Hint::ShowArrowHint(float, Vec2 p) { bob(0, p); }
void Hint::HideArrowHint() { park(0); }

void Hint::ShowMultiArrowHint(int i, Vec2 p) {
    if (i >= 1 && i < kArrows) bob(i, p);
}

void Hint::HideMultiArrowHint(int i) {
    if (i >= 1 && i < kArrows) park(i);
}

void Hint::HideallHint() {
    park(0);
    for (int i = 1; i <= multiCount && i < kArrows; ++i) park(i);
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->setPosition(100000 * scaleX, 100000 * scaleY);
    handMark_.on = false;
}

std::vector<Hint::Shown> Hint::shown() const {
    std::vector<Shown> out;
    shown(out);
    return out;
}

void Hint::shown(std::vector<Shown>& out) const {
    out.clear();
    // Points are kept in this layer's space; the screen's may differ if the layer is moved.
    // What a mark asks is asked as it is read: the things it names may have moved since.
    auto onScreen = [this](Shown s) {
        s.at = convertToWorldSpace(s.at);
        s.to = convertToWorldSpace(s.to);
        if (describe_) s.aim = describe_(s);
        return s;
    };
    if (handMark_.on) out.push_back(onScreen(handMark_.what));
    for (const Mark& m : arrowMarks_)
        if (m.on) out.push_back(onScreen(m.what));
}

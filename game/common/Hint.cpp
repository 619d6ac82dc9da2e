#include "common/Hint.h"

#include <algorithm>

#include "core/action.h"

using namespace moor;

namespace {
const Vec2 kArrowPark{100000, 1000000};
constexpr long long kForever = 1000000;
constexpr float kBob = 20;  // how far an arrow bobs
// The layer's space is the screen's (its scale factors are 1).
constexpr float kScreenW = kScreenSize.x, kScreenH = kScreenSize.y;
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

// The hand is drawn whole on the screen: its fingertip, the middle of its left
// edge, points from the right of the point, or, where there is no room there
// for all its points, mirrored from the left; its points are moved in as far as it needs.
void Hint::showHand(Shown::Kind kind, float delay, Vec2 from, Vec2 to, float moveTime, float pause) {
    const float w = hand->getContentSize().width * scaleX, h = hand->getContentSize().height * scaleY;
    const bool roomRight = std::max(from.x, to.x) + w <= kScreenW;
    const bool mirrored = !roomRight && std::min(from.x, to.x) - w >= 0;
    auto fit = [&](Vec2 p) {
        return Vec2{mirrored ? std::clamp(p.x, w, kScreenW) : std::clamp(p.x, 0.f, std::max(0.f, kScreenW - w)),
                    std::clamp(p.y, std::min(h / 2, kScreenH / 2), std::max(kScreenH - h / 2, kScreenH / 2))};
    };
    const Vec2 a = fit(from), b = fit(to);
    hand->stopAllActions();
    hand->setScale(scaleX, scaleY);
    hand->setFlippedX(mirrored);
    hand->setAnchorPoint({mirrored ? 1.f : 0.f, 0.5f});
    handMark_ = Mark{false, Shown{kind, -1, a, b, holding_, {}}, from, to};
    const ActionPtr pulse =
        act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.5, scaleX, scaleY)});
    ActionPtr then = kind == Shown::Kind::Tap ? pulse
                     : pause > 0              ? act::seq({act::moveTo(moveTime, b), act::place(a), act::delay(pause)})
                                              : act::seq({act::moveTo(moveTime, b), act::place(a)});
    // The mark goes up with the hand itself, once the delay has passed.
    hand->runAction(act::seq({act::delay(delay), act::place(a), act::call([this] { handMark_.on = true; }),
                              act::repeat(std::move(then), kForever)}));
}

void Hint::pressHint(float delay, Vec2 p) { showHand(Shown::Kind::Tap, delay, p, p, 0, 0); }
void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) { showHand(Shown::Kind::Drag, delay, from, to, 2, 0); }
void Hint::TwoWayHint(float delay, Vec2 from, Vec2 to) { showHand(Shown::Kind::Drag, delay, from, to, 2, 0.5f); }

// An arrow stands over its point and bobs up; with no room above for that it
// stands under the point, turned to point up at it, and bobs down. Its point
// is moved in as far as the arrow needs to be drawn whole.
void Hint::bob(int i, Vec2 asked) {
    Sprite* arrow = arrows[i];
    const float w = arrow->getContentSize().width * scaleX, h = arrow->getContentSize().height * scaleY;
    Vec2 p{std::clamp(asked.x, std::min(w / 2, kScreenW / 2), std::max(kScreenW - w / 2, kScreenW / 2)),
           std::clamp(asked.y, 0.f, kScreenH)};
    const bool below = p.y + h + kBob > kScreenH;
    if (below) p.y = std::max(p.y, std::min(h + kBob, kScreenH));
    const float by = below ? -kBob : kBob;
    arrow->stopAllActions();
    arrow->setRotation(below ? 180 : 0);
    arrow->runAction(act::repeatForever(act::seq({act::place(p), act::moveBy(1, {0, by}), act::moveBy(1, {0, -by})})));
    arrowMarks_[i] = Mark{true, Shown{Shown::Kind::Arrow, i, p, p, holding_, {}}, asked, asked};
}

void Hint::park(int i) {
    // The loop has to stop first, or its next place step would bring the arrow back.
    arrows[i]->stopAllActions();
    arrows[i]->setPosition(kArrowPark);
    arrowMarks_[i].on = false;
}

void Hint::ShowArrowHint(float, Vec2 p) { bob(0, p); }
void Hint::HideArrowHint() { park(0); }

void Hint::ShowMultiArrowHint(int i, Vec2 p) {
    // Index 0 is refused because it belongs to ShowArrowHint(); 1 to 30 are accepted.
    if (i >= 1 && i < kArrows) bob(i, p);
}

void Hint::HideMultiArrowHint(int i) {
    if (i >= 1 && i < kArrows) park(i);
}

void Hint::HideallHint() {
    park(0);
    for (int i = 1; i <= multiCount && i < kArrows; ++i) park(i);
    // This also cancels a hand still waiting out its delay, whose callback would turn the mark on
    // again.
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
    // What a mark asks is asked as it is read: the things it names may have
    // moved since. The screen is asked about the points it gave, the points on
    // screen are where the mark is drawn.
    auto onScreen = [this](const Mark& m) {
        Shown s = m.what;
        if (describe_) {
            Shown asked = s;
            asked.at = convertToWorldSpace(m.askedAt);
            asked.to = convertToWorldSpace(m.askedTo);
            s.aim = describe_(asked);
        }
        s.at = convertToWorldSpace(s.at);
        s.to = convertToWorldSpace(s.to);
        return s;
    };
    if (handMark_.on) out.push_back(onScreen(handMark_));
    for (const Mark& m : arrowMarks_)
        if (m.on) out.push_back(onScreen(m));
}

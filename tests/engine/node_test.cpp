/*
 * Pins down how nodes behave in the scene tree: their boxes and space conversions, the order and
 * lookup of children, and how long they live. The geometry tests mostly work on loose nodes, since
 * transforms need no running scene. The lifetime tests put Probe objects under a running scene and
 * step it with frames(), because a reference given up by autorelease() is dropped only when a
 * frame ends. A Probe reports its destruction through a flag that the test owns.
 */
#include "core/action.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

namespace {

// Compares edges and size with a small tolerance, since turned boxes carry rounding errors from
// sine and cosine.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Tells when it is destroyed.
class Probe : public Node {
public:
    // The flag must outlive the probe, because the destructor writes through the pointer without a
    // check. Autorelease leaves the new probe without a lasting owner: unless it is retained or
    // added to a parent, it goes at the end of the frame.
    static Probe* create(bool* gone) {
        auto* p = new Probe();
        p->gone_ = gone;
        p->autorelease();
        return p;
    }
    ~Probe() override { *gone_ = true; }

private:
    bool* gone_ = nullptr;
};

// Keeps the order in which the parent stores its children, which is what the z-order test
// compares.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

}  // namespace

class NodeTest : public EngineTest {
protected:
    bool owned_ = false;  // outlives the test body: the scene goes in TearDown
};

struct BoxCase {
    const char* name;
    // A fraction of the content size, (0, 0) being the bottom-left corner and (1, 1) the
    // top-right. It is the point that lands on `position` and that scale and rotation leave in
    // place.
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoundingBoxTest : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// Works out one box from anchor, position, scale and rotation together. In the scaled case 100 by
// 50 becomes 200 by 150, and centred on (200, 100) it starts at (100, 25).
TEST_P(BoundingBoxTest, InParentSpace) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    expectRect(n->getBoundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
               c.expected.size.height);
}

// Mirroring about a left-hand anchor at x 200 makes the content run back to 100, and the box still
// has a positive width. The eighth turn gives the upright box around the tilted content: half its
// side is (50 + 25) times the cosine of 45 degrees, about 53.033.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BoundingBoxTest,
    ::testing::Values(BoxCase{"centre_anchor", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
                      BoxCase{"corner_anchor", {0, 0}, {200, 100}, 1, 1, 0, {200, 100, 100, 50}},
                      BoxCase{"far_corner_anchor", {1, 1}, {200, 100}, 1, 1, 0, {100, 50, 100, 50}},
                      BoxCase{"scaled", {0.5f, 0.5f}, {200, 100}, 2, 3, 0, {100, 25, 200, 150}},
                      BoxCase{"mirrored", {0, 0}, {200, 100}, -1, 1, 0, {100, 100, 100, 50}},
                      BoxCase{"quarter_turn", {0.5f, 0.5f}, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
                      // Clockwise: the content swings below a bottom-left anchor.
                      BoxCase{"quarter_turn_corner", {0, 0}, {200, 100}, 1, 1, 90, {200, 0, 50, 100}},
                      BoxCase{
                          "eighth_turn", {0.5f, 0.5f}, {0, 0}, 1, 1, 45, {-53.0330f, -53.0330f, 106.0660f, 106.0660f}}),
    enginetest::ByName());

TEST_F(NodeTest, NestedScaleShowsInWorldBoxButNotInParentBox) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(5, 5);
    outer->addChild(child);
    // The parent box leaves out the outer node's scale, while the world box goes through it: 100 +
    // 2 * 5 = 110, and a side of 10 becomes 20.
    expectRect(child->getBoundingBox(), 5, 5, 10, 10);
    expectRect(child->worldBoundingBox(), 110, 110, 20, 20);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(110, 110));
}

TEST_F(NodeTest, BoxIgnoresVisibilityAndOpacity) {
    Node* n = Node::create();
    n->setContentSize({10, 10});
    n->setVisible(false);
    n->setOpacity(0);
    EXPECT_TRUE(n->getBoundingBox().containsPoint({5, 5}));
}

TEST_F(NodeTest, ScaleZeroIsNeverHit) {
    Node* n = Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);
    n->setScale(0);
    // The box has shrunk to the single point (50, 50), and even that point must miss.
    EXPECT_FALSE(n->getBoundingBox().containsPoint({50, 50}));
    EXPECT_FALSE(n->getBoundingBox().intersectsRect({0, 0, 100, 100}));
    // One flat axis is enough: the box is now a line through y 50, and a point lying on it must
    // miss as well.
    n->setScale(1, 0);
    EXPECT_FALSE(n->getBoundingBox().containsPoint({50, 50}));
}

TEST_F(NodeTest, ChildOfAClosedLayerIsNeverHit) {
    // The usual hit test: the touch in the parent's space against the child's box.
    Layer* closeUp = Layer::create();
    closeUp->setScale(0);
    Node* button = Node::create();
    button->setContentSize({100, 100});
    button->setAnchorPoint({0, 0});
    // The button's own box keeps its full 100 by 100, as a box ignores the parent's scale. The
    // miss therefore has to come from convertToNodeSpace, which cannot invert a scale of zero and
    // must not answer with a point inside the button.
    closeUp->addChild(button);
    // The window centre (512, 384) matters most here, because the closed layer collapses onto
    // exactly that point.
    for (Vec2 touch : {Vec2{0, 0}, Vec2{512, 384}, Vec2{50, 50}, Vec2{1000, 700}}) {
        Vec2 local = closeUp->convertToNodeSpace(touch);
        EXPECT_FALSE(button->getBoundingBox().containsPoint(local)) << touch.x << "," << touch.y;
    }
}

TEST_F(NodeTest, LayerIsWindowSizedAndScalesAboutTheWindowCentre) {
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(1024, 768));
    EXPECT_EQ(l->getPosition(), Vec2(0, 0));
    expectRect(l->getBoundingBox(), 0, 0, 1024, 768);
    l->setScale(0.5f);
    // Half of 1024 by 768 is 512 by 384, and keeping the centre at (512, 384) puts the corner at
    // (256, 192).
    expectRect(l->getBoundingBox(), 256, 192, 512, 384);
    EXPECT_EQ(l->convertToWorldSpace({512, 384}), Vec2(512, 384));
    EXPECT_EQ(l->convertToWorldSpace({0, 0}), Vec2(256, 192));
    EXPECT_EQ(l->convertToNodeSpace({256, 192}), Vec2(0, 0));
    // Moving it moves its bottom-left corner.
    l->setScale(1);
    // Unlike a centred sprite, a layer scales about its centre but is placed by its corner, so at
    // scale 1 its local origin lands on the position itself.
    l->setPosition(100, 0);
    EXPECT_EQ(l->convertToWorldSpace({0, 0}), Vec2(100, 0));
}

TEST_F(NodeTest, ColourLayerTakesItsOwnSizeAndColour) {
    LayerColor* full = LayerColor::create({10, 20, 30, 40});
    EXPECT_EQ(full->getContentSize(), Size(1024, 768));
    EXPECT_EQ(full->getOpacity(), 40);
    EXPECT_EQ(full->getColor(), Color3B(10, 20, 30));
    LayerColor* small = LayerColor::create({0, 0, 0, 255}, 200, 100);
    EXPECT_EQ(small->getContentSize(), Size(200, 100));
    small->setScale(2);
    // A sized colour layer scales about its own centre, here (100, 50), not the window's: doubled,
    // it reaches from -100 to 300 across and from -50 to 150 up.
    expectRect(small->getBoundingBox(), -100, -50, 400, 200);
}

TEST_F(NodeTest, NodeSpaceRoundTripsThroughRotationScaleAndNesting) {
    Node* a = Node::create();
    a->setPosition(300, 200);
    a->setRotation(30);
    a->setScale(2, 0.5f);
    Node* b = Node::create();
    b->setContentSize({40, 20});
    b->setAnchorPoint({0.25f, 0.75f});
    b->setPosition(-10, 15);
    b->setRotation(-70);
    a->addChild(b);
    for (Vec2 p : {Vec2{0, 0}, Vec2{512, 384}, Vec2{-30, 900}}) {
        // Going into node space and back must undo both rotations, the uneven scale and the anchor
        // offset, also for a point outside the window.
        Vec2 back = b->convertToWorldSpace(b->convertToNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // Clockwise: local +x points down the screen after a quarter turn.
    Node* turned = Node::create();
    turned->setPosition(100, 100);
    turned->setRotation(90);
    // The node has no content size, so its anchor adds no offset and the result shows the turn
    // alone: 10 along local x becomes 10 down from y 100.
    Vec2 w = turned->convertToWorldSpace({10, 0});
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 90, 1e-4);
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndZCanChange) {
    Node* p = Node::create();
    auto add = [&](const char* name, int z) {
        Node* c = Node::create();
        c->setName(name);
        p->addChild(c, z);
        return c;
    };
    Node* a = add("a", 0);
    add("b", -1);
    add("c", 0);
    add("d", 5);
    add("e", 0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "a", "c", "e", "d"}));
    // A new z moves a child already in the list, here past "d" at 5 to the end, and the others
    // keep their order among themselves.
    a->setLocalZOrder(10);
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "c", "e", "d", "a"}));
    p->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "c", "e", "a"}));
}

TEST_F(NodeTest, LookUpByTagAndName) {
    Node* p = Node::create();
    Node* c = Node::create();
    c->setName("cup");
    // The arguments after the child are z order, then tag.
    p->addChild(c, 3, 42);
    EXPECT_EQ(p->getChildByTag(42), c);
    EXPECT_EQ(p->getChildByName("cup"), c);
    EXPECT_EQ(c->getLocalZOrder(), 3);
    EXPECT_EQ(p->getChildByTag(7), nullptr);
    EXPECT_EQ(p->getChildByName("plate"), nullptr);
}

TEST_F(NodeTest, RunningFollowsTheRunningScene) {
    Scene* s = runScene();
    EXPECT_TRUE(s->isRunning());
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    s->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // The removed nodes can still be asked for their state below, because no frame has ended since
    // they were created.
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, FactoriesHandOutObjectsReleasedAtTheEndOfTheFrame) {
    runScene();
    bool loose = false, kept = false;
    Probe::create(&loose);
    Director::get().getRunningScene()->addChild(Probe::create(&owned_));
    Probe* k = Probe::create(&kept);
    // The extra reference keeps this probe alive when the frame drops the one from its creation.
    // Releasing it later destroys the probe at once, with no frame in between.
    k->retain();
    EXPECT_FALSE(loose);
    frames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(owned_);
    EXPECT_FALSE(kept);
    k->release();
    EXPECT_TRUE(kept);
}

TEST_F(NodeTest, RemovalDestroysAtTheEndOfTheFrameNotAtOnce) {
    Scene* s = runScene();
    bool gone = false;
    Probe* p = Probe::create(&gone);
    s->addChild(p);
    // This frame drops the creation reference and leaves the scene as the only owner. Without it,
    // that older reference would keep the probe alive after removal and the next check would prove
    // nothing.
    frames(1);
    p->removeFromParent();
    EXPECT_FALSE(gone);
    p->setPosition(1, 2);  // still usable in the frame it left
    frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(NodeTest, RemovingAParentTakesItsChildren) {
    Scene* s = runScene();
    bool parentGone = false, childGone = false;
    Probe* parent = Probe::create(&parentGone);
    parent->addChild(Probe::create(&childGone));
    s->addChild(parent);
    // As above, the creation references must go first, so that the scene alone holds the parent
    // and the parent alone holds the child.
    frames(1);
    s->removeAllChildren();
    EXPECT_TRUE(s->getChildren().empty());
    frames(1);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

TEST_F(NodeTest, ActionThatRemovesItsOwnNodeIsSafe) {
    Scene* s = runScene();
    bool gone = false;
    Probe* p = Probe::create(&gone);
    s->addChild(p);
    int after = 0;
    // The removal happens while this very sequence is being stepped, so the node and its actions
    // have to survive until the step returns, yet the next call in the list must not run.
    p->runAction(
        act::seq({act::call([p] { p->removeFromParent(); }), act::call([&] { ++after; }), act::moveBy(1, {10, 0})}));
    // A second action on the same node, due after half a second, checks that removal stops the
    // node's other actions too.
    p->runAction(act::seq({act::delay(0.5), act::call([&] { ++after; })}));
    frames(1);
    EXPECT_EQ(after, 0);  // what came after the removal never runs
    EXPECT_TRUE(gone);
    frames(60);
    EXPECT_EQ(after, 0);
}

/*
 * Checks how touches and keys travel from the director through the event dispatcher to listeners
 * bound to nodes. Tests hang nodes on a running scene, send input through Director, and compare
 * what the callbacks noted, so the order of hearing is checked as well as who heard. Other tests
 * remove nodes or switch events off between or during deliveries.
 */
#include "engine_fixture.h"

#include <cmath>
#include <limits>

using namespace moor;
using enginetest::EngineTest;

class EventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    EventDispatcher& events() { return Director::get().events(); }
    // A node that notes every touch phase and key under its name.
    Node* listener(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        TouchListener t;
        // The name is captured by value because the callbacks run long after this function's
        // parameter is gone.
        t.began = [this, name](const Touches&) { heard_.push_back(name + ":began"); };
        t.moved = [this, name](const Touches&) { heard_.push_back(name + ":moved"); };
        t.ended = [this, name](const Touches&) { heard_.push_back(name + ":ended"); };
        t.cancelled = [this, name](const Touches&) { heard_.push_back(name + ":cancelled"); };
        events().addTouchListener(n, t);
        KeyListener k;
        k.pressed = [this, name](KeyCode) { heard_.push_back(name + ":down"); };
        // A release is noted as ":key" and a press as ":down", so the tests for releases look for
        // "n:key".
        k.released = [this, name](KeyCode) { heard_.push_back(name + ":key"); };
        events().addKeyListener(n, k);
        return n;
    }
    // Sends a whole tap and returns the names that heard its start, in order of hearing;
    // "top:began" gives "top". The end is sent too, so that no touch stays active for the next
    // call. heard_ is cleared first and afterwards still holds the other phases.
    std::vector<std::string> began() {
        heard_.clear();
        Director::get().touch(TouchPhase::Began, {1, 1});
        Director::get().touch(TouchPhase::Ended, {1, 1});
        std::vector<std::string> out;
        for (auto& h : heard_)
            if (h.size() > 6 && h.compare(h.size() - 6, 6, ":began") == 0) out.push_back(h.substr(0, h.size() - 6));
        return out;
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> heard_;
};

// Hearing order is draw order reversed. The tree draws below, a, b_under, b, b_child, top:
// children with a negative z come before their parent, the others after it, and a whole subtree
// stays together.
TEST_F(EventTest, TopmostInDrawOrderHearsFirstAndEveryoneHears) {
    listener(scene_, "a");
    Node* b = listener(scene_, "b");
    listener(scene_, "below", -1);
    listener(b, "b_child");
    listener(b, "b_under", -1);
    listener(scene_, "top", 10);
    EXPECT_EQ(began(), (std::vector<std::string>{"top", "b_child", "b", "b_under", "a", "below"}));
}

// At equal z the node added last is on top, hence c, b, a at first. Moving a to 5 lifts it over
// both, and moving c to -2 sinks it below b. The listeners are not registered again, so the order
// has to be worked out from the current tree.
TEST_F(EventTest, OrderFollowsZChangesAtRunTime) {
    Node* a = listener(scene_, "a");
    listener(scene_, "b");
    Node* c = listener(scene_, "c");
    EXPECT_EQ(began(), (std::vector<std::string>{"c", "b", "a"}));
    a->setLocalZOrder(5);
    EXPECT_EQ(began(), (std::vector<std::string>{"a", "c", "b"}));
    c->setLocalZOrder(-2);
    EXPECT_EQ(began(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventTest, TouchPhasesArriveInTurnWithTheLocation) {
    Node* n = Node::create();
    scene_->addChild(n);
    std::vector<std::string> seen;
    TouchListener t;
    // Makes one callback per phase. ASSERT_EQ returns without a value, so it may stand only in a
    // function returning void, as the inner lambda does. The list is held by reference and must
    // outlive the touches sent below.
    auto note = [&](const char* what) {
        return [&seen, what](const Touches& ts) {
            ASSERT_EQ(ts.size(), 1u);
            seen.push_back(std::string(what) + " " + std::to_string(int(ts[0]->getLocation().x)) + "," +
                           std::to_string(int(ts[0]->getLocation().y)) + " from " +
                           std::to_string(int(ts[0]->start.x)));
        };
    };
    t.began = note("began");
    t.moved = note("moved");
    t.ended = note("ended");
    t.cancelled = note("cancelled");
    events().addTouchListener(n, t);
    auto& d = Director::get();
    d.touch(TouchPhase::Began, {10, 20});
    d.touch(TouchPhase::Moved, {30, 40});
    d.touch(TouchPhase::Ended, {50, 60});
    d.touch(TouchPhase::Began, {1, 2});
    d.touch(TouchPhase::Cancelled, {3, 4});
    // The "from" part stays at 10 while the finger moves from 10 to 50, and a new touch starts
    // again from its own point, 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,20 from 10", "moved 30,40 from 10", "ended 50,60 from 10",
                                              "began 1,2 from 1", "cancelled 3,4 from 1"}));
}

// Finger 1 comes down while finger 0 is held, so its whole sequence is dropped, even its end. If
// that end got through, the list would show finger 0's touch as over too early.
TEST_F(EventTest, OnlyTheFirstFingerDrivesTheGame) {
    listener(scene_, "n");
    auto& d = Director::get();
    d.touch(TouchPhase::Began, {10, 10}, 0);
    d.touch(TouchPhase::Began, {20, 20}, 1);
    d.touch(TouchPhase::Moved, {25, 25}, 1);
    d.touch(TouchPhase::Ended, {25, 25}, 1);
    d.touch(TouchPhase::Ended, {10, 10}, 0);
    EXPECT_EQ(heard_, (std::vector<std::string>{"n:began", "n:ended"}));
    EXPECT_EQ(d.activeTouch(), nullptr);
}

// A lost end must not lock the game: the same finger coming down again ends
// the stale touch first.
TEST_F(EventTest, SameFingerDownAgainCancelsTheStaleTouch) {
    listener(scene_, "n");
    auto& d = Director::get();
    d.touch(TouchPhase::Began, {10, 10}, 0);
    d.touch(TouchPhase::Began, {40, 40}, 0);
    d.touch(TouchPhase::Ended, {40, 40}, 0);
    // The second Began accounts for two entries, the cancel of the old touch and then the start of
    // the new one.
    EXPECT_EQ(heard_, (std::vector<std::string>{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

// The game only ever sees points on the screen, whatever the backend reports.
TEST_F(EventTest, TouchPointsReachTheGameClampedToTheDesignArea) {
    Node* n = Node::create();
    scene_->addChild(n);
    std::vector<Vec2> seen;
    TouchListener t;
    // One callback serves all three phases, so each case below must leave exactly three points.
    t.began = t.moved = t.ended = [&](const Touches& ts) { seen.push_back(ts[0]->getLocation()); };
    events().addTouchListener(n, t);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        Vec2 given, seen;
    };
    // Each axis is clamped by itself: {884, 1e38} keeps its x and gets y 768. Infinities go to the
    // nearer edge. NaN compares false with everything, so a plain range check would let it
    // through; here it must come out as 0. Points inside keep their fraction, as 512.25 does.
    const Case cases[] = {
        {{884, 1e38f}, {884, 768}},     {{-1, -0.5f}, {0, 0}},       {{1024, 768}, {1024, 768}},
        {{1e9f, 300}, {1024, 300}},     {{-inf, inf}, {0, 768}},     {{nan, 10}, {0, 10}},
        {{-3.4e38f, nan}, {0, 0}},      {{512.25f, 0}, {512.25f, 0}},
    };
    auto& d = Director::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.given.x) + "," + std::to_string(c.given.y));
        seen.clear();
        d.touch(TouchPhase::Began, c.given);
        d.touch(TouchPhase::Moved, c.given);
        d.touch(TouchPhase::Ended, c.given);
        ASSERT_EQ(seen.size(), 3u);
        for (Vec2 p : seen) EXPECT_EQ(p, c.seen);
        EXPECT_EQ(d.activeTouch(), nullptr);
    }
}

TEST_F(EventTest, SwitchGatesTouchesAndKeys) {
    listener(scene_, "n");
    events().setEnabled(false);
    // With the switch off, dispatchKey also reports that nobody took the key.
    EXPECT_FALSE(events().dispatchKey(KeyCode::Back, false));
    Director::get().key(KeyCode::Back, true);
    Director::get().key(KeyCode::Back, false);
    EXPECT_TRUE(began().empty());
    EXPECT_TRUE(heard_.empty());
    events().setEnabled(true);
    Director::get().key(KeyCode::Back, false);
    EXPECT_EQ(heard_, (std::vector<std::string>{"n:key"}));
    EXPECT_EQ(began(), (std::vector<std::string>{"n"}));
}

// The end comes while events are off, so the listener misses it. The next tap must still be heard
// from its start, not be swallowed as a second finger.
TEST_F(EventTest, TouchStartedBeforeTheSwitchWentOffCanStillBeginAnew) {
    listener(scene_, "n");
    auto& d = Director::get();
    d.touch(TouchPhase::Began, {1, 1});
    events().setEnabled(false);
    d.touch(TouchPhase::Ended, {1, 1});
    events().setEnabled(true);
    EXPECT_EQ(began(), (std::vector<std::string>{"n"}));
}

// Silence is immediate, before any frame has passed, while the listener count is looked at one
// frame later. Each call of listener() registers two, so the count has to fall from four to two.
TEST_F(EventTest, ListenersOfRemovedNodesAreSilent) {
    listener(scene_, "stays");
    Node* gone = listener(scene_, "gone");
    gone->removeFromParent();
    EXPECT_EQ(began(), (std::vector<std::string>{"stays"}));
    frames(1);
    EXPECT_EQ(events().listenerCount(), 2u);  // one touch and one key listener left
    Director::get().key(KeyCode::Back, false);
    EXPECT_EQ(heard_.back(), "stays:key");
}

// The remover has z 5 and hears the touch before the victim at 0. The victim was still on the
// scene when the touch began its round, so the dispatcher has to notice the removal in the middle
// of a delivery.
TEST_F(EventTest, NodeRemovedByAnEarlierListenerHearsNothingMore) {
    Node* victim = listener(scene_, "victim");
    Node* remover = Node::create();
    scene_->addChild(remover, 5);
    TouchListener t;
    t.began = [victim](const Touches&) { victim->removeFromParent(); };
    events().addTouchListener(remover, t);
    EXPECT_TRUE(began().empty());
}

// Removal inside a handler must neither stop the delivery, since "under" still hears the same
// touch, nor let the node hear the second tap: its count stays at 1.
TEST_F(EventTest, NodeMayRemoveItselfFromItsOwnHandler) {
    Node* n = Node::create();
    scene_->addChild(n);
    int heard = 0;
    TouchListener t;
    t.began = [n, &heard](const Touches&) {
        ++heard;
        n->removeFromParent();
        n->setVisible(false);  // still alive until the frame ends
    };
    events().addTouchListener(n, t);
    listener(scene_, "under", -1);
    EXPECT_EQ(began(), (std::vector<std::string>{"under"}));
    EXPECT_EQ(heard, 1);
    frames(1);
    EXPECT_TRUE(began() == std::vector<std::string>{"under"});
    EXPECT_EQ(heard, 1);
}

TEST_F(EventTest, NodeOffTheSceneHearsNothing) {
    Node* off = Node::create();
    // Holds the node while it has no parent. The matching release comes after addChild, when the
    // scene holds it; released earlier, it could be destroyed before it is added.
    off->retain();
    int heard = 0;
    TouchListener t;
    t.began = [&](const Touches&) { ++heard; };
    events().addTouchListener(off, t);
    began();
    EXPECT_EQ(heard, 0);
    scene_->addChild(off);
    off->release();
    began();
    EXPECT_EQ(heard, 1);
}

// Notes one letter per handler called. It overrides no handler for cancelled touches or pressed
// keys, so what happens to those is up to Layer.
class ScreenLayer : public Layer {
public:
    static ScreenLayer* create() { return makeNode<ScreenLayer>(); }
    bool init() override {
        Layer::init();
        listenForTouches();
        listenForKeys();
        return true;
    }
    void onTouchesBegan(const Touches&) override { seen += "b"; }
    void onTouchesMoved(const Touches&) override { seen += "m"; }
    void onTouchesEnded(const Touches&) override { seen += "e"; }
    void onKeyReleased(KeyCode k) override { seen += k == KeyCode::Back ? "K" : "k"; }
    std::string seen;
};

TEST_F(EventTest, LayerHandlersHearTheirListeners) {
    ScreenLayer* l = ScreenLayer::create();
    scene_->addChild(l);
    auto& d = Director::get();
    d.touch(TouchPhase::Began, {1, 1});
    d.touch(TouchPhase::Moved, {2, 2});
    d.touch(TouchPhase::Cancelled, {2, 2});  // a cancelled touch ends like a lifted finger
    d.key(KeyCode::Back, true);
    d.key(KeyCode::Back, false);
    // The "e" comes from the cancel, which Layer passes on as an end; the key press leaves no
    // letter.
    EXPECT_EQ(l->seen, "bmeK");
}

/*
 * Checks the flat list of node views that collectNodes builds from a scene tree, the JSON that
 * writeNodes makes of it, and the text JsonWriter produces for single values. The tree tests build
 * nodes under a scene from runScene(), then compare views with hand-worked numbers or with the
 * nodes' own world transforms. Views come in draw order, so the tests pick them out by index, and
 * a change to that order shifts the indices. The Json tests use no engine fixture, as the writer
 * works on its own.
 */
#include "core/inspect.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/action.h"
#include "core/json.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

class InspectTest : public EngineTest {};

TEST_F(InspectTest, CollectsEveryNodeInDrawOrderWithScreenPositions) {
    writePng("cup.png", 40, 20);
    Scene* s = runScene();
    Layer* room = Layer::create();
    room->setName("room");
    room->setScale(0.5f);  // about the window centre
    s->addChild(room);
    Sprite* cup = Sprite::create("cup.png");
    cup->setName("cup");
    cup->setPosition(100, 100);
    cup->setTag(7);
    room->addChild(cup, 2);
    Sprite* shadow = Sprite::create("cup.png");
    shadow->setName("shadow");
    shadow->setVisible(false);
    room->addChild(shadow, -1);
    Node* handle = Node::create();
    handle->setName("handle");
    handle->setPosition(40, 20);  // the cup's top-right corner
    cup->addChild(handle);
    cup->runAction(act::delay(1));

    std::vector<NodeView> v = collectNodes(s);
    ASSERT_EQ(v.size(), 5u);
    std::vector<std::string> order;
    for (auto& n : v) order.push_back(n.type + ":" + n.name);
    // A parent comes between its children of negative z and the others: the shadow at z -1
    // precedes the room, the cup at z 2 follows it. The indices used below rest on this order.
    EXPECT_EQ(order, (std::vector<std::string>{"scene:", "sprite:shadow", "layer:room", "sprite:cup", "node:handle"}));
    // Halving the room about (512, 384) puts its corner at (256, 192) and the cup, at (100, 100)
    // inside it, 50 further each way. The 40 by 20 picture shrinks to 20 by 10 around that point,
    // so the box starts 10 left of it and 5 below.
    EXPECT_EQ(v[3].position, Vec2(256 + 50, 192 + 50));
    EXPECT_EQ(v[3].box.origin, Vec2(256 + 40, 192 + 45));
    EXPECT_EQ(v[3].box.size, Size(20, 10));
    // The handle counts from the cup's bottom-left corner, which is (80, 90) in the room. That
    // makes (120, 110), halved to (60, 55).
    EXPECT_EQ(v[4].position, Vec2(256 + 60, 192 + 55));
    EXPECT_EQ(v[3].picture, "cup.png");
    EXPECT_EQ(v[3].tag, 7);
    EXPECT_EQ(v[3].z, 2);
    EXPECT_EQ(v[3].actions, 1);
    EXPECT_EQ(v[3].depth, 2);
    EXPECT_FALSE(v[1].visible);
    EXPECT_TRUE(v[3].visible);
    // Hidden nodes stay in the list, so index 4 is still the handle.
    room->setVisible(false);
    EXPECT_FALSE(collectNodes(s)[4].visible);  // hidden with its ancestor
}

TEST_F(InspectTest, WritesOneObjectPerNode) {
    Node* n = Node::create();
    n->setContentSize({10, 4});
    n->setPosition(1.5f, 2);
    n->setScale(2, 1);
    n->setName("n");
    JsonWriter w;
    writeNodes(w, collectNodes(n));
    // The box is written as two corners, not as origin and size: 10 wide at scale 2 runs from 1.5
    // to 21.5, and 4 high at scale 1 runs from 2 to 6.
    EXPECT_EQ(w.str(),
              "[{\"type\":\"node\",\"name\":\"n\",\"x\":1.5,\"y\":2,\"box\":[1.5,2,21.5,6],\"scale\":[2,1],"
              "\"rotation\":0,\"opacity\":255,\"visible\":true,\"tag\":-1,\"z\":0,\"actions\":0,\"depth\":0}]");
}

TEST(Json, WritesValuesWithCommasAndEscapes) {
    JsonWriter w;
    w.beginObject()
        .key("s")
        .value("a\"b\\c\nd\x01")
        .key("n")
        .value(3)
        .key("d")
        .value(0.123456)
        .key("neg0")
        .value(-0.0)
        .key("inf")
        .value(std::numeric_limits<double>::infinity())
        .key("b")
        .value(false)
        .key("z")
        .null()
        .key("list")
        .beginArray()
        .value(1)
        .beginArray()
        .endArray()
        .beginObject()
        .endObject()
        .endArray()
        .endObject();
    // JSON has no infinity, so it becomes null, and negative zero loses its sign. The empty array
    // and object check that a comma goes between siblings but not after an opening bracket.
    EXPECT_EQ(w.str(),
              "{\"s\":\"a\\\"b\\\\c\\nd\\u0001\",\"n\":3,\"d\":0.123456,\"neg0\":0,\"inf\":null,\"b\":false,"
              "\"z\":null,\"list\":[1,[],{}]}");
}

// Numbers come out exactly: the shortest text that reads back as the same
// value, a float as a float and a double as a double.
TEST(Json, NumbersRoundTripExactly) {
    struct Case {
        double d;
        const char* text;
    };
    const Case doubles[] = {
        {-3.4e38, "-3.4e+38"}, {3.4028234663852886e38, "3.4028234663852886e+38"}, {1e300, "1e+300"},
        {6, "6"},              {6.5, "6.5"},                                      {0.1, "0.1"},
        {-1e-5, "-1e-05"},     {5e-324, "5e-324"},                                {123456789012.25, "123456789012.25"},
    };
    for (const Case& c : doubles) {
        JsonWriter w;
        w.value(c.d);
        EXPECT_EQ(w.str(), c.text);
        EXPECT_EQ(std::strtod(w.str().c_str(), nullptr), c.d) << c.text;
    }
    const float floats[] = {0.1f, -3.4e38f, 1024.5f, 0.31588f, std::numeric_limits<float>::denorm_min()};
    for (float f : floats) {
        JsonWriter w;
        w.value(f);
        EXPECT_EQ(std::strtof(w.str().c_str(), nullptr), f) << w.str();
        // Nine digits, a point, a sign and a four-character exponent make 15 at most. Widened to
        // double, 0.1f would read 0.10000000149011612, which is longer.
        EXPECT_LE(w.str().size(), 15u) << "a float is written as a float, not as the double it widens to: " << w.str();
    }
    JsonWriter w;
    w.beginArray().value(std::nan("")).value(-std::numeric_limits<float>::infinity()).endArray();
    EXPECT_EQ(w.str(), "[null,null]");
}

// Turned, scaled and nested, looked at again and again into one vector: every
// node where its own world transform puts it, nothing left over from before.
TEST_F(InspectTest, ReusedViewMatchesEachNodesWorldTransform) {
    writePng("cup.png", 40, 20);
    Scene* s = runScene();
    Node* arm = Node::create();
    arm->setPosition(300, 200);
    arm->setRotation(30);
    arm->setScale(1.5f, 0.75f);
    s->addChild(arm);
    Sprite* cup = Sprite::create("cup.png");
    cup->setPosition(50, 10);
    cup->setRotation(-75);
    arm->addChild(cup, 1);
    Sprite* spoon = Sprite::create("cup.png");
    spoon->setAnchorPoint({0, 1});
    // The negative scale mirrors the spoon, so its box has to be sorted into lower and upper edges
    // again after the transform.
    spoon->setScale(-1, 2);
    cup->addChild(spoon, -1);

    std::vector<NodeView> seen;
    for (int round = 0; round < 3; ++round) {
        // The last round has one node fewer, so the reused vector must shrink from four views to
        // three.
        if (round == 2) cup->removeChild(spoon);
        collectNodes(s, seen);
        ASSERT_EQ(seen.size(), round == 2 ? 3u : 4u);
        for (const NodeView& v : seen) {
            const Affine w = v.node->nodeToWorldTransform();
            const Size c = v.node->getContentSize();
            // A view's position is where the node's anchor lands in the world, so the anchor
            // fraction is first turned into content units.
            const Vec2 at = w.apply({v.node->getAnchorPoint().x * c.width, v.node->getAnchorPoint().y * c.height});
            const Rect box = w.applyRect({0, 0, c.width, c.height});
            EXPECT_NEAR(v.position.x, at.x, 1e-3f) << v.type << " in round " << round;
            EXPECT_NEAR(v.position.y, at.y, 1e-3f) << v.type << " in round " << round;
            EXPECT_NEAR(v.box.minX(), box.minX(), 1e-3f);
            EXPECT_NEAR(v.box.maxY(), box.maxY(), 1e-3f);
            EXPECT_EQ(v.picture, v.node->pictureName());
        }
        arm->setRotation(30.f + 40.f * float(round + 1));
    }
    // A subtree on its own is placed as it is in the whole scene.
    collectNodes(s, seen);
    // The scene was collected again just above because the loop turned the arm once more after its
    // last look. With the spoon gone, index 2 there is the cup.
    const std::vector<NodeView> sub = collectNodes(cup);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0].depth, 0);
    EXPECT_NEAR(sub[0].position.x, seen[2].position.x, 1e-3f);
}

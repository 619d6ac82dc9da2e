// A room built from a small made-up description: what the builder makes of
// each entry, in what order, where, and held by what.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "common/CleaningRoom.h"
#include "core/particle.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;

namespace {

enum Id : int { Background, View, Family, Marks, Dirt, Offset, Waiting, Tool, Dustbin, Fx, Lines };

constexpr Pt kAt[3] = {{100, 150}, {200, 150}, {300, 150}};
constexpr Pt kFilter{600, 500};
constexpr Pt kFromCentre{10, -5};

constexpr Thing kThings[] = {
    one(Background, "Kitchen_Bg.png", kScreenCentre),
    closeUp(View, 30),
    // Made from the last down to the first, each with its mark.
    each(Family, "Kitchen_Bin_Dirt_%d.png", kAt).in(View).downward(),
    each(Marks, "Kitchen_SinkDirt_%d.png", kAt).faded().in(View).together(),
    one(Dirt, "Kitchen_Sink_Filter.png", kFilter).z(5),
    one(Offset, "Kitchen_Sink_Filter-dirt.png", kFromCentre).in(Dirt).onCentre(),
    each(Waiting, "Lamp_Obj_Use_%d.png", kAt).plus(1).shifted({0, 20}).oneScaled(2, 0.5f).hidden(),
    tool(Tool, "BathView_Floor-dirt.png", kAt[1], {500, 0}),
    bin(Dustbin, kAt[0], {-500, 0}),
    effect(Fx, "ShowerPart.plist", "Particle_Drop.png").placedAt(kFilter).turned(20).z(30),
    lines(Lines).repeated(2).z(1).in(View),
};

class ThingsRoom : public CleaningRoom {
public:
    static const Activity& made() {
        static const Activity r{5, "ThingsRoom", &ThingsRoom::createScene, nullptr, nullptr, Activity::Menu::PopUp, 0,
                                "LevelCleaned%d"};
        return r;
    }
    static moor::Scene* createScene(const Activity&) { return createScreenScene<ThingsRoom>(&made()); }
    bool init() override {
        if (!beginRoom(kThings)) return false;
        endRoom();
        return true;
    }
    using CleaningRoom::slideIn;
};

class BuiltThings : public ::testing::Test {
protected:
    void SetUp() override {
        r = d.open<ThingsRoom>(5);
        ASSERT_NE(r, nullptr);
    }
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    ThingsRoom* r = nullptr;
};

}  // namespace

TEST_F(BuiltThings, FamiliesAreMadeInTheirOrderItemByItemWithThoseMadeTogether) {
    // The close-up's children as they are drawn: family 3, its mark, 2, ..., then the lines.
    std::vector<const Node*> drawn;
    for (const Node* n : r->view(View)->getChildren()) drawn.push_back(n);
    const std::vector<const Node*> expected = {r->thing(Family, 3), r->thing(Marks, 3), r->thing(Family, 2),
                                               r->thing(Marks, 2),  r->thing(Family, 1), r->thing(Marks, 1),
                                               r->lines(Lines, 1),  r->lines(Lines, 2)};
    EXPECT_EQ(drawn, expected);
    // Items are numbered as the layout numbers them, whatever the order they were made in.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(r->thing(Family, n)->getPictureName(), "Kitchen_Bin_Dirt_" + std::to_string(n) + ".png");
        EXPECT_EQ(r->thing(Family, n)->getPosition(), (Vec2{kAt[n - 1].x, kAt[n - 1].y}));
        EXPECT_EQ(r->thing(Marks, n)->getOpacity(), 0);
    }
    EXPECT_EQ(r->all(Family), (std::vector<Sprite*>{r->thing(Family, 1), r->thing(Family, 2), r->thing(Family, 3)}));
    EXPECT_EQ(r->view(View)->getScale(), 0) << "a close-up waits closed";
    EXPECT_EQ(r->itemCount(Family), 3);
    EXPECT_EQ(r->thing(Family, 4), nullptr);
}

TEST_F(BuiltThings, EachStandsWhereItsEntrySaysHeldByWhatItSays) {
    Sprite* dirt = r->thing(Dirt);
    EXPECT_EQ(dirt->getLocalZOrder(), 5);
    Sprite* offset = r->thing(Offset);
    ASSERT_EQ(offset->getParent(), dirt);
    const moor::Size c = dirt->getContentSize();
    EXPECT_EQ(offset->getPosition(), (Vec2{c.width / 2 + kFromCentre.x, c.height / 2 + kFromCentre.y}));
    // Two with points of their own, shifted, the second at half its size; the third waits at the origin.
    EXPECT_EQ(r->thing(Waiting, 1)->getPosition(), (Vec2{100, 170}));
    EXPECT_FLOAT_EQ(r->thing(Waiting, 2)->getScaleX(), 0.5f);
    EXPECT_EQ(r->thing(Waiting, 4)->getPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(r->thing(Waiting, 4)->isVisible());
    moor::ParticleSystem* fx = r->effect(Fx);
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isActive()) << "an effect waits for its rule";
    EXPECT_EQ(fx->getRotation(), 20);
    EXPECT_EQ(fx->getPosition(), (Vec2{kFilter.x, kFilter.y}));
    // What a thing is asked for as another kind is not there.
    EXPECT_EQ(r->thing(View), nullptr);
    EXPECT_EQ(r->view(Family), nullptr);
    EXPECT_EQ(r->effect(Dirt), nullptr);
    // The room's busy marker is its first thing.
    EXPECT_EQ(r->busyNode, r->thing(Background));
}

TEST_F(BuiltThings, ToolsAndTheBinWaitAwayFromTheirHomesAndSlideIn) {
    EXPECT_EQ(r->thing(Tool)->getPosition(), (Vec2{700, 150}));
    EXPECT_EQ(r->thing(Tool)->getLocalZOrder(), 30);
    const CleaningRoom::Bin b = r->bin(Dustbin);
    EXPECT_EQ(b.back->getPictureName(), "PC_BinBack.png");
    EXPECT_EQ(b.front->getPictureName(), "PC_BinFront.png");
    EXPECT_EQ(b.front->getLocalZOrder(), b.back->getLocalZOrder() + 10);
    EXPECT_EQ(b.back->getPosition(), (Vec2{-400, 150}));
    r->slideIn(r->thing(Tool));
    r->slideIn(b);
    g.wait(1.1);
    EXPECT_EQ(r->thing(Tool)->getPosition(), (Vec2{200, 150}));
    EXPECT_EQ(b.front->getPosition(), (Vec2{100, 150}));
}

TEST(BuiltThingsPictures, TheRoomsPreloadListIsItsThingsAndThePatternsProbe) {
    const std::vector<std::string> p = CleaningRoom::roomPictures(kThings);
    for (const char* name : {"Kitchen_Bg.png", "Kitchen_Bin_Dirt_3.png", "Kitchen_SinkDirt_1.png", "Lamp_Obj_Use_4.png",
                             "PC_BinFront.png", "Particle_Drop.png", "BathView_Toilet_Bubble.png"})
        EXPECT_NE(std::find(p.begin(), p.end(), name), p.end()) << name;
    EXPECT_EQ(std::count(p.begin(), p.end(), "Kitchen_Bin_Dirt_1.png"), 1);
}

// Every screen's table of things against the asset pack and against itself:
// each picture an item is made with is in the pack, each effect draws with the
// picture it says, and the tables are well made (the builder reads them in
// order: a holder must come before what it holds).
#include <gtest/gtest.h>

#include <set>

#include "cat/CatLayout.h"
#include "colorbook/ColorBookLayout.h"
#include "jigsaw/JigsawLayout.h"
#include "rooms/bathroom/BathRoomLayout.h"
#include "rooms/bedroom/BedRoomLayout.h"
#include "rooms/carrepair/CarRepairLayout.h"
#include "rooms/garden/GardenLayout.h"
#include "rooms/kitchen/KitchenLayout.h"
#include "rooms/livingroom/LivingRoomLayout.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"
#include "support.h"

namespace {

struct Screen {
  const char* name;
  const Thing* things;
  int count;
  bool room;  // a room's first thing is its background
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

template <int N>
Screen screen(const char* name, const Thing (&things)[N], bool room) {
  return {name, things, N, room};
}

// A screen built from a description: one row each.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> s = {
      screen("Kitchen", KitchenLayout::kThings, true),
      screen("Bathroom", BathRoomLayout::kThings, true),
      screen("SwimmingPool", SwimmingPoolLayout::kThings, true),
      screen("LivingRoom", LivingRoomLayout::kThings, true),
      screen("BedRoom", BedRoomLayout::kThings, true),
      screen("Garden", GardenLayout::kThings, true),
      screen("CarRepair", CarRepairLayout::kThings, true),
      screen("CatSpa", CatLayout::Spa::kThings, true),
      screen("CatSelect", CatLayout::Select::kThings, false),
      screen("CatDressUp", CatLayout::DressUp::kThings, false),
      screen("ColorBookSelect", ColorBookLayout::kSelectThings, false),
      screen("ColorBookPage", ColorBookLayout::kThings, false),
      screen("JigsawSelect", JigsawLayout::kSelectThings, false),
  };
  return s;
}

const assetgen::Asset* find(const std::string& name) {
  for (const assetgen::Asset& a : assettest::manifest().assets)
    if (a.name == name) return &a;
  return nullptr;
}

class Things : public ::testing::TestWithParam<Screen> {};

}  // namespace

TEST_P(Things, EveryPictureTheyAreMadeWithIsInThePack) {
  const Screen& s = GetParam();
  for (int i = 0; i < s.count; ++i) {
    const Thing& t = s.things[i];
    for (int n = 1; n <= t.count; ++n)
      for (const std::string& p : picturesOf(t, n))
        EXPECT_NE(find(p), nullptr) << "thing " << t.id << " item " << n << ": " << p;
    if (t.kind != Thing::Kind::Effect) continue;
    const assetgen::Asset* file = find(t.picture ? t.picture : "");
    ASSERT_NE(file, nullptr) << "thing " << t.id << ": " << (t.picture ? t.picture : "no particle file");
    // What the preload list decodes ahead for it is what it draws with.
    EXPECT_EQ(file->str("texture"), t.shows ? t.shows : "") << t.picture;
  }
}

TEST_P(Things, TheirTableIsWellMade) {
  const Screen& s = GetParam();
  std::set<int> made;
  int groupCount = 0;
  for (int i = 0; i < s.count; ++i) {
    const Thing& t = s.things[i];
    EXPECT_GE(t.id, 0) << "thing " << i;
    EXPECT_LT(t.id, s.count) << "thing " << i << ": ids number the things";
    EXPECT_TRUE(made.insert(t.id).second) << "thing " << t.id << " named twice";
    if (t.holder >= 0) {
      EXPECT_TRUE(made.count(t.holder) && t.holder != t.id) << "thing " << t.id << " held by one not made before it";
    }
    EXPECT_GE(t.count, 1) << "thing " << t.id;
    if (t.at) {
      EXPECT_GE(t.points, 1) << "thing " << t.id;
    }
    if (t.withPrevious) {
      EXPECT_GT(i, 0) << "thing " << t.id << " is made together with nothing";
      EXPECT_EQ(t.count, groupCount) << "thing " << t.id << " is made item by item with a family of another size";
      EXPECT_FALSE(t.lastFirst) << "thing " << t.id << ": the first of a group says the order";
    } else {
      groupCount = t.count;
    }
    if (t.oddItem) {
      EXPECT_LE(t.oddItem, t.count) << "thing " << t.id;
    }
    if (t.kind == Thing::Kind::Picture && (t.picture || t.pictures)) {
      for (int n = 1; n <= t.count; ++n) EXPECT_FALSE(picturesOf(t, n).empty()) << "thing " << t.id << " item " << n;
    }
  }
  if (s.room) {
    // The pattern's busy marker.
    ASSERT_GT(s.count, 0);
    const Thing& bg = s.things[0];
    EXPECT_EQ(bg.kind, Thing::Kind::Picture);
    EXPECT_EQ(bg.holder, -1);
    ASSERT_NE(bg.at, nullptr);
    EXPECT_EQ(bg.at->x, kScreenCentre.x);
    EXPECT_EQ(bg.at->y, kScreenCentre.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Things, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

// What an item is made with and where, as the builder and the preload lists
// read it from a description.
namespace {
constexpr Pt kThree[3] = {{10, 20}, {30, 40}, {50, 60}};
constexpr int kNumbers[3] = {7, 7, 2};
constexpr const char* kEach[2] = {"A.png", "B.png"};
}  // namespace

TEST(Thing, ItemsTakeTheirPictureAndPointFromTheDescription) {
  struct Case {
    const char* what;
    Thing t;
    int n, drawn;
    std::string picture;
    Pt at, shift;
    float scale;
  };
  const Case cases[] = {
      {"a pattern with the item's number", each(0, "X_%d.png", kThree), 2, 0, "X_2.png", {30, 40}, {0, 0}, 1},
      {"a pattern with numbers of its own", each(0, "X_%d.png", kThree).numbered(kNumbers), 3, 0, "X_2.png",
       {50, 60}, {0, 0}, 1},
      {"a number drawn as it is made", each(0, "X_%d.png", kThree).drawn(4, 5), 1, 5, "X_5.png", {10, 20}, {0, 0}, 1},
      {"a picture each, going round the points", each(0, kEach, kThree[0]), 2, 0, "B.png", {10, 20}, {0, 0}, 1},
      {"more items than points go round them", one(0, "Y.png", kThree[1]).repeated(4).shifted({1, 2}), 4, 0, "Y.png",
       {30, 40}, {1, 2}, 1},
      {"the rest wait at the origin, unshifted", each(0, "Z_%d.png", kThree).plus(2).shifted({0, 5}), 5, 0,
       "Z_5.png", {0, 0}, {0, 0}, 1},
      {"one item shifted", each(0, "X_%d.png", kThree).shifted({1, 1}).oneShifted(2, {3, 4}), 2, 0, "X_2.png",
       {30, 40}, {4, 5}, 1},
      {"one item scaled", each(0, "X_%d.png", kThree).scaled(2).oneScaled(3, 0.5f), 3, 0, "X_3.png", {50, 60},
       {0, 0}, 1},
      {"a bin's front", bin(0, kThree[0], {-500, 0}), 2, 0, "PC_BinFront.png", {10, 20}, {0, 0}, 1},
      {"an empty sprite", each(0, nullptr, kThree), 1, 0, "", {10, 20}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureOf(c.t, c.n, c.drawn), c.picture) << c.what;
    const Pt at = pointOf(c.t, c.n), shift = shiftOf(c.t, c.n);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
    EXPECT_EQ(shift.x, c.shift.x) << c.what;
    EXPECT_EQ(shift.y, c.shift.y) << c.what;
    EXPECT_FLOAT_EQ(scaleOf(c.t, c.n), c.scale) << c.what;
  }
  EXPECT_EQ(zOf(bin(0, kThree[0], {0, 0}).z(3), 2), 13) << "a bin's front over its back";
}

TEST(Thing, ATablesPicturesAreEachOnceWithThoseItMayDrawAndItsEffectsOwn) {
  const Thing table[] = {
      one(0, "Bg.png", kScreenCentre),
      each(1, "X_%d.png", kThree).numbered(kNumbers),
      each(2, "L_%d.png", kThree).drawn(1, 2),
      effect(3, "Fx.plist", "Particle_Drop.png"),
      one(4, "Bg.png", kThree[0]),
      closeUp(5, 30),
      lines(6).repeated(2),
      each(7, nullptr, kThree),
  };
  EXPECT_EQ(picturesOf(table), (std::vector<std::string>{"Bg.png", "X_7.png", "X_2.png", "L_1.png", "L_2.png",
                                                         "Particle_Drop.png"}));
}

// The picture sizes against the screens' coordinates: every drop, rub and
// tap test the rooms make must be possible with the pictures as drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "support.h"
#include "colorbook/ColorBookLayout.h"
#include "jigsaw/JigsawLayout.h"
#include "rooms/garden/GardenLayout.h"
#include "rooms/bathroom/BathRoomLayout.h"
#include "cat/CatLayout.h"
#include "rooms/bedroom/BedRoomLayout.h"
#include "rooms/carrepair/CarRepairLayout.h"
#include "rooms/kitchen/KitchenLayout.h"
#include "rooms/livingroom/LivingRoomLayout.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

using assettest::Box;
using assettest::boxOf;
using assettest::row;

namespace {

const Box kScreen{0, 0, 1024, 768};

// A box of w x h centred on (x, y).
Box around(double x, double y, double w, double h) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }

// The rub probe ("BathView_Toilet_Bubble.png" at 0.5 unless a step says).
Box probeAt(double x, double y, double scale = 0.5) {
  return boxOf("BathView_Toilet_Bubble.png", x, y, scale);
}

}  // namespace

TEST(Layout, CornerButtonsAreSquareAndOnScreen) {
  for (const char* name : {"UI_Menu.png", "UI_MoreGames.png"}) {
    const auto& a = row(name);
    EXPECT_EQ(a.width, a.height) << name;
    EXPECT_GE(a.width, 70) << name << " is too small for a finger";
    EXPECT_LE(a.width, 120) << name;
  }
  const auto& menu = row("UI_Menu.png");
  const auto& more = row("UI_MoreGames.png");
  Box m = boxOf("UI_Menu.png", 5 + menu.width / 2.0, 768 - menu.height / 2.0 - 5);
  Box g = boxOf("UI_MoreGames.png", 1024 - more.width / 2.0 - 5, 768 - more.width / 2.0 - 5);
  EXPECT_TRUE(m.inside(kScreen)) << m;
  EXPECT_TRUE(g.inside(kScreen)) << g;
}

TEST(Layout, LoadingWordEndsBeforeTheDots) {
  Box word = boxOf("Loading_Loading.png", 512, 178);
  Box dot = boxOf("Loading_Dot.png", 5 + 676, 152);
  EXPECT_LT(word.x1, dot.x0);
  EXPECT_LT(row("Loading_Dot.png").width, 30) << "the dots stand 30 apart";
}

TEST(Layout, MainScreenButtonsDoNotOverlap) {
  Box play = boxOf("MS_Play.png", 555, 251);
  Box privacy = boxOf("MS_Privacy-Policy.png", 62, 724);
  const auto& more = row("UI_MoreGames.png");
  Box moreGames = boxOf("UI_MoreGames.png", 1024 - more.width / 2.0 - 5, 768 - more.width / 2.0 - 5);
  Box girl = boxOf("MS_Character.png", 851, 319 - 235.5, 1.0, 0.5, 0.0);
  for (const Box& b : {play, privacy, moreGames, girl}) EXPECT_TRUE(b.inside(kScreen)) << b;
  EXPECT_FALSE(play.intersects(privacy));
  EXPECT_FALSE(play.intersects(moreGames));
  EXPECT_FALSE(play.intersects(girl));
  EXPECT_FALSE(boxOf("MS_Title.png", 467, 643).intersects(privacy));
}

TEST(Layout, ExitPopUpButtonsStandApart) {
  std::vector<Box> buttons = {boxOf("EXIT_YES.png", 877, 568), boxOf("EXIT_NO.png", 877, 418),
                              boxOf("EXIT_More.png", 877, 268)};
  Box board = boxOf("EXITPOPOUP_POP.png", 436, 142);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(buttons[i].inside(kScreen)) << buttons[i];
    EXPECT_FALSE(buttons[i].intersects(board)) << buttons[i];
    for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(buttons[i].intersects(buttons[j])) << i << " " << j;
  }
}

TEST(Layout, MapStripHoldsTheFirstVisitSweep) {
  const auto& bg = row("LS_Bg.png");
  EXPECT_EQ(bg.height, 768);
  // After the sweep the strip stands at x = -1042, showing 1042..2066.
  EXPECT_GE(bg.width - 1024, 1042);
  EXPECT_GE(bg.width, 1042 + 1024);
}

TEST(Layout, MapPlacesLieInTheStripAndDoNotOverlapOtherPlaces) {
  struct Tap {
    int code;
    Box box;
  };
  std::vector<Tap> taps = {
      {1, boxOf("LS_GARDEN_Dirt.png", 214, 340)},      {1, boxOf("LS_GARDEN_Board.png", 131, 449)},
      {2, boxOf("LS_SP_dirt.png", 713, 270)},          {2, boxOf("LS_SP_Board.png", 897, 455)},
      {3, boxOf("LS_BR_Dirt.png", 1340, 532)},         {4, boxOf("LS_LR_Dirt.png", 1719, 532)},
      {5, boxOf("LS_Kitchen_Dirt.png", 2077, 532)},    {6, boxOf("LS_DR_Dirt.png", 1517, 292)},
      {7, boxOf("LS_COLORING-BOOK.png", 1840, 292)},   {8, boxOf("LS_JIGSAW.png", 10 + 2134, 292)},
      {9, boxOf("DressUp_Cat.png", 2113 - 125, 92, 0.31588)}, {9, boxOf("LS_CAT_Board.png", 2082, 120)},
      {10, boxOf("LS_CAR_Dirt.png", 2561, 338)},       {10, boxOf("LS_CAR_Board.png", 2740, 394)},
  };
  const auto& bg = row("LS_Bg.png");
  const Box strip{0, -20, static_cast<double>(bg.width), static_cast<double>(bg.height)};
  for (const Tap& t : taps) {
    EXPECT_TRUE(t.box.inside(strip)) << "code " << t.code << " " << t.box;
    for (const Tap& o : taps) {
      if (o.code != t.code) {
        EXPECT_FALSE(t.box.intersects(o.box)) << "codes " << t.code << " and " << o.code;
      }
    }
  }
  // Clean and dirty twins share a frame, so a place's tap area never changes.
  for (const char* place : {"LS_GARDEN", "LS_BR", "LS_LR", "LS_Kitchen", "LS_DR", "LS_CAR"}) {
    const auto& dirty = row(std::string(place) + "_Dirt.png");
    const auto& clean = row(std::string(place) + "_Clean.png");
    EXPECT_EQ(dirty.width, clean.width) << place;
    EXPECT_EQ(dirty.height, clean.height) << place;
  }
  EXPECT_EQ(row("LS_SP_dirt.png").width, row("LS_SP_Clean.png").width);
  // The map cat's dirt is drawn at the cat's on-map size.
  EXPECT_NEAR(row("LS_CAT_Cat-dirt.png").width, row("DressUp_Cat.png").width * 0.31588, 2);
  EXPECT_NEAR(row("LS_CAT_Cat-dirt.png").height, row("DressUp_Cat.png").height * 0.31588, 2);
}

namespace {

// Each room's bin, its mouth point and the pieces that go into it.
struct BinCase {
  const char* room;
  assettest::Item bin;
  Pt mouth;
  std::vector<assettest::Item> pieces;
  bool apart = true;  // no two pieces lie on each other
};
std::vector<BinCase> binCases() {
  namespace K = KitchenLayout;
  namespace B = BathRoomLayout;
  namespace P = SwimmingPoolLayout;
  namespace LR = LivingRoomLayout;
  namespace BR = BedRoomLayout;
  namespace G = GardenLayout;
  using assettest::itemOf;
  using assettest::itemsOf;
  // The kitchen's sink bin pops in to its full size.
  assettest::Item sinkBin = itemOf(K::kThings, K::SinkBin);
  sinkBin.scale = 1;
  return {
      {"kitchen", itemOf(K::kThings, K::Dustbin), K::kBinMouth, itemsOf(K::kThings, K::Rubbish)},
      // The sink's bits lie in a heap in the sink.
      {"kitchen sink", sinkBin, K::kSinkBinMouth, itemsOf(K::kThings, K::SinkBits), false},
      {"bathroom", itemOf(B::kThings, B::Dustbin), B::kBinMouth, itemsOf(B::kThings, B::Rubbish)},
      {"pool", itemOf(P::kThings, P::Dustbin), P::kBinMouth, itemsOf(P::kThings, P::Rubbish)},
      {"living room", itemOf(LR::kThings, LR::Dustbin), LR::kBinMouth, itemsOf(LR::kThings, LR::Rubbish)},
      {"bedroom", itemOf(BR::kThings, BR::Dustbin), BR::kBinMouth, itemsOf(BR::kThings, BR::Rubbish)},
      {"garden", itemOf(G::kThings, G::Dustbin), G::kBinMouth, itemsOf(G::kThings, G::Rubbish)}};
}

}  // namespace

// The bin's opening is drawn round each room's mouth point and so small that a
// piece of that room held anywhere over it (the finger at the piece's middle)
// holds the mouth; the game reads the opening from base/Layout.h, the
// generator from the manifest.
TEST(Layout, EveryBinsOpeningIsDrawnRoundItsMouthWithinEveryPiecesReach) {
  const std::vector<BinCase> cases = binCases();
  for (const char* half : kBinHalves) {
    EXPECT_EQ(row(half).nums("opening"),
              (std::vector<double>{kBinOpening.x, kBinOpening.y, kBinOpeningHalf.x, kBinOpeningHalf.y}))
        << half << " is drawn with another opening than the game's";
    EXPECT_EQ(row(half).width, row(kBinHalves[0]).width);
    EXPECT_EQ(row(half).height, row(kBinHalves[0]).height);
  }
  for (const BinCase& c : cases) {
    ASSERT_EQ(c.bin.picture, "PC_BinBack.png") << c.room;
    ASSERT_FALSE(c.pieces.empty()) << c.room;
    const double k = c.bin.scale;
    const Box bin = boxOf(c.bin);
    const double ox = c.bin.x + k * kBinOpening.x, oy = c.bin.y + k * kBinOpening.y;
    const double hx = k * kBinOpeningHalf.x, hy = k * kBinOpeningHalf.y;
    const Box opening{ox - hx, oy - hy, ox + hx, oy + hy};
    EXPECT_TRUE(opening.inside(bin)) << c.room << ": the opening " << opening << " off the bin " << bin;
    // The mouth inside the drawn ellipse.
    const double ex = (c.mouth.x - ox) / hx, ey = (c.mouth.y - oy) / hy;
    EXPECT_LE(ex * ex + ey * ey, 1.0) << c.room << ": the mouth (" << c.mouth.x << ", " << c.mouth.y
                                      << ") is not in the opening " << opening;
    for (const assettest::Item& p : c.pieces) {
      const auto& a = row(p.picture);
      const Box reach = around(c.mouth.x, c.mouth.y, a.width * p.scale, a.height * p.scale);
      EXPECT_TRUE(opening.inside(reach)) << c.room << ", " << p.picture << ": held over the opening " << opening
                                         << " its box must hold the mouth, the finger within " << reach;
    }
  }
}

// Held at its bin's mouth a piece is taken; where it starts it is not yet
// over the mouth, and (but in a heap) no two pieces lie on each other.
TEST(Layout, EveryPieceIsTakenAtItsBinsMouthNotWhereItLiesAndLiesApart) {
  for (const BinCase& c : binCases()) {
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const assettest::Item& r = c.pieces[i];
      EXPECT_TRUE(boxOf(r, c.mouth.x, c.mouth.y).contains(c.mouth.x, c.mouth.y)) << c.room << ", " << r.picture;
      EXPECT_FALSE(boxOf(r).contains(c.mouth.x, c.mouth.y)) << c.room << ", " << r.picture;
      for (size_t j = i + 1; c.apart && j < c.pieces.size(); ++j)
        EXPECT_FALSE(boxOf(r).intersects(boxOf(c.pieces[j]))) << c.room << ": pieces " << i + 1 << " and " << j + 1;
    }
  }
}

TEST(Layout, KitchenRubbishDropsWithTheFingerOverTheBin) {
  using namespace KitchenLayout;
  // The finger at the mouth itself is over the bin.
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, Dustbin)).contains(kBinMouth.x, kBinMouth.y));
  // A piece not much bigger than the bin's mouth.
  for (const assettest::Item& r : assettest::itemsOf(kThings, Rubbish)) EXPECT_LT(row(r.picture).width, 110) << r.picture;
}

TEST(Layout, KitchenShelfPlacesStandApart) {
  using namespace KitchenLayout;
  const auto shelf = assettest::itemsOf(kThings, ShelfItems), floor = assettest::itemsOf(kThings, FloorItems);
  ASSERT_EQ(shelf.size(), floor.size());
  for (size_t i = 0; i < shelf.size(); ++i) {
    for (size_t j = i + 1; j < shelf.size(); ++j)
      EXPECT_FALSE(boxOf(shelf[i]).intersects(boxOf(shelf[j]))) << "shelf places " << i + 1 << " and " << j + 1;
    // The floor item drops when its box holds the place: held at the place it does.
    EXPECT_TRUE(boxOf(floor[i], shelf[i].x, shelf[i].y).contains(shelf[i].x, shelf[i].y)) << floor[i].picture;
  }
}

// A tool held at its centre whose working end is the finger plus an offset:
// the end must lie on the picture, and it must be able to reach its target
// with the finger on the screen.
struct Reach {
  std::string tool;  // its picture as it is held
  Pt probe;          // the working end from the tool's centre
  double probeScale;
  assettest::Item target;
};

TEST(Layout, ToolWorkingEndsLieOnTheToolAndReachTheirTargets) {
  namespace K = KitchenLayout;
  namespace B = BathRoomLayout;
  namespace LR = LivingRoomLayout;
  namespace BR = BedRoomLayout;
  namespace P = SwimmingPoolLayout;
  namespace C = CatLayout;
  namespace G = GardenLayout;
  namespace CR = CarRepairLayout;
  using assettest::itemOf;
  auto picture = [](const assettest::Item& i) { return i.picture; };
  const Reach cases[] = {
      {picture(itemOf(K::kThings, K::Mop)), K::kMopProbe, 0.5, itemOf(K::kThings, K::FloorDirt)},
      {picture(itemOf(B::kThings, B::Mop)), B::kMopProbe, 0.5, itemOf(B::kThings, B::FloorDirt)},
      {picture(itemOf(LR::kThings, LR::Mop)), LR::kMopProbe, 0.5, itemOf(LR::kThings, LR::FloorStain)},
      {picture(itemOf(BR::kThings, BR::Mop)), BR::kMopProbe, 0.5, itemOf(BR::kThings, BR::FloorStain)},
      {picture(itemOf(K::kThings, K::SprayBottle)), K::kSprayNozzle, 0.5, itemOf(K::kThings, K::SinkGrime)},
      {picture(itemOf(B::kThings, B::Vacuum)), B::kVacuumProbe, 0.5, itemOf(B::kThings, B::Puddle)},
      {picture(itemOf(B::kThings, B::ToiletBrush)), B::kBrushProbe, 0.5, itemOf(B::kThings, B::BowlDirt)},
      {picture(itemOf(K::kThings, K::Duster)), {0, 0}, 0.5, itemOf(K::kThings, K::Cobwebs, 3)},
      {picture(itemOf(LR::kThings, LR::WebBrush)), LR::kWebBrushProbe, 0.5, itemOf(LR::kThings, LR::Webs)},
      {picture(itemOf(P::kThings, P::Scrubber)), P::kScrubberProbe, 0.5, itemOf(P::kThings, P::PoolDirt)},
      {picture(itemOf(P::kThings, P::Hammer)), P::kHammerProbe, 0.5, itemOf(P::kThings, P::Cracks)},
      {picture(itemOf(P::kThings, P::NetLow)), P::kNetProbe, 0.5, itemOf(P::kThings, P::Leaves)},
      {picture(itemOf(G::kThings, G::DustTool)), G::kDustProbe, 0.5, itemOf(G::kThings, G::Dust)},
      {picture(itemOf(G::kThings, G::Cutter)), G::kCutterProbe, 1.0, itemOf(G::kThings, G::LongGrass)},
      {picture(itemOf(G::kThings, G::Spray)), G::kSprayProbe, 0.5, itemOf(G::kThings, G::Foam)},
      // The car's tools as they are held: the hammer (tool 6), the gas (8).
      {CR::kHeldPictures[5], CR::kHammerProbe, 0.5, itemOf(CR::kThings, CR::Dents, 2)},
      {CR::kHeldPictures[7], CR::kGasProbe, 0.5, itemOf(CR::kThings, CR::Scratches)},
      // The blower's (4) nozzle; its probe reaches past it (below).
      {CR::kHeldPictures[3], CR::kBlowerAir, 0.5, itemOf(CR::kThings, CR::Drops, 11)},
      // The spa's tools as they are held, over what each works on.
      {C::kSpaToolUsePictures[0], C::kWaterProbe, 0.5, itemOf(C::Spa::kThings, C::Spa::Water)},
      {C::kSpaToolUsePictures[1], C::kFoamProbe, 0.5, itemOf(C::Spa::kThings, C::Spa::Foam)},
      {C::kSpaToolUsePictures[2], C::kShowerProbe, 0.5, itemOf(C::Spa::kThings, C::Spa::Dirt)},
      {C::kSpaToolUsePictures[4], C::kDryerProbe, 0.5, itemOf(C::Spa::kThings, C::Spa::Fluff)},
      {C::kSpaToolUsePictures[5], C::kSprayProbe, 0.5, itemOf(C::Spa::kThings, C::Spa::Fluff)},
  };
  for (const Reach& c : cases) {
    const auto& tool = row(c.tool);
    Box pic = around(0, 0, tool.width, tool.height);
    EXPECT_TRUE(pic.contains(c.probe.x, c.probe.y))
        << c.tool << ": working end (" << c.probe.x << ", " << c.probe.y << ") off the picture";
    // Put the working end on the target's centre: the finger must be on screen.
    const double fx = c.target.x - c.probe.x, fy = c.target.y - c.probe.y;
    EXPECT_TRUE(kScreen.contains(fx, fy)) << c.tool << " needs the finger at (" << fx << ", " << fy << ")";
    EXPECT_TRUE(probeAt(c.target.x, c.target.y, c.probeScale).intersects(boxOf(c.target))) << c.tool;
  }
}

TEST(Layout, ToolsHeldAwayFromTheirCentreStillReach) {
  // The bathroom hose sits at finger + (300, 0) with the probe at finger +
  // (-114, +95.5); the car's pipe at finger + (0, -300) with the probe at
  // finger + (-175, +32); the living-room duster is held by its bottom-left
  // corner with the probe at + (100, 40).
  namespace B = BathRoomLayout;
  namespace CR = CarRepairLayout;
  namespace LR = LivingRoomLayout;
  struct Case {
    assettest::Item tool;
    Pt held, probe;
  };
  assettest::Item pipe = assettest::itemOf(CR::kThings, CR::Tools, 1);
  pipe.picture = CR::kHeldPictures[0];
  const Case cases[] = {{assettest::itemOf(B::kThings, B::Hose), B::kHoseHeld, B::kHoseProbe},
                        {pipe, CR::kPipeHeld, CR::kPipeProbe},
                        {assettest::itemOf(LR::kThings, LR::Duster), {0, 0}, LR::kDusterProbe}};
  for (const Case& c : cases) {
    Box pic = boxOf(c.tool, c.held.x, c.held.y);
    EXPECT_TRUE(pic.contains(c.probe.x, c.probe.y)) << c.tool.picture << " " << pic;
  }
}

TEST(Layout, PressHintsLandOnToolsWhoseHomeIsOffScreen) {
  namespace K = KitchenLayout;
  namespace B = BathRoomLayout;
  namespace P = SwimmingPoolLayout;
  namespace CR = CarRepairLayout;
  struct Case {
    assettest::Item tool;  // at its home
    Pt hint;
  };
  const Case cases[] = {
      {assettest::itemOf(B::kThings, B::Hose), B::kHoseHint},
      {assettest::itemOf(P::kThings, P::WaterPipe), P::kWaterPipeHint},
      {assettest::itemOf(CR::kThings, CR::AirNozzle), CR::kNozzleHint},
      {assettest::itemOf(K::kThings, K::DirtySink), K::kDirtySink},
      {assettest::itemOf(K::kThings, K::FilterTool), K::kFilterTool},
  };
  for (const Case& c : cases) {
    // At its full size: the filter tool pops in.
    const Box b = boxOf(c.tool.picture, c.tool.x, c.tool.y, 1.0, c.tool.ax, c.tool.ay);
    EXPECT_TRUE(b.contains(c.hint.x, c.hint.y)) << c.tool.picture << " " << b;
  }
}

TEST(Layout, DropTargetsAreReachableWithTheObjectsAsDrawn) {
  // Objects dropped when their box holds a point: they must not be so big
  // that they already hold it where they start (where they rest once they
  // have come in).
  namespace B = BathRoomLayout;
  namespace P = SwimmingPoolLayout;
  namespace LR = LivingRoomLayout;
  namespace BR = BedRoomLayout;
  using assettest::itemOf;
  struct Case {
    std::string object;
    Pt start, point;
  };
  auto picture = [](const assettest::Item& i) { return i.picture; };
  const Case cases[] = {
      {picture(itemOf(B::kThings, B::NewMirror)), B::kNewMirror, B::kMirrorFrame},
      {picture(itemOf(B::kThings, B::NewTap)), B::kNewTap, B::kTapPlace},
      {picture(itemOf(B::kThings, B::Plunger)), B::kToiletTool, B::kPlungerPlace},
      {picture(itemOf(B::kThings, B::Fragrance)), B::kFragrance, B::kFragrancePlace},
      {picture(itemOf(P::kThings, P::NewTile)), P::kNewTile, P::kNewTilePlace},
      {picture(itemOf(P::kThings, P::Lifter)), P::kTileTool, P::kBareFloor},
      {picture(itemOf(LR::kThings, LR::FanSwitch)), LR::kFanSwitch, LR::kSwitchBoard},
      {picture(itemOf(LR::kThings, LR::NewBulb)), LR::kNewBulb, LR::kSocket},
      {picture(itemOf(BR::kThings, BR::LooseItems, 1)), BR::kLooseItems[0], BR::kPlaceSlots[0]},
      {picture(itemOf(BR::kThings, BR::LooseItems, 2)), BR::kLooseItems[1], BR::kPlaceSlots[1]},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(boxOf(c.object, c.start.x, c.start.y).contains(c.point.x, c.point.y)) << c.object;
    EXPECT_TRUE(boxOf(c.object, c.point.x, c.point.y).contains(c.point.x, c.point.y)) << c.object;
  }
}

// The bedroom's tools reach every target with the finger on the screen: the
// brush's head over each cobweb, the duster's corner grip over the bed, the
// vacuum (held 166 points right of its centre, mirrored) over both puddles.
TEST(Layout, BedroomToolsReachEveryTargetWithTheFingerOnScreen) {
  using namespace BedRoomLayout;
  struct Case {
    assettest::Item target;
    Pt probe;
  };
  std::vector<Case> cases = {{assettest::itemOf(kThings, FloorStain), kMopProbe},
                             {assettest::itemOf(kThings, SofaDust), kDusterProbe}};
  for (const assettest::Item& w : assettest::itemsOf(kThings, Webs)) cases.push_back({w, kWebBrushProbe});
  for (const assettest::Item& p : assettest::itemsOf(kThings, Puddles)) cases.push_back({p, kVacuumProbe});
  for (const Case& c : cases) {
    const double fx = c.target.x - c.probe.x, fy = c.target.y - c.probe.y;
    EXPECT_TRUE(kScreen.contains(fx, fy)) << c.target.picture << " at (" << c.target.x << ", " << c.target.y
                                          << ") needs the finger at (" << fx << ", " << fy << ")";
    EXPECT_TRUE(probeAt(c.target.x, c.target.y).intersects(boxOf(c.target))) << c.target.picture;
  }
  // The working ends lie on the pictures where the finger holds them.
  const assettest::Item vacuum = assettest::itemOf(kThings, Vacuum), duster = assettest::itemOf(kThings, Duster);
  const assettest::Item brush = assettest::itemOf(kThings, WebBrush);
  EXPECT_TRUE(boxOf(vacuum, kVacuumHeld.x, kVacuumHeld.y).contains(kVacuumProbe.x, kVacuumProbe.y));
  EXPECT_TRUE(boxOf(duster, 0, 0).contains(kDusterProbe.x, kDusterProbe.y));
  EXPECT_TRUE(
      around(0, 0, row(brush.picture).width, row(brush.picture).height).contains(kWebBrushProbe.x, kWebBrushProbe.y));
  // Press hints on the pot's foot and the duster's corner still land on them.
  const assettest::Item pot = assettest::itemOf(kThings, CrackedPot);
  EXPECT_TRUE(boxOf(pot).contains(pot.x, pot.y));
  EXPECT_TRUE(boxOf(duster).contains(duster.x, duster.y));
}

// A puzzle's part drops when its box holds its own outline's point: held there it
// does, and in no tray slot it can be in (its own, or one a placed part left)
// does it already hold that point or stick out of the pop-up.
TEST(Layout, BedroomPuzzlePartsStartOffTheirOutlinesAndOnThePopUp) {
  using namespace BedRoomLayout;
  struct Puzzle {
    std::vector<assettest::Item> parts;
    std::vector<Pt> targets;
  };
  // The tray slots: where the parts that have a place of their own stand.
  auto slots = [](const std::vector<assettest::Item>& parts) {
    std::vector<Pt> out;
    for (const assettest::Item& p : parts)
      if (p.x != 0 || p.y != 0) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
  };
  const Puzzle puzzles[] = {
      {assettest::itemsOf(kThings, LampParts), {std::begin(kLampShadows), std::end(kLampShadows)}},
      {assettest::itemsOf(kThings, PotPieces), {std::begin(kPotTargets), std::end(kPotTargets)}},
      {assettest::itemsOf(kThings, Flowers), {std::begin(kFlowerTargets), std::end(kFlowerTargets)}},
  };
  const Box popup = boxOf(assettest::itemOf(kThings, LampBg));
  for (const Puzzle& p : puzzles) {
    ASSERT_EQ(p.parts.size(), p.targets.size());
    for (size_t i = 0; i < p.targets.size(); ++i) {
      const std::string& name = p.parts[i].picture;
      const Pt t = p.targets[i];
      EXPECT_TRUE(boxOf(name, t.x, t.y).contains(t.x, t.y)) << name;
      EXPECT_TRUE(boxOf(name, t.x, t.y).inside(popup)) << name;
      for (const Pt& s : slots(p.parts)) {
        EXPECT_FALSE(boxOf(name, s.x, s.y).contains(t.x, t.y)) << name << " at (" << s.x << ", " << s.y << ")";
        EXPECT_TRUE(boxOf(name, s.x, s.y).inside(popup)) << name << " at (" << s.x << ", " << s.y << ")";
      }
    }
  }
}

TEST(Layout, SelectScreensKeepTheirThumbnailsApart) {
  struct Screen {
    const char* name;
    std::vector<assettest::Item> thumbnails;
    int perPage;
  };
  const Screen screens[] = {
      {"colouring book", assettest::itemsOf(ColorBookLayout::kSelectThings, SelectPage::Thumbnails),
       countOf(ColorBookLayout::kSlots)},
      {"jigsaw", assettest::itemsOf(JigsawLayout::kSelectThings, SelectPage::Thumbnails),
       countOf(JigsawLayout::kSlots)},
      {"cat corner", assettest::itemsOf(CatLayout::Select::kThings, CatLayout::Select::ActivityButtons), 2},
  };
  for (const Screen& s : screens) {
    for (size_t i = 0; i < s.thumbnails.size(); ++i) {
      const assettest::Item& t = s.thumbnails[i];
      Box a = boxOf(t.picture, t.x, t.y);  // at its full size: the pages' thumbnails pop in
      EXPECT_TRUE(a.inside(kScreen)) << t.picture << " " << a;
      for (size_t j = i + 1; j < s.thumbnails.size(); ++j) {
        if (static_cast<int>(i) / s.perPage != static_cast<int>(j) / s.perPage) continue;  // another page
        const assettest::Item& o = s.thumbnails[j];
        EXPECT_FALSE(a.intersects(boxOf(o.picture, o.x, o.y))) << s.name << " " << i + 1 << " " << j + 1;
      }
    }
  }
}

TEST(Layout, DressUpThumbnailsShowOnScreen) {
  namespace C = CatLayout;
  namespace D = CatLayout::DressUp;
  const assettest::Item wardrobe = assettest::itemOf(D::kThings, D::Wardrobe);
  const auto& panel = row(wardrobe.picture);
  // The wardrobe at its home, where it comes in to.
  const double left = C::kPanelHome.x - panel.width / 2.0, bottom = C::kPanelHome.y - panel.height / 2.0;
  const Box inPanel{0, 0, static_cast<double>(panel.width), static_cast<double>(panel.height)};
  const Box up = boxOf(assettest::itemOf(D::kThings, D::UpArrow));
  const Box down = boxOf(assettest::itemOf(D::kThings, D::DownArrow));
  EXPECT_TRUE(up.inside(inPanel)) << up;
  EXPECT_TRUE(down.inside(inPanel)) << down;
  const auto thumbnails = assettest::itemsOf(D::kThings, D::Thumbnails);
  for (int n = 0; n < 3; ++n) {  // a page's rows
    const assettest::Item& r = thumbnails[static_cast<size_t>(n)];
    for (const char* kind : {"Dress", "Cap", "Glass", "Shoe"}) {
      const std::string name = std::string("CatDressup_") + kind + "_Thumb_1.png";
      Box t = boxOf(name, left + r.x, bottom + r.y);
      EXPECT_TRUE(t.inside(kScreen)) << name << " " << t;
      // A tap on a thumbnail is never taken by an arrow, which is tested first.
      Box local = boxOf(name, r.x, r.y);
      EXPECT_FALSE(local.intersects(up)) << name;
      EXPECT_FALSE(local.intersects(down)) << name;
    }
    for (int j = n + 1; j < 3; ++j) EXPECT_FALSE(boxOf(r).intersects(boxOf(thumbnails[static_cast<size_t>(j)])));
  }
}

TEST(Layout, DressUpCategoryButtonsStandApartOnScreenClearOfTheWardrobeAndTheMenu) {
  namespace C = CatLayout;
  const Box wardrobe =
      boxOf(assettest::itemOf(C::DressUp::kThings, C::DressUp::Wardrobe), C::kPanelHome.x, C::kPanelHome.y);
  const auto& menu = row("UI_Menu.png");
  const Box menuBox = boxOf("UI_Menu.png", 5 + menu.width / 2.0, 768 - menu.height / 2.0 - 5);
  // Where they come in to, from where they are made.
  std::vector<Box> buttons;
  for (const assettest::Item& b : assettest::itemsOf(C::DressUp::kThings, C::DressUp::CategoryButtons))
    buttons.push_back(boxOf(b, b.x + C::kCategoryIn, b.y));
  ASSERT_EQ(buttons.size(), static_cast<size_t>(C::kCategories));
  for (size_t k = 0; k < buttons.size(); ++k) {
    const Box& b = buttons[k];
    EXPECT_TRUE(b.inside(kScreen)) << k + 1 << " " << b;
    EXPECT_FALSE(b.intersects(wardrobe)) << k + 1;
    EXPECT_FALSE(b.intersects(menuBox)) << k + 1;
    for (size_t j = k + 1; j < buttons.size(); ++j) EXPECT_FALSE(b.intersects(buttons[j])) << k + 1 << " " << j + 1;
  }
}

TEST(Layout, SpaTrayToolsSitInTheirButtonsAndTheHeldOnesReachEveryDrop) {
  namespace C = CatLayout;
  namespace S = CatLayout::Spa;
  const auto& menu = row("UI_Menu.png");
  const Box menuBox = boxOf("UI_Menu.png", 5 + menu.width / 2.0, 768 - menu.height / 2.0 - 5);
  // Where the tray comes in to, from where it waits.
  auto home = [](const assettest::Item& i) { return boxOf(i, i.x - C::kTrayAway, i.y); };
  const auto buttons = assettest::itemsOf(S::kThings, S::TrayButtons);
  const auto tools = assettest::itemsOf(S::kThings, S::Tools);
  ASSERT_EQ(tools.size(), static_cast<size_t>(C::kTools));
  for (const assettest::Item& t : tools) {
    Box b = home(t);
    EXPECT_TRUE(b.inside(home(buttons[static_cast<size_t>(t.n - 1) % buttons.size()]))) << t.picture;
    EXPECT_TRUE(b.inside(kScreen)) << t.picture;
    EXPECT_FALSE(b.intersects(menuBox)) << t.picture;
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(home(buttons[i]).intersects(home(buttons[j])));
  // The towel (tool 4) held on a drop meets it; the drops lie on the screen.
  for (const assettest::Item& d : assettest::itemsOf(S::kThings, S::Drops)) {
    EXPECT_TRUE(boxOf(d.picture, d.x, d.y).inside(kScreen));
    EXPECT_TRUE(boxOf(C::kSpaToolUsePictures[3], d.x, d.y).intersects(boxOf(d.picture, d.x, d.y)));
  }
  // The hand that shows the rubbing glides over the cat.
  const Box cat = boxOf(assettest::itemOf(S::kThings, S::Cat));
  EXPECT_TRUE(cat.contains(C::kRubHintFrom.x, C::kRubHintFrom.y));
  EXPECT_TRUE(cat.contains(C::kRubHintTo.x, C::kRubHintTo.y));
}

TEST(Layout, CrayonCapSitsOnTheTip) {
  namespace CB = ColorBookLayout;
  const auto& crayon = row(assettest::itemOf(CB::kThings, CB::Crayons).picture);
  EXPECT_NEAR(crayon.height / 2.0, CB::kCap.y, 1) << "the cap child stands at the crayon's tip";
  EXPECT_GT(crayon.width, CB::kCap.x);
}

TEST(Layout, ColouringPictureFitsBetweenPaletteAndButtons) {
  namespace CB = ColorBookLayout;
  Box outline = boxOf("CB_ColorImages_1.png", CB::kOutline.x, CB::kOutline.y);
  EXPECT_GE(outline.x0, CB::kPaperLeft);
  EXPECT_LT(outline.x1, boxOf(assettest::itemOf(CB::kThings, CB::DoneButton)).x0);
  EXPECT_TRUE(outline.inside(kScreen));
}

TEST(Layout, CarWashMachineStartsAndEndsJustOffScreen) {
  using namespace CarRepairLayout;
  const assettest::Item machine = assettest::itemOf(kThings, WashMachine);
  Box start = boxOf(machine);
  Box end = boxOf(machine, machine.x + kWashRun, machine.y);
  EXPECT_GE(start.x0, 1024 - 1) << start;
  EXPECT_LE(end.x1, 1) << end;
  // Its brushes hang over the car.
  Box car = boxOf(assettest::itemOf(kThings, Car));
  const assettest::Item brush1 = assettest::itemOf(kThings, WashBrushes);
  Box brush = boxOf(brush1, 0, start.y0 + brush1.y);
  EXPECT_LT(brush.y0, car.y1);
  EXPECT_GT(brush.y1, car.y0);
}

// Each tool of the car repair reaches what it works on with the finger on the
// screen, and the one-at-a-time rules can be aimed at one thing alone.
TEST(Layout, CarToolsReachWhatTheyWorkOnWithTheFingerOnScreen) {
  using namespace CarRepairLayout;
  using assettest::Item;
  auto fingerOnScreen = [](const Item& at, Pt probe) { return kScreen.contains(at.x - probe.x, at.y - probe.y); };
  const Item water = assettest::itemOf(kThings, Water);
  EXPECT_TRUE(fingerOnScreen(water, kPipeProbe));
  EXPECT_TRUE(probeAt(water.x, water.y).intersects(boxOf(water)));
  const Box car = boxOf(assettest::itemOf(kThings, Car));
  const auto drops = assettest::itemsOf(kThings, Drops);
  for (const Item& s : drops) {
    EXPECT_TRUE(fingerOnScreen(s, kBlowerProbe)) << s.x << ", " << s.y;
    EXPECT_TRUE(car.contains(s.x, s.y)) << "on the car: " << s.x;
  }
  // The blower's wide probe on drop 16 blows no other (the scenario tests blow it alone).
  const Box wide = probeAt(drops[15].x, drops[15].y, kBlowerProbeScale);
  for (const Item& d : drops) {
    if (d.n == 16) continue;
    EXPECT_FALSE(wide.intersects(boxOf(d))) << "drop " << d.n;
  }
  // The nozzle's probe fills one tyre at a time.
  const auto tyres = assettest::itemsOf(kThings, Tyres);
  for (size_t t = 0; t < tyres.size(); ++t) {
    EXPECT_TRUE(fingerOnScreen(tyres[t], kNozzleProbe));
    EXPECT_FALSE(probeAt(tyres[t].x, tyres[t].y).intersects(boxOf(tyres[1 - t])));
  }
  // One dent a swing and one scratch at a time can be aimed at.
  auto alone = [&](const std::vector<Item>& at, Pt probe) {
    for (const Item& i : at) {
      EXPECT_TRUE(fingerOnScreen(i, probe)) << i.picture << " " << i.n;
      for (const Item& j : at) {
        if (j.n == i.n) continue;
        EXPECT_FALSE(probeAt(i.x, i.y).intersects(boxOf(j))) << i.picture << i.n << j.n;
      }
    }
  };
  alone(assettest::itemsOf(kThings, Dents), kHammerProbe);
  alone(assettest::itemsOf(kThings, Scratches), kGasProbe);
  // The tray: each tool's tray picture lies on its button (a touch on the tool is
  // one on its button), the buttons stand apart on the screen.
  const auto tools = assettest::itemsOf(kThings, Tools);
  for (const Item& b : assettest::itemsOf(kThings, TrayButtons)) {
    const double x = kTrayMiddle.x + kTrayGap * (b.n - 2), y = kTrayMiddle.y;
    const Box button = boxOf(b, x, y);
    EXPECT_TRUE(button.inside(kScreen)) << button;
    EXPECT_LT(button.x1, x + kTrayGap - (button.x1 - button.x0) / 2) << "apart";
    for (const Item& tool : tools) EXPECT_TRUE(boxOf(tool, x, y).inside(button)) << tool.picture;
  }
  // The gauge's count stands on the gauge.
  const auto& gauge = row(assettest::itemOf(kThings, AirGauge).picture);
  EXPECT_TRUE((Box{0, 0, static_cast<double>(gauge.width), static_cast<double>(gauge.height)})
                  .contains(kGaugeLabel.x, kGaugeLabel.y));
}

TEST(Layout, PiecesDrawnBetweenTwoPointsHoldBothPoints) {
  // Pictures that stand at one point but show something running between two
  // others: the pool's pipes, the wires, the glue trail.
  namespace P = SwimmingPoolLayout;
  namespace B = BathRoomLayout;
  struct Case {
    assettest::Item picture;
    std::vector<Pt> points;
  };
  std::vector<Case> cases;
  for (const assettest::Item& pipe : assettest::itemsOf(P::kThings, P::Pipes))
    cases.push_back({pipe, {P::kPipes[pipe.n - 1].a, P::kPipes[pipe.n - 1].b}});
  // The glue tube's nozzle path (its path points less (80, -80)).
  cases.push_back({assettest::itemOf(B::kThings, B::GlueTrace), {std::begin(B::kGluePath), std::end(B::kGluePath)}});
  for (const Case& c : cases) {
    Box b = boxOf(c.picture);
    for (const Pt& pt : c.points) EXPECT_TRUE(b.contains(pt.x, pt.y)) << c.picture.picture << " " << b;
  }
}

TEST(Layout, JigsawPiecesFitTheTrayAndThePictureClearsTheTray) {
  using namespace JigsawLayout;
  Box tray = boxOf("JS_PA__Button.png", kTray.x, kTray.y);
  for (const char* piece : {"Puzzle6_1_1.png", "Puzzle9_1_1.png"}) {
    EXPECT_TRUE(boxOf(piece, kTray.x, kTray.y, kPieceScale / 3).inside(tray)) << piece;
  }
  Box picture = boxOf("Puzzle_Full1.png", kPicture.x, kUp + kPicture.y, kPieceScale);
  EXPECT_FALSE(picture.intersects(tray)) << picture;
  EXPECT_TRUE(picture.inside(kScreen)) << picture;
  const auto& menu = row("UI_Menu.png");
  EXPECT_FALSE(picture.intersects(boxOf("UI_Menu.png", 5 + menu.width / 2.0, 768 - menu.height / 2.0 - 5)));
}

// Every mowing spot lies under its own patch of long grass.
TEST(Layout, GardenMowingSpotsLieUnderTheirGrass) {
  using namespace GardenLayout;
  const auto grass = assettest::itemsOf(kThings, LongGrass);
  for (const assettest::Item& spot : assettest::itemsOf(kThings, Flowers)) {
    const int patch = spot.n <= kLeftSpots ? 0 : 1;
    EXPECT_TRUE(boxOf(grass[patch]).contains(spot.x, spot.y)) << "spot " << spot.n;
  }
}

// A piece snaps in when its box (at 0.9) covers its target: dropped on its own
// place it does, dropped on any other piece's place it must not.
TEST(Layout, JigsawPiecesSnapOnlyOnTheirOwnPlace) {
  using namespace JigsawLayout;
  struct Set {
    const char* piece;
    const Pt* targets;
    int n;
  };
  for (const Set& set : {Set{"Puzzle6_1_1.png", kTargets6, 6}, Set{"Puzzle9_1_1.png", kTargets9, 9}}) {
    for (int i = 0; i < set.n; ++i) {
      const Box at = boxOf(set.piece, set.targets[i].x, kUp + set.targets[i].y, kPieceScale);
      for (int j = 0; j < set.n; ++j)
        EXPECT_EQ(at.contains(set.targets[j].x, kUp + set.targets[j].y), i == j) << set.piece << " " << i << " " << j;
    }
  }
}

// The bathroom's own drop, tap and wipe tests, against the pictures as drawn.
TEST(Layout, BathroomThingsDropTapAndWipeWhereTheRoomTestsThem) {
  namespace B = BathRoomLayout;
  using assettest::Item;
  const auto objects = assettest::itemsOf(B::kThings, B::ShelfObjects);
  const auto places = assettest::itemsOf(B::kThings, B::ShelfPlaces);
  ASSERT_EQ(objects.size(), 2u);
  ASSERT_EQ(places.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Item& place = places[i];
    EXPECT_TRUE(boxOf(objects[i], place.x, place.y).contains(place.x, place.y)) << objects[i].picture;
    // Held at the other place it does not drop there by mistake.
    const Item& other = places[1 - i];
    EXPECT_FALSE(boxOf(objects[i]).contains(other.x, other.y)) << objects[i].picture;
  }
  // A tap squashes the first germ under the finger: no two germs overlap.
  const auto germs = assettest::itemsOf(B::kThings, B::Germs);
  for (size_t i = 0; i < germs.size(); ++i)
    for (size_t j = i + 1; j < germs.size(); ++j)
      EXPECT_FALSE(boxOf(germs[i]).intersects(boxOf(germs[j]))) << "germs " << i + 1 << " and " << j + 1;
  // The glue tube waits at home without meeting the trace it is dropped on.
  EXPECT_FALSE(
      boxOf(assettest::itemOf(B::kThings, B::GlueTube)).intersects(boxOf(assettest::itemOf(B::kThings, B::GlueTrace))));
  // The towel wipes a drop with its own box with the finger on the drop.
  const Item towel = assettest::itemOf(B::kThings, B::ToiletTowel);
  for (const Item& d : assettest::itemsOf(B::kThings, B::Drops)) {
    EXPECT_TRUE(kScreen.contains(d.x, d.y));
    EXPECT_TRUE(boxOf(towel, d.x, d.y).intersects(boxOf(d)));
  }
  // The probe at the finger reaches every web, the foams and the tub's dirt.
  for (const Item& w : assettest::itemsOf(B::kThings, B::Webs)) {
    EXPECT_TRUE(kScreen.contains(w.x, w.y)) << "web " << w.n;
    EXPECT_TRUE(probeAt(w.x, w.y).intersects(boxOf(w)));
  }
  // The rinsing nozzle over the toilet foam leaves the finger on screen.
  const Item foam = assettest::itemOf(B::kThings, B::ToiletFoam);
  EXPECT_TRUE(kScreen.contains(foam.x - B::kHoseProbe.x, foam.y - B::kHoseProbe.y));
}

TEST(Layout, LivingRoomThingsGoOnlyOnTheirOwnPlaces) {
  using namespace LivingRoomLayout;
  using assettest::Item;
  const auto loose = assettest::itemsOf(kThings, LooseItems), places = assettest::itemsOf(kThings, PlaceSlots);
  ASSERT_EQ(loose.size(), places.size());
  for (size_t i = 0; i < loose.size(); ++i) {
    const Box held = boxOf(loose[i], places[i].x, places[i].y);
    EXPECT_TRUE(held.contains(places[i].x, places[i].y)) << loose[i].picture;
    // Held on its own place it holds no other place, so it never lands on the wrong one first.
    for (size_t j = 0; j < places.size(); ++j) {
      if (j == i) continue;
      EXPECT_FALSE(held.contains(places[j].x, places[j].y)) << loose[i].picture << " over place " << j + 1;
    }
  }
}

// Every tool reaches each of its dirt with the finger on the screen, and its
// working end lies on its picture where the finger holds it.
TEST(Layout, LivingRoomToolsReachEveryDirtWithTheFingerOnScreen) {
  using namespace LivingRoomLayout;
  using assettest::Item;
  struct Case {
    Item dirt;
    Pt probe;
  };
  std::vector<Case> cases = {{assettest::itemOf(kThings, FloorStain), kMopProbe}};
  for (const Item& d : assettest::itemsOf(kThings, DustPatches)) cases.push_back({d, kDusterProbe});
  for (const Item& d : assettest::itemsOf(kThings, Puddles)) cases.push_back({d, kVacuumProbe});
  for (const Item& d : assettest::itemsOf(kThings, Stains)) cases.push_back({d, kTowelProbe});
  for (const Item& d : assettest::itemsOf(kThings, Webs)) cases.push_back({d, kWebBrushProbe});
  for (const Case& c : cases) {
    const double fx = c.dirt.x - c.probe.x, fy = c.dirt.y - c.probe.y;
    EXPECT_TRUE(kScreen.contains(fx, fy)) << c.dirt.picture << " needs the finger at (" << fx << ", " << fy << ")";
    EXPECT_TRUE(probeAt(c.dirt.x, c.dirt.y).intersects(boxOf(c.dirt))) << c.dirt.picture;
  }
  EXPECT_TRUE(
      boxOf(assettest::itemOf(kThings, Vacuum), kVacuumHeld.x, kVacuumHeld.y).contains(kVacuumProbe.x, kVacuumProbe.y));
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, Mop), 0, 0).contains(kMopProbe.x, kMopProbe.y));
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, Towel), 0, 0).contains(kTowelProbe.x, kTowelProbe.y));
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, WebBrush), 0, 0).contains(kWebBrushProbe.x, kWebBrushProbe.y));
  // The duster is held by its bottom-left corner: its press hint lands on that corner.
  const Item duster = assettest::itemOf(kThings, Duster);
  EXPECT_TRUE(boxOf(duster).contains(duster.x, duster.y));
}

TEST(Layout, LivingRoomFanIsTappedInsideItsAreaAndTheCloseUpsPartsStandApart) {
  using namespace LivingRoomLayout;
  const Box area{kFanTapCorner.x, kFanTapCorner.y, kFanTapCorner.x + kFanTapSize.x, kFanTapCorner.y + kFanTapSize.y};
  EXPECT_TRUE(area.contains(kFanHint.x, kFanHint.y));
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, FanBroken)).contains(kFanHint.x, kFanHint.y));
  EXPECT_TRUE(boxOf(assettest::itemOf(kThings, SwitchBoard)).inside(kScreen));
  // The broken bulb, tapped, falls and leaves the screen.
  const assettest::Item old = assettest::itemOf(kThings, OldBulb);
  Box bulb = boxOf(old, old.x + kOldBulbFallsBy.x + kOldBulbGoesBy.x, old.y + kOldBulbFallsBy.y + kOldBulbGoesBy.y);
  EXPECT_GT(bulb.x0, 1024);
  const assettest::Item bulbIn = assettest::itemOf(kThings, NewBulb);  // as it pops in
  EXPECT_FALSE(boxOf(old).intersects(boxOf(bulbIn.picture, bulbIn.x, bulbIn.y)));
}

// Each wire's ends lie on its stubs, the whole wire runs through both, and a
// finger on one end never finds another wire's (the probe doubled to find one).
TEST(Layout, LivingRoomWireEndsLieOnTheirStubsAndApart) {
  using namespace LivingRoomLayout;
  const Box grab = probeAt(0, 0, kGrabProbeScale);
  const auto left = assettest::itemsOf(kThings, LeftEnds), right = assettest::itemsOf(kThings, RightEnds);
  const auto whole = assettest::itemsOf(kThings, WholeWires);
  ASSERT_EQ(left.size(), 4u);
  std::vector<Pt> ends;
  for (size_t n = 0; n < left.size(); ++n) {
    const Pt l = kLeftTargets[n], r = kRightTargets[n];
    EXPECT_TRUE(boxOf(left[n]).contains(l.x, l.y)) << left[n].picture;
    EXPECT_TRUE(boxOf(right[n]).contains(r.x, r.y)) << right[n].picture;
    const Box w = boxOf(whole[n]);
    EXPECT_TRUE(w.contains(l.x, l.y) && w.contains(r.x, r.y)) << whole[n].picture;
    ends.push_back(l), ends.push_back(r);
  }
  for (size_t i = 0; i < ends.size(); ++i)
    for (size_t j = i + 1; j < ends.size(); ++j)
      EXPECT_FALSE(std::fabs(ends[i].x - ends[j].x) <= (grab.x1 - grab.x0) / 2 &&
                   std::fabs(ends[i].y - ends[j].y) <= (grab.y1 - grab.y0) / 2)
          << "ends " << i << " and " << j;
}

// As it is carried, dry (the last two lie in the water, as the bins' table has them).
TEST(Layout, PoolRubbishCarriedDryDropsOverTheBin) {
  using namespace SwimmingPoolLayout;
  for (const assettest::Item& r : assettest::itemsOf(kThings, Rubbish)) {
    const std::string dry = "Pool_BinDirt_" + std::to_string(r.n) + ".png";
    EXPECT_TRUE(boxOf(dry, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << dry;
    EXPECT_FALSE(boxOf(dry, r.x, r.y).contains(kBinMouth.x, kBinMouth.y)) << dry;
  }
}

TEST(Layout, PoolStairPartsDropOnlyOnTheirOwnPlaces) {
  using namespace SwimmingPoolLayout;
  const auto parts = assettest::itemsOf(kThings, StairParts);
  ASSERT_EQ(parts.size(), static_cast<size_t>(countOf(kStairTargets)));
  for (size_t i = 0; i < parts.size(); ++i) {
    const Pt t = kStairTargets[i];
    EXPECT_TRUE(boxOf(parts[i], t.x, t.y).contains(t.x, t.y)) << parts[i].picture;
    for (const Pt& other : kStairTargets)
      EXPECT_FALSE(boxOf(parts[i]).contains(other.x, other.y)) << parts[i].picture << " starts over a place";
  }
}

// One touch at a pipe's end (the probe at scale 1) covers no other pipe's end,
// and every end lies inside the pipe close-up's panel.
TEST(Layout, PoolPipeEndsStandApartInsideThePanel) {
  using namespace SwimmingPoolLayout;
  std::vector<Pt> ends;
  for (const PipeEnds& p : kPipes) ends.push_back(p.a), ends.push_back(p.b);
  const Box panel = boxOf(assettest::itemOf(kThings, PipePanel));
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_TRUE(panel.contains(ends[i].x, ends[i].y)) << "end " << i;
    const Box touch = probeAt(ends[i].x, ends[i].y, 1.0);
    for (size_t j = 0; j < ends.size(); ++j)
      if (j != i) {
        EXPECT_FALSE(touch.contains(ends[j].x, ends[j].y)) << "ends " << i << " and " << j;
      }
  }
}

TEST(Layout, PoolGlueTubeOverOneSpotHoldsOnlyThatSpot) {
  using namespace SwimmingPoolLayout;
  const assettest::Item tube = assettest::itemOf(kThings, GlueTube);
  const auto spots = assettest::itemsOf(kThings, GlueSpots);
  ASSERT_EQ(spots.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const Box over = boxOf(tube, spots[k].x, spots[k].y);
    EXPECT_TRUE(over.contains(spots[k].x, spots[k].y));
    EXPECT_FALSE(over.contains(spots[1 - k].x, spots[1 - k].y));
  }
  EXPECT_FALSE(boxOf(tube).contains(spots[1].x, spots[1].y));
}

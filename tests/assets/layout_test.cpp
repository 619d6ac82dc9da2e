// The picture sizes against the screens' coordinates: every drop, rub and
// tap test the rooms make must be possible with the pictures as drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "support.h"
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

TEST(Layout, EveryBinHoldsItsMouthPoint) {
  struct Case {
    const char* room;
    double x, y, scale, mouthX, mouthY;
  };
  namespace K = KitchenLayout;
  const Case cases[] = {{"kitchen", K::kBin.x, K::kBin.y, 1, K::kBinMouth.x, K::kBinMouth.y},
                        {"kitchen sink", K::kSinkBin.x, K::kSinkBin.y, K::kSinkBinScale, K::kSinkBinMouth.x, K::kSinkBinMouth.y},
                        {"bathroom", BathRoomLayout::kBin.x, BathRoomLayout::kBin.y, 1, BathRoomLayout::kBinMouth.x, BathRoomLayout::kBinMouth.y},   {"pool", SwimmingPoolLayout::kBin.x, SwimmingPoolLayout::kBin.y, 1, SwimmingPoolLayout::kBinMouth.x, SwimmingPoolLayout::kBinMouth.y},
                        {"living room", LivingRoomLayout::kBin.x, LivingRoomLayout::kBin.y, 1, LivingRoomLayout::kBinMouth.x,
                         LivingRoomLayout::kBinMouth.y},
                        {"bedroom", BedRoomLayout::kBin.x, BedRoomLayout::kBin.y, 1, BedRoomLayout::kBinMouth.x,
                         BedRoomLayout::kBinMouth.y},
                        {"garden", GardenLayout::kBin.x, GardenLayout::kBin.y, 1, GardenLayout::kBinMouth.x,
                         GardenLayout::kBinMouth.y}};
  for (const Case& c : cases) {
    Box bin = boxOf("PC_BinBack.png", c.x, c.y, c.scale);
    EXPECT_TRUE(bin.contains(c.mouthX, c.mouthY)) << c.room << " " << bin;
    // The mouth is in the bin's top part, where the opening is drawn.
    EXPECT_GT(c.mouthY, bin.y0 + (bin.y1 - bin.y0) * 0.55) << c.room;
    EXPECT_EQ(row("PC_BinFront.png").width, row("PC_BinBack.png").width);
  }
}

TEST(Layout, KitchenRubbishDropsWithTheFingerOverTheBin) {
  using namespace KitchenLayout;
  Box bin = boxOf("PC_BinBack.png", kBin.x, kBin.y);
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "Kitchen_Bin_Dirt_" + std::to_string(i) + ".png";
    // Held at the finger; the finger at the mouth itself is over the bin.
    EXPECT_TRUE(boxOf(name, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << name;
    EXPECT_TRUE(bin.contains(kBinMouth.x, kBinMouth.y));
    // A piece not much bigger than the bin's mouth.
    EXPECT_LT(row(name).width, 110) << name;
  }
  const auto& pos = kRubbish;
  for (int i = 0; i < 8; ++i)
    for (int j = i + 1; j < 8; ++j) {
      Box a = boxOf("Kitchen_Bin_Dirt_" + std::to_string(i + 1) + ".png", pos[i].x, pos[i].y);
      Box b = boxOf("Kitchen_Bin_Dirt_" + std::to_string(j + 1) + ".png", pos[j].x, pos[j].y);
      EXPECT_FALSE(a.intersects(b)) << "rubbish " << i + 1 << " and " << j + 1;
    }
}

TEST(Layout, KitchenShelfPlacesStandApart) {
  const auto& shelf = KitchenLayout::kShelfItems;
  for (int i = 0; i < 11; ++i) {
    Box a = boxOf("Kitchen_ArrangeItems_Set_" + std::to_string(i + 1) + ".png", shelf[i].x, shelf[i].y);
    for (int j = i + 1; j < 11; ++j) {
      Box b = boxOf("Kitchen_ArrangeItems_Set_" + std::to_string(j + 1) + ".png", shelf[j].x, shelf[j].y);
      EXPECT_FALSE(a.intersects(b)) << "shelf places " << i + 1 << " and " << j + 1;
    }
    // The floor item drops when its box holds the place: held at the place it does.
    EXPECT_TRUE(boxOf("Kitchen_ArrangeItems_Floor_" + std::to_string(i + 1) + ".png", shelf[i].x, shelf[i].y)
                    .contains(shelf[i].x, shelf[i].y));
  }
}

// A tool held at its centre whose working end is the finger plus an offset:
// the end must lie on the picture, and it must be able to reach its target
// with the finger on the screen.
struct Reach {
  const char* tool;
  double offX, offY;     // probe point from the tool's centre
  double probeScale;
  const char* target;
  double tx, ty;
};

TEST(Layout, ToolWorkingEndsLieOnTheToolAndReachTheirTargets) {
  namespace K = KitchenLayout;
  namespace C = CatLayout;
  namespace G = GardenLayout;
  const Reach cases[] = {
      {"BathView_Floor-dirt.png", K::kMopProbe.x, K::kMopProbe.y, 0.5, "Kitchen_Dirt-on-floor.png", K::kFloorDirt.x,
       K::kFloorDirt.y},
      {"BathView_Floor-dirt.png", BathRoomLayout::kMopProbe.x, BathRoomLayout::kMopProbe.y, 0.5, "BathView_Dirt-on-floor.png",
       BathRoomLayout::kFloorDirt.x, BathRoomLayout::kFloorDirt.y},
      {"BathView_Floor-dirt.png", LivingRoomLayout::kMopProbe.x, LivingRoomLayout::kMopProbe.y, 0.5,
       "LivingRoom_Dirt-on-floor.png", LivingRoomLayout::kFloorStain.x, LivingRoomLayout::kFloorStain.y},
      {"BathView_Floor-dirt.png", BedRoomLayout::kMopProbe.x, BedRoomLayout::kMopProbe.y, 0.5, "BR_Floor-dirt.png",
       BedRoomLayout::kFloorStain.x, BedRoomLayout::kFloorStain.y},
      {"Sink_Spray1.png", K::kSprayNozzle.x, K::kSprayNozzle.y, 0.5, "Kitchen_Sink_Dirt.png", K::kSinkGrime.x,
       K::kSinkGrime.y},
      {"BathView_Vacum.png", BathRoomLayout::kVacuumProbe.x, BathRoomLayout::kVacuumProbe.y, 0.5, "BathView_Water-on-floor.png",
       BathRoomLayout::kPuddle.x, BathRoomLayout::kPuddle.y},
      {"BathView_Toilet_toilet-in-dirt-tool.png", BathRoomLayout::kBrushProbe.x, BathRoomLayout::kBrushProbe.y, 0.5,
       "BathView_Toilet_Toilet-in-dirt.png", BathRoomLayout::kBowlDirt.x, BathRoomLayout::kBowlDirt.y},
      {"BathView_for-web.png", 0, 0, 0.5, "Kitchen_Web_2.png", K::kCobwebs[2].x, K::kCobwebs[2].y},
      {"BathView_for-web.png", LivingRoomLayout::kWebBrushProbe.x, LivingRoomLayout::kWebBrushProbe.y, 0.5,
       "LivingRoom_Web_2.png", LivingRoomLayout::kWebs[0].x, LivingRoomLayout::kWebs[0].y},
      {"Pool-clean-Tool.png", SwimmingPoolLayout::kScrubberProbe.x, SwimmingPoolLayout::kScrubberProbe.y, 0.5, "Pool-Dirt.png",
       SwimmingPoolLayout::kPoolDirt.x, SwimmingPoolLayout::kPoolDirt.y},
      {"Pool_Hammer.png", SwimmingPoolLayout::kHammerProbe.x, SwimmingPoolLayout::kHammerProbe.y, 0.5, "Pool_Pop_Crack.png",
       SwimmingPoolLayout::kCracks.x, SwimmingPoolLayout::kCracks.y},
      {"Pool_Net_Tool_Down_part.png", SwimmingPoolLayout::kNetProbe.x, SwimmingPoolLayout::kNetProbe.y, 0.5,
       "PoolCleaning_Pool_Leaf_1.png", SwimmingPoolLayout::kLeaves[0].x, SwimmingPoolLayout::kLeaves[0].y},
      {"Garden_Dust-cleaning-tool.png", G::kDustProbe.x, G::kDustProbe.y, 0.5, "Garden_Dust.png", G::kDust.x, G::kDust.y},
      {"Garden_GrassCutter_1.png", G::kCutterProbe.x, G::kCutterProbe.y, 1.0, "Garden_For-cutting-grass_1.png",
       G::kLongGrass[0].x, G::kLongGrass[0].y},
      {"Garden_Spray_1.png", G::kSprayProbe.x, G::kSprayProbe.y, 0.5, "Garden_Spray_Bubble.png", G::kFoam.x, G::kFoam.y},
      {"HammerTool_Use.png", CarRepairLayout::kHammerProbe.x, CarRepairLayout::kHammerProbe.y, 0.5, "CarScrach_5.png",
       CarRepairLayout::kDents[1].x, CarRepairLayout::kDents[1].y},
      {"GasTool_Use.png", CarRepairLayout::kGasProbe.x, CarRepairLayout::kGasProbe.y, 0.5, "CarScrach_1.png",
       CarRepairLayout::kScratches[0].x, CarRepairLayout::kScratches[0].y},
      // The blower's nozzle; its probe reaches past it (below).
      {"BlowerTool_Use.png", CarRepairLayout::kBlowerAir.x, CarRepairLayout::kBlowerAir.y, 0.5, "Car_Waterdrop.png",
       CarRepairLayout::kSpots[10].x, CarRepairLayout::kSpots[10].y},
      {"Spa_Tool_2_Use.png", C::kWaterProbe.x, C::kWaterProbe.y, 0.5, "Spa_First-tool-water.png", C::kSpaWater.x,
       C::kSpaWater.y},
      {"Spa_Tool_4_Use.png", C::kFoamProbe.x, C::kFoamProbe.y, 0.5, "Spa_CatBubble.png", C::kSpaFoam.x, C::kSpaFoam.y},
      {"Spa_Tool_3_Use.png", C::kShowerProbe.x, C::kShowerProbe.y, 0.5, "Spa_Cat-dirt.png", C::kSpaDirt.x,
       C::kSpaDirt.y},
      {"Spa_Tool_1_Use.png", C::kDryerProbe.x, C::kDryerProbe.y, 0.5, "Spa_Extra-hair.png", C::kSpaFluff.x,
       C::kSpaFluff.y},
      {"Spa_Tool_5_use.png", C::kSprayProbe.x, C::kSprayProbe.y, 0.5, "Spa_Extra-hair.png", C::kSpaFluff.x,
       C::kSpaFluff.y},
  };
  for (const Reach& c : cases) {
    const auto& tool = row(c.tool);
    Box pic = around(0, 0, tool.width, tool.height);
    EXPECT_TRUE(pic.contains(c.offX, c.offY)) << c.tool << ": working end (" << c.offX << ", " << c.offY << ") off the picture";
    // Put the working end on the target's centre: the finger must be on screen.
    const double fx = c.tx - c.offX, fy = c.ty - c.offY;
    EXPECT_TRUE(kScreen.contains(fx, fy)) << c.tool << " needs the finger at (" << fx << ", " << fy << ")";
    EXPECT_TRUE(probeAt(c.tx, c.ty, c.probeScale).intersects(boxOf(c.target, c.tx, c.ty))) << c.tool;
  }
}

TEST(Layout, ToolsHeldAwayFromTheirCentreStillReach) {
  // The bathroom hose sits at finger + (300, 0) with the probe at finger +
  // (-114, +95.5); the car's pipe at finger + (0, -300) with the probe at
  // finger + (-175, +32); the living-room duster is held by its bottom-left
  // corner with the probe at + (100, 40).
  struct Case {
    const char* tool;
    double toolX, toolY, ax, ay, probeX, probeY;
  };
  const Case cases[] = {{"BathView_Toilet_Water-pipe.png", BathRoomLayout::kHoseHeld.x, BathRoomLayout::kHoseHeld.y, 0.5, 0.5,
                         BathRoomLayout::kHoseProbe.x, BathRoomLayout::kHoseProbe.y},
                        {"PipeTool_Use.png", CarRepairLayout::kPipeHeld.x, CarRepairLayout::kPipeHeld.y, 0.5, 0.5,
                         CarRepairLayout::kPipeProbe.x, CarRepairLayout::kPipeProbe.y},
                        {"Dust-cleaner-Tool.png", 0, 0, 0.0, 0.0, LivingRoomLayout::kDusterProbe.x,
                         LivingRoomLayout::kDusterProbe.y}};
  for (const Case& c : cases) {
    Box pic = boxOf(c.tool, c.toolX, c.toolY, 1.0, c.ax, c.ay);
    EXPECT_TRUE(pic.contains(c.probeX, c.probeY)) << c.tool << " " << pic;
  }
}

TEST(Layout, PressHintsLandOnToolsWhoseHomeIsOffScreen) {
  namespace K = KitchenLayout;
  struct Case {
    const char* tool;
    double x, y, ax, ay, hintX, hintY;
  };
  const Case cases[] = {
      {"BathView_Toilet_Water-pipe.png", BathRoomLayout::kHose.x + BathRoomLayout::kHoseOffsetX, BathRoomLayout::kHose.y, 0.5,
       0.5, BathRoomLayout::kHoseHint.x, BathRoomLayout::kHoseHint.y},
      {"Pool_pipe.png", SwimmingPoolLayout::kWaterPipe.x, SwimmingPoolLayout::kWaterPipe.y, 0.5, 0.5,
       SwimmingPoolLayout::kWaterPipeHint.x, SwimmingPoolLayout::kWaterPipeHint.y},
      {"AirTool_Use_2.png", CarRepairLayout::kAirNozzle.x, CarRepairLayout::kAirNozzle.y, CarRepairLayout::kAirNozzleAnchor.x,
       CarRepairLayout::kAirNozzleAnchor.y, CarRepairLayout::kNozzleHint.x, CarRepairLayout::kNozzleHint.y},
      {"Kitchen_Sink-in-dirt.png", K::kDirtySink.x, K::kDirtySink.y, 0.5, 0.5, K::kDirtySink.x, K::kDirtySink.y},
      {"Kitchen_Sink_Filter-tool.png", K::kFilterTool.x, K::kFilterTool.y, K::kFilterToolAnchor.x,
       K::kFilterToolAnchor.y, K::kFilterTool.x, K::kFilterTool.y},
  };
  for (const Case& c : cases) {
    Box b = boxOf(c.tool, c.x, c.y, 1.0, c.ax, c.ay);
    EXPECT_TRUE(b.contains(c.hintX, c.hintY)) << c.tool << " " << b;
  }
}

TEST(Layout, DropTargetsAreReachableWithTheObjectsAsDrawn) {
  // Objects dropped when their box holds a point: they must not be so big
  // that they already hold it where they start.
  namespace B = BathRoomLayout;
  struct Case {
    const char* object;
    double startX, startY, pointX, pointY;
  };
  const Case cases[] = {
      {"BathView_Mirror_Mirror.png", B::kNewMirror.x, B::kNewMirror.y, B::kMirrorFrame.x, B::kMirrorFrame.y},
      {"BathView_Sink_Pop_Tap.png", B::kNewTap.x, B::kNewTap.y, B::kTapPlace.x, B::kTapPlace.y},
      {"BathView_Toilet_Dirt-Water-tool.png", B::kToiletTool.x, B::kToiletTool.y, B::kPlungerPlace.x, B::kPlungerPlace.y},
      {"BathView_Toilet_Fragrance.png", B::kFragrance.x, B::kFragrance.y, B::kFragrancePlace.x, B::kFragrancePlace.y},
      {"Pool_Pop_After-Glue.png", SwimmingPoolLayout::kNewTile.x, SwimmingPoolLayout::kNewTile.y,
       SwimmingPoolLayout::kNewTilePlace.x, SwimmingPoolLayout::kNewTilePlace.y},
      {"Pool_Tiles-remove-tools.png", SwimmingPoolLayout::kTileTool.x, SwimmingPoolLayout::kTileTool.y,
       SwimmingPoolLayout::kBareFloor.x, SwimmingPoolLayout::kBareFloor.y},
      {"LR_FAN_Switch-off.png", LivingRoomLayout::kFanSwitch.x, LivingRoomLayout::kFanSwitch.y,
       LivingRoomLayout::kSwitchBoard.x, LivingRoomLayout::kSwitchBoard.y},
      {"LR_FAN_New-bulb-comming.png", LivingRoomLayout::kNewBulb.x, LivingRoomLayout::kNewBulb.y,
       LivingRoomLayout::kSocket.x, LivingRoomLayout::kSocket.y},
      {"BR_Lamp-down.png", BedRoomLayout::kLooseItems[0].x, BedRoomLayout::kLooseItems[0].y,
       BedRoomLayout::kPlaceSlots[0].x, BedRoomLayout::kPlaceSlots[0].y},
      {"BR_Down-mirror.png", BedRoomLayout::kLooseItems[1].x, BedRoomLayout::kLooseItems[1].y,
       BedRoomLayout::kPlaceSlots[1].x, BedRoomLayout::kPlaceSlots[1].y},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(boxOf(c.object, c.startX, c.startY).contains(c.pointX, c.pointY)) << c.object;
    EXPECT_TRUE(boxOf(c.object, c.pointX, c.pointY).contains(c.pointX, c.pointY)) << c.object;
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
  EXPECT_TRUE(boxOf("BathView_Vacum.png", kVacuumHeld.x, kVacuumHeld.y).contains(kVacuumProbe.x, kVacuumProbe.y));
  EXPECT_TRUE(boxOf("Dust-cleaner-Tool.png", 0, 0, 1.0, kDusterAnchor.x, kDusterAnchor.y).contains(kDusterProbe.x, kDusterProbe.y));
  EXPECT_TRUE(around(0, 0, row("BathView_for-web.png").width, row("BathView_for-web.png").height)
                  .contains(kWebBrushProbe.x, kWebBrushProbe.y));
  // Press hints on the pot's foot and the duster's corner still land on them.
  EXPECT_TRUE(boxOf("BR_Pot-crack.png", kCrackedPot.x, kCrackedPot.y, 1.0, kCrackedPotAnchor.x, kCrackedPotAnchor.y)
                  .contains(kCrackedPot.x, kCrackedPot.y));
  EXPECT_TRUE(boxOf("Dust-cleaner-Tool.png", kDuster.x, kDuster.y, 1.0, kDusterAnchor.x, kDusterAnchor.y).contains(kDuster.x, kDuster.y));
}

TEST(Layout, BedroomRubbishDropsOverTheBinAndLiesApart) {
  using namespace BedRoomLayout;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "BR_BinObj_" + std::to_string(i + 1) + ".png";
    EXPECT_TRUE(boxOf(name, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << name;
    EXPECT_FALSE(boxOf(name, kRubbish[i].x, kRubbish[i].y).contains(kBinMouth.x, kBinMouth.y)) << name;
    for (int j = i + 1; j < 7; ++j)
      EXPECT_FALSE(boxOf(name, kRubbish[i].x, kRubbish[i].y)
                       .intersects(boxOf("BR_BinObj_" + std::to_string(j + 1) + ".png", kRubbish[j].x, kRubbish[j].y)))
          << "rubbish " << i + 1 << " and " << j + 1;
  }
}

// A puzzle's part drops when its box holds its own outline's point: held there it
// does, and in no tray slot it can be in (its own, or one a placed part left)
// does it already hold that point or stick out of the pop-up.
TEST(Layout, BedroomPuzzlePartsStartOffTheirOutlinesAndOnThePopUp) {
  using namespace BedRoomLayout;
  struct Puzzle {
    const char* picture;  // %d: the part's number
    std::vector<Pt> targets, slots;
  };
  std::vector<Pt> lampSlots, potSlots(std::begin(kPotPieces), std::end(kPotPieces));
  for (const Pt& p : kLampParts) lampSlots.push_back({p.x, p.y + kLampPartsRaise});
  const Puzzle puzzles[] = {
      {"Lamp_Obj_Use_%d.png", {std::begin(kLampShadows), std::end(kLampShadows)}, lampSlots},
      {"Pot_Shadow_%d.png", {std::begin(kPotTargets), std::end(kPotTargets)}, potSlots},
      {"Pot_FlowerUse_%d.png", {std::begin(kFlowerTargets), std::end(kFlowerTargets)}, {std::begin(kFlowers), std::end(kFlowers)}},
  };
  const Box popup = boxOf("Lamp_Popup.png", kLampPopup.x, kLampPopup.y);
  for (const Puzzle& p : puzzles) {
    for (size_t i = 0; i < p.targets.size(); ++i) {
      char name[64];
      std::snprintf(name, sizeof name, p.picture, static_cast<int>(i + 1));
      const Pt t = p.targets[i];
      EXPECT_TRUE(boxOf(name, t.x, t.y).contains(t.x, t.y)) << name;
      EXPECT_TRUE(boxOf(name, t.x, t.y).inside(popup)) << name;
      for (const Pt& s : p.slots) {
        EXPECT_FALSE(boxOf(name, s.x, s.y).contains(t.x, t.y)) << name << " at (" << s.x << ", " << s.y << ")";
        EXPECT_TRUE(boxOf(name, s.x, s.y).inside(popup)) << name << " at (" << s.x << ", " << s.y << ")";
      }
    }
  }
}

TEST(Layout, SelectScreensKeepTheirThumbnailsApart) {
  struct Screen {
    const char* picture;
    std::vector<std::pair<double, double>> slots;
  };
  const Screen screens[] = {
      {"CB_LS_1.png", {{270, 610}, {754, 610}, {507, 410}, {270, 220}, {754, 220}}},
      {"JS_LS_1.png", {{297, 564}, {721, 564}, {512, 270}}},
      {"CatLevel_Level1.png",
       {{CatLayout::kActivityButtons[0].x, CatLayout::kActivityButtons[0].y},
        {CatLayout::kActivityButtons[1].x, CatLayout::kActivityButtons[1].y}}},
  };
  for (const Screen& s : screens) {
    for (size_t i = 0; i < s.slots.size(); ++i) {
      Box a = boxOf(s.picture, s.slots[i].first, s.slots[i].second);
      EXPECT_TRUE(a.inside(kScreen)) << s.picture << " " << a;
      for (size_t j = i + 1; j < s.slots.size(); ++j)
        EXPECT_FALSE(a.intersects(boxOf(s.picture, s.slots[j].first, s.slots[j].second))) << s.picture << " " << i << " " << j;
    }
  }
}

TEST(Layout, DressUpThumbnailsShowOnScreen) {
  namespace C = CatLayout;
  const auto& panel = row("CatDressup_Panel.png");
  const double left = C::kPanelHome.x - panel.width / 2.0, bottom = C::kPanelHome.y - panel.height / 2.0;
  const Box inPanel{0, 0, static_cast<double>(panel.width), static_cast<double>(panel.height)};
  const Box up = boxOf("CatDressup_Next-pre-button.png", C::kUpArrow.x, C::kUpArrow.y);
  const Box down = boxOf("CatDressup_Next-pre-button.png", C::kDownArrow.x, C::kDownArrow.y);
  EXPECT_TRUE(up.inside(inPanel)) << up;
  EXPECT_TRUE(down.inside(inPanel)) << down;
  for (const Pt& r : C::kThumbRows) {
    for (const char* kind : {"Dress", "Cap", "Glass", "Shoe"}) {
      const std::string name = std::string("CatDressup_") + kind + "_Thumb_1.png";
      Box t = boxOf(name, left + r.x, bottom + r.y);
      EXPECT_TRUE(t.inside(kScreen)) << name << " " << t;
      // A tap on a thumbnail is never taken by an arrow, which is tested first.
      Box local = boxOf(name, r.x, r.y);
      EXPECT_FALSE(local.intersects(up)) << name;
      EXPECT_FALSE(local.intersects(down)) << name;
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(boxOf("CatDressup_Dress_Thumb_1.png", C::kThumbRows[i].x, C::kThumbRows[i].y)
                       .intersects(boxOf("CatDressup_Dress_Thumb_1.png", C::kThumbRows[j].x, C::kThumbRows[j].y)));
}

TEST(Layout, DressUpCategoryButtonsStandApartOnScreenClearOfTheWardrobeAndTheMenu) {
  namespace C = CatLayout;
  const Box wardrobe = boxOf("CatDressup_Panel.png", C::kPanelHome.x, C::kPanelHome.y);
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
  const char* tray[7] = {nullptr, "Spa_Tool_2_Panel.png", "Spa_Tool_4_panel.png", "Spa_Tool_3_panel.png",
                         "Spa_Tool_6_Panel.png", "Spa_Tool_1_panel.png", "Spa_Tool_5_panel.png"};
  const auto& menu = row("UI_Menu.png");
  const Box menuBox = boxOf("UI_Menu.png", 5 + menu.width / 2.0, 768 - menu.height / 2.0 - 5);
  for (int n = 1; n <= C::kTools; ++n) {
    const Pt& slot = C::kTraySlots[(n - 1) % 3];
    Box t = boxOf(tray[n], slot.x, slot.y);
    EXPECT_TRUE(t.inside(boxOf("Spa_Button.png", slot.x, slot.y))) << tray[n];
    EXPECT_TRUE(t.inside(kScreen)) << tray[n];
    EXPECT_FALSE(t.intersects(menuBox)) << tray[n];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(boxOf("Spa_Button.png", C::kTraySlots[i].x, C::kTraySlots[i].y)
                       .intersects(boxOf("Spa_Button.png", C::kTraySlots[j].x, C::kTraySlots[j].y)));
  // The towel held on a drop meets it; the drops lie on the screen.
  for (const Pt& d : C::kDropAt) {
    EXPECT_TRUE(boxOf("Spa_WaterDrop.png", d.x, d.y).inside(kScreen));
    EXPECT_TRUE(boxOf("Spa_Tool_6_Use.png", d.x, d.y).intersects(boxOf("Spa_WaterDrop.png", d.x, d.y)));
  }
  // The hand that shows the rubbing glides over the cat.
  const Box cat = boxOf("Spa_Cat.png", C::kSpaCat.x, C::kSpaCat.y);
  EXPECT_TRUE(cat.contains(C::kRubHintFrom.x, C::kRubHintFrom.y));
  EXPECT_TRUE(cat.contains(C::kRubHintTo.x, C::kRubHintTo.y));
}

TEST(Layout, CrayonCapSitsOnTheTip) {
  const auto& crayon = row("CB_Color_1.png");
  EXPECT_NEAR(crayon.height / 2.0, 62, 1) << "the cap child stands at y 62 of the crayon";
  EXPECT_GT(crayon.width, 82);
}

TEST(Layout, ColouringPictureFitsBetweenPaletteAndButtons) {
  Box outline = boxOf("CB_ColorImages_1.png", 512, 384);
  EXPECT_GE(outline.x0, 140);
  EXPECT_LT(outline.x1, 957 - row("CB_done.png").width / 2.0);
  EXPECT_TRUE(outline.inside(kScreen));
}

TEST(Layout, CarWashMachineStartsAndEndsJustOffScreen) {
  using namespace CarRepairLayout;
  const double x = kWashMachine.x + kWashMachineOffsetX;
  Box start = boxOf("CarWashTool_Use_3.png", x, kWashMachine.y);
  Box end = boxOf("CarWashTool_Use_3.png", x + kWashRun, kWashMachine.y);
  EXPECT_GE(start.x0, 1024 - 1) << start;
  EXPECT_LE(end.x1, 1) << end;
  // Its brushes hang over the car.
  Box car = boxOf("CarRepair_Car.png", kCar.x, kCar.y);
  Box brush = boxOf("CarWashTool_Use_1.png", 0, start.y0 + kWashBrushes[0].y);
  EXPECT_LT(brush.y0, car.y1);
  EXPECT_GT(brush.y1, car.y0);
}

// Each tool of the car repair reaches what it works on with the finger on the
// screen, and the one-at-a-time rules can be aimed at one thing alone.
TEST(Layout, CarToolsReachWhatTheyWorkOnWithTheFingerOnScreen) {
  using namespace CarRepairLayout;
  auto fingerOnScreen = [](Pt at, Pt probe) { return kScreen.contains(at.x - probe.x, at.y - probe.y); };
  EXPECT_TRUE(fingerOnScreen(kWater, kPipeProbe));
  EXPECT_TRUE(probeAt(kWater.x, kWater.y).intersects(boxOf("Car_Water.png", kWater.x, kWater.y)));
  for (const Pt& s : kSpots) {
    EXPECT_TRUE(fingerOnScreen(s, kBlowerProbe)) << s.x << ", " << s.y;
    EXPECT_TRUE(boxOf("CarRepair_Car.png", kCar.x, kCar.y).contains(s.x, s.y)) << "on the car: " << s.x;
  }
  // The blower's wide probe on drop 16 blows no other (the scenario tests blow it alone).
  const Box wide = probeAt(kSpots[15].x, kSpots[15].y, kBlowerProbeScale);
  for (int n = 0; n < 20; ++n) {
    if (n == 15) continue;
    EXPECT_FALSE(wide.intersects(boxOf("Car_Waterdrop.png", kSpots[n].x, kSpots[n].y))) << "drop " << n + 1;
  }
  // The nozzle's probe fills one tyre at a time.
  for (int t = 0; t < 2; ++t) {
    EXPECT_TRUE(fingerOnScreen(kTyres[t], kNozzleProbe));
    EXPECT_FALSE(probeAt(kTyres[t].x, kTyres[t].y).intersects(boxOf("CarRepair_Tyre_1.png", kTyres[1 - t].x, kTyres[1 - t].y)));
  }
  // One dent a swing and one scratch at a time can be aimed at.
  auto alone = [&](const Pt (&at)[4], const char* picture, Pt probe) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(fingerOnScreen(at[i], probe)) << picture << " " << i + 1;
      for (int j = 0; j < 4; ++j) {
        if (j == i) continue;
        EXPECT_FALSE(probeAt(at[i].x, at[i].y).intersects(boxOf(picture, at[j].x, at[j].y))) << picture << i + 1 << j + 1;
      }
    }
  };
  alone(kDents, "CarScrach_5.png", kHammerProbe);
  alone(kScratches, "CarScrach_1.png", kGasProbe);
  // The tray: each tool's tray picture lies on its button (a touch on the tool is
  // one on its button), the buttons stand apart on the screen.
  for (int n = 1; n <= 3; ++n) {
    const double x = kTrayMiddle.x + kTrayGap * (n - 2), y = kTrayMiddle.y;
    const Box button = boxOf("CarRepair_Btn_" + std::to_string(n) + ".png", x, y);
    EXPECT_TRUE(button.inside(kScreen)) << button;
    EXPECT_LT(button.x1, x + kTrayGap - (button.x1 - button.x0) / 2) << "apart";
    for (const char* tool : {"PipeTool_Panal.png", "SpongeTool_Panal.png", "CarWashTool_Panal.png", "BlowerTool_Panal.png",
                             "AirTool_Use.png", "HammerTool_Panal.png", "OilTool_Panal.png", "GasTool_Panal.png",
                             "TovelTool_Panal.png"})
      EXPECT_TRUE(boxOf(tool, x, y).inside(button)) << tool;
  }
  // The gauge's count stands on the gauge.
  EXPECT_TRUE((Box{0, 0, static_cast<double>(row("AirTool_Use_1.png").width), static_cast<double>(row("AirTool_Use_1.png").height)})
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

// The garden's rubbish drops when its box holds the bin point, and every
// mowing spot lies under its own patch of long grass.
TEST(Layout, GardenRubbishFitsTheBinAndTheSpotsLieUnderTheGrass) {
  using namespace GardenLayout;
  for (const assettest::Item& r : assettest::itemsOf(kThings, Rubbish)) {
    EXPECT_TRUE(boxOf(r, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << r.picture;
    EXPECT_FALSE(boxOf(r).contains(kBinMouth.x, kBinMouth.y)) << r.picture;
  }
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
  for (int i = 0; i < 10; ++i) {
    const std::string name = "BathView_BinObj_" + std::to_string(i + 1) + ".png";
    EXPECT_TRUE(boxOf(name, B::kBinMouth.x, B::kBinMouth.y).contains(B::kBinMouth.x, B::kBinMouth.y)) << name;
    EXPECT_FALSE(boxOf(name, B::kRubbish[i].x, B::kRubbish[i].y).contains(B::kBinMouth.x, B::kBinMouth.y)) << name;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string name = "BathView_ShelfObjDrop_" + std::to_string(i + 1) + ".png";
    const Pt place = B::kShelfPlaces[i];
    EXPECT_TRUE(boxOf(name, place.x, place.y).contains(place.x, place.y)) << name;
    // Held at the other place it does not drop there by mistake.
    const Pt other = B::kShelfPlaces[1 - i];
    EXPECT_FALSE(boxOf(name, B::kShelfObjects[i].x, B::kShelfObjects[i].y).contains(other.x, other.y)) << name;
  }
  // A tap squashes the first germ under the finger: no two germs overlap.
  const auto germs = assettest::itemsOf(B::kThings, B::Germs);
  for (size_t i = 0; i < germs.size(); ++i)
    for (size_t j = i + 1; j < germs.size(); ++j)
      EXPECT_FALSE(boxOf(germs[i]).intersects(boxOf(germs[j]))) << "germs " << i + 1 << " and " << j + 1;
  // The glue tube waits at home without meeting the trace it is dropped on.
  EXPECT_FALSE(boxOf("BathView_Mirror_Glue.png", B::kGlueTube.x, B::kGlueTube.y)
                   .intersects(boxOf("BathView_Mirror_Glue-use.png", B::kGlueTrace.x, B::kGlueTrace.y)));
  // The towel wipes a drop with its own box with the finger on the drop.
  for (const Pt& d : B::kDrops) {
    EXPECT_TRUE(kScreen.contains(d.x, d.y));
    EXPECT_TRUE(boxOf("BathView_Toilet_Towel.png", d.x, d.y).intersects(boxOf("BathView_Toilet_Water-drop-single.png", d.x, d.y)));
  }
  // The probe at the finger reaches every web, the foams and the tub's dirt.
  for (int i = 0; i < 6; ++i) {
    const double x = B::kWebs[i].x + (i == 4 ? B::kWeb5Offset.x : 0), y = B::kWebs[i].y + (i == 4 ? B::kWeb5Offset.y : 0);
    EXPECT_TRUE(kScreen.contains(x, y)) << "web " << i + 1;
    EXPECT_TRUE(probeAt(x, y).intersects(boxOf("LivingRoom_Web_2.png", x, y)));
  }
  // The rinsing nozzle over the toilet foam leaves the finger on screen.
  const double fx = B::kToiletFoam.x - B::kHoseProbe.x, fy = B::kToiletFoam.y - B::kHoseProbe.y;
  EXPECT_TRUE(kScreen.contains(fx, fy));
}

namespace {

// The living room's things as their pictures are drawn, from its layout header.
// "Name_%d.png" with n.
std::string numbered(const std::string& pattern, int n) {
  const size_t at = pattern.find("%d");
  return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

}  // namespace

TEST(Layout, LivingRoomRubbishDropsOverTheBinAndThingsGoOnlyOnTheirOwnPlaces) {
  using namespace LivingRoomLayout;
  for (int i = 0; i < 10; ++i) {
    const std::string name = numbered("LivingRoom_Bin_Obj_%d.png", i + 1);
    EXPECT_TRUE(boxOf(name, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << name;
    EXPECT_FALSE(boxOf(name, kRubbish[i].x, kRubbish[i].y).contains(kBinMouth.x, kBinMouth.y)) << name;
    for (int j = i + 1; j < 10; ++j)
      EXPECT_FALSE(boxOf(name, kRubbish[i].x, kRubbish[i].y)
                       .intersects(boxOf(numbered("LivingRoom_Bin_Obj_%d.png", j + 1), kRubbish[j].x, kRubbish[j].y)))
          << "rubbish " << i + 1 << " and " << j + 1;
  }
  const char* const loose[5] = {"LivingRoom_Arrange_Item_Dropped_1.png", "LivingRoom_Arrange_Item_Dropped_2.png",
                                "LivingRoom_Arrange_Item_Dropped_3.png", "LR_Picture-on-floor.png", "LR_Pot-down.png"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(boxOf(loose[i], kPlaceSlots[i].x, kPlaceSlots[i].y).contains(kPlaceSlots[i].x, kPlaceSlots[i].y)) << loose[i];
    // Held on its own place it holds no other place, so it never lands on the wrong one first.
    for (int j = 0; j < 5; ++j) {
      if (j == i) continue;
      EXPECT_FALSE(boxOf(loose[i], kPlaceSlots[i].x, kPlaceSlots[i].y).contains(kPlaceSlots[j].x, kPlaceSlots[j].y))
          << loose[i] << " over place " << j + 1;
    }
  }
}

// Every tool reaches each of its dirt with the finger on the screen, and its
// working end lies on its picture where the finger holds it.
TEST(Layout, LivingRoomToolsReachEveryDirtWithTheFingerOnScreen) {
  using namespace LivingRoomLayout;
  struct Case {
    std::string dirt;
    Pt at, probe;
  };
  std::vector<Case> cases = {{"LivingRoom_Dirt-on-floor.png", kFloorStain, kMopProbe},
                             {"LR_Sofa-dirt.png", kDustPatches[0], kDusterProbe},
                             {"LR_Tv-dirt.png", kDustPatches[1], kDusterProbe}};
  for (int i = 0; i < 3; ++i) cases.push_back({numbered("LivingRoom_FloorWater_%d.png", i + 1), kPuddles[i], kVacuumProbe});
  for (int i = 0; i < 4; ++i) cases.push_back({numbered("LivingRoom_ObjDirt_%d.png", i + 1), kStains[i], kTowelProbe});
  for (const Pt& w : kWebs) cases.push_back({"LivingRoom_Web_2.png", w, kWebBrushProbe});
  for (const Case& c : cases) {
    const double fx = c.at.x - c.probe.x, fy = c.at.y - c.probe.y;
    EXPECT_TRUE(kScreen.contains(fx, fy)) << c.dirt << " needs the finger at (" << fx << ", " << fy << ")";
    EXPECT_TRUE(probeAt(c.at.x, c.at.y).intersects(boxOf(c.dirt, c.at.x, c.at.y))) << c.dirt;
  }
  EXPECT_TRUE(boxOf("BathView_Vacum.png", kVacuumHeld.x, kVacuumHeld.y).contains(kVacuumProbe.x, kVacuumProbe.y));
  EXPECT_TRUE(boxOf("BathView_Floor-dirt.png", 0, 0).contains(kMopProbe.x, kMopProbe.y));
  EXPECT_TRUE(boxOf("LR_Towel-for-dirt.png", 0, 0).contains(kTowelProbe.x, kTowelProbe.y));
  EXPECT_TRUE(boxOf("BathView_for-web.png", 0, 0).contains(kWebBrushProbe.x, kWebBrushProbe.y));
  // The duster is held by its bottom-left corner: its press hint lands on that corner.
  EXPECT_TRUE(boxOf("Dust-cleaner-Tool.png", kDuster.x, kDuster.y, 1.0, 0, 0).contains(kDuster.x, kDuster.y));
}

TEST(Layout, LivingRoomFanIsTappedInsideItsAreaAndTheCloseUpsPartsStandApart) {
  using namespace LivingRoomLayout;
  const Box area{kFanTapCorner.x, kFanTapCorner.y, kFanTapCorner.x + kFanTapSize.x, kFanTapCorner.y + kFanTapSize.y};
  EXPECT_TRUE(area.contains(kFanHint.x, kFanHint.y));
  EXPECT_TRUE(boxOf("LivingRoom_Broken-bulb.png", kFan.x, kFan.y).contains(kFanHint.x, kFanHint.y));
  EXPECT_TRUE(boxOf("LR_FAN_Board.png", kSwitchBoard.x, kSwitchBoard.y).inside(kScreen));
  // The broken bulb, tapped, falls and leaves the screen.
  Box bulb = boxOf("LR_FAN_Broken-bulb.png", kOldBulb.x + kOldBulbFallsBy.x + kOldBulbGoesBy.x,
                   kOldBulb.y + kOldBulbFallsBy.y + kOldBulbGoesBy.y);
  EXPECT_GT(bulb.x0, 1024);
  EXPECT_FALSE(boxOf("LR_FAN_Broken-bulb.png", kOldBulb.x, kOldBulb.y)
                   .intersects(boxOf("LR_FAN_New-bulb-comming.png", kNewBulb.x, kNewBulb.y)));
}

// Each wire's ends lie on its stubs, the whole wire runs through both, and a
// finger on one end never finds another wire's (the probe doubled to find one).
TEST(Layout, LivingRoomWireEndsLieOnTheirStubsAndApart) {
  using namespace LivingRoomLayout;
  const char* const colours[4] = {"Blue", "Green", "Red", "Yellow"};
  const Box grab = probeAt(0, 0, kGrabProbeScale);
  std::vector<Pt> ends;
  for (int n = 0; n < 4; ++n) {
    const std::string c = colours[n];
    const Pt l = kLeftTargets[n], r = kRightTargets[n];
    EXPECT_TRUE(boxOf("LR_Wire_Left_" + c + ".png", kLeftEnds[n].x, kLeftEnds[n].y).contains(l.x, l.y)) << c;
    EXPECT_TRUE(boxOf("LR_Wire_Right_" + c + ".png", kRightEnds[n].x, kRightEnds[n].y).contains(r.x, r.y)) << c;
    Box whole = boxOf("LR_Wire_Full_" + c + ".png", kWholeWires[n].x, kWholeWires[n].y);
    EXPECT_TRUE(whole.contains(l.x, l.y) && whole.contains(r.x, r.y)) << c;
    ends.push_back(l), ends.push_back(r);
  }
  for (size_t i = 0; i < ends.size(); ++i)
    for (size_t j = i + 1; j < ends.size(); ++j)
      EXPECT_FALSE(std::fabs(ends[i].x - ends[j].x) <= (grab.x1 - grab.x0) / 2 &&
                   std::fabs(ends[i].y - ends[j].y) <= (grab.y1 - grab.y0) / 2)
          << "ends " << i << " and " << j;
}

TEST(Layout, PoolRubbishDropsWithTheFingerOverTheBinAndLiesApart) {
  using namespace SwimmingPoolLayout;
  for (int i = 1; i <= 11; ++i) {
    for (const std::string& name : {"Pool_BinDirt_" + std::to_string(i) + ".png", std::string(i >= 10 ? "Pool_BinDirt_" + std::to_string(i) + "_2.png" : "")}) {
      if (name.empty()) continue;
      EXPECT_TRUE(boxOf(name, kBinMouth.x, kBinMouth.y).contains(kBinMouth.x, kBinMouth.y)) << name;
      // Lying where it starts it is not yet over the bin.
      EXPECT_FALSE(boxOf(name, kRubbish[i - 1].x, kRubbish[i - 1].y).contains(kBinMouth.x, kBinMouth.y)) << name;
    }
    for (int j = i + 1; j <= 11; ++j) {
      Box a = boxOf("Pool_BinDirt_" + std::to_string(i) + ".png", kRubbish[i - 1].x, kRubbish[i - 1].y);
      Box b = boxOf("Pool_BinDirt_" + std::to_string(j) + ".png", kRubbish[j - 1].x, kRubbish[j - 1].y);
      EXPECT_FALSE(a.intersects(b)) << "rubbish " << i << " and " << j;
    }
  }
}

TEST(Layout, PoolStairPartsDropOnlyOnTheirOwnPlaces) {
  using namespace SwimmingPoolLayout;
  for (int i = 0; i < 4; ++i) {
    const std::string part = "Pool_Stair_Obj_" + std::to_string(i + 1) + ".png";
    const Pt t = kStairTargets[i];
    EXPECT_TRUE(boxOf(part, t.x, t.y).contains(t.x, t.y)) << part;
    for (int j = 0; j < 4; ++j)
      EXPECT_FALSE(boxOf(part, kStairParts[i].x, kStairParts[i].y).contains(kStairTargets[j].x, kStairTargets[j].y))
          << part << " starts over place " << j + 1;
  }
}

// One touch at a pipe's end (the probe at scale 1) covers no other pipe's end,
// and every end lies inside the pipe close-up's panel.
TEST(Layout, PoolPipeEndsStandApartInsideThePanel) {
  using namespace SwimmingPoolLayout;
  std::vector<Pt> ends;
  for (const PipeEnds& p : kPipes) ends.push_back(p.a), ends.push_back(p.b);
  const Box panel = boxOf("Pool_Pope_Pop_1.png", kStairPanel.x, kStairPanel.y + kStairPanelRaise);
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
  for (int k = 0; k < 2; ++k) {
    Box tube = boxOf("Pool_Glue_Tool.png", kGlueSpots[k].x, kGlueSpots[k].y);
    EXPECT_TRUE(tube.contains(kGlueSpots[k].x, kGlueSpots[k].y));
    EXPECT_FALSE(tube.contains(kGlueSpots[1 - k].x, kGlueSpots[1 - k].y));
  }
  EXPECT_FALSE(boxOf("Pool_Glue_Tool.png", kTileTool.x, kTileTool.y).contains(kGlueSpots[1].x, kGlueSpots[1].y));
}

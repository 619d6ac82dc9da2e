#pragma once
#include "base/Layout.h"

// The swimming pool's coordinates, design points, and its things. Read by the
// room and by the asset pack's layout tests.
namespace SwimmingPoolLayout {

inline constexpr Pt kPipeBox{790, 469};
inline constexpr Pt kPoolDirt{596, 293};
inline constexpr Pt kPlug{585, 310};
inline constexpr Pt kPlugFlow{38, 22};  // in the plug's own space, unscaled
inline constexpr Pt kStairs{267, 310};
inline constexpr Pt kWater{573, 295};
inline constexpr Pt kCrack{551, 167};
inline constexpr Pt kRubbish[11] = {{141, 368}, {238, 403}, {330, 454}, {965, 341}, {982, 250}, {479, 461},
                                    {638, 468}, {885, 443}, {975, 420}, {356, 305}, {806, 323}};
// The last two lie in the water, and show it until they are taken out.
inline constexpr const char* kRubbishPictures[11] = {
    "Pool_BinDirt_1.png", "Pool_BinDirt_2.png", "Pool_BinDirt_3.png", "Pool_BinDirt_4.png",
    "Pool_BinDirt_5.png", "Pool_BinDirt_6.png", "Pool_BinDirt_7.png", "Pool_BinDirt_8.png",
    "Pool_BinDirt_9.png", "Pool_BinDirt_10_2.png", "Pool_BinDirt_11_2.png"};
inline constexpr Pt kLeaves[9] = {{377, 372}, {485, 355}, {580, 360}, {673, 338}, {759, 374},
                                  {406, 234}, {508, 245}, {687, 240}, {814, 240}};
inline constexpr Pt kToySlots[3] = {{387, 284}, {763, 319}, {570, 356}};

// The bin: its halves rest at kBin and wait 500 points to the left.
inline constexpr Pt kBin{87, 227};
inline constexpr float kBinAway = -500;
inline constexpr Pt kBinMouth{98, 269};
inline constexpr Pt kBinLanding{98, 269};  // plus 50 unscaled points up
inline constexpr Pt kBinArrow{96, 290};
// Where the net's leaves tumbling into the bin burst: (64 sx + 60, 172 sy + 27).
inline constexpr Pt kNetBurst{64, 172};
inline constexpr Pt kNetBurstOffset{60, 27};

// The net: held by its lower part, the upper part drawn over the caught leaves.
inline constexpr Pt kNet{876, 485};
inline constexpr Pt kNetProbe{-50, -40};  // from the finger, unscaled
inline constexpr Pt kNetLeaves{-50, 0};   // where caught leaves ride, from the finger
inline constexpr Pt kScrubber{947, 473};
inline constexpr Pt kScrubberProbe{0, -150};
inline constexpr float kToolAway = 500;
// Hammer, tile lifter and glue tube rest at kTileTool; they leave to the right
// of kTileToolExit, 500 points off.
inline constexpr Pt kTileTool{919, 312};
inline constexpr Pt kTileToolExit{947, 473};
inline constexpr Pt kHammerProbe{-70, 80};
inline constexpr Pt kTapWater{754, 198};
inline constexpr Pt kWaterPipe{753, -150};  // waits 500 points lower
inline constexpr Pt kWaterPipeHint{754, 169};
inline constexpr Pt kToyPanel{100, 384};    // waits 500 points to the left
inline constexpr Pt kDone{175, 634};

// Stair close-up.
inline constexpr Pt kStairPanel{512, 384};  // plus 45 unscaled points up
inline constexpr float kStairPanelRaise = 45;
inline constexpr Pt kStairShadow{625, 436};
inline constexpr Pt kStairParts[4] = {{287, 575}, {272, 428}, {339, 281}, {400, 456}};
inline constexpr Pt kStairTargets[4] = {{619, 587}, {647, 488}, {651, 367}, {653, 282}};

// Tile close-up.
inline constexpr Pt kCracks{463, 316};
inline constexpr Pt kBareFloor{468, 313};
inline constexpr Pt kGlueSpots[2] = {{294, 317}, {598, 318}};
inline constexpr Pt kNewTile{516, 614};
inline constexpr Pt kNewTilePlace{468, 316};

// Pipe close-up: each pipe's picture, and the two ends it runs between.
inline constexpr Pt kPipesAt[3] = {{512, 436}, {513, 473}, {501, 380}};
struct PipeEnds {
    Pt a, b;
    float r, g, bl;  // the colour of the line drawn while laying it
};
inline constexpr PipeEnds kPipes[3] = {
    {{490, 479}, {675, 304}, 0, 0, 1},
    {{386, 420}, {660, 548}, 1, 0.5f, 0},
    {{403, 301}, {587, 394}, 64 / 255.f, 0, 112 / 255.f},
};
inline constexpr float kPipeLineWidth = 30;

// Toy panel children, in the panel's own space (unscaled).
inline constexpr Pt kToyUp{66, 461};
inline constexpr Pt kToyDown{66, 46};
inline constexpr Pt kToys[6] = {{66, 389}, {71, 254}, {70, 120}, {67, 395}, {73, 264}, {70, 114}};

// The pool's things, in the order they are made.
enum Id : int {
    Background, PipeBox, PoolDirt, Plug, Stairs, Water, Crack, Rubbish, Leaves, ToySlots,
    StairView, TileView, PipeView,
    // the stair close-up
    StairBg, StairPanel, StairShadow, StairParts,
    // the tile close-up
    TileBg, Cracks, BareFloor, GlueSpots, NewTile,
    // the pipe close-up
    PipeBg, PipePanel, Pipes, PipeLines,
    // the toy panel
    ToyPanel, ToyUp, ToyDown, Toys,
    DoneButton, Dustbin, NetLow, NetUp, Scrubber, TapWater, WaterPipe, Hammer, Lifter, GlueTube,
};

inline constexpr Thing kThings[] = {
    one(Background, "SwimmingPool_Bg.png", kScreenCentre),
    one(PipeBox, "PoolCleaning_PipeBox_Open.png", kPipeBox),
    one(PoolDirt, "Pool-Dirt.png", kPoolDirt),
    one(Plug, "PoolCleaning_PoolPlug_2.png", kPlug),
    one(Stairs, "Pool_Stairs_Break.png", kStairs),
    one(Water, "Pool_WaterFillAnim_8.png", kWater),
    one(Crack, "Pool_Crack.png", kCrack),
    each(Rubbish, kRubbishPictures, kRubbish),
    each(Leaves, "PoolCleaning_Pool_Leaf_%d.png", kLeaves).drawn(1, 2),
    each(ToySlots, nullptr, kToySlots).scaled(0),
    closeUp(StairView, 40),
    closeUp(TileView, 40),
    closeUp(PipeView, 40),

    one(StairBg, "LR_Fan_Transp_Bg.png", kScreenCentre).in(StairView),
    one(StairPanel, "Pool_Stair_Pop_Popup.png", kStairPanel).shifted({0, kStairPanelRaise}).in(StairView),
    one(StairShadow, "Pool_Stair_Pop_Shadow.png", kStairShadow).in(StairView),
    each(StairParts, "Pool_Stair_Obj_%d.png", kStairParts).in(StairView),

    one(TileBg, "Pool_Pop_Bg_2.png", kScreenCentre).in(TileView),
    one(Cracks, "Pool_Pop_Crack.png", kCracks).faded().tagged(0).in(TileView),  // a hundred per blow
    one(BareFloor, "Pool_Tiles-remove.png", kBareFloor).hidden().in(TileView),
    each(GlueSpots, "Pool_Glue-use.png", kGlueSpots).faded().in(TileView),
    one(NewTile, "Pool_Pop_After-Glue.png", kNewTile).scaled(0).in(TileView),

    one(PipeBg, "LR_Fan_Transp_Bg.png", kScreenCentre).in(PipeView),
    one(PipePanel, "Pool_Pope_Pop_1.png", kScreenCentre).shifted({0, kStairPanelRaise}).in(PipeView),
    // From pipe 3 down to pipe 1, each line over its pipe.
    each(Pipes, "Pool_FullPipe_%d.png", kPipesAt).hidden().in(PipeView).downward(),
    lines(PipeLines).repeated(3).z(1).in(PipeView).together(),

    tool(ToyPanel, "Pool_ToyThumb_Panal.png", kToyPanel, {-kToolAway, 0}).z(10),
    one(ToyUp, "Pool_ToyThumb_Panal_Arrow.png", kToyUp).plain().z(10).hidden().in(ToyPanel),
    one(ToyDown, "Pool_ToyThumb_Panal_Arrow.png", kToyDown).plain().z(10).flippedY().in(ToyPanel),
    each(Toys, "Pool_ToyThumb_%d.png", kToys).plain().in(ToyPanel),
    one(DoneButton, "CB_done.png", kDone).z(10).scaled(0),

    bin(Dustbin, kBin, {kBinAway, 0}),
    tool(NetLow, "Pool_Net_Tool_Down_part.png", kNet, {kToolAway, 0}).z(0),
    tool(NetUp, "Pool_Net_Tool_up-part.png", kNet, {kToolAway, 0}).z(10),
    tool(Scrubber, "Pool-clean-Tool.png", kScrubber, {kToolAway, 0}).z(10),
    effect(TapWater, "TapWaterEffect.plist", "Particle_Drop.png").placedAt(kTapWater).turned(180).z(11),
    tool(WaterPipe, "Pool_pipe.png", kWaterPipe, {0, -kToolAway}).z(15),
    tool(Hammer, "Pool_Hammer.png", kTileTool, {kToolAway, 0}).z(50),
    tool(Lifter, "Pool_Tiles-remove-tools.png", kTileTool, {kToolAway, 0}).z(50),
    tool(GlueTube, "Pool_Glue_Tool.png", kTileTool, {kToolAway, 0}).z(50),
};

}  // namespace SwimmingPoolLayout

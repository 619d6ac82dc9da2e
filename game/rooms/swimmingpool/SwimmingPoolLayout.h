#pragma once
#include "base/Layout.h"

// The swimming pool's coordinates, design points. Read by the room and by the
// asset pack's layout tests.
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

// Pipe close-up: each pipe runs between its two ends.
struct PipeEnds {
    Pt picture, a, b;
    float r, g, bl;  // the colour of the line drawn while laying it
};
inline constexpr PipeEnds kPipes[3] = {
    {{512, 436}, {490, 479}, {675, 304}, 0, 0, 1},
    {{513, 473}, {386, 420}, {660, 548}, 1, 0.5f, 0},
    {{501, 380}, {403, 301}, {587, 394}, 64 / 255.f, 0, 112 / 255.f},
};
inline constexpr float kPipeLineWidth = 30;

// Toy panel children, in the panel's own space (unscaled).
inline constexpr Pt kToyUp{66, 461};
inline constexpr Pt kToyDown{66, 46};
inline constexpr Pt kToys[6] = {{66, 389}, {71, 254}, {70, 120}, {67, 395}, {73, 264}, {70, 114}};

}  // namespace SwimmingPoolLayout

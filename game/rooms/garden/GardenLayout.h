#pragma once
#include "base/Layout.h"

// The garden's coordinates, design points, and its things. Read by the room
// and by the asset pack's layout tests.
namespace GardenLayout {

inline constexpr Pt kFoam{229, 538};
inline constexpr Pt kDust{529, 293};
inline constexpr Pt kChairs[2] = {{1009, 316}, {753, 341}};
inline constexpr Pt kTable{884, 334};
inline constexpr Pt kWebs[5] = {{161, 550}, {285, 431}, {601, 613}, {814, 620}, {928, 485}};
inline constexpr Pt kLawn{688, 199};
inline constexpr Pt kLongGrass[2] = {{301, 214}, {810, 214}};

inline constexpr Pt kRubbish[17] = {{714, 506}, {460, 212}, {890, 385}, {87, 444},  {556, 432}, {525, 374},
                                    {57, 359},  {449, 337}, {903, 295}, {461, 413}, {278, 346}, {154, 358},
                                    {261, 222}, {450, 287}, {635, 409}, {608, 344}, {739, 250}};
// The number of each piece's picture, "Garden_BinObj_%d.png".
inline constexpr int kRubbishPictures[17] = {1, 3, 4, 5, 7, 8, 2, 2, 2, 6, 6, 9, 9, 9, 9, 9, 9};

// The big flower grows from its base: (446 sx, 509 sy - 52.5), anchor (0.5, 0).
inline constexpr Pt kBigFlower{446, 509};
inline constexpr float kBigFlowerDrop = -52.5f;
// Flower spots, also the mowing spots: 1..5 under the left long grass, 6..12 the right.
inline constexpr Pt kSpots[12] = {{353, 347}, {331, 300}, {314, 251}, {311, 199}, {317, 145}, {603, 325},
                                  {665, 302}, {722, 283}, {784, 262}, {845, 239}, {912, 226}, {981, 214}};
inline constexpr int kLeftSpots = 5;

// Every tool and the bin wait 500 unscaled points to the left of their home.
inline constexpr float kAway = -500;
inline constexpr Pt kBin{116, 215};
inline constexpr Pt kBinMouth{127, 275};
inline constexpr Pt kBinLanding{127, 275};  // plus 50 unscaled points up
inline constexpr Pt kWebTool{116, 233};
inline constexpr Pt kDustTool{112, 332};
inline constexpr Pt kCutter{114, 326};
inline constexpr Pt kSpray{94, 215};
inline constexpr Pt kTowel{94, 215};
inline constexpr Pt kCan{99, 272};
inline constexpr float kCanRest = -30;

// Working ends, from the finger (unscaled).
inline constexpr Pt kWebProbe{-20, 40};
inline constexpr Pt kDustProbe{0, -180};
inline constexpr Pt kCutterProbe{40, 55};
inline constexpr Pt kSprayProbe{60, 75};
inline constexpr Pt kSprayCloud{55, 75};
inline constexpr Pt kCanProbe{150, -27};
inline constexpr Pt kHose{75, -27};
inline constexpr Pt kHoseOnPick{85, -27};

// Where the mowing hints point.
inline constexpr Pt kGrassArrows[2] = {{308, 248}, {768, 259}};
inline constexpr int kBigFlowerArrow = 20;

// The garden's things, in the order they are made.
enum Id : int {
    Background, Foam, Dust, Chairs, Table, Webs, Lawn, LongGrass, Rubbish, BigFlower, Flowers, Dustbin,
    WebTool, DustTool, Cutter, Spray, Towel, Can, SprayCloud, Hose,
};

inline constexpr Thing kThings[] = {
    one(Background, "Garden_Bg.png", kScreenCentre),
    one(Foam, "Garden_Spray_Bubble.png", kFoam).faded().tagged(0),  // its tag counts the sprays
    one(Dust, "Garden_Dust.png", kDust),
    each(Chairs, "Garden_Chair_Down_%d.png", kChairs),
    one(Table, "Garden_Table.png", kTable),
    each(Webs, "LivingRoom_Web_2.png", kWebs),
    one(Lawn, "Garden_Normal-Grass.png", kLawn),
    each(LongGrass, "Garden_For-cutting-grass_%d.png", kLongGrass),  // 1 left, 2 right
    each(Rubbish, "Garden_BinObj_%d.png", kRubbish).numbered(kRubbishPictures),
    one(BigFlower, "Garden_Flower_1.png", kBigFlower).anchored({0.5f, 0}).shifted({0, kBigFlowerDrop}).scaled(0),
    each(Flowers, "Garden_Flower_2.png", kSpots).scaled(0),
    bin(Dustbin, kBin, {kAway, 0}),
    tool(WebTool, "BathView_for-web.png", kWebTool, {kAway, 0}),
    tool(DustTool, "Garden_Dust-cleaning-tool.png", kDustTool, {kAway, 0}),
    tool(Cutter, "Garden_GrassCutter_1.png", kCutter, {kAway, 0}),
    tool(Spray, "Garden_Spray_1.png", kSpray, {kAway, 0}),
    tool(Towel, "Garden_Towel-for-statue.png", kTowel, {kAway, 0}),
    tool(Can, "Garden_Water-can-for-flower.png", kCan, {kAway, 0}).turned(kCanRest),
    effect(SprayCloud, "WaterSpary.plist", "Particle_Soft.png").turned(180).scaled(2).z(30),
    effect(Hose, "hoseWater.plist", "Particle_Drop.png").z(30),
};

}  // namespace GardenLayout

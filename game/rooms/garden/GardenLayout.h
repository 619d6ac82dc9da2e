#pragma once
#include "base/Layout.h"

// The garden's coordinates, design points. Read by the room and by the asset
// pack's layout tests.
namespace GardenLayout {

inline constexpr Pt kFoam{229, 538};
inline constexpr Pt kDust{529, 293};
inline constexpr Pt kChairs[2] = {{1009, 316}, {753, 341}};
inline constexpr Pt kTable{884, 334};
inline constexpr Pt kWebs[5] = {{161, 550}, {285, 431}, {601, 613}, {814, 620}, {928, 485}};
inline constexpr Pt kLawn{688, 199};
inline constexpr Pt kLongGrass[2] = {{301, 214}, {810, 214}};

struct Rubbish {
    int picture;  // "Garden_BinObj_%d.png"
    Pt at;
};
inline constexpr Rubbish kRubbish[17] = {
    {1, {714, 506}}, {3, {460, 212}}, {4, {890, 385}}, {5, {87, 444}},  {7, {556, 432}}, {8, {525, 374}},
    {2, {57, 359}},  {2, {449, 337}}, {2, {903, 295}}, {6, {461, 413}}, {6, {278, 346}}, {9, {154, 358}},
    {9, {261, 222}}, {9, {450, 287}}, {9, {635, 409}}, {9, {608, 344}}, {9, {739, 250}}};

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

}  // namespace GardenLayout

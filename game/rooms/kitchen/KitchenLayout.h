#pragma once
#include "base/Layout.h"

// The kitchen's coordinates, design points. Read by the room and by the asset
// pack's layout tests.
namespace KitchenLayout {

inline constexpr Pt kDirtySink{549, 457};
inline constexpr Pt kFloorDirt{498, 217};
inline constexpr Pt kCobwebs[4] = {{43, 550}, {391, 719}, {757, 628}, {838, 715}};
inline constexpr float kCobweb3Scale = 0.75f;
inline constexpr Pt kSink{871, 359};
inline constexpr Pt kRubbish[8] = {{506, 199}, {785, 162}, {372, 214}, {273, 188},
                                   {614, 186}, {511, 256}, {306, 466}, {689, 248}};
// Floor item 3 lies at (3 + 31 sx, 2 + 434 sy): unscaled 3 and 2 added.
inline constexpr Pt kFloorItems[11] = {{131, 313}, {687, 314}, {31, 434},  {207, 294}, {785, 218}, {224, 235},
                                       {602, 289}, {291, 293}, {513, 311}, {414, 332}, {241, 467}};
inline constexpr Pt kFloorItem3Offset{3, 2};
inline constexpr Pt kShelfItems[11] = {{115, 613}, {153, 612}, {193, 612}, {246, 649}, {247, 596}, {308, 624},
                                       {364, 608}, {431, 649}, {432, 599}, {492, 610}, {548, 604}};

// The bin: its halves rest at kBin and wait 500 points to the left.
inline constexpr Pt kBin{86, 196};
inline constexpr float kBinAway = -500;
inline constexpr Pt kBinMouth{93, 260};
inline constexpr Pt kBinLanding{98, 269};  // plus 50 unscaled points up
inline constexpr Pt kBinArrow{96, 290};

// Mop and duster rest here and wait 500 points to the right.
inline constexpr Pt kMop{900, 300};
inline constexpr Pt kDuster{915, 348};
inline constexpr float kToolAway = 500;
inline constexpr Pt kMopProbe{-61, -135};  // from the finger, unscaled

// Dish close-up.
inline constexpr Pt kTap{555, 515};
inline constexpr Pt kRunningWater{495, 538};
// Dish 1 lies 10 unscaled points left of its scaled x.
inline constexpr Pt kDishes[5] = {{538, 250}, {529, 241}, {528, 245}, {529, 248}, {554, 262}};
inline constexpr float kDish1OffsetX = -10;
// Dirt and foam pictures of each dish, and their offsets from its centre.
struct DishOverlay {
    int picture;
    Pt dirtOffset, foamOffset;
};
inline constexpr DishOverlay kDishOverlays[5] = {
    {1, {0, 0}, {-20, 12}}, {2, {0, 8}, {5, 15}}, {2, {0, 8}, {5, 15}}, {2, {0, 8}, {5, 15}}, {5, {0, 0}, {-50, 0}}};
inline constexpr Pt kShampoo{115, 403};
inline constexpr Pt kSponge{106, 198};
inline constexpr Pt kShampooPour{-100, 100};  // from the dish, unscaled
inline constexpr Pt kDishDone{927, 396};

// Sink close-up.
inline constexpr Pt kSinkBits[6] = {{533, 286}, {448, 343}, {617, 421}, {399, 427}, {528, 530}, {491, 395}};
inline constexpr Pt kSinkGrime{503, 400};
inline constexpr Pt kFilter{523, 440};
inline constexpr Pt kDrops[40] = {
    {401, 668}, {511, 674}, {623, 666}, {727, 643}, {770, 547}, {751, 469}, {759, 362}, {699, 269},
    {639, 229}, {477, 228}, {628, 293}, {700, 398}, {602, 373}, {531, 298}, {363, 335}, {316, 425},
    {461, 383}, {429, 284}, {564, 406}, {646, 456}, {606, 540}, {490, 512}, {402, 559}, {430, 468},
    {401, 401}, {310, 523}, {369, 593}, {218, 438}, {294, 263}, {431, 190}, {710, 218}, {797, 366},
    {804, 534}, {514, 583}, {678, 552}, {240, 560}, {304, 636}, {239, 560}, {830, 456}, {562, 204}};
inline constexpr Pt kFilterTool{277, 658};
inline constexpr Pt kFilterToolAnchor{0.9f, 0.8f};
inline constexpr Pt kFilterToolAtFilter{533, 439};
inline constexpr Pt kSprayBottle{884, 277};
inline constexpr Pt kSprayNozzle{-91, 100};  // from the finger, unscaled
inline constexpr Pt kSprayHintFrom{909, 280};
inline constexpr Pt kSprayHintTo{537, 438};
inline constexpr Pt kSinkBin{140, 258};
inline constexpr float kSinkBinScale = 1.2f;
inline constexpr Pt kSinkBinMouth{150, 320};
inline constexpr Pt kSinkBinLanding{150, 320};  // plus 50 unscaled points up

}  // namespace KitchenLayout

#pragma once
#include "base/Layout.h"

// The kitchen's coordinates, design points, and its things. Read by the room
// and by the asset pack's layout tests.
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
// The arrow over the bin points into its opening: a piece held at its tip (as
// it bobs, up to 20 above) holds the mouth.
inline constexpr Pt kBinArrow{96, 262};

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
// Each dish's dirt and foam: the number of their pictures, and where they lie
// from its centre (plain points).
inline constexpr int kDishOverlays[5] = {1, 2, 2, 2, 5};
inline constexpr Pt kDishDirt[5] = {{0, 0}, {0, 8}, {0, 8}, {0, 8}, {0, 0}};
inline constexpr Pt kDishFoam[5] = {{-20, 12}, {5, 15}, {5, 15}, {5, 15}, {-50, 0}};
inline constexpr Pt kShampooDropsWait{1000, 10000};  // plain points, off the screen until they fall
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
// The sink bin waits at scale 0 and pops in at its full size (1) for step 9.
inline constexpr Pt kSinkBin{140, 258};
inline constexpr Pt kSinkBinMouth{150, 320};
inline constexpr Pt kSinkBinLanding{150, 320};  // plus 50 unscaled points up

// The kitchen's things, in the order they are made.
enum Id : int {
    Background, DirtySink, FloorDirt, Cobwebs, Sink, FloorItems, ShelfItems, Rubbish, DishView, SinkView,
    // the dish close-up
    DishBg, Tap, RunningWater, Dishes, DishDirt, DishFoam, ShampooDrops, Shampoo, Sponge,
    // the sink close-up
    SinkBg, SinkBits, SinkGrime, Filter, FilterGrime, Drops, FilterTool, SprayBottle, Towel, SinkBin,
    SprayCloud, Dustbin, Mop, Duster,
};

inline constexpr Thing kThings[] = {
    one(Background, "Kitchen_Bg.png", kScreenCentre),
    one(DirtySink, "Kitchen_Sink-in-dirt.png", kDirtySink),
    one(FloorDirt, "Kitchen_Dirt-on-floor.png", kFloorDirt),
    each(Cobwebs, "Kitchen_Web_2.png", kCobwebs).oneScaled(3, kCobweb3Scale),
    one(Sink, "Kitchen_PA_Sink_1.png", kSink),
    each(FloorItems, "Kitchen_ArrangeItems_Floor_%d.png", kFloorItems).oneShifted(3, kFloorItem3Offset),
    each(ShelfItems, "Kitchen_ArrangeItems_Set_%d.png", kShelfItems).hidden(),
    each(Rubbish, "Kitchen_Bin_Dirt_%d.png", kRubbish),
    closeUp(DishView, 30),
    closeUp(SinkView, 30),

    one(DishBg, "Skin_DishWash_Zoom.png", kScreenCentre).in(DishView),
    one(Tap, "Skin_DishWash_Tap.png", kTap).in(DishView).z(5),
    effect(RunningWater, "TapWaterEffect.plist", "Particle_Drop.png")
        .placedAt(kRunningWater).scaled(2).in(DishView).z(30),
    // From dish 5 down to dish 1, so that dish 1 lies on top, each with its dirt and foam.
    each(Dishes, "Sink_Obj_%d.png", kDishes).oneShifted(1, {kDish1OffsetX, 0}).in(DishView).downward(),
    each(DishDirt, "Sink_Obj_%d_Dirt.png", kDishDirt).numbered(kDishOverlays).in(Dishes).onCentre().together(),
    each(DishFoam, "Sink_Obj_%d_Bubble.png", kDishFoam)
        .numbered(kDishOverlays).in(Dishes).onCentre().faded().together(),
    one(ShampooDrops, "Skin_DishWash_Shampoo-Drop.png", kShampooDropsWait).repeated(10).atPlainPoint().in(DishView),
    one(Shampoo, "Skin_DishWash_Shampoo.png", kShampoo).in(DishView).z(5),
    one(Sponge, "BathView_Sink_Sponge.png", kSponge).in(DishView).z(5),

    one(SinkBg, "Kitchen_Sink_Bg.png", kScreenCentre).in(SinkView),
    each(SinkBits, "Kitchen_SinkDirt_%d.png", kSinkBits).in(SinkView),
    one(SinkGrime, "Kitchen_Sink_Dirt.png", kSinkGrime).in(SinkView),
    one(Filter, "Kitchen_Sink_Filter.png", kFilter).in(SinkView),
    one(FilterGrime, "Kitchen_Sink_Filter-dirt.png", kOrigin).in(Filter).onCentre(),
    each(Drops, "Car_Waterdrop.png", kDrops).in(SinkView).faded(),
    one(FilterTool, "Kitchen_Sink_Filter-tool.png", kFilterTool).anchored(kFilterToolAnchor).scaled(0).in(SinkView),
    one(SprayBottle, "Sink_Spray1.png", kSprayBottle).scaled(0).in(SinkView),
    one(Towel, "BathView_Sink_Towel.png", kSprayBottle).scaled(0).in(SinkView),
    each(SinkBin, kBinHalves, kSinkBin).scaled(0).in(SinkView),

    effect(SprayCloud, "WaterSpary.plist", "Particle_Soft.png").turned(-45).scaled(2).z(30),
    bin(Dustbin, kBin, {kBinAway, 0}),
    tool(Mop, "BathView_Floor-dirt.png", kMop, {kToolAway, 0}),
    tool(Duster, "BathView_for-web.png", kDuster, {kToolAway, 0}),
};

}  // namespace KitchenLayout

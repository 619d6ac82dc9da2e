#pragma once
#include "base/Layout.h"

// The bathroom's coordinates, design points, and its things. Read by the room
// and by the asset pack's layout tests. The close-ups' points are in their own space, which is
// the room's once they are open.
namespace BathRoomLayout {

// Main view.
inline constexpr Pt kTub{353, 334};
inline constexpr Pt kSink{813, 425};
inline constexpr Pt kMirror{805, 577};
inline constexpr Pt kSinkDirt{813, 454};
inline constexpr Pt kTap{812, 484};
inline constexpr Pt kSinkWater{813, 492};
inline constexpr Pt kToilet{613, 395};
// Web 5 lies at (949 sx - 140, 685 sy + 5): unscaled -140 and 5 added.
inline constexpr Pt kWebs[6] = {{143, 702}, {341, 701}, {498, 588}, {688, 667}, {949, 685}, {210, 514}};
inline constexpr Pt kWeb5Offset{-140, 5};
inline constexpr Pt kFloorDirt{511, 168};
inline constexpr Pt kPuddleEdge{481, 138};
inline constexpr Pt kPuddle{478, 164};
inline constexpr Pt kShelfObjects[2] = {{511, 295}, {839, 287}};
inline constexpr Pt kShelfPlaces[2] = {{244, 540}, {281, 551}};
inline constexpr Pt kRubbish[10] = {{245, 170}, {482, 218}, {617, 155}, {605, 244}, {546, 517},
                                    {677, 286}, {758, 264}, {785, 193}, {917, 239}, {879, 145}};
inline constexpr Pt kTapWater{815, 468};

// The bin: its halves rest at kBin and wait 500 points to the left.
inline constexpr Pt kBin{91, 203};
inline constexpr float kBinAway = -500;
inline constexpr Pt kBinMouth{98, 269};
inline constexpr Pt kBinLanding{98, 269};  // plus 50 unscaled points up
inline constexpr Pt kBinArrow{96, 290};

// Tools rest at their home and wait 500 points to the right of it.
inline constexpr float kToolAway = 500;
inline constexpr Pt kVacuum{927, 250};
inline constexpr Pt kMop{891, 300};
inline constexpr Pt kGlueTube{912, 358};
inline constexpr Pt kSponge{862, 402};
inline constexpr Pt kSinkTowel{862, 402};
inline constexpr Pt kToiletTool{915, 348};  // plunger, brush, soap, towel, scrubber, duster
inline constexpr Pt kShower{754, 198};
inline constexpr float kShowerRotation = 100;
// The hose rests at (981 sx + 300, 120 sy): unscaled 300 added.
inline constexpr Pt kHose{981, 120};
inline constexpr float kHoseOffsetX = 300;

// From the finger, unscaled.
inline constexpr Pt kVacuumProbe{-166, -90};
inline constexpr Pt kMopProbe{-61, -135};
inline constexpr Pt kBrushProbe{0, -200};
inline constexpr Pt kHoseHeld{300, 0};
inline constexpr Pt kHoseProbe{-114, 95.5f};

// Mirror close-up.
inline constexpr Pt kGlueTrace{528, 368};
inline constexpr Pt kNewMirror{967, 426};
inline constexpr Pt kMirrorFrame{527, 392};
// The glue tube's path: its nozzle's points; the tube's centre runs along them
// plus (h, -h), h half the tube's width (unscaled).
inline constexpr Pt kGluePath[5] = {{383, 475}, {679, 467}, {365, 402}, {634, 334}, {407, 259}};

// Sink close-up.
inline constexpr Pt kBasinWater{480, 625};
inline constexpr Pt kRunningWater{480, 594};
inline constexpr Pt kBasinDirt{478, 554};
inline constexpr Pt kSinkFoam{473, 546};
// The new tap waits at (876 sx + 500, 448 sy) and comes in to (876, 448).
inline constexpr Pt kNewTap{876, 448};
inline constexpr float kNewTapAway = 500;
inline constexpr Pt kTapPlace{480, 654};

// Toilet close-up.
inline constexpr Pt kBowlDirt{474, 349};
inline constexpr Pt kToiletWater{474, 382};
inline constexpr Pt kGerms[6] = {{586, 510}, {362, 196}, {657, 350}, {303, 353}, {567, 192}, {370, 511}};
// Each germ's first picture; the squashed one is one less.
inline constexpr int kGermPictures[6] = {2, 2, 4, 4, 6, 6};
inline constexpr Pt kLid{470, 340};
inline constexpr Pt kRimDirt{460, 402};
inline constexpr Pt kToiletFoam{460, 402};
inline constexpr Pt kDrops[50] = {
    {261, 708}, {331, 708}, {466, 685}, {570, 698}, {404, 676}, {674, 636}, {668, 703}, {576, 641}, {317, 623},
    {214, 550}, {422, 625}, {218, 596}, {239, 623}, {230, 331}, {180, 446}, {193, 288}, {285, 144}, {226, 212},
    {326, 131}, {416, 85},  {542, 82},  {451, 83},  {595, 104}, {687, 170}, {748, 265}, {705, 234}, {771, 334},
    {723, 426}, {735, 496}, {701, 582}, {529, 613}, {473, 492}, {421, 324}, {355, 238}, {410, 139}, {438, 216},
    {587, 274}, {518, 354}, {460, 374}, {377, 404}, {534, 400}, {254, 455}, {262, 521}, {273, 576}, {477, 541},
    {361, 572}, {644, 466}, {624, 554}, {547, 474}, {433, 415}};
inline constexpr Pt kFragrance{912, 406};
inline constexpr float kFragranceAway = 500;
inline constexpr Pt kFragrancePlace{284, 425};
inline constexpr Pt kPlungerPlace{474, 516};

// Hints.
inline constexpr Pt kBrushArrow{470, 191};
// Round the foam: right, left and its top edge (460, 402 + 210); an arrow at
// (459, 697) would bob past the top of the screen.
inline constexpr Pt kFoamArrows[3] = {{750, 397}, {202, 370}, {459, 612}};
inline constexpr Pt kHoseHint{926, 205};

// The bathroom's things, in the order they are made.
enum Id : int {
    Background, Tub, TubDirt, Sink, Mirror, SinkDirt, Tap, SinkWater, Toilet, ToiletDirt, Webs, FloorDirt,
    PuddleEdge, Puddle, ShelfObjects, ShelfPlaces, Rubbish, MirrorView, SinkView, ToiletView,
    // the mirror close-up
    MirrorBg, GlueTrace, NewMirror,
    // the sink close-up
    SinkBg, BasinWater, RunningWater, BasinDirt, SinkFoam, NewTap,
    // the toilet close-up
    ToiletBg, BowlDirt, DirtyWater, CleanWater, Germs, Lid, RimDirt, ToiletFoam, Drops, Fragrance,
    TapWater, Dustbin,
    // tools
    Vacuum, Mop, GlueTube, Sponge, SinkTowel, Plunger, ToiletBrush, Soap, Shower, Hose, ToiletTowel, TubScrubber,
    WebDuster,
};

inline constexpr Thing kThings[] = {
    one(Background, "BathView_Bg.png", kScreenCentre),
    one(Tub, "BathView_Tub.png", kTub),
    one(TubDirt, "BathView_TubDirt.png", kTub),
    one(Sink, "BathView_Sink.png", kSink),
    one(Mirror, "BathView_Mirror-break.png", kMirror),
    one(SinkDirt, "BathView_Sink-dirt.png", kSinkDirt),
    one(Tap, "BathView_Sink_Tap.png", kTap).hidden(),
    one(SinkWater, "BathView_Sink_Water.png", kSinkWater),
    one(Toilet, "BathView_Toilet.png", kToilet),
    one(ToiletDirt, "BathView_Toilet-dirt.png", kToilet),
    each(Webs, "LivingRoom_Web_2.png", kWebs).oneShifted(5, kWeb5Offset),
    one(FloorDirt, "BathView_Dirt-on-floor.png", kFloorDirt),
    one(PuddleEdge, "BV_Water-on-floor-part.png", kPuddleEdge),
    one(Puddle, "BathView_Water-on-floor.png", kPuddle),
    each(ShelfObjects, "BathView_ShelfObjDrop_%d.png", kShelfObjects),
    each(ShelfPlaces, "BathView_ShelfObjSet_%d.png", kShelfPlaces).hidden().together(),
    each(Rubbish, "BathView_BinObj_%d.png", kRubbish),
    closeUp(MirrorView, 25),
    closeUp(SinkView, 25),
    closeUp(ToiletView, 25),

    one(MirrorBg, "BathView_Mirror_Bg.png", kScreenCentre).in(MirrorView),
    one(GlueTrace, "BathView_Mirror_Glue-use.png", kGlueTrace).faded().in(MirrorView),
    one(NewMirror, "BathView_Mirror_Mirror.png", kNewMirror).scaled(0).in(MirrorView),

    one(SinkBg, "BathView_Sink_Bg.png", kScreenCentre).in(SinkView),
    one(BasinWater, "BathView_Sink_Pop_water.png", kBasinWater).in(SinkView),
    effect(RunningWater, "TapBRWater.plist", "Particle_Drop.png").placedAt(kRunningWater).playing().in(SinkView),
    one(BasinDirt, "BathView_Sink_Pop-dirt.png", kBasinDirt).in(SinkView),
    one(SinkFoam, "BathView_Sink_Full-bubble.png", kSinkFoam).faded().in(SinkView),
    one(NewTap, "BathView_Sink_Pop_Tap.png", kNewTap).shifted({kNewTapAway, 0}).scaled(0).in(SinkView),

    one(ToiletBg, "BathView_Toilet_Bg.png", kScreenCentre).in(ToiletView),
    one(BowlDirt, "BathView_Toilet_Toilet-in-dirt.png", kBowlDirt).in(ToiletView),
    one(DirtyWater, "BathView_Toilet_Water-dirt.png", kToiletWater).in(ToiletView),
    one(CleanWater, "BathView_Toilet_Water-clean.png", kToiletWater).faded().in(ToiletView),
    // Germs sit on the seat, so they draw over it although made before it.
    each(Germs, "BathView_ToiletGerms_%d.png", kGerms).numbered(kGermPictures).z(1).in(ToiletView),
    one(Lid, "BathView_Toilet_Up-part.png", kLid).in(ToiletView),
    one(RimDirt, "BathView_Toilet_Dir-on-toilet.png", kRimDirt).in(ToiletView),
    one(ToiletFoam, "BathView_Toilet_Bubble1.png", kToiletFoam).faded().in(ToiletView),
    each(Drops, "BathView_Toilet_Water-drop-single.png", kDrops).faded().in(ToiletView),
    one(Fragrance, "BathView_Toilet_Fragrance.png", kFragrance).scaled(0).in(ToiletView),

    // The leaking tap drips from the start.
    effect(TapWater, "TapBRWater.plist", "Particle_Drop.png").placedAt(kTapWater).playing(),
    bin(Dustbin, kBin, {kBinAway, 0}),

    tool(Vacuum, "BathView_Vacum.png", kVacuum, {kToolAway, 0}),
    tool(Mop, "BathView_Floor-dirt.png", kMop, {kToolAway, 0}),
    tool(GlueTube, "BathView_Mirror_Glue.png", kGlueTube, {kToolAway, 0}),
    tool(Sponge, "BathView_Sink_Sponge.png", kSponge, {kToolAway, 0}),
    tool(SinkTowel, "BathView_Sink_Towel.png", kSinkTowel, {kToolAway, 0}),
    tool(Plunger, "BathView_Toilet_Dirt-Water-tool.png", kToiletTool, {kToolAway, 0}),
    tool(ToiletBrush, "BathView_Toilet_toilet-in-dirt-tool.png", kToiletTool, {kToolAway, 0}),
    tool(Soap, "BathView_Toilet_Soap.png", kToiletTool, {kToolAway, 0}),
    effect(Shower, "ShowerPart.plist", "Particle_Drop.png").placedAt(kShower).turned(kShowerRotation).z(30),
    tool(Hose, "BathView_Toilet_Water-pipe.png", kHose, {kToolAway, 0}).shifted({kHoseOffsetX, 0}),
    tool(ToiletTowel, "BathView_Toilet_Towel.png", kToiletTool, {kToolAway, 0}),
    tool(TubScrubber, "BathView_For-tub.png", kToiletTool, {kToolAway, 0}),
    tool(WebDuster, "BathView_for-web.png", kToiletTool, {kToolAway, 0}),
};

}  // namespace BathRoomLayout

#pragma once
#include "base/Layout.h"

// The living room's coordinates, design points, and its things. Read by the
// room and by the asset pack's layout tests. Groups are listed from their
// first item.
namespace LivingRoomLayout {

inline constexpr Pt kFan{509, 722};
inline constexpr Pt kFloorStain{517, 217};
inline constexpr Pt kPuddles[3] = {{222, 192}, {449, 154}, {954, 204}};
inline constexpr Pt kTv{148, 385};
inline constexpr Pt kSofa{733, 329};
inline constexpr Pt kTable{777, 216};
inline constexpr Pt kDustPatches[2] = {{735, 332}, {154, 425}};  // the sofa's, the television's
inline constexpr const char* kDustPictures[2] = {"LR_Sofa-dirt.png", "LR_Tv-dirt.png"};
inline constexpr Pt kStains[4] = {{227, 336}, {625, 319}, {762, 365}, {758, 581}};
inline constexpr Pt kWebs[7] = {{396, 396}, {222, 493}, {57, 565}, {113, 682}, {302, 694}, {697, 692}, {922, 683}};
inline constexpr Pt kLooseItems[5] = {{892, 325}, {746, 283}, {825, 260}, {493, 271}, {323, 308}};
inline constexpr Pt kPlaceSlots[5] = {{172, 601}, {230, 604}, {299, 581}, {420, 612}, {287, 346}};
inline constexpr const char* kLoosePictures[5] = {
    "LivingRoom_Arrange_Item_Dropped_1.png", "LivingRoom_Arrange_Item_Dropped_2.png",
    "LivingRoom_Arrange_Item_Dropped_3.png", "LR_Picture-on-floor.png", "LR_Pot-down.png"};
inline constexpr const char* kPlacePictures[5] = {
    "LivingRoom_Arrange_Item_Set_1.png", "LivingRoom_Arrange_Item_Set_2.png", "LivingRoom_Arrange_Item_Set_3.png",
    "LR_picture-on-wall.png", "LR_Pot-stand.png"};
inline constexpr Pt kRubbish[10] = {{385, 214}, {623, 148}, {673, 271}, {274, 248}, {613, 343},
                                    {949, 176}, {558, 202}, {774, 337}, {992, 242}, {789, 149}};

// The bin waits 500 points to the left of its place; the tools 500 to the right,
// the duster 500 to the left.
inline constexpr Pt kBin{91, 203};
inline constexpr Pt kBinMouth{98, 269};
inline constexpr Pt kBinLanding{98, 269};  // plus 50 unscaled points up
inline constexpr Pt kBinArrow{96, 290};
inline constexpr float kAway = 500;
inline constexpr Pt kVacuum{927, 251};
inline constexpr Pt kMop{891, 307};
inline constexpr Pt kDuster{245, 205};      // its bottom-left corner: the duster's anchor is (0, 0)
inline constexpr Pt kTowel{891, 208};
inline constexpr Pt kWebBrush{891, 208};
// The towel and the web brush are made at other heights than the one they slide in to.
inline constexpr Pt kTowelMade{862, 402};
inline constexpr Pt kWebBrushMade{915, 348};

// Each rubbing tool: where it sits from the finger and where it works from the finger, unscaled.
inline constexpr Pt kVacuumHeld{166, 0};
inline constexpr Pt kVacuumProbe{0, -90};
inline constexpr Pt kMopProbe{-61, -135};
inline constexpr Pt kDusterProbe{100, 40};
inline constexpr Pt kTowelProbe{0, 0};
inline constexpr Pt kWebBrushProbe{-20, 40};

// The fan's tap area in the room: from its bottom-left corner, and where its hint presses.
inline constexpr Pt kFanTapCorner{422, 666};
inline constexpr Pt kFanTapSize{190, 102};
inline constexpr Pt kFanHint{516, 719};

// The fan close-up.
inline constexpr Pt kNewBulb{871, 425};
inline constexpr Pt kOldBulb{501, 589};
inline constexpr Pt kSwitchBoard{75, 439};
inline constexpr Pt kFanSwitch{873, 434};
inline constexpr Pt kSocket{512, 589};       // where the new bulb goes
inline constexpr Pt kOldBulbFallsBy{0, -300};  // then away by kOldBulbGoesBy, both unscaled
inline constexpr Pt kOldBulbGoesBy{800, 0};

// The wiring panel. Wires 1..4: blue, green, red, yellow.
inline constexpr const char* kLeftWirePictures[4] = {"LR_Wire_Left_Blue.png", "LR_Wire_Left_Green.png",
                                                     "LR_Wire_Left_Red.png", "LR_Wire_Left_Yellow.png"};
inline constexpr const char* kRightWirePictures[4] = {"LR_Wire_Right_Blue.png", "LR_Wire_Right_Green.png",
                                                      "LR_Wire_Right_Red.png", "LR_Wire_Right_Yellow.png"};
inline constexpr const char* kWholeWirePictures[4] = {"LR_Wire_Full_Blue.png", "LR_Wire_Full_Green.png",
                                                      "LR_Wire_Full_Red.png", "LR_Wire_Full_Yellow.png"};
inline constexpr Pt kWirePopup{512, 429};
inline constexpr Pt kWireLeftBox{240, 443};
inline constexpr Pt kWireRightBox{780, 448};
inline constexpr Pt kWholeWires[4] = {{519, 403}, {517, 445}, {513, 534}, {517, 420}};
inline constexpr Pt kLeftEnds[4] = {{327, 503}, {289, 388}, {319, 467}, {316, 430}};
inline constexpr Pt kRightEnds[4] = {{718, 470}, {717, 515}, {720, 451}, {716, 409}};
// The touch points of the wires' bare ends.
inline constexpr Pt kLeftTargets[4] = {{375, 529}, {313, 326}, {380, 466}, {367, 412}};
inline constexpr Pt kRightTargets[4] = {{668, 494}, {662, 571}, {667, 452}, {659, 382}};
inline constexpr float kWireLineWidth = 30;
inline constexpr float kGrabProbeScale = 1.0f;  // the probe doubled while an end is looked for

// The living room's things, in the order they are made.
enum Id : int {
    Background, FanBroken, FanRepaired, FloorStain, Puddles, Tv, Sofa, Table, DustPatches, Stains, Webs,
    PlaceSlots, LooseItems, Rubbish, Dustbin, Vacuum, Mop, Duster, Towel, WebBrush,
    // the fan close-up
    FanCloseUp, FanBg, NewBulb, OldBulb, SwitchBoard, BoardWire, FanSwitch,
    // the wiring panel
    WirePanel, WireBg, WirePopup, LeftEnds, RightEnds, WholeWires, LineDrawers, WireLeftBox, WireRightBox,
};

inline constexpr Thing kThings[] = {
    one(Background, "LivingRoom_Bg.png", kScreenCentre),
    one(FanBroken, "LivingRoom_Broken-bulb.png", kFan),
    one(FanRepaired, "LivingRoom_Fan-bulb-after-repair.png", kFan).hidden(),
    one(FloorStain, "LivingRoom_Dirt-on-floor.png", kFloorStain),
    each(Puddles, "LivingRoom_FloorWater_%d.png", kPuddles),
    one(Tv, "LR_Tv.png", kTv),
    one(Sofa, "LR_Sofa.png", kSofa),
    one(Table, "LivingRoom_Table.png", kTable),
    each(DustPatches, kDustPictures, kDustPatches),  // 1 the sofa's, 2 the television's
    each(Stains, "LivingRoom_ObjDirt_%d.png", kStains),
    each(Webs, "LivingRoom_Web_2.png", kWebs),
    each(PlaceSlots, kPlacePictures, kPlaceSlots).faded(),
    each(LooseItems, kLoosePictures, kLooseItems).together(),
    each(Rubbish, "LivingRoom_Bin_Obj_%d.png", kRubbish),
    bin(Dustbin, kBin, {-kAway, 0}),
    tool(Vacuum, "BathView_Vacum.png", kVacuum, {kAway, 0}),
    tool(Mop, "BathView_Floor-dirt.png", kMop, {kAway, 0}),
    tool(Duster, "Dust-cleaner-Tool.png", kDuster, {-kAway, 0}).anchored({0, 0}),
    tool(Towel, "LR_Towel-for-dirt.png", kTowel, {kAway, 0}),
    tool(WebBrush, "BathView_for-web.png", kWebBrush, {kAway, 0}),

    closeUp(FanCloseUp, 50),
    one(FanBg, "LR_FAN_Bg.png", kScreenCentre).in(FanCloseUp),
    one(NewBulb, "LR_FAN_New-bulb-comming.png", kNewBulb).scaled(0).in(FanCloseUp),
    one(OldBulb, "LR_FAN_Broken-bulb.png", kOldBulb).in(FanCloseUp),
    one(SwitchBoard, "LR_FAN_Board.png", kSwitchBoard).in(FanCloseUp),
    one(BoardWire, "LR_FAN_Broken-wire.png", kSwitchBoard).in(FanCloseUp),
    one(FanSwitch, "LR_FAN_Switch-off.png", kFanSwitch).scaled(0).in(FanCloseUp),

    closeUp(WirePanel, 50),
    one(WireBg, "LR_Fan_Transp_Bg.png", kScreenCentre).in(WirePanel),
    one(WirePopup, "LR_Fan_Wire_Popup.png", kWirePopup).in(WirePanel),
    // Each wire's ends, the whole wire once joined, and the line drawn between them.
    each(LeftEnds, kLeftWirePictures, kLeftEnds).in(WirePanel),
    each(RightEnds, kRightWirePictures, kRightEnds).in(WirePanel).together(),
    each(WholeWires, kWholeWirePictures, kWholeWires).hidden().in(WirePanel).together(),
    lines(LineDrawers).repeated(4).z(1).in(WirePanel).together(),
    one(WireLeftBox, "LR_Fan_Wire_Left-side.png", kWireLeftBox).in(WirePanel),
    one(WireRightBox, "LR_Fan_Wire_Right-side.png", kWireRightBox).in(WirePanel),
};

}  // namespace LivingRoomLayout

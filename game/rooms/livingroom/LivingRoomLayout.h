#pragma once
#include "base/Layout.h"

// The living room's coordinates, design points. Read by the room and by the
// asset pack's layout tests. Groups are listed from their first item.
namespace LivingRoomLayout {

inline constexpr Pt kFan{509, 722};
inline constexpr Pt kFloorStain{517, 217};
inline constexpr Pt kPuddles[3] = {{222, 192}, {449, 154}, {954, 204}};
inline constexpr Pt kTv{148, 385};
inline constexpr Pt kSofa{733, 329};
inline constexpr Pt kTable{777, 216};
inline constexpr Pt kDustPatches[2] = {{735, 332}, {154, 425}};  // the sofa's, the television's
inline constexpr Pt kStains[4] = {{227, 336}, {625, 319}, {762, 365}, {758, 581}};
inline constexpr Pt kWebs[7] = {{396, 396}, {222, 493}, {57, 565}, {113, 682}, {302, 694}, {697, 692}, {922, 683}};
inline constexpr Pt kLooseItems[5] = {{892, 325}, {746, 283}, {825, 260}, {493, 271}, {323, 308}};
inline constexpr Pt kPlaceSlots[5] = {{172, 601}, {230, 604}, {299, 581}, {420, 612}, {287, 346}};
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

}  // namespace LivingRoomLayout

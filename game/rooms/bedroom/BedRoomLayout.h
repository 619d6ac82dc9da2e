#pragma once
#include "base/Layout.h"

// The bedroom's coordinates, design points. Read by the room and by the asset
// pack's layout tests.
namespace BedRoomLayout {

inline constexpr Pt kCrackedBulb{545, 697};
inline constexpr Pt kTable{873, 283};
inline constexpr Pt kCrackedPot{895, 353};  // anchor (0.5, 0): the pot stands on the table top
inline constexpr Pt kCrackedPotAnchor{0.5f, 0};
inline constexpr Pt kFloorStain{509, 241};
inline constexpr Pt kBed{236, 367};
inline constexpr Pt kSofaDust{220, 365};
inline constexpr Pt kWebs[6] = {{36, 624}, {398, 737}, {422, 485}, {695, 738}, {756, 576}, {1002, 482}};
// The lamp and the mirror on the floor, and their places.
inline constexpr Pt kLooseItems[2] = {{609, 343}, {940, 190}};
inline constexpr Pt kPlaceSlots[2] = {{557, 398}, {244, 662}};
inline constexpr Pt kPuddles[2] = {{800, 187}, {594, 250}};
inline constexpr float kPuddleScales[2] = {0.5f, 1.0f};
inline constexpr Pt kRubbish[7] = {{521, 193}, {599, 173}, {517, 277}, {688, 262}, {702, 186}, {783, 266}, {820, 145}};

// The bin: its halves rest at kBin and wait 500 points to the left.
inline constexpr Pt kBin{224, 200};
inline constexpr float kBinAway = -500;
inline constexpr Pt kBinMouth{234, 263};
inline constexpr Pt kBinLanding{234, 263};  // plus 50 unscaled points up
inline constexpr Pt kBinArrow{237, 262};

// Tools: where they rest, and how far (unscaled) they wait from there.
inline constexpr Pt kMop{187, 312};
inline constexpr float kMopAway = -500;
inline constexpr Pt kDuster{528, 398};
inline constexpr Pt kDusterAnchor{0, 0};
inline constexpr float kDusterAway = 1000;
inline constexpr Pt kWebBrush{733, 323};
inline constexpr float kWebBrushAway = 500;
inline constexpr Pt kVacuum{214, 245};
inline constexpr float kVacuumAway = -500;
// Working ends, from the finger (unscaled); the vacuum is held 166 points right of its centre.
inline constexpr Pt kMopProbe{-61, -135};
inline constexpr Pt kDusterProbe{100, 40};
inline constexpr Pt kWebBrushProbe{-20, 40};
inline constexpr Pt kVacuumHeld{-166, 0};
inline constexpr Pt kVacuumProbe{0, -90};
inline constexpr Pt kMopArrow{494, 186};

// Lamp pop-up, in its own space.
inline constexpr Pt kLampPopup{512, 444};
inline constexpr Pt kLampShadows[5] = {{538, 452}, {509, 386}, {623, 379}, {731, 391}, {723, 443}};
inline constexpr Pt kMainLamp{598, 466};
// Parts 1..3 on the tray, raised 20 unscaled points; parts 4 and 5 come out later.
inline constexpr Pt kLampParts[3] = {{188, 540}, {189, 400}, {190, 260}};
inline constexpr float kLampPartsRaise = 20;

// Pot pop-up, in its own space.
inline constexpr Pt kPotOutline{615, 418};
inline constexpr Pt kPotWithFlowers{604, 414};
inline constexpr Pt kPotPieces[2] = {{181, 526}, {199, 313}};  // pieces 3 and 4 come out later
inline constexpr Pt kPotTargets[4] = {{614, 548}, {614, 493}, {559, 362}, {663, 362}};
inline constexpr Pt kFlowers[4] = {{189, 580}, {185, 480}, {191, 371}, {189, 258}};
inline constexpr Pt kFlowerTargets[4] = {{546, 552}, {583, 480}, {647, 570}, {635, 502}};

}  // namespace BedRoomLayout

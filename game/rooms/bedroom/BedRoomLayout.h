#pragma once
#include "base/Layout.h"

// The bedroom's coordinates, design points, and its things. Read by the room
// and by the asset pack's layout tests.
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
inline constexpr const char* kLoosePictures[2] = {"BR_Lamp-down.png", "BR_Down-mirror.png"};
inline constexpr Pt kPlaceSlots[2] = {{557, 398}, {244, 662}};
inline constexpr const char* kPlacePictures[2] = {"BR_Lamp-Stand.png", "BR_Mirror-wall.png"};
inline constexpr Pt kPuddles[2] = {{800, 187}, {594, 250}};
inline constexpr float kSmallPuddle = 0.5f;  // puddle 1's scale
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

// The bedroom's things, in the order they are made.
enum Id : int {
    Background, CrackedBulb, Table, CrackedPot, FloorStain, Bed, SofaDust, Webs, LooseItems, PlaceSlots, Puddles,
    Rubbish, Dimmer,
    // the lamp pop-up
    LampPopup, LampBg, LampShadows, MainLamp, LampParts,
    // the pot pop-up
    PotPopup, PotBg, PotOutline, PotWithFlowers, PotPieces, Flowers,
    Dustbin, Vacuum, Mop, Duster, WebBrush,
};

inline constexpr Thing kThings[] = {
    one(Background, "BR_Bg.png", kScreenCentre),
    one(CrackedBulb, "BR_Crack-bulb.png", kCrackedBulb),
    one(Table, "BR_Table.png", kTable),
    one(CrackedPot, "BR_Pot-crack.png", kCrackedPot).anchored(kCrackedPotAnchor),
    one(FloorStain, "BR_Floor-dirt.png", kFloorStain),
    one(Bed, "BR_Bed-bg.png", kBed),
    one(SofaDust, "BR_Dirt-on-sofa.png", kSofaDust),
    each(Webs, "LivingRoom_Web_2.png", kWebs),
    each(LooseItems, kLoosePictures, kLooseItems),
    each(PlaceSlots, kPlacePictures, kPlaceSlots).faded().together(),
    each(Puddles, "BR_FloorWater.png", kPuddles).oneScaled(1, kSmallPuddle),
    each(Rubbish, "BR_BinObj_%d.png", kRubbish),
    shade(Dimmer, 30).scaled(2),

    closeUp(LampPopup, 30),
    one(LampBg, "Lamp_Popup.png", kLampPopup).in(LampPopup),
    each(LampShadows, "Lamp_Shadow_%d.png", kLampShadows).in(LampPopup),
    one(MainLamp, "Lamp_Main-lamp.png", kMainLamp).in(LampPopup),
    each(LampParts, "Lamp_Obj_Use_%d.png", kLampParts).plus(2).shifted({0, kLampPartsRaise}).scaled(0).in(LampPopup),

    closeUp(PotPopup, 30),
    one(PotBg, "Lamp_Popup.png", kLampPopup).in(PotPopup),
    one(PotOutline, "Pot_Shadow.png", kPotOutline).in(PotPopup),
    one(PotWithFlowers, "Pot-with-Flowershadow.png", kPotWithFlowers).scaled(0).in(PotPopup),
    each(PotPieces, "Pot_Shadow_%d.png", kPotPieces).plus(2).scaled(0).in(PotPopup),
    each(Flowers, "Pot_FlowerUse_%d.png", kFlowers).scaled(0).in(PotPopup).together(),

    bin(Dustbin, kBin, {kBinAway, 0}),
    tool(Vacuum, "BathView_Vacum.png", kVacuum, {kVacuumAway, 0}).flippedX(),
    tool(Mop, "BathView_Floor-dirt.png", kMop, {kMopAway, 0}),
    tool(Duster, "Dust-cleaner-Tool.png", kDuster, {kDusterAway, 0}).anchored(kDusterAnchor),
    tool(WebBrush, "BathView_for-web.png", kWebBrush, {kWebBrushAway, 0}),
};

}  // namespace BedRoomLayout

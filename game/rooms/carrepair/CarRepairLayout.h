#pragma once
#include "base/Layout.h"

// The car repair's coordinates, design points, and its things. Read by the
// room and by the asset pack's layout tests. Offsets from the finger or from a
// position are plain points.
namespace CarRepairLayout {

// The top panel's y is not scaled.
inline constexpr Pt kTopPanel{512, 702};
inline constexpr Pt kCar{517, 374};
inline constexpr Pt kScratches[4] = {{666, 379}, {317, 440}, {549, 282}, {465, 396}};
inline constexpr Pt kDents[4] = {{345, 515}, {526, 332}, {738, 361}, {239, 348}};
inline constexpr int kDentPictures[2] = {5, 6};  // "CarScrach_%d.png", drawn anew each visit
inline constexpr Pt kOilValve{266, 404};
inline constexpr Pt kTyres[2] = {{290, 254}, {739, 254}};
inline constexpr Pt kDirt{517, 368};
inline constexpr Pt kWater{501, 350};
// A foam spot and a drop share each spot.
inline constexpr Pt kSpots[20] = {{318, 492}, {407, 503}, {500, 497}, {595, 473}, {672, 444},
                                  {722, 367}, {770, 288}, {731, 228}, {654, 283}, {609, 370},
                                  {522, 407}, {542, 292}, {413, 409}, {445, 311}, {365, 280},
                                  {285, 247}, {245, 346}, {342, 362}, {286, 436}, {498, 362}};

// The tray: slot n at (512 sx + kTrayGap (n - 2), 678 sy). Buttons and tools
// wait kTrayAway above their slots and drop in from there.
inline constexpr Pt kTrayMiddle{512, 678};
inline constexpr float kTrayGap = 200;
inline constexpr float kTrayAway = 200;
// Tool n's picture on the tray, and while it is held (tools 3, 5 and 7 are only tapped).
inline constexpr const char* kTrayPictures[9] = {
    "PipeTool_Panal.png", "SpongeTool_Panal.png", "CarWashTool_Panal.png", "BlowerTool_Panal.png", "AirTool_Use.png",
    "HammerTool_Panal.png", "OilTool_Panal.png", "GasTool_Panal.png", "TovelTool_Panal.png"};
inline constexpr const char* kHeldPictures[9] = {
    "PipeTool_Use.png", "SpongeTool_Use.png", nullptr, "BlowerTool_Use.png", nullptr,
    "HammerTool_Use.png", "OilTool_Use_1.png", "GasTool_Use.png", "TovelTool_Use.png"};

// The air kit waits 500 points beside its home.
inline constexpr float kKitAway = 500;
inline constexpr Pt kAirPump{66, 487};
inline constexpr float kAirPumpScale = 1.7f;
inline constexpr Pt kAirGauge{882, 503};
inline constexpr float kAirGaugeScale = 0.8f;
inline constexpr Pt kGaugeLabel{111, 108};  // in the gauge's own space
inline constexpr float kGaugeFont = 40;
inline constexpr Pt kAirNozzle{35, 364};
inline constexpr Pt kAirNozzleAnchor{0.5f, 0.9f};
inline constexpr Pt kNozzleHint{61, 401};  // the nozzle's top while it is at home

// The oil kit waits 500 points left of its home.
inline constexpr Pt kOilCan{165, 473};
inline constexpr Pt kOilPiece{272, 428};
inline constexpr Pt kOiling{202, 487};        // where the can pours
inline constexpr float kOilCanBack = -100;    // then it draws back this far, times sx
inline constexpr Pt kOilFlow{272, 470};
inline constexpr float kOilFlowScale = 0.5f;

// The car-wash machine starts just off the right edge, 352 points past
// 1024 sx, and runs 1728 points to the left.
inline constexpr Pt kWashMachine{1024, 738};
inline constexpr float kWashMachineOffsetX = 352;
inline constexpr float kWashRun = -1728;
inline constexpr double kWashTime = 8;
inline constexpr Pt kWashBrushes[2] = {{345, -315}, {544, -272}};  // in the machine's space

inline constexpr float kShowerRotation = 70;

// Working ends, from the finger.
inline constexpr Pt kPipeHeld{0, -300};
inline constexpr Pt kPipeProbe{-175, 32};
inline constexpr Pt kShowerAt{-120, 32};
inline constexpr Pt kBlowerProbe{-175, 61};
inline constexpr float kBlowerProbeScale = 1.5f;
inline constexpr Pt kBlowerAir{-135, 61};
inline constexpr Pt kNozzleProbe{130, 0};
inline constexpr Pt kNozzleAtTyre{-100, -50};  // from the tyre, while it inflates
inline constexpr Pt kHammerProbe{-70, 30};
inline constexpr float kHammerSwing = 20;
inline constexpr Pt kGasProbe{-50, 60};
inline constexpr Pt kSprayAt{-39, 56};

// The car repair's things, in the order they are made.
enum Id : int {
    Background, TopPanel, Car, Scratches, Dents, OilValve, Tyres, Dirt, Water, FoamSpots, Drops,
    TrayButtons, Tools, AirPump, AirGauge, AirNozzle, OilPiece, OilCan, WashMachine, WashBrushes,
    Shower, BlowerAir, OilFlow, Spray,
};

inline constexpr Thing kThings[] = {
    one(Background, "CarRepair_Bg.png", kScreenCentre),
    one(TopPanel, "CarRepair_Up-panel.png", kTopPanel),
    one(Car, "CarRepair_Car.png", kCar),
    each(Scratches, "CarScrach_%d.png", kScratches),
    each(Dents, "CarScrach_%d.png", kDents).drawn(kDentPictures[0], kDentPictures[1]),
    one(OilValve, "CarOilValve.png", kOilValve).hidden(),
    each(Tyres, "CarRepair_Tyre_1.png", kTyres),
    one(Dirt, "Car_Dirt.png", kDirt),
    one(Water, "Car_Water.png", kWater).faded(),
    each(FoamSpots, "Car_Bubble.png", kSpots).faded(),
    each(Drops, "Car_Waterdrop.png", kSpots).faded().together(),
    // The tray's buttons and tools wait above their slots (the room puts them there).
    one(TrayButtons, "CarRepair_Btn_%d.png", kTrayMiddle).repeated(3),
    each(Tools, kTrayPictures, kTrayMiddle),
    tool(AirPump, "AirTool_Use.png", kAirPump, {-kKitAway, 0}).scaled(kAirPumpScale).z(0),
    tool(AirGauge, "AirTool_Use_1.png", kAirGauge, {kKitAway, 0}).scaled(kAirGaugeScale).z(0),
    tool(AirNozzle, "AirTool_Use_2.png", kAirNozzle, {-kKitAway, 0}).anchored(kAirNozzleAnchor).z(0),
    tool(OilPiece, "OilTool_Use_2.png", kOilPiece, {-kKitAway, 0}).z(0),
    tool(OilCan, "OilTool_Use_1.png", kOilCan, {-kKitAway, 0}).z(0),
    one(WashMachine, "CarWashTool_Use_3.png", kWashMachine).shifted({kWashMachineOffsetX, 0}),
    each(WashBrushes, "CarWashTool_Use_%d.png", kWashBrushes).plain().z(-1).in(WashMachine),
    effect(Shower, "ShowerPart.plist", "Particle_Drop.png").turned(kShowerRotation).z(30),
    effect(BlowerAir, "Blower.plist", "Particle_Soft.png").z(30),
    effect(OilFlow, "OilAnim.plist", "Particle_Drop.png").placedAt(kOilFlow).scaled(kOilFlowScale).z(30),
    effect(Spray, "WaterSpary.plist", "Particle_Soft.png").z(30),
};

}  // namespace CarRepairLayout

#pragma once
#include "base/Layout.h"

// The cat corner's coordinates, design points, and the things of its select
// screen, the spa and the dress-up. Read by the screens and by the asset
// pack's layout tests.
namespace CatLayout {

// ---- select screen: picture 1 opens the spa, picture 2 the dress-up.
inline constexpr Pt kActivityButtons[2] = {{502, 606}, {508, 277}};
inline constexpr int kActivityCodes[2] = {901, 902};

namespace Select {
enum Id : int { Background, ActivityButtons };

inline constexpr Thing kThings[] = {
    one(Background, "CatLevel_Bg.png", kScreenCentre),
    each(ActivityButtons, "CatLevel_Level%d.png", kActivityButtons).ofPlainSize(),
};
}  // namespace Select

// ---- the cats: children stand in the cat's own space.
inline constexpr Pt kTailAnchor{0.23f, 0.332f};
// How far the tail wags to each side as the cat meows, in degrees.
inline constexpr float kSpaTailWag = 8;
inline constexpr float kDressTailWag = 10;
inline constexpr Pt kEyes{155, 414};

// ---- spa
inline constexpr Pt kSpaCat{525, 402};
inline constexpr Pt kSpaTail{430, 120};
inline constexpr Pt kSpaDirt{531, 390};
inline constexpr Pt kSpaWater{583, 396};
inline constexpr Pt kSpaFoam{530, 421};
inline constexpr Pt kSpaFluff{510, 426};
inline constexpr Pt kTraySlots[3] = {{85, 562}, {85, 402}, {85, 242}};
inline constexpr float kTrayAway = -300;  // plain points: the tray waits off the left edge
// Tool n (1..6) rests in slot (n - 1) % 3 + 1; its tray picture, and while
// it is held (the art's own spelling).
inline constexpr int kTools = 6;
inline constexpr const char* kSpaToolPictures[kTools] = {"Spa_Tool_2_Panel.png", "Spa_Tool_4_panel.png",
                                                         "Spa_Tool_3_panel.png", "Spa_Tool_6_Panel.png",
                                                         "Spa_Tool_1_panel.png", "Spa_Tool_5_panel.png"};
inline constexpr const char* kSpaToolUsePictures[kTools] = {"Spa_Tool_2_Use.png", "Spa_Tool_4_Use.png",
                                                            "Spa_Tool_3_Use.png", "Spa_Tool_6_Use.png",
                                                            "Spa_Tool_1_Use.png", "Spa_Tool_5_use.png"};
inline constexpr int kDrops = 50;
// Drops 43 and 49 share a place.
inline constexpr Pt kDropAt[kDrops] = {
    {374, 622}, {458, 614}, {553, 617}, {380, 575}, {450, 569}, {431, 520}, {340, 484}, {422, 472}, {518, 455},
    {594, 504}, {381, 419}, {443, 398}, {507, 404}, {381, 330}, {448, 328}, {505, 347}, {550, 358}, {587, 406},
    {634, 348}, {570, 302}, {510, 281}, {428, 264}, {374, 263}, {409, 187}, {470, 157}, {453, 232}, {524, 206},
    {507, 176}, {494, 248}, {601, 216}, {551, 245}, {586, 174}, {657, 179}, {641, 235}, {609, 287}, {669, 293},
    {672, 229}, {686, 188}, {593, 356}, {739, 262}, {746, 217}, {784, 246}, {785, 222}, {474, 287}, {845, 248},
    {876, 280}, {523, 314}, {553, 497}, {559, 563}, {474, 287}};
// Working ends and companions, plain points from the finger.
inline constexpr Pt kWaterProbe{50, 90};
inline constexpr Pt kFoamProbe{0, 0};
inline constexpr Pt kShowerProbe{-60, 50};
inline constexpr Pt kShowerFollows{-40, 30};
inline constexpr Pt kDryerProbe{-100, 45};
inline constexpr Pt kSprayProbe{-60, 60};
inline constexpr Pt kSprayFollows{-20, 60};
inline constexpr float kShowerRotation = 20;
inline constexpr float kSprayRotation = 160;
inline constexpr float kSprayEmission = 1.0f;
inline constexpr float kSparkleScale = 2.0f;
// While a tool is held the hand glides between these two points on the cat.
inline constexpr Pt kRubHintFrom{437, 610};
inline constexpr Pt kRubHintTo{574, 265};

// The spa's things, in the order they are made.
namespace Spa {
enum Id : int {
    Background, Cat, Tail, Eyes, Dirt, Water, Foam, Fluff, Drops, TrayButtons, Tools, Shower, Blower, Spray,
};

inline constexpr Thing kThings[] = {
    one(Background, "Spa_Bg.png", kScreenCentre),
    one(Cat, "Spa_Cat.png", kSpaCat),
    one(Tail, "Spa_Tail.png", kSpaTail).anchored(kTailAnchor).z(-1).in(Cat),
    one(Eyes, "Spa_Eyeclose.png", kEyes).in(Cat),
    one(Dirt, "Spa_Cat-dirt.png", kSpaDirt),
    one(Water, "Spa_First-tool-water.png", kSpaWater).faded(),
    one(Foam, "Spa_CatBubble.png", kSpaFoam).faded(),
    one(Fluff, "Spa_Extra-hair.png", kSpaFluff).faded(),
    each(Drops, "Spa_WaterDrop.png", kDropAt).faded(),
    // The tray waits off the left edge.
    each(TrayButtons, "Spa_Button.png", kTraySlots).shifted({kTrayAway, 0}),
    each(Tools, kSpaToolPictures, kTraySlots).shifted({kTrayAway, 0}),
    effect(Shower, "ShowerPart.plist", "Particle_Drop.png").turned(kShowerRotation).z(30),
    effect(Blower, "Blower.plist", "Particle_Soft.png").z(30),
    effect(Spray, "Dentist_spray_type.plist", "Particle_Soft.png").turned(kSprayRotation).z(30),
};
}  // namespace Spa

// ---- dress-up
inline constexpr Pt kDressCat{437, 414};
inline constexpr Pt kDressTail{420, 115};
// Worn clothes by category 1..4: dress, cap, glasses, shoes.
inline constexpr Pt kWorn[4] = {{231, 188}, {172, 542}, {144, 420}, {253, 42}};
// Category buttons, 1..4 as the worn clothes; they come in 120 plain points from the left.
inline constexpr Pt kCategoryButtons[4] = {{61, 593}, {61, 470}, {61, 347}, {61, 223}};
inline constexpr const char* kCategoryPictures[4] = {"CatDressup_Dress.png", "CatDressup_Cap.png",
                                                     "CatDressup_Glass.png", "CatDressup_Shoe.png"};
inline constexpr float kCategoryIn = 120;
inline constexpr Pt kPanelHome{989, 408};
inline constexpr float kPanelAway = 200;  // plain points right of home at creation
inline constexpr float kPanelSlide = 250; // out by this much on a category change
// In the panel's space.
inline constexpr Pt kUpArrow{85, 466};
inline constexpr Pt kDownArrow{85, 56};
inline constexpr Pt kThumbRows[3] = {{80, 388}, {80, 278}, {80, 168}};
inline constexpr int kCategories = 4;
inline constexpr int kItems = 10;
inline constexpr int kPages = 4;

// The dress-up's things, in the order they are made.
namespace DressUp {
enum Id : int { Background, Cat, Tail, Eyes, Worn, CategoryButtons, Wardrobe, UpArrow, DownArrow, Thumbnails };

inline constexpr Thing kThings[] = {
    one(Background, "CatDressup_Bg.png", kScreenCentre),
    one(Cat, "DressUp_Cat.png", kDressCat),
    one(Tail, "DressUp_Tail.png", kDressTail).anchored(kTailAnchor).z(-1).in(Cat),
    one(Eyes, "Spa_Eyeclose.png", kEyes).in(Cat),
    each(Worn, nullptr, kWorn).in(Cat),  // bare at every visit
    each(CategoryButtons, kCategoryPictures, kCategoryButtons).shifted({-kCategoryIn, 0}),
    // The panel of thumbnails, a page of three at a time.
    one(Wardrobe, "CatDressup_Panel.png", kPanelHome).shifted({kPanelAway, 0}),
    one(UpArrow, "CatDressup_Next-pre-button.png", kUpArrow).in(Wardrobe),
    one(DownArrow, "CatDressup_Next-pre-button.png", kDownArrow).flippedY().in(Wardrobe),
    each(Thumbnails, "CatDressup_Dress_Thumb_%d.png", kThumbRows).repeated(kItems).in(Wardrobe),
};
}  // namespace DressUp

}  // namespace CatLayout

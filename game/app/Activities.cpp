#include "app/Activities.h"

#include "cat/CatDressUp.h"
#include "cat/CatLevelScreen.h"
#include "cat/CatSpa.h"
#include "colorbook/ColorBookLevelScreen.h"
#include "colorbook/ColorBookPlay.h"
#include "jigsaw/JigSawLevelPlay.h"
#include "jigsaw/JigSawLevelScreen.h"
#include "rooms/bathroom/BathRoomCleaning.h"
#include "rooms/bedroom/BedRoomCleaning.h"
#include "rooms/carrepair/CarRepairView.h"
#include "rooms/garden/GardenCleaning.h"
#include "rooms/kitchen/KitchenCleaning.h"
#include "rooms/livingroom/LivingRoomCleaning.h"
#include "rooms/swimmingpool/SwimmingPoolCleaning.h"

namespace {

using M = Activity::Menu;
using Map = Activity::OnMap;
// Filled in by progressKey with the row's code, so row 5 is stored as "LevelCleaned5" and row 901
// as "LevelCleaned901". Changing this text would orphan the progress already stored under the old
// keys.
constexpr const char* kCleaned = "LevelCleaned%d";

const std::vector<Activity> kActivities = {
    {1, "GardenCleaning", &GardenCleaning::createScene, "LS_GARDEN_Dirt.png", "LS_GARDEN_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &GardenCleaning::pictures, Map{{214, 340}, {0, 0}, 1, "LS_GARDEN_Board.png", {131, 449}}},
    {2, "SwimmingPoolCleaning", &SwimmingPoolCleaning::createScene, "LS_SP_dirt.png", "LS_SP_Clean.png", M::PopUp,
     0, kCleaned, nullptr, &SwimmingPoolCleaning::pictures, Map{{713, 270}, {0, 0}, 1, "LS_SP_Board.png", {897, 455}}},
    {3, "BathRoomCleaning", &BathRoomCleaning::createScene, "LS_BR_Dirt.png", "LS_BR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &BathRoomCleaning::pictures, Map{{1340, 532}}},
    {4, "BedRoomCleaning", &BedRoomCleaning::createScene, "LS_LR_Dirt.png", "LS_LR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &BedRoomCleaning::pictures, Map{{1719, 532}}},
    {5, "KitchenCleaning", &KitchenCleaning::createScene, "LS_Kitchen_Dirt.png", "LS_Kitchen_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &KitchenCleaning::pictures, Map{{2077, 532}}},
    {6, "LivingRoomCleaning", &LivingRoomCleaning::createScene, "LS_DR_Dirt.png", "LS_DR_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &LivingRoomCleaning::pictures, Map{{1517, 292}}},
    {7, "ColorBookLevelScreen", &ColorBookLevelScreen::createScene, "LS_COLORING-BOOK.png", "LS_COLORING-BOOK.png",
     M::PopUp, 0, nullptr, nullptr, &ColorBookLevelScreen::pictures, Map{{1840, 292}}},
    // The jigsaw lies 10 plain points right of its design point, the cat 125 left.
    {8, "JigSawLevelScreen", &JigSawLevelScreen::createScene, "LS_JIGSAW.png", "LS_JIGSAW.png", M::PopUp, 0, nullptr,
     nullptr, &JigSawLevelScreen::pictures, Map{{2134, 292}, {10, 0}}},
    {9, "CatLevelScreen", &CatLevelScreen::createScene, "DressUp_Cat.png", "DressUp_Cat.png", M::PopUp, 0, nullptr,
     nullptr, &CatLevelScreen::pictures, Map{{2113, 92}, {-125, 0}, 0.31588f, "LS_CAT_Board.png", {2082, 120}}},
    {10, "CarRepairView", &CarRepairView::createScene, "LS_CAR_Dirt.png", "LS_CAR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &CarRepairView::pictures, Map{{2561, 338}, {0, 0}, 1, "LS_CAR_Board.png", {2740, 394}}},
    {701, "ColorBookPlay", &ColorBookPlay::createScene, nullptr, nullptr, M::Select, 7, nullptr, nullptr,
     &ColorBookPlay::pictures},
    {801, "JigSawLevelPlay", &JigSawLevelPlay::createScene, nullptr, nullptr, M::Select, 8, nullptr, nullptr,
     &JigSawLevelPlay::pictures},
    {901, "CatSpa", &CatSpa::createScene, nullptr, nullptr, M::Select, 9, kCleaned, "CatLevel_Level1.png",
     &CatSpa::pictures},
    {902, "CatDressUp", &CatDressUp::createScene, nullptr, nullptr, M::SelectUntilDone, 9, nullptr,
     "CatLevel_Level2.png", &CatDressUp::pictures},
};

}  // namespace

const std::vector<Activity>& activityTable() { return kActivities; }

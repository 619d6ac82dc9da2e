/*
 * Holds the fixed table of activities and answers lookups on it. Both finders scan the rows in
 * order and hand out pointers into the table, which is const and lives until the program ends, so
 * callers may keep them. Completion runs as a chain: the code finds the row, the row's format
 * gives the key, and the key is read from the settings store.
 */
#include "app/Activities.h"

#include <cstdio>

#include "cat/CatDressUp.h"
#include "cat/CatLevelScreen.h"
#include "cat/CatSpa.h"
#include "colorbook/ColorBookLevelScreen.h"
#include "colorbook/ColorBookPlay.h"
#include "core/settings.h"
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
// Filled in by progressKey with the row's code, so row 5 is stored as "LevelCleaned5" and row 901
// as "LevelCleaned901". Changing this text would orphan the progress already stored under the old
// keys.
constexpr const char* kCleaned = "LevelCleaned%d";

// Adding an activity: its folder, its row here, its tests.
const std::vector<Activity> kActivities = {
    {1, "GardenCleaning", &GardenCleaning::createScene, "LS_GARDEN_Dirt.png", "LS_GARDEN_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &GardenCleaning::pictures},
    {2, "SwimmingPoolCleaning", &SwimmingPoolCleaning::createScene, "LS_SP_dirt.png", "LS_SP_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &SwimmingPoolCleaning::pictures},
    {3, "BathRoomCleaning", &BathRoomCleaning::createScene, "LS_BR_Dirt.png", "LS_BR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &BathRoomCleaning::pictures},
    {4, "BedRoomCleaning", &BedRoomCleaning::createScene, "LS_LR_Dirt.png", "LS_LR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &BedRoomCleaning::pictures},
    {5, "KitchenCleaning", &KitchenCleaning::createScene, "LS_Kitchen_Dirt.png", "LS_Kitchen_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &KitchenCleaning::pictures},
    {6, "LivingRoomCleaning", &LivingRoomCleaning::createScene, "LS_DR_Dirt.png", "LS_DR_Clean.png", M::PopUp, 0,
     kCleaned, nullptr, &LivingRoomCleaning::pictures},
    {7, "ColorBookLevelScreen", &ColorBookLevelScreen::createScene, "LS_COLORING-BOOK.png", "LS_COLORING-BOOK.png",
     M::PopUp, 0, nullptr, nullptr, &ColorBookLevelScreen::pictures},
    {8, "JigSawLevelScreen", &JigSawLevelScreen::createScene, "LS_JIGSAW.png", "LS_JIGSAW.png", M::PopUp, 0, nullptr,
     nullptr, &JigSawLevelScreen::pictures},
    {9, "CatLevelScreen", &CatLevelScreen::createScene, "DressUp_Cat.png", "DressUp_Cat.png", M::PopUp, 0, nullptr,
     nullptr, &CatLevelScreen::pictures},
    {10, "CarRepairView", &CarRepairView::createScene, "LS_CAR_Dirt.png", "LS_CAR_Clean.png", M::PopUp, 0, kCleaned,
     nullptr, &CarRepairView::pictures},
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

const std::vector<Activity>& activities() {
    return kActivities;
}

// Codes must stay unique, since the first match wins. Callers have to handle null for a code
// without a row.
const Activity* findActivity(int code) {
    for (const Activity& a : kActivities)
        if (a.code == code) return &a;
    return nullptr;
}

const Activity* activityOfScreen(const std::string& screen) {
    // Compares text, not pointers. A row's screen name must not be null, as std::string cannot be
    // compared with a null pointer.
    for (const Activity& a : kActivities)
        if (screen == a.screen) return &a;
    return nullptr;
}

std::string progressKey(int code) {
    const Activity* a = findActivity(code);
    // Empty both for an unknown code and for a row without a format, such as 7 or 902.
    if (!a || !a->progressKey) return {};
    // Ample for the present format: 12 letters, at most 11 characters of int and the terminator
    // make 24. A longer format would be cut by snprintf, not overrun the buffer.
    char key[48];
    std::snprintf(key, sizeof key, a->progressKey, code);
    return key;
}

bool activityDone(int code) {
    const std::string key = progressKey(code);
    // The empty key is tested first, so the store is not asked about activities that keep no
    // progress; those count as not done.
    return !key.empty() && moor::Settings::get().getBool(key, false);
}

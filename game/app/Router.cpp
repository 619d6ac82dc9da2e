#include "app/Router.h"

#include "app/LoadingScreen.h"
#include "core/director.h"
#include "core/sprite.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "rooms/kitchen/KitchenCleaning.h"

namespace Router {
namespace {

struct Route {
    int code;
    const char* screen;
    moor::Scene* (*create)();  // null: not built into this game yet
};

// Rows without a factory are screens still to come; the loading screen stays up for them.
const Route kActivities[] = {
    {1, "GardenCleaning", nullptr},
    {2, "SwimmingPoolCleaning", nullptr},
    {3, "BathRoomCleaning", nullptr},
    {4, "BedRoomCleaning", nullptr},
    {5, "KitchenCleaning", &KitchenCleaning::createScene},
    {6, "LivingRoomCleaning", nullptr},
    {7, "ColorBookLevelScreen", nullptr},
    {8, "JigSawLevelScreen", nullptr},
    {9, "CatLevelScreen", nullptr},
    {10, "CarRepairView", nullptr},
    {701, "ColorBookPlay", nullptr},
    {801, "JigSawLevelPlay", nullptr},
    {901, "CatSpa", nullptr},
    {902, "CatDressUp", nullptr},
};

const Route kMenus[] = {
    {1, "MainScreen", &MainScreen::createScene},
    {2, "LevelScreen", &LevelScreen::createScene},
};

template <size_t N>
const Route* find(const Route (&table)[N], int code) {
    for (const Route& r : table)
        if (r.code == code) return &r;
    return nullptr;
}

bool replace(moor::Scene* s) {
    if (!s) return false;
    moor::Director::get().replaceScene(s, 0.5);
    return true;
}

}  // namespace

moor::Scene* activityScene(int code) {
    const Route* r = find(kActivities, code);
    return r && r->create ? r->create() : nullptr;
}

moor::Scene* menuScene(int whichScene) {
    const Route* r = find(kMenus, whichScene);
    return r && r->create ? r->create() : nullptr;
}

bool hasActivity(int code) {
    const Route* r = find(kActivities, code);
    return r && r->create;
}

const char* activityName(int code) {
    const Route* r = find(kActivities, code);
    return r ? r->screen : "";
}

bool openActivity(int code) { return replace(activityScene(code)); }
bool openMenu(int whichScene) { return replace(menuScene(whichScene)); }
void openLoading() { replace(LoadingScreen::createScene()); }

}  // namespace Router

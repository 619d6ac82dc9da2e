#include "app/Router.h"

#include "app/Activities.h"
#include "app/ScreenPictures.h"
#include "app/LoadingScreen.h"
#include "core/director.h"
#include "core/sprite.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

namespace Router {
namespace {

struct Route {
    int code;
    const char* screen;
    moor::Scene* (*create)();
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

// The shell's own table, usable before a shell is installed (test tables are made then).
const Activity* row(int code) { return findActivity(activityTable(), code); }

// Null means no screen for the code: nothing is replaced and the caller gets false.
bool replace(moor::Scene* s) {
    if (!s) return false;
    moor::Director::get().replaceScene(s, 0.5);
    return true;
}

}  // namespace

moor::Scene* activityScene(int code) {
    const Activity* a = row(code);
    return a && a->create ? a->create(*a) : nullptr;
}

moor::Scene* menuScene(int whichScene) {
    const Route* r = find(kMenus, whichScene);
    return r && r->create ? r->create() : nullptr;
}

bool hasActivity(int code) {
    const Activity* a = row(code);
    return a && a->create;
}

const char* activityName(int code) {
    const Activity* a = row(code);
    return a ? a->screen : "";
}

bool openActivity(int code) { return replace(activityScene(code)); }
bool openMenu(int whichScene) { return replace(menuScene(whichScene)); }
void openLoading() { replace(LoadingScreen::createScene()); }

}  // namespace Router

moor::Layer* ShellRouting::createExitPopUp() { return ExitPopUp::create(); }

std::vector<std::string> ShellRouting::screenPictures(const std::string& screen) const {
    return ::screenPictures(screen);
}

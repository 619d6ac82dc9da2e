#include "app/ScreenPictures.h"

#include <map>

#include "app/Activities.h"
#include "app/Router.h"
#include "base/Game.h"

namespace {

using Names = std::vector<std::string>;

// The panel's buttons and the hint layer: on every screen that has them.
const Names kOverlays = {"UI_Menu.png", "UI_MoreGames.png", "Hand-indication.png", "ArrowHint.png",
                          // the menu pop-up the panel opens over its screen
                          "EXITPOPOUP_POP.png", "EXIT_YES.png", "EXIT_NO.png", "EXIT_More.png"};

// Takes `a` by value, so the constant overlay list is copied and not changed. Duplicates are kept.
Names with(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Names mapPictures() {
    Names n = {"LS_Bg.png", "LS_House.png", "LS_CAR_1.png", "LS_Tree-boy1.png", "LS_Tree-boy-eyeclose.png",
               "DressUp_Tail.png", "Spa_Eyeclose.png", "LS_CAT_Cat-dirt.png", "UI_Next.png", "UI_Pre.png"};
    // Each place as it is shown now, dirty or clean, and its board.
    for (const Activity& a : activityTable()) {
        if (a.map.board) n.emplace_back(a.map.board);
        if (a.mapDirty) n.emplace_back(a.mapDirty);
        if (a.mapClean && (!a.mapDirty || std::string(a.mapClean) != a.mapDirty)) n.emplace_back(a.mapClean);
    }
    return with(kOverlays, n);
}

// Built once, on the first call, which also walks the activity table.
const std::map<std::string, Names>& table() {
    static const std::map<std::string, Names> t = {
        {"LoadingScreen", {"Loading_Bg.png", "Loading_Loading.png", "Loading_Dot.png"}},
        {"MainScreen", with(kOverlays, {"MS_Bg.png", "MS_Character.png", "MS_Character-eyeclose.png", "MS_Title.png",
                                        "MS_Play-shadow.png", "MS_Play.png", "MS_Privacy-Policy.png", "MS_Dustpan.png",
                                        "MS_Dust-on-bg.png", "MS_Broom.png", "MS_Grass-up-part.png"})},
        {"LevelScreen", mapPictures()},
    };
    return t;
}

}  // namespace

std::vector<std::string> screenPictures(const std::string& screen) {
    auto it = table().find(screen);
    if (it != table().end()) return it->second;
    // An activity's screen says itself what it shows.
    for (const Activity& a : activityTable())
        if (a.pictures && screen == a.screen) return with(kOverlays, a.pictures());
    return {};
}

std::string screenAfterLoading() {
    if (Game::state().WhichScene == 1) return "MainScreen";
    if (Game::state().WhichScene == 2) return "LevelScreen";
    if (Game::state().WhichScene == 3) {
        const int code = Game::state().whichLevelSelected;
        return Router::hasActivity(code) ? Router::activityName(code) : "";
    }
    return "";
}

#include "app/LoadingScreen.h"

#include "app/GameApp.h"
#include "base/Game.h"
#include "app/Router.h"
#include "app/ScreenPictures.h"
#include "core/action.h"
#include "core/file_system.h"

using namespace moor;

Scene* LoadingScreen::createScene() { return createScreenScene<LoadingScreen>(); }
LoadingScreen* LoadingScreen::create() { return createScreen<LoadingScreen>(); }

bool LoadingScreen::init() {
    if (!beginScreen("LoadingScreen", false)) return false;

    background = addSprite(this, "Loading_Bg.png", 512, 384);
    word = addSprite(this, "Loading_Loading.png", 512, 178);
    const float x0 = 5 + 676 * scaleX;
    for (int i = 0; i < 3; ++i) {
        dotPos[i] = {x0 + 30.f * static_cast<float>(i), 152 * scaleY};
        dots[i] = Sprite::create("Loading_Dot.png");
        dots[i]->setScale(scaleX, scaleY);
        dots[i]->setPosition(dotPos[i]);
        dots[i]->setVisible(false);
        addChild(dots[i]);
        // One cycle is 2 s: none, then one, two and three dots for 0.5 s each.
        const double fi = i;
        dots[i]->runAction(act::repeatForever(act::seq(
            {act::delay(0.5 * (fi + 1)), act::show(), act::delay(0.5 + 0.5 * (2 - fi)), act::hide()})));
    }

    Game::ads().Show_Kestrova_Icon_Ad(true);
    scheduleOnce([this] { ShowInter(); }, 0.7f, "ShowInter");
    scheduleOnce([this] { RedirectFunc(); }, 5.0f, "RedirectFunc");
    Game::state().isExitShow = true;
    nextScreen = screenAfterLoading();
    checkFiles();

    endScreen();
    return true;
}

// A few milliseconds a frame: the dots keep their pace while the next screen's pictures come in.
void LoadingScreen::update(float) {
    checkFiles();
    preloader.step(kPreloadBudget);
    if (waiting && filesHere) {
        waiting = false;
        RedirectFunc();
    }
}

void LoadingScreen::checkFiles() {
    if (filesHere || !fileSystem().arrived(nextScreen)) return;
    filesHere = true;
    preloader = Preloader(screenPictures(nextScreen));
}

void LoadingScreen::ShowInter() {
    if (Game::state().WhichScene == 2 || Game::state().WhichScene == 3) Game::ads().ShowInterstitial();
}

void LoadingScreen::RedirectFunc() {
    // Files the next screen needs still on their way (a page fetching them): the
    // dots run on until they are here.
    if (!filesHere) {
        waiting = true;
        return;
    }
    Game::state().isExitShow = false;
    Scene* next = nullptr;
    if (Game::state().WhichScene == 3) {
        Game::ads().Show_Kestrova_Icon_Ad(false);
        next = Router::activityScene(Game::state().whichLevelSelected);
    } else if (Game::state().WhichScene == 2 || Game::state().WhichScene == 1) {
        next = Router::menuScene(Game::state().WhichScene);
    }
    // An unknown code leaves this screen up with its dots running.
    if (next) Director::get().replaceScene(next, 0.5);
}

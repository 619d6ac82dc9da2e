#include "menus/ExitPopUp.h"

#include "base/Game.h"
#include "core/action.h"
#include "core/audio.h"

using namespace moor;

Scene* ExitPopUp::createScene() {
    return createScreenScene<ExitPopUp>();
}
ExitPopUp* ExitPopUp::create() {
    return createScreen<ExitPopUp>();
}

bool ExitPopUp::init() {
    if (!beginScreen("ExitPopUp", true)) return false;
    loadingPictures = Preloader(Game::routing().screenPictures("LoadingScreen"));
    Game::ads().Show_Kestrova_Icon_Ad(true);

    dimming = LayerColor::create({0, 0, 0, 155});
    dimming->setScale(2);
    dimming->setOpacity(0);
    addChild(dimming);
    dimming->runAction(act::fadeTo(1, 155));

    board = addSprite(this, "EXITPOPOUP_POP.png", 0, 0);
    board->setPosition(436 * scaleX, 142 * scaleY - 500);
    board->runAction(act::backOut(act::moveBy(1, {0, 500})));

    // The buttons slide in from the right one after another.
    auto button = [this](const char* picture, float y, double wait) {
        Sprite* b = addSprite(this, picture, 0, 0);
        b->setPosition(500 + 877 * scaleX, y * scaleY);
        b->runAction(act::seq({act::delay(wait), act::backOut(act::moveBy(1, {-500, 0}))}));
        return b;
    };
    yesButton = button("EXIT_YES.png", 568, 0.5);
    noButton = button("EXIT_NO.png", 418, 1.0);
    moreGamesButton = button("EXIT_More.png", 268, 1.5);

    Game::ads().HideBannerAd();
    Game::ads().ShowRectAd();
    Game::state().isExitShow = true;

    endScreen();
    return true;
}

void ExitPopUp::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    auto hit = [&p](const Sprite* b) {
        return b->getBoundingBox().containsPoint(p) && b->getNumberOfRunningActions() == 0;
    };

    if (hit(yesButton)) {
        Audio::get().playEffect("put.mp3");
        Game::state().isHideIconAd = false;
        Game::ads().ShowBannerAd();
        Game::ads().HideRectAd();
        yesButton->runAction(act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY),
                                       act::scaleTo(0.5, 0.1f * scaleX, 0.1f * scaleY), act::rotateBy(1, 360)}));
        scheduleOnce([this] { MenuFunc(); }, 0.5f, "MenuFunc");
    } else if (hit(noButton)) {
        Audio::get().playEffect("put.mp3");
        Game::ads().ShowBannerAd();
        Game::ads().HideRectAd();
        if (Game::state().WhichScene == 2) Game::ads().HideBannerAd();
        Close();
        if (!Game::state().isHideIconAd) Game::ads().Show_Kestrova_Icon_Ad(false);
    } else if (hit(moreGamesButton)) {
        Audio::get().playEffect("put.mp3");
        moreGamesButton->runAction(
            act::seq({act::scaleTo(0.12, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.12, scaleX, scaleY)}));
        scheduleOnce([] { Game::ads().showMoreApps(); }, 0.12f, "more_app");
    }
}

// Every listener of the screen hears this same touch after the pop-up, so the
// screen under it must not see the modal flag drop until the touch is over:
// the flag is cleared on the next frame, by the parent that stays.
void ExitPopUp::Close() {
    if (Node* host = getParent()) {
        host->scheduleOnce([] { Game::state().isExitShow = false; }, 0, "ExitPopUpClosed");
        removeFromParent();
    } else {
        Game::state().isExitShow = false;
    }
}

void ExitPopUp::update(float) { loadingPictures.step(kPreloadBudget); }

void ExitPopUp::MenuFunc() {
    Game::state().WhichScene -= 1;
    Game::routing().openLoading();
}

#include "menus/MainScreen.h"

#include "base/Game.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/director.h"
#include "core/services.h"

using namespace moor;

Scene* MainScreen::createScene() {
    return createScreenScene<MainScreen>();
}
MainScreen* MainScreen::create() {
    return createScreen<MainScreen>();
}

bool MainScreen::init() {
    if (!beginScreen("MainScreen", true)) return false;

    Game::state().WhichScene = 1;  // the panel reads it to hide itself here
    addOverlays(this, panel, particle, hint);

    background = addSprite(this, "MS_Bg.png", 512, 384);

    girl = addSprite(this, "MS_Character.png", 0, 0);
    girl->setAnchorPoint({0.5f, 0});
    girl->setPosition(500 + 851 * scaleX, 319 * scaleY - 235.5f);

    title = addSprite(this, "MS_Title.png", 0, 0);
    title->setPosition(467 * scaleX, 500 + 643 * scaleY);

    playShadow = addSprite(this, "MS_Play-shadow.png", 555, 181);
    playShadow->setScale(0);
    playButton = addSprite(this, "MS_Play.png", 555, 251);
    playButton->setScale(0);

    privacyButton = addSprite(this, "MS_Privacy-Policy.png", 62, 724);

    moreGamesButton = addSprite(this, "UI_MoreGames.png", 0, 0);
    const float w = moreGamesButton->getContentSize().width;
    moreGamesButton->setPosition(1024 - w / 2 - 5, 768 - w / 2 - 5);

    dustpan = addSprite(this, "MS_Dustpan.png", 393, 234);
    dustHeap = addSprite(this, "MS_Dust-on-bg.png", 320, 146);
    broom = addSprite(this, "MS_Broom.png", 306, 277);
    grass = addSprite(this, "MS_Grass-up-part.png", 512, 95.5f, 1);

    startOpeningScene();
    mapPictures = Preloader(Game::routing().screenPictures("LevelScreen"));
    endScreen();
    return true;
}

void MainScreen::update(float) { mapPictures.step(kPreloadBudget); }

void MainScreen::startOpeningScene() {
    girl->runAction(act::seq({act::delay(1), act::backOut(act::moveBy(1, {-500, 0}))}));
    girl->runAction(
        act::repeatForever(act::seq({act::scaleTo(2, scaleX, 0.98f * scaleY), act::scaleTo(2, scaleX, scaleY)})));
    girl->runAction(act::repeatForever(
        act::seq({act::animate({"MS_Character-eyeclose.png", "MS_Character.png"}, 0.5), act::delay(4)})));

    const float up = 1.1f;
    title->runAction(act::seq({
        act::delay(2),
        act::backOut(act::moveBy(1, {0, -500})),
        act::repeatForever(act::seq({
            act::moveBy(1, {0, -25}),
            act::scaleTo(1, up * scaleX, up * scaleY),
            act::scaleTo(1, scaleX, scaleY),
            act::moveBy(1, {0, 25}),
            act::scaleTo(1, up * scaleX, up * scaleY),
            act::scaleTo(1, scaleX, scaleY),
        })),
    }));

    auto pulse = [this] {
        return act::repeatForever(
            act::seq({act::scaleTo(0.5, 1.1f * scaleX, 1.1f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}));
    };
    // The shadow's pop-in ends in the same frame as the button's, so both pulse in step.
    playShadow->runAction(act::seq({act::delay(3), act::backOut(act::scaleTo(1, scaleX, scaleY)), pulse()}));
    playButton->runAction(act::seq({
        act::delay(3),
        act::backOut(act::scaleTo(1, scaleX, scaleY)),
        act::call([this] {
            playShown = true;
            Game::ads().Show_Kestrova_Icon_Ad(false);
        }),
        pulse(),
    }));

    auto sweep = [] { return act::seq({act::rotateBy(0.5, 15), act::rotateBy(1, -30), act::rotateBy(0.5, 15)}); };
    broom->runAction(act::seq({sweep(), sweep(), act::moveBy(2, {-1024, 0})}));

    dustHeap->runAction(act::seq({
        act::moveTo(4, S(379, 198)),
        act::call([this] { dustHeap->setTexture("MS_Dust-in-dustpan.png"); }),
        act::delay(1),
        act::moveBy(2, {-1024, 0}),
    }));
    dustpan->runAction(act::seq({act::delay(5), act::moveBy(2, {-1024, 0})}));
}

void MainScreen::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    auto press = [this] {
        return act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.5, scaleX, scaleY),
                         act::rotateBy(1, 360)});
    };

    if (playButton->getBoundingBox().containsPoint(p)) {
        panel->PlaySound("SelectBtn.mp3");
        TouchOff();
        if (!playShown) {
            // Taken while still growing: the pop-in, and the pulse and icon ad
            // that follow it, give way to the press; the screen is leaving.
            for (Sprite* s : {playButton, playShadow}) {
                s->stopAllActions();
                s->setScale(scaleX, scaleY);
            }
        }
        playButton->runAction(press());
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
    } else if (privacyButton->getBoundingBox().containsPoint(p)) {
        panel->PlaySound("SelectBtn.mp3");
        // A press on top of a running one would leave the button turned part-way.
        privacyButton->stopAllActions();
        privacyButton->setRotation(0);
        privacyButton->setScale(scaleX, scaleY);
        privacyButton->runAction(press());
        Director::get().urlOpener().open(Game::privacyUrl());
    } else if (moreGamesButton->getBoundingBox().containsPoint(p) &&
               moreGamesButton->getNumberOfRunningActions() == 0) {
        panel->PlaySound("SelectBtn.mp3");
        moreGamesButton->runAction(
            act::seq({act::scaleTo(0.12, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.12, scaleX, scaleY)}));
        scheduleOnce([] { Game::ads().showMoreApps(); }, 0.12f, "more_app");
    }
}

void MainScreen::Redirect() {
    Game::routing().openMenu(2);
}

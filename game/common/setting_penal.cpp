#include "common/setting_penal.h"

#include "base/Activity.h"
#include "base/Game.h"
#include "core/action.h"
#include "core/audio.h"

using namespace moor;

setting_penal* setting_penal::create() { return createScreen<setting_penal>(); }

bool setting_penal::init() {
    if (!beginScreen("setting_penal", false)) return false;
    listenForTouches();

    menuButton = Sprite::create("UI_Menu.png");
    moreGamesButton = Sprite::create("UI_MoreGames.png");
    for (Sprite* b : {menuButton, moreGamesButton}) {
        b->setScale(scaleX, scaleY);
        addChild(b);
    }
    Size m = menuButton->getContentSize(), g = moreGamesButton->getContentSize();
    menuButton->setPosition(S(5 + m.width / 2, 768 - m.height / 2 - 5));
    moreGamesButton->setPosition(S(1024 - g.width / 2 - 5, 768 - g.width / 2 - 5));

    if (Game::state().WhichScene == 1) {
        setPosition(5000, 5000);
    } else if (Game::state().WhichScene == 3) {
        moreGamesButton->setScale(0);
        moreGamesButton->setPosition(5000, 5000);
    }
    Game::state().isExitShow = false;

    Game::ads().ShowBannerAd();
    Game::ads().HideRectAd();
    if (Game::state().WhichScene == 2) Game::ads().HideBannerAd();
    return true;
}

void setting_penal::onTouchesBegan(const Touches& touches) {
    if (Game::state().isExitShow || touches.empty()) return;
    Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    if (menuButton->getBoundingBox().containsPoint(p)) {
        Audio::get().playEffect("put.mp3");
        menuButton->runAction(act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}));
        scheduleOnce([this] { Level_page(); }, 0.5f, "Level_page");
    } else if (moreGamesButton->getBoundingBox().containsPoint(p) && moreGamesButton->getNumberOfRunningActions() == 0) {
        Audio::get().playEffect("put.mp3");
        moreGamesButton->runAction(
            act::seq({act::scaleTo(0.12, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.12, scaleX, scaleY)}));
        scheduleOnce([this] { more_app(); }, 0.12f, "more_app");
    }
}

void setting_penal::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) scheduleOnce([this] { Level_page(); }, 0.5f, "Level_page");
}

void setting_penal::Level_page() {
    // A screen on its way out answers no menu: a pop-up opened on it now would
    // go with it and leave the next screen's input shut (isExitShow set for ever).
    if (Director::get().inTransition()) return;
    switch (Game::state().WhichScene) {
        case 1: Director::get().end(); return;
        case 2:
            Game::state().WhichScene = 1;
            Game::routing().openMenu(1);
            return;
        case 3: break;
        default: return;
    }
    // The screen this panel is on decides, not the code of the last choice: a
    // select screen sets that as its choice is made, before its next screen opens.
    const auto* screen = dynamic_cast<const ScreenLayer*>(getParent());
    const Activity* here = screen ? screen->activity : nullptr;
    if (const Activity* a = here ? here : findActivity(Game::state().whichLevelSelected)) {
        const bool toSelect = a->menu == Activity::Menu::Select ||
                              (a->menu == Activity::Menu::SelectUntilDone && !Game::state().CatDressupDone);
        if (toSelect) {
            Game::state().whichLevelSelected = a->select;
            Game::routing().openActivity(a->select);
            return;
        }
    }
    if (Game::state().isExitShow) return;
    if (Layer* pop = Game::routing().createExitPopUp()) addChild(pop, 200);
}

void setting_penal::more_app() { Game::ads().showMoreApps(); }

void setting_penal::Home_page() {
    // The endless pulse does not block the button, since its touch test, unlike the more-games
    // one, ignores running actions.
    menuButton->runAction(act::repeatForever(
        act::seq({act::scaleTo(0.5, 1.1f * scaleX, 1.1f * scaleY), act::scaleTo(0.5, scaleX, scaleY)})));
}

void setting_penal::PlaySound(const std::string& name) { Audio::get().playEffect(name); }

void setting_penal::PlaySound(const std::string& name, bool loop) {
    uint32_t id = Audio::get().playEffect(name, loop);
    if (!loop) return;
    // loopSoundId remembers just the latest loop; loopIds_ keeps the earlier ones too, so that
    // onExit() can stop them.
    loopSoundId = id;
    loopIds_.push_back(id);
}

void setting_penal::onExit() {
    for (uint32_t id : loopIds_) Audio::get().stopEffect(id);
    loopIds_.clear();
    ScreenLayer::onExit();
}

// The argument's type picks the overload: `true` loops, 3.0 plays guarded for three seconds.
// During that time further timed requests are dropped, whatever their name; then stopSound() cuts
// the effect off if it is still playing and lifts the guard.
void setting_penal::PlaySound(const std::string& name, double seconds) {
    if (timedSoundOn) return;
    timedSoundOn = true;
    timedSoundId = Audio::get().playEffect(name);
    scheduleOnce([this] { stopSound(); }, static_cast<float>(seconds), "stopSound");
}

void setting_penal::stopSound() {
    Audio::get().stopEffect(timedSoundId);
    timedSoundOn = false;
}

void setting_penal::stopAllSound() {
    Audio::get().stopAllEffects();
    // These loops have just been stopped with everything else, so onExit() has no need of their
    // ids.
    loopIds_.clear();
    timedSoundOn = false;
    // The next guarded sound gets its own full guard, not the rest of this one's.
    unschedule("stopSound");
}

void setting_penal::TapSound() { PlaySound("button_tap_new.mp3"); }
void setting_penal::ToolPickSound() { PlaySound("pick_up_tool.mp3"); }
void setting_penal::ToolDropSound() { PlaySound("tool_back_to_place.mp3"); }
void setting_penal::popupOpenClose(bool open) { PlaySound(open ? "pop_up_open.mp3" : "pop_up_close.mp3"); }

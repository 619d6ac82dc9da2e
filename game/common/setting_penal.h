#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Screen.h"

// The control panel every screen but the loading screen carries: the menu and
// more-games buttons, the back key, the banner for the screen, and the sound
// helpers all screens play their effects through.
class setting_penal : public ScreenLayer {
public:
    static setting_penal* create();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void onKeyReleased(moor::KeyCode key) override;
    // Loops this panel started end with its screen.
    void onExit() override;

    void Level_page();
    void more_app();
    void Home_page();

    void PlaySound(const std::string& name);
    void PlaySound(const std::string& name, bool loop);
    void PlaySound(const std::string& name, double seconds);
    void PlaySound(const char* name) { PlaySound(std::string(name)); }
    void stopSound();
    void stopAllSound();
    void TapSound();
    void ToolPickSound();
    void ToolDropSound();
    void popupOpenClose(bool open);

    moor::Sprite* menuButton = nullptr;
    moor::Sprite* moreGamesButton = nullptr;
    bool timedSoundOn = false;

private:
    // The guarded sound and the looped one are kept apart, so a pending stop of
    // the first never cuts the second.
    uint32_t timedSoundId = 0;
    uint32_t loopSoundId = 0;
    std::vector<uint32_t> loopIds_;  // every loop started and not yet stopped by this panel
};

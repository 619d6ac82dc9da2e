#pragma once
#include "base/Screen.h"
#include <string>

#include "core/texture.h"

// Holding screen between menus and activities: dots, an interstitial, then the
// screen the globals name, five seconds after it was made (later only while
// the files that screen needs are still arriving). Meanwhile it decodes that
// screen's pictures, so the screen opens without a stall.
class LoadingScreen : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static LoadingScreen* create();
    bool init() override;

    void ShowInter();
    void RedirectFunc();
    void update(float dt) override;

private:
    moor::Sprite* background = nullptr;
    moor::Sprite* word = nullptr;
    moor::Sprite* dots[3] = {};
    moor::Vec2 dotPos[3];
    void checkFiles();
    moor::Preloader preloader;
    std::string nextScreen;  // the screen it opens
    bool filesHere = false;  // every file `nextScreen` needs has arrived
    bool waiting = false;    // the five seconds are over, the files are not
};

#pragma once
#include "app/Screen.h"

// Holding screen between menus and activities: dots, an interstitial, then the
// screen the globals name, five seconds after it was made.
class LoadingScreen : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static LoadingScreen* create();
    bool init() override;

    void ShowInter();
    void RedirectFunc();

private:
    moor::Sprite* background = nullptr;
    moor::Sprite* word = nullptr;
    moor::Sprite* dots[3] = {};
    moor::Vec2 dotPos[3];
};

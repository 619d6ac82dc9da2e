#pragma once
#include "base/Screen.h"
#include "core/texture.h"

// Holding screen between menus and activities: dots, an interstitial, then the
// screen the globals name, five seconds after it was made. Meanwhile it decodes
// that screen's pictures, so the screen opens without a stall.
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
    moor::Preloader preloader;
};

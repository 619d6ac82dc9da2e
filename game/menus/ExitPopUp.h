#pragma once
#include "base/Screen.h"
#include "core/texture.h"

// The modal "leave this activity?" pop-up the panel opens.
class ExitPopUp : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static ExitPopUp* create();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void update(float dt) override;
    void MenuFunc();

    moor::LayerColor* dimming = nullptr;
    moor::Sprite* board = nullptr;
    moor::Sprite* yesButton = nullptr;
    moor::Sprite* noButton = nullptr;
    moor::Sprite* moreGamesButton = nullptr;

private:
    void Close();
    moor::Preloader loadingPictures;  // the menu button opens the loading screen
};

#pragma once
#include "base/Screen.h"
#include "core/texture.h"

class setting_penal;
class Particle;
class Hint;

// Title screen: the opening scene, then play, privacy policy and more games.
class MainScreen : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static MainScreen* create();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void update(float dt) override;
    void Redirect();

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    moor::Sprite* background = nullptr;
    moor::Sprite* girl = nullptr;
    moor::Sprite* title = nullptr;
    moor::Sprite* playShadow = nullptr;
    moor::Sprite* playButton = nullptr;
    moor::Sprite* privacyButton = nullptr;
    moor::Sprite* moreGamesButton = nullptr;
    moor::Sprite* dustpan = nullptr;
    moor::Sprite* dustHeap = nullptr;
    moor::Sprite* broom = nullptr;
    moor::Sprite* grass = nullptr;
    // The play button's pop-in has ended (it answers as soon as it can be hit).
    bool playShown = false;

private:
    void startOpeningScene();
    moor::Preloader mapPictures;  // play opens the map straight from here
};

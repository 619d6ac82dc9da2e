#pragma once
#include "app/Screen.h"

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
    void Redirect();

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
};

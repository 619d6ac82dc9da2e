#pragma once
#include "app/Screen.h"

class setting_penal;
class Particle;
class Hint;

// The map of places, scrolled sideways, clean or dirty by the stored progress.
class LevelScreen : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static LevelScreen* create();
    bool init() override;
    void update(float dt) override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void onTouchesMoved(const moor::Touches& touches) override;
    void onTouchesEnded(const moor::Touches& touches) override;

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
};

#pragma once
#include "app/Screen.h"

class setting_penal;
class Particle;
class Hint;

// The puzzle select: six pictures, three a page, and arrows between the pages.
class JigSawLevelScreen : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static JigSawLevelScreen* create();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;

    void ChangePageFunc();

    int pageCount = 2;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    moor::Sprite* background = nullptr;
    moor::Sprite* nextArrow = nullptr;
    moor::Sprite* prevArrow = nullptr;
    moor::Sprite* thumbnails[7] = {};  // 1..6

private:
    void dimArrows();
    bool arrowTaken(moor::Sprite* arrow, moor::Vec2 p);
};

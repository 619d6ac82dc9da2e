#pragma once
#include <string>
#include <vector>

#include "base/Screen.h"
#include "core/texture.h"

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
    // The system took the touch away: no tap, so no place opens.
    void onTouchesCancelled(const moor::Touches& touches) override;

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    moor::Layer* strip = nullptr;
    float stripWidth = 0;
    moor::Vec2 touchStart;
    moor::Vec2 touchLast;

    moor::Sprite* background = nullptr;
    moor::Sprite* house = nullptr;
    moor::Sprite* car = nullptr;
    moor::Sprite* treeBoy = nullptr;
    // The places on the map in the order of their rows (codes 1..10), their boards, their codes.
    std::vector<moor::Sprite*> places, boards;
    std::vector<int> placeCodes;
    moor::Sprite* catTail = nullptr;
    moor::Sprite* catEyes = nullptr;
    moor::Sprite* catDirt = nullptr;
    moor::Sprite* clothes[4] = {};  // dress, cap, glasses, shoes
    moor::Sprite* nextButton = nullptr;
    moor::Sprite* previousButton = nullptr;

private:
    // The back key opens the title straight from here, a place the loading screen.
    moor::Preloader titlePictures, loadingPictures;
    void buildStrip();
    void buildCat(moor::Sprite* cat);
    void startOpeningScroll();
    bool stripMoving() const;
    float stripMinX() const;
    void choosePlace(int code);

    // The current touch began while the strip was at rest; moves and the release
    // of a touch refused at its start are not taken either.
    bool touchTaken = false;
};

#pragma once
#include <string>
#include <vector>
#include "base/Screen.h"
#include "core/texture.h"

class setting_penal;
class Particle;
class Hint;

// The cat corner: one picture opens the spa, the other the dress-up. Its
// things are in CatLayout.h.
class CatLevelScreen : public ScreenLayer {
public:
    static moor::Scene* createScene(const Activity& row);
    static CatLevelScreen* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void update(float dt) override;

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

private:
    moor::Preloader ahead;  // both activities open straight from here
};

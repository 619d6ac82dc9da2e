#pragma once
#include <string>
#include <vector>
#include "base/Screen.h"

class setting_penal;
class Particle;
class Hint;

// The cat's wardrobe: four categories of ten items, three thumbnails a page.
// A chosen item is worn at once and stored for the map. Its things are in
// CatLayout.h.
class CatDressUp : public ScreenLayer {
public:
    static moor::Scene* createScene(const Activity& row);
    static CatDressUp* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void inspect(moor::Inspector& out) const override;

    void ClothTypeSelect();
    void ClothTypePage();
    void clothChangefunc();

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int clothType = 1;  // 1 dress, 2 cap, 3 glasses, 4 shoes
    int clothPage = 1;  // 1..4
    int clothItem = 0;  // the item chosen last, in whichever category (a tap is judged by wornItems)
    // Arrays of 1-based groups are sized for their highest index.
    int wornItems[5] = {};  // by category: the item chosen this visit (0: none)


private:
    void setArrows();
    bool pulsing_ = false;
};

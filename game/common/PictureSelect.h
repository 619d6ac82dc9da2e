#pragma once
#include <string>
#include <vector>

#include "base/Screen.h"
#include "common/SelectPage.h"
#include "core/texture.h"

class setting_penal;
class Particle;
class Hint;

// A page of pictures to choose from, and arrows between the pages: the
// colouring book's and the jigsaw's select screens. Choosing a picture records
// its number and opens the play screen straight. Named after its activity;
// its things (SelectPage) are in the activity's layout.
class PictureSelect : public ScreenLayer {
public:
    struct Config {
        const Thing* things;  // a SelectPage table
        int thingCount;
        int* page;            // the shared page global, kept across visits
        int playCode;         // the play screen's activity code
    };

    void ChangePageFunc();
    void onTouchesBegan(const moor::Touches& touches) override;
    void update(float dt) override;

    int pageCount = 0;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

protected:
    bool initSelect(const Config& c);

private:
    void dimArrows();
    bool arrowTaken(moor::Sprite* arrow, moor::Vec2 p);
    Config config_;
    int perPage_ = 1;
    moor::Preloader playPictures_;  // the chosen picture's, in the second before it opens
};

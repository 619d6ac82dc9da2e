#pragma once
#include <string>
#include <vector>

#include "base/Screen.h"
#include "core/texture.h"
#include "base/Layout.h"

class setting_penal;
class Particle;
class Hint;

// A page of pictures to choose from, and arrows between the pages: the
// colouring book's and the jigsaw's select screens. Choosing a picture records
// its number and opens the play screen straight. Named after its activity.
class PictureSelect : public ScreenLayer {
public:
    struct Config {
        const char* thumbnail;           // picture of thumbnail n, "%d"
        int count;                       // thumbnails 1..count
        std::vector<Pt> slots;           // design points of a page's places (their number: per page)
        Pt slotOffset;                   // plain points added to every slot
        Pt next, previous;               // the arrows, at plain points
        int* page;                       // the shared page global, kept across visits
        int pageCount;
        int playCode;                    // the play screen's activity code
    };

    void ChangePageFunc();
    void onTouchesBegan(const moor::Touches& touches) override;
    void update(float dt) override;

    int pageCount = 0;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    moor::Sprite* background = nullptr;
    moor::Sprite* nextArrow = nullptr;
    moor::Sprite* prevArrow = nullptr;
    std::vector<moor::Sprite*> thumbnails;  // index n is thumbnail n (0 unused)

protected:
    bool initSelect(const Config& c);

private:
    void dimArrows();
    bool arrowTaken(moor::Sprite* arrow, moor::Vec2 p);
    Config config_;
    moor::Preloader playPictures_;  // the chosen picture's, in the second before it opens
};

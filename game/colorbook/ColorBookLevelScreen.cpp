#include "colorbook/ColorBookLevelScreen.h"

#include "app/Globals.h"
#include "colorbook/ColorBookLayout.h"
#include "colorbook/ColorBookPlay.h"

using namespace moor;
using namespace ColorBookLayout;

Scene* ColorBookLevelScreen::createScene() { return createScreenScene<ColorBookLevelScreen>(); }
ColorBookLevelScreen* ColorBookLevelScreen::create() { return createScreen<ColorBookLevelScreen>(); }

bool ColorBookLevelScreen::init() {
    return initSelect({"ColorBookLevelScreen", "CB_LS_%d.png", kPictures,
                       {kSlots[0], kSlots[1], kSlots[2], kSlots[3], kSlots[4]}, kSlotOffset, kNextArrow, kPrevArrow,
                       &whichColorBookPage, kPages, 701, &ColorBookPlay::createScene});
}

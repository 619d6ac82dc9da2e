#include "colorbook/ColorBookLevelScreen.h"

#include "base/Game.h"
#include "colorbook/ColorBookLayout.h"

using namespace moor;
using namespace ColorBookLayout;

Scene* ColorBookLevelScreen::createScene(const Activity& row) { return createScreenScene<ColorBookLevelScreen>(&row); }
ColorBookLevelScreen* ColorBookLevelScreen::create(const Activity& row) { return createScreen<ColorBookLevelScreen>(&row); }

bool ColorBookLevelScreen::init() {
    return initSelect({"CB_LS_%d.png", kPictures,
                       {kSlots[0], kSlots[1], kSlots[2], kSlots[3], kSlots[4]}, kSlotOffset, kNextArrow, kPrevArrow,
                       &Game::state().whichColorBookPage, kPages, 701});
}

std::vector<std::string> ColorBookLevelScreen::pictures() {
    return {
        "ColorBookLevelscreen_Bg.png", "LS_next.png", "CB_LS_1.png", "CB_LS_2.png", "CB_LS_3.png",
        "CB_LS_4.png", "CB_LS_5.png", "CB_LS_6.png", "CB_LS_7.png", "CB_LS_8.png", "CB_LS_9.png",
        "CB_LS_10.png", "CB_LS_11.png", "CB_LS_12.png", "CB_LS_13.png", "CB_LS_14.png", "CB_LS_15.png",
        "CB_LS_16.png", "CB_LS_17.png", "CB_LS_18.png", "CB_LS_19.png", "CB_LS_20.png"
    };
}

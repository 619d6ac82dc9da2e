#include "colorbook/ColorBookLevelScreen.h"

#include "base/Game.h"
#include "colorbook/ColorBookLayout.h"

using namespace moor;
using namespace ColorBookLayout;

Scene* ColorBookLevelScreen::createScene(const Activity& row) { return createScreenScene<ColorBookLevelScreen>(&row); }
ColorBookLevelScreen* ColorBookLevelScreen::create(const Activity& row) { return createScreen<ColorBookLevelScreen>(&row); }

bool ColorBookLevelScreen::init() {
    return initSelect({kSelectThings, countOf(kSelectThings), &Game::state().whichColorBookPage, 701});
}

std::vector<std::string> ColorBookLevelScreen::pictures() { return picturesOf(kSelectThings); }

#include "jigsaw/JigSawLevelScreen.h"

#include "base/Game.h"
#include "jigsaw/JigsawLayout.h"

using namespace moor;
using namespace JigsawLayout;

Scene* JigSawLevelScreen::createScene(const Activity& row) { return createScreenScene<JigSawLevelScreen>(&row); }
JigSawLevelScreen* JigSawLevelScreen::create(const Activity& row) { return createScreen<JigSawLevelScreen>(&row); }

bool JigSawLevelScreen::init() {
    return initSelect({kSelectThings, countOf(kSelectThings), &Game::state().whichJigSawPage, 801});
}

std::vector<std::string> JigSawLevelScreen::pictures() { return picturesOf(kSelectThings); }

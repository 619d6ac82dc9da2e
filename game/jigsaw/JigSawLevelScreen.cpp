#include "jigsaw/JigSawLevelScreen.h"

#include "base/Game.h"
#include "jigsaw/JigsawLayout.h"

using namespace moor;
using namespace JigsawLayout;

Scene* JigSawLevelScreen::createScene(const Activity& row) { return createScreenScene<JigSawLevelScreen>(&row); }
JigSawLevelScreen* JigSawLevelScreen::create(const Activity& row) { return createScreen<JigSawLevelScreen>(&row); }

bool JigSawLevelScreen::init() {
    return initSelect({"JS_LS_%d.png", kPuzzles, {kSlots[0], kSlots[1], kSlots[2]}, {0, 0}, kNextArrow,
                       kPrevArrow, &Game::state().whichJigSawPage, kPages, 801});
}

std::vector<std::string> JigSawLevelScreen::pictures() {
    return {
        "ColorBookLevelscreen_Bg.png", "JS_LS_1.png", "JS_LS_2.png", "JS_LS_3.png", "JS_LS_4.png",
        "JS_LS_5.png", "JS_LS_6.png", "LS_next.png"
    };
}

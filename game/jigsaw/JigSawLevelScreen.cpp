/*
 * Sets up the shared picture selector for the jigsaw, with JigSawLevelPlay as the screen it leads
 * to.
 */
#include "jigsaw/JigSawLevelScreen.h"

#include "app/Globals.h"
#include "jigsaw/JigSawLevelPlay.h"
#include "jigsaw/JigsawLayout.h"

using namespace moor;
using namespace JigsawLayout;

Scene* JigSawLevelScreen::createScene() { return createScreenScene<JigSawLevelScreen>(); }
JigSawLevelScreen* JigSawLevelScreen::create() { return createScreen<JigSawLevelScreen>(); }

bool JigSawLevelScreen::init() {
    // Six puzzles in three slots fill the two pages of kPages. The page number is passed by
    // address and lives in a global, so it outlasts this screen.
    return initSelect({"JigSawLevelScreen", "JS_LS_%d.png", kPuzzles, {kSlots[0], kSlots[1], kSlots[2]}, {0, 0}, kNextArrow,
                       kPrevArrow, &whichJigSawPage, kPages, 801, "JigSawLevelPlay", &JigSawLevelPlay::createScene});
}

std::vector<std::string> JigSawLevelScreen::pictures() {
    return {
        "ColorBookLevelscreen_Bg.png", "JS_LS_1.png", "JS_LS_2.png", "JS_LS_3.png", "JS_LS_4.png",
        "JS_LS_5.png", "JS_LS_6.png", "LS_next.png"
    };
}

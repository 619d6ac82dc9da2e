#include "cat/CatMoves.h"

#include "base/Screen.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/random.h"

using namespace moor;

namespace CatMoves {

void blink(Sprite* eyes) {
    const int d = Random::get().uniformInt(5, 10);
    eyes->runAction(act::repeatForever(act::seq({act::hide(), act::delay(d), act::show(), act::delay(0.5)})));
}

void meow(setting_penal& panel) { panel.PlaySound(numbered("cat_Sound_%d.mp3", Random::get().uniformInt(1, 3))); }

void meowAndWag(setting_penal& panel, Sprite* tail, float degrees) {
    if (tail->getNumberOfRunningActions() > 0) return;
    meow(panel);
    tail->runAction(act::repeat(
        act::seq({act::rotateBy(0.25, -degrees), act::rotateBy(0.5, 2 * degrees), act::rotateBy(0.25, -degrees)}), 3));
}

}  // namespace CatMoves

// The menus the demo passes through: the title's play button, the menu pop-up,
// and the panel's menu button it leaves an activity by.
#include "common/setting_penal.h"
#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"
#include "menus/ExitPopUp.h"
#include "menus/MainScreen.h"

using namespace moor;

namespace autoplay {

void onTitle(Demo& d) {
    d.doing = "waiting for the play button";
    if (d.finger.down()) return d.finger.lift();
    const auto* title = dynamic_cast<const MainScreen*>(d.view.screen);
    const Seen* play = title ? d.view.of(title->playButton) : nullptr;
    if (!play || !title->playShown) return;
    if (d.waiting()) return;
    d.doing = "tapping play";
    d.finger.tap(centreOf(play->box));
    d.cooldown = 180;
}

// Yes once it means to leave what is under the pop-up (played to its end, or
// not what it came for); else no, and on with it.
void onPopUp(Demo& d) {
    const bool leave = d.journey.leaving || d.hints.finished() || d.journey.strayed(d.view);
    d.doing = leave ? "answering the pop-up: yes" : "answering the pop-up: no";
    if (d.finger.down()) return d.finger.lift();
    const Seen* answer = d.view.of(leave ? d.view.popUp->yesButton : d.view.popUp->noButton);
    if (!answer) return;
    MenuState& m = d.menu;
    m.yesStill = answer->pos.distance(m.lastYes) < 0.01f ? m.yesStill + 1 : 0;
    m.lastYes = answer->pos;
    if (d.waiting()) return;
    // Its buttons answer once they have come in.
    if (m.yesStill < 10 || !inside(kScreen, answer->box)) return;
    d.finger.tap(centreOf(answer->box));
    d.cooldown = 120;
}

void leaveThroughMenu(Demo& d, const char* why) {
    d.doing = why;
    if (d.finger.down()) {
        d.press.reset();
        d.carry.reset();
        d.trace.reset();
        return d.finger.lift();
    }
    if (d.waiting()) return;
    if (d.finishedAt >= 0 && d.frame - d.finishedAt < 120) return;  // let the celebration be seen
    const Seen* menu = d.view.panel ? d.view.of(d.view.panel->menuButton) : nullptr;
    if (!menu) return;
    d.finger.tap(centreOf(menu->box));
    d.cooldown = 180;
}

}  // namespace autoplay

#include "cat/CatLevelScreen.h"

#include "base/Game.h"
#include "cat/CatLayout.h"
#include "common/Overlays.h"
#include "common/setting_penal.h"
#include "core/action.h"

using namespace moor;
using namespace CatLayout;

Scene* CatLevelScreen::createScene(const Activity& row) { return createScreenScene<CatLevelScreen>(&row); }
CatLevelScreen* CatLevelScreen::create(const Activity& row) { return createScreen<CatLevelScreen>(&row); }

bool CatLevelScreen::init() {
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);
    build(Select::kThings);
    std::vector<std::string> next;
    for (int code : kActivityCodes)
        if (const Activity* a = findActivity(code)) {
            const auto& p = Game::routing().screenPictures(a->screen);
            next.insert(next.end(), p.begin(), p.end());
        }
    ahead = Preloader(std::move(next));
    endScreen();
    return true;
}

void CatLevelScreen::update(float) { ahead.step(kPreloadBudget); }

void CatLevelScreen::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    for (int i = 0; i < 2; ++i) {
        Sprite* b = thing(Select::ActivityButtons, i + 1);
        if (!b->getBoundingBox().containsPoint(p) || b->getNumberOfRunningActions() > 0) continue;
        TouchOff();  // no second choice during the bounce and the fade
        panel->PlaySound("item_selection.mp3");
        b->setLocalZOrder(10);
        b->runAction(act::seq({act::scaleTo(0.5, 0.9f), act::scaleTo(0.5, 1.0f)}));
        const int code = kActivityCodes[i];
        Game::state().whichLevelSelected = code;
        runAction(act::seq({act::delay(0.5), act::call([code] { Game::routing().openActivity(code); })}));
        return;
    }
}

std::vector<std::string> CatLevelScreen::pictures() { return picturesOf(Select::kThings); }

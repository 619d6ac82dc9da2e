#include "common/PictureSelect.h"

#include <algorithm>

#include "base/Game.h"
#include "common/Overlays.h"
#include "common/setting_penal.h"
#include "core/action.h"

using namespace moor;
using namespace SelectPage;

namespace {
constexpr int kDimmed = 150;  // an arrow at this opacity is out of pages and does not answer
}

bool PictureSelect::initSelect(const Config& c) {
    config_ = c;
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);
    Game::state().isHideIconAd = false;
    Game::ads().Show_Kestrova_Icon_Ad(false);

    build(c.things, c.thingCount);
    // A page for each slot's worth of thumbnails.
    if (const Thing* t = findThing(c.things, c.thingCount, SelectPage::Thumbnails)) {
        perPage_ = std::max(1, t->points);
        pageCount = std::max(1, (t->count + perPage_ - 1) / perPage_);
    }
    // A page kept from an earlier visit is always one of these; anything else is page 1.
    if (*c.page < 1 || *c.page > pageCount) *c.page = 1;
    dimArrows();
    ChangePageFunc();
    endScreen();
    return true;
}

void PictureSelect::update(float) { playPictures_.step(kPreloadBudget); }

void PictureSelect::dimArrows() {
    if (*config_.page == pageCount) thing(NextArrow)->setOpacity(kDimmed);
    else if (*config_.page == 1) thing(PrevArrow)->setOpacity(kDimmed);
}

void PictureSelect::ChangePageFunc() {
    for (Sprite* t : all(Thumbnails))
        t->runAction(act::spawn({act::backIn(act::scaleTo(1, 0)), act::backIn(act::rotateBy(1, -360))}));
    const int last = std::min(*config_.page * perPage_, itemCount(Thumbnails));
    for (int n = last; n > last - perPage_ && n >= 1; --n) {
        thing(Thumbnails, n)->runAction(act::seq(
            {act::delay(1), act::spawn({act::backOut(act::scaleTo(1, 1)), act::backOut(act::rotateBy(1, 360))})}));
    }
    for (Sprite* a : {thing(NextArrow), thing(PrevArrow)}) {
        a->runAction(act::delay(2));
        a->setOpacity(255);
    }
    dimArrows();
}

bool PictureSelect::arrowTaken(Sprite* arrow, Vec2 p) {
    if (!arrow->getBoundingBox().containsPoint(p) || arrow->getOpacity() != 255 ||
        arrow->getNumberOfRunningActions() > 0)
        return false;
    panel->TapSound();
    arrow->runAction(act::seq({act::scaleTo(0.5, 0.75f * scaleX, 0.75f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}));
    return true;
}

void PictureSelect::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    if (arrowTaken(thing(NextArrow), p)) {
        ++*config_.page;
        return ChangePageFunc();
    }
    if (arrowTaken(thing(PrevArrow), p)) {
        --*config_.page;
        return ChangePageFunc();
    }
    for (int n = 1; n <= itemCount(Thumbnails); ++n) {
        Sprite* t = thing(Thumbnails, n);
        if (!t->getBoundingBox().containsPoint(p) || t->getNumberOfRunningActions() > 0) continue;
        Game::state().WhichColorBookLevelSelected = n;
        TouchOff();
        Game::state().whichLevelSelected = config_.playCode;
        t->setLocalZOrder(10);
        panel->PlaySound("item_selection.mp3");
        t->runAction(act::seq({act::scaleTo(0.5, 0.9f), act::scaleTo(0.5, 1)}));
        Game::state().isHideIconAd = true;
        Game::ads().Show_Kestrova_Icon_Ad(true);
        const Activity* play = findActivity(config_.playCode);
        playPictures_ = Preloader(Game::routing().screenPictures(play ? play->screen : ""));
        runAction(act::seq({act::delay(0.5), act::call([code = config_.playCode] {
                                Game::routing().openActivity(code);
                            })}));
        return;
    }
}

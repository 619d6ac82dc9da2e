#include "common/PictureSelect.h"

#include <cstdio>

#include "base/Game.h"
#include "common/Overlays.h"
#include "common/setting_penal.h"
#include "core/action.h"

using namespace moor;

namespace {
constexpr int kDimmed = 150;  // an arrow at this opacity is out of pages and does not answer
}

bool PictureSelect::initSelect(const Config& c) {
    config_ = c;
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);
    pageCount = c.pageCount;
    Game::state().isHideIconAd = false;
    Game::ads().Show_Kestrova_Icon_Ad(false);

    background = addSprite(this, "ColorBookLevelscreen_Bg.png", 512, 384);
    nextArrow = addSprite(this, "LS_next.png", 0, 0);
    nextArrow->setPosition(c.next.x, c.next.y);
    prevArrow = addSprite(this, "LS_next.png", 0, 0);
    prevArrow->setFlippedX(true);
    prevArrow->setPosition(c.previous.x, c.previous.y);
    thumbnails.assign(static_cast<size_t>(c.count) + 1, nullptr);
    const int perPage = static_cast<int>(c.slots.size());
    for (int n = 1; n <= c.count; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, c.thumbnail, n);
        const Pt slot = c.slots[static_cast<size_t>((n - 1) % perPage)];
        thumbnails[static_cast<size_t>(n)] = addSprite(this, name, slot.x, slot.y);
        thumbnails[static_cast<size_t>(n)]->setPosition(S(slot.x, slot.y) + Vec2{c.slotOffset.x, c.slotOffset.y});
        thumbnails[static_cast<size_t>(n)]->setScale(0);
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
    if (*config_.page == pageCount) nextArrow->setOpacity(kDimmed);
    else if (*config_.page == 1) prevArrow->setOpacity(kDimmed);
}

void PictureSelect::ChangePageFunc() {
    for (size_t n = 1; n < thumbnails.size(); ++n)
        thumbnails[n]->runAction(act::spawn({act::backIn(act::scaleTo(1, 0)), act::backIn(act::rotateBy(1, -360))}));
    const int perPage = static_cast<int>(config_.slots.size());
    const int last = std::min(*config_.page * perPage, config_.count);
    for (int n = last; n > last - perPage && n >= 1; --n) {
        thumbnails[static_cast<size_t>(n)]->runAction(act::seq(
            {act::delay(1), act::spawn({act::backOut(act::scaleTo(1, 1)), act::backOut(act::rotateBy(1, 360))})}));
    }
    for (Sprite* a : {nextArrow, prevArrow}) {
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
    if (arrowTaken(nextArrow, p)) {
        ++*config_.page;
        return ChangePageFunc();
    }
    if (arrowTaken(prevArrow, p)) {
        --*config_.page;
        return ChangePageFunc();
    }
    for (size_t n = 1; n < thumbnails.size(); ++n) {
        Sprite* t = thumbnails[n];
        if (!t->getBoundingBox().containsPoint(p) || t->getNumberOfRunningActions() > 0) continue;
        Game::state().WhichColorBookLevelSelected = static_cast<int>(n);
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

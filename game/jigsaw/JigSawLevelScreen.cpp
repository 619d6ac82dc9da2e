#include "jigsaw/JigSawLevelScreen.h"

#include <string>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "common/Overlays.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "jigsaw/JigSawLevelPlay.h"
#include "jigsaw/JigsawLayout.h"

using namespace moor;
using namespace JigsawLayout;

Scene* JigSawLevelScreen::createScene() { return createScreenScene<JigSawLevelScreen>(); }

JigSawLevelScreen* JigSawLevelScreen::create() {
    auto* layer = new JigSawLevelScreen();
    layer->pageCount = kPages;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool JigSawLevelScreen::init() {
    if (!beginScreen("JigSawLevelScreen", true)) return false;
    addOverlays(this, panel, particle, hint);
    isHideIconAd = false;
    GameApp::Show_Kestrova_Icon_Ad(false);

    background = addSprite(this, "ColorBookLevelscreen_Bg.png", 512, 384);
    nextArrow = addSprite(this, "LS_next.png", 0, 0);
    nextArrow->setPosition(kNextArrow.x, kNextArrow.y);
    prevArrow = addSprite(this, "LS_next.png", 0, 0);
    prevArrow->setFlippedX(true);
    prevArrow->setPosition(kPrevArrow.x, kPrevArrow.y);
    for (int k = 1; k <= kPuzzles; ++k) {
        const Pt slot = kSlots[(k - 1) % 3];
        thumbnails[k] = addSprite(this, "JS_LS_" + std::to_string(k) + ".png", slot.x, slot.y);
        thumbnails[k]->setScale(0);
    }
    // A page kept from an earlier visit may be out of range.
    if (whichJigSawPage < 1 || whichJigSawPage > pageCount) whichJigSawPage = 1;
    dimArrows();
    ChangePageFunc();
    endScreen();
    return true;
}

void JigSawLevelScreen::dimArrows() {
    if (whichJigSawPage == pageCount) nextArrow->setOpacity(kDimmed);
    else if (whichJigSawPage == 1) prevArrow->setOpacity(kDimmed);
}

void JigSawLevelScreen::ChangePageFunc() {
    for (int k = 1; k <= kPuzzles; ++k)
        thumbnails[k]->runAction(act::spawn({act::backIn(act::scaleTo(1, 0)), act::backIn(act::rotateBy(1, -360))}));
    const int last = whichJigSawPage * 3;
    for (int k = last; k > last - 3; --k) {
        thumbnails[k]->runAction(act::seq({act::delay(1), act::spawn({act::backOut(act::scaleTo(1, scaleX, scaleY)),
                                                                        act::backOut(act::rotateBy(1, 360))})}));
    }
    for (Sprite* a : {nextArrow, prevArrow}) {
        a->runAction(act::delay(2));
        a->setOpacity(255);
    }
    dimArrows();
}

bool JigSawLevelScreen::arrowTaken(Sprite* arrow, Vec2 p) {
    if (!arrow->getBoundingBox().containsPoint(p) || arrow->getOpacity() != 255 ||
        arrow->getNumberOfRunningActions() > 0)
        return false;
    panel->TapSound();
    arrow->runAction(act::seq({act::scaleTo(0.5, 0.75f * scaleX, 0.75f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}));
    return true;
}

void JigSawLevelScreen::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || isExitShow) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    if (arrowTaken(nextArrow, p)) {
        ++whichJigSawPage;
        return ChangePageFunc();
    }
    if (arrowTaken(prevArrow, p)) {
        --whichJigSawPage;
        return ChangePageFunc();
    }
    for (int k = 1; k <= kPuzzles; ++k) {
        Sprite* t = thumbnails[k];
        if (!t->getBoundingBox().containsPoint(p) || t->getNumberOfRunningActions() > 0) continue;
        WhichColorBookLevelSelected = k;
        TouchOff();
        panel->PlaySound("item_selection.mp3");
        t->setLocalZOrder(10);
        whichLevelSelected = 801;
        t->runAction(act::seq({act::scaleTo(0.5, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.5, scaleX, scaleY)}));
        isHideIconAd = true;
        GameApp::Show_Kestrova_Icon_Ad(true);
        runAction(act::seq({act::delay(0.5), act::call([] {
                                Director::get().replaceScene(JigSawLevelPlay::createScene(), 0.5);
                            })}));
        return;
    }
}

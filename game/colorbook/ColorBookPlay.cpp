#include "colorbook/ColorBookPlay.h"

#include <string>

#include "base/Game.h"
#include "colorbook/ColorBookLayout.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/setting_penal.h"
#include "core/director.h"

using namespace moor;
using namespace ColorBookLayout;

Scene* ColorBookPlay::createScene(const Activity& row) { return createScreenScene<ColorBookPlay>(&row); }
ColorBookPlay* ColorBookPlay::create(const Activity& row) { return createScreen<ColorBookPlay>(&row); }

bool ColorBookPlay::init() {
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);
    // Here the menu button sits in the top-right corner.
    Sprite* menu = panel->menuButton;
    menu->setPositionX(1024 - menu->getContentSize().width / 2 - 5);

    const Size win = Director::get().getWinSize();
    paper = LayerColor::create({255, 255, 255, 255});
    paper->setContentSize(win);
    addChild(paper);
    // The paint lies on a sheet of the paper's own white (so it is drawn without
    // blending, as cheap full as empty); the eraser paints that white.
    strokes = PaintCanvas::create(win, {255, 255, 255, 255});
    addChild(strokes);
    const int picture = Game::state().WhichColorBookLevelSelected;
    outline = addSprite(this, "CB_ColorImages_" + std::to_string(picture) + ".png", kOutline.x, kOutline.y);
    build(kThings);
    colorIndex = 1;
    ColorSelect();
    endScreen();
    return true;
}

void ColorBookPlay::ColorSelect() {
    for (int n = 1; n <= kCrayons; ++n) {
        thing(Crayons, n)->setVisible(false);
        thing(Caps, n)->setVisible(n != colorIndex);
    }
    thing(UpArrow)->setVisible(palettePage != kPalettePages);
    thing(DownArrow)->setVisible(palettePage != 1);
    for (int n = 4 * palettePage - 3; n <= 4 * palettePage; ++n) thing(Crayons, n)->setVisible(true);
}

void ColorBookPlay::paint(Vec2 from, Vec2 to) {
    // An index outside the table falls back to 0, the eraser's white.
    const Rgb c = kColors[colorIndex >= 0 && colorIndex <= kCrayons ? colorIndex : 0];
    strokes->drawSegment(from, to, kRadius, {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f});
}

void ColorBookPlay::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    hint->HideallHint();
    if (thing(EraserButton)->getBoundingBox().containsPoint(p)) {
        panel->TapSound();
        colorIndex = 0;
        return ColorSelect();
    }
    if (thing(ClearButton)->getBoundingBox().containsPoint(p)) {
        panel->TapSound();
        return strokes->clear();
    }
    if (thing(DoneButton)->getBoundingBox().containsPoint(p)) {
        panel->TapSound();
        // Back on the page select, whose menu button must lead to the pop-up.
        Game::state().whichLevelSelected = 7;
        Game::routing().openActivity(7);
        return;
    }
    const Vec2 q = view(Palette)->convertToNodeSpace(touches[0]->getLocation());
    if (thing(UpArrow)->isVisible() && thing(UpArrow)->getBoundingBox().containsPoint(q)) {
        ++palettePage;
        ColorSelect();
    } else if (thing(DownArrow)->isVisible() && thing(DownArrow)->getBoundingBox().containsPoint(q)) {
        --palettePage;
        ColorSelect();
    }
    if (p.x >= kPaperLeft) {
        paint(p, p);
        isDrawing = true;
    }
    lastPoint = p;
}

void ColorBookPlay::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    if (isDrawing) paint(lastPoint, p);
    lastPoint = p;
}

void ColorBookPlay::onTouchesEnded(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    const Vec2 q = view(Palette)->convertToNodeSpace(touches[0]->getLocation());
    for (int n = 1; n <= kCrayons; ++n) {
        if (!thing(Crayons, n)->isVisible() || !thing(Crayons, n)->getBoundingBox().containsPoint(q)) continue;
        panel->TapSound();
        colorIndex = n;
        ColorSelect();
        break;
    }
    isDrawing = false;
}

void ColorBookPlay::inspect(Inspector& out) const {
    out.field("colorIndex", colorIndex);
    out.field("palettePage", palettePage);
    out.field("isDrawing", isDrawing ? 1 : 0);
    out.field("segments", strokes->paintedSinceClear());
}

std::vector<std::string> ColorBookPlay::pictures() {
    std::vector<std::string> v = picturesOf(kThings);
    v.insert(v.begin(), numbered("CB_ColorImages_%d.png", Game::state().WhichColorBookLevelSelected));
    return v;
}

#pragma once
#include <string>
#include <vector>
#include "base/Screen.h"

class setting_penal;
class Particle;
class Hint;
namespace moor {
class PaintCanvas;
class LayerColor;
}

// The colouring page: paint laid down free-hand under a line drawing, twelve
// crayons on three palette pages, an eraser, clear and done.
class ColorBookPlay : public ScreenLayer {
public:
    static moor::Scene* createScene(const Activity& row);
    static ColorBookPlay* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void onTouchesMoved(const moor::Touches& touches) override;
    void onTouchesEnded(const moor::Touches& touches) override;
    void inspect(moor::Inspector& out) const override;

    void ColorSelect();

    int colorIndex = 1;
    int palettePage = 1;
    bool isDrawing = false;
    moor::Vec2 lastPoint;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    moor::LayerColor* paper = nullptr;
    moor::PaintCanvas* strokes = nullptr;
    moor::Sprite* outline = nullptr;  // the chosen picture's; the rest is in ColorBookLayout.h

private:
    void paint(moor::Vec2 from, moor::Vec2 to);
};

#pragma once
#include "base/Layout.h"
#include "common/SelectPage.h"

// The colouring book's coordinates, design points, and the things of its
// screens. Read by its screens and by the asset pack's layout tests.
namespace ColorBookLayout {

inline constexpr int kPictures = 20;

// The page select: arrows at plain points; five places a page, each 10 plain points up.
inline constexpr Pt kNextArrow{963, 439};
inline constexpr Pt kPrevArrow{61, 439};
inline constexpr Pt kSlots[5] = {{270, 600}, {754, 600}, {507, 400}, {270, 210}, {754, 210}};
inline constexpr Pt kSlotOffset{0, 10};

inline constexpr Thing kSelectThings[] = {
    one(SelectPage::Background, "ColorBookLevelscreen_Bg.png", kScreenCentre),
    one(SelectPage::NextArrow, "LS_next.png", kNextArrow).atPlainPoint(),
    one(SelectPage::PrevArrow, "LS_next.png", kPrevArrow).atPlainPoint().flippedX(),
    each(SelectPage::Thumbnails, "CB_LS_%d.png", kSlots).repeated(kPictures).shifted(kSlotOffset).scaled(0),
};

// The page.
inline constexpr Pt kOutline{512, 384};
inline constexpr Pt kPalettePanel{103, 384};  // plain points
inline constexpr Pt kClear{957, 452};
inline constexpr Pt kEraser{957, 578};
inline constexpr Pt kDone{957, 326};
inline constexpr Pt kUpArrow{123, 728};
inline constexpr Pt kDownArrow{124, 161};
inline constexpr float kArrowScale = 0.5f;
// Crayon n stands at its place in the column (4 a palette page), 10 plain points up.
inline constexpr Pt kCrayonPlaces[4] = {{44, 270}, {44, 394}, {44, 512}, {44, 622}};
inline constexpr float kCrayonUp = 10;
inline constexpr Pt kCap{82, 62};       // in the crayon's own space
inline constexpr int kCrayons = 12;
inline constexpr int kPalettePages = 3;
// Paint starts only right of the palette (plain points); strokes are this wide (half-width).
inline constexpr float kPaperLeft = 140;
inline constexpr float kRadius = 10;

struct Rgb {
    unsigned char r, g, b;
};
// By colour index: 0 the eraser (the paper's white), 1..12 the crayons.
inline constexpr Rgb kColors[13] = {{255, 255, 255}, {231, 127, 170}, {143, 103, 175}, {0, 117, 161},  {154, 182, 45},
                                    {230, 107, 50},  {230, 225, 225}, {72, 187, 221},  {247, 206, 59}, {226, 60, 38},
                                    {165, 178, 191}, {98, 58, 35},    {237, 199, 160}};

// The page's things, in the order they are made after the paper and the
// picture's outline (whose picture is the one chosen).
enum Id : int {
    PalettePanel, ClearButton, EraserButton, DoneButton, Palette, UpArrow, DownArrow, Crayons, Caps,
};

inline constexpr Thing kThings[] = {
    one(PalettePanel, "CB_PlayareaPanel.png", kPalettePanel).atPlainPoint(),
    one(ClearButton, "CB_delete.png", kClear),
    one(EraserButton, "PlayareaEarase.png", kEraser),
    one(DoneButton, "CB_done.png", kDone),
    layer(Palette, 0),
    one(UpArrow, "LS_next.png", kUpArrow).scaled(kArrowScale).ofPlainSize().turned(-90).in(Palette),
    one(DownArrow, "LS_next.png", kDownArrow).scaled(kArrowScale).ofPlainSize().turned(90).in(Palette),
    each(Crayons, "CB_Color_%d.png", kCrayonPlaces).repeated(kCrayons).shifted({0, kCrayonUp}).in(Palette),
    one(Caps, "CB_Color_Cap.png", kCap).repeated(kCrayons).plain().in(Crayons).together(),
};

}  // namespace ColorBookLayout

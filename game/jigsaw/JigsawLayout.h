#pragma once
#include "base/Layout.h"
#include "common/SelectPage.h"

// The jigsaw's coordinates, design points, and the things of its select
// screen. Read by its screens and by the asset pack's layout tests.
namespace JigsawLayout {

inline constexpr int kPuzzles = 6;

// The puzzle select: arrows at unscaled points, three thumbnail slots a page.
inline constexpr Pt kNextArrow{924, 284};
inline constexpr Pt kPrevArrow{100, 284};
inline constexpr Pt kSlots[3] = {{297, 564}, {721, 564}, {512, 270}};

inline constexpr Thing kSelectThings[] = {
    one(SelectPage::Background, "ColorBookLevelscreen_Bg.png", kScreenCentre),
    one(SelectPage::NextArrow, "LS_next.png", kNextArrow).atPlainPoint(),
    one(SelectPage::PrevArrow, "LS_next.png", kPrevArrow).atPlainPoint().flippedX(),
    each(SelectPage::Thumbnails, "JS_LS_%d.png", kSlots).repeated(kPuzzles).scaled(0),
};

// The puzzle: every y below gets 50 unscaled points added, but the tray's.
inline constexpr float kUp = 50;
inline constexpr float kPieceScale = 0.9f;
inline constexpr Pt kPicture{634, 361};
inline constexpr Pt kOutline6{629, 366};
inline constexpr Pt kOutline9{629, 367};
inline constexpr Pt kTray{123, 361};
inline constexpr Pt kFinished{512, 361};
inline constexpr Pt kTargets6[6] = {{416, 498}, {634, 466}, {844, 502}, {405, 271}, {661, 234}, {876, 271}};
inline constexpr Pt kTargets9[9] = {{416, 547}, {634, 514}, {849, 545}, {384, 362}, {634, 365},
                                    {876, 359}, {423, 184}, {629, 216}, {835, 188}};

}  // namespace JigsawLayout

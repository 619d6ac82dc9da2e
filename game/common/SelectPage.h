#pragma once
#include "base/Layout.h"

// The things of a page of pictures to choose from (common/PictureSelect.h),
// as the colouring book's and the jigsaw's layouts describe them: the
// thumbnails' points are the places of a page, in the order they fill.
namespace SelectPage {
enum Id : int { Background, NextArrow, PrevArrow, Thumbnails };
}  // namespace SelectPage

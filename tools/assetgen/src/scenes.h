// Twenty simple pictures: line drawings for the colouring book, coloured
// (or grey) for the jigsaw.
#pragma once

#include <cairo.h>

namespace assetgen {

enum class SceneMode { Outline, Colour, Grey };

constexpr int kSceneCount = 20;

// Draws scene n (1..20) into the rectangle; lineWidth is for outlines.
void drawScene(cairo_t* cr, int n, double x, double y, double w, double h, SceneMode mode, double lineWidth);

}  // namespace assetgen

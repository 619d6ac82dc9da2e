#pragma once

#include <cairo.h>

#include <string>

#include "manifest.h"

namespace assettest {

// The project's manifest, parsed once.
const assetgen::Manifest& manifest();
// The row for a name; fails the test (and returns a blank row) when absent.
const assetgen::Asset& row(const std::string& name);
std::string packPath(const assetgen::Asset& a);

// Axis-aligned box in design units, y up.
struct Box {
  double x0, y0, x1, y1;
  bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};
std::ostream& operator<<(std::ostream& os, const Box& b);

// The box of a picture standing at (x, y) with the given scale and anchor.
Box boxOf(const std::string& picture, double x, double y, double scale = 1.0, double ax = 0.5, double ay = 0.5);

// A PNG loaded with cairo; null surface status when it does not decode.
struct Png {
  cairo_surface_t* s = nullptr;
  explicit Png(const std::string& path);
  ~Png();
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const;
  int width() const;
  int height() const;
  // Alpha of pixel (x, y), 0..255.
  int alpha(int x, int y) const;
};

}  // namespace assettest

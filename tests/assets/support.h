#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "base/Layout.h"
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

// Item n of a screen's thing as its layout says it is made: its picture (the
// first it may draw, for one that draws its picture), where it stands in its
// holder's space in design points (its plain shift added: the scale factors
// are 1), its scale and anchor.
struct Item {
  std::string picture;
  double x, y, scale, ax, ay;
  int n;
};
std::vector<Item> itemsOf(const Thing* table, int count, int id);
template <int N>
std::vector<Item> itemsOf(const Thing (&table)[N], int id) {
  return itemsOf(table, N, id);
}
// The one item of a thing of one.
template <int N>
Item itemOf(const Thing (&table)[N], int id, int n = 1) {
  const std::vector<Item> all = itemsOf(table, N, id);
  return n >= 1 && n <= static_cast<int>(all.size()) ? all[static_cast<size_t>(n) - 1] : Item{"", 0, 0, 1, 0.5, 0.5, 0};
}
Box boxOf(const Item& i);
// The item standing at (x, y) instead.
Box boxOf(const Item& i, double x, double y);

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

#include "support.h"

#include <gtest/gtest.h>

#include <ostream>

namespace assettest {

const assetgen::Manifest& manifest() {
  static const assetgen::Manifest m = assetgen::loadManifest(ASSETGEN_MANIFEST);
  return m;
}

const assetgen::Asset& row(const std::string& name) {
  // The failure below does not stop the caller, so it needs a real object to refer to.
  static const assetgen::Asset blank;
  for (const assetgen::Asset& a : manifest().assets) {
    if (a.name == name) return a;
  }
  ADD_FAILURE() << "the manifest has no " << name;
  return blank;
}

std::string packPath(const assetgen::Asset& a) { return std::string(TIDYMOOR_ASSET_DIR) + "/" + a.path(); }

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

Box boxOf(const std::string& picture, double x, double y, double scale, double ax, double ay) {
  const assetgen::Asset& a = row(picture);
  double w = a.width * scale, h = a.height * scale;
  // ax and ay are the fractions of the size lying before the point: 40x20 at (100, 50) with 0.5
  // and 0.5 gives 80..120 x 40..60.
  return {x - w * ax, y - h * ay, x + w * (1 - ax), y + h * (1 - ay)};
}

std::vector<Item> itemsOf(const Thing* table, int count, int id) {
  const Thing* t = findThing(table, count, id);
  if (!t) {
    ADD_FAILURE() << "the table has no thing " << id;
    return {};
  }
  std::vector<Item> out;
  for (int n = 1; n <= t->count; ++n) {
    const std::vector<std::string> pictures = picturesOf(*t, n);
    const Pt at = pointOf(*t, n), shift = shiftOf(*t, n);
    out.push_back({pictures.empty() ? "" : pictures.front(), static_cast<double>(at.x) + shift.x,
                   static_cast<double>(at.y) + shift.y, scaleOf(*t, n), t->anchor.x, t->anchor.y, n});
  }
  return out;
}

Box boxOf(const Item& i) { return boxOf(i.picture, i.x, i.y, i.scale, i.ax, i.ay); }
Box boxOf(const Item& i, double x, double y) { return boxOf(i.picture, x, y, i.scale, i.ax, i.ay); }

Png::Png(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
Png::~Png() { cairo_surface_destroy(s); }
bool Png::ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
int Png::width() const { return cairo_image_surface_get_width(s); }
int Png::height() const { return cairo_image_surface_get_height(s); }
int Png::alpha(int x, int y) const {
  // Other formats count as opaque.
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return 255;
  const unsigned char* d = cairo_image_surface_get_data(s);
  const uint32_t px = *reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s) + x * 4);
  return static_cast<int>(px >> 24);
}

}  // namespace assettest

#include "web_icons.h"

#include <cairo.h>

#include <filesystem>

#include "kinds.h"
#include "paint.h"

namespace assetgen {
namespace {

// A browser that masks an icon keeps the middle circle of 80 % of its width:
// the tile goes inside it, on the tile's own sky over the whole square.
constexpr double kMaskSafe = 0.8;

bool drawIcon(const std::filesystem::path& path, int size, bool maskable, const std::string& fontFile,
              std::string& err) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  Paint p;
  p.cr = cr;
  p.w = p.h = size;
  p.rng = Rng(hashName(path.filename().string()));
  p.font = threadFont(fontFile);
  Asset icon;
  icon.name = path.filename().string();
  icon.width = icon.height = size;
  if (maskable) {
    setColour(cr, rgb(159, 216, 245));
    cairo_paint(cr);
    const double inner = size * kMaskSafe / std::sqrt(2.0) * 1.1;  // the tile's corners are round: a little more
    cairo_translate(cr, (size - inner) / 2, (size - inner) / 2);
    cairo_scale(cr, inner / size, inner / size);
  }
  drawAppIcon(p, icon);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (!ok) err = std::string("drawing ") + path.string() + " failed: " + cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (ok && cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    err = "cannot write " + path.string();
    ok = false;
  }
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace

bool writeWebIcons(const std::string& dir, const std::string& fontFile, std::string& err) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  const std::filesystem::path d(dir);
  return drawIcon(d / "icon-192.png", 192, false, fontFile, err) &&
         drawIcon(d / "icon-512.png", 512, false, fontFile, err) &&
         drawIcon(d / "icon-maskable-512.png", 512, true, fontFile, err);
}

}  // namespace assetgen

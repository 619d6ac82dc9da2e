#include "web_icons.h"

#include <cairo.h>

#include <filesystem>

#include "gen.h"
#include "kinds.h"
#include "paint.h"

namespace assetgen {
namespace {

// A browser that masks an icon keeps the middle circle of 80 % of its width:
// the tile goes inside it, on the tile's own sky over the whole square.
constexpr double kMaskSafe = 0.8;

bool drawIcon(const std::filesystem::path& path, int size, bool maskable, const std::string& fontFile,
              std::string& err) {
  Asset icon;
  icon.name = path.filename().string();
  icon.width = icon.height = size;
  std::string png;
  const bool ok = paintPng(size, size, icon.name, fontFile, [&](Paint& p) {
    if (maskable) {
      setColour(p.cr, rgb(159, 216, 245));
      cairo_paint(p.cr);
      const double inner = size * kMaskSafe / std::sqrt(2.0) * 1.1;  // the tile's corners are round: a little more
      cairo_translate(p.cr, (size - inner) / 2, (size - inner) / 2);
      cairo_scale(p.cr, inner / size, inner / size);
    }
    drawAppIcon(p, icon);
  }, png, err);
  if (!ok) err = path.string() + ": " + err;
  return ok && writeFile(path, png.data(), png.size(), err);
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

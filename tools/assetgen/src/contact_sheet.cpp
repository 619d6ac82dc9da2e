// One PNG with every picture of the pack in a grid, each over a checker
// (so transparency shows) with its name underneath.
#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "gen.h"
#include "paint.h"

namespace assetgen {

// Puts the manifest's picture rows into a grid of 14 columns, in manifest order, and saves it as
// one PNG. Each cell gets a checker tile, the scaled picture on it and two lines of text. The call
// fails with `error` set when there is nothing to show or the PNG cannot be written, while a
// picture that will not load only turns its own tile red.
bool writeContactSheet(const Manifest& m, const std::string& packDir, const std::string& fontFile,
                       const std::string& file, std::string& error) {
  std::vector<const Asset*> pics;
  for (const Asset& a : m.assets) {
    if (fileFamily(a.name) == "picture") pics.push_back(&a);
  }
  if (pics.empty()) {
    error = "the manifest has no pictures";
    return false;
  }
  const int cell = 170, thumb = 150, textH = 30, cols = 14;
  // Rounds up so a part-filled last row still gets its height: 14 pictures give 27 / 14 = 1 row,
  // 15 give 28 / 14 = 2.
  const int rows = static_cast<int>((pics.size() + cols - 1) / cols);
  const int W = cols * cell, H = rows * (cell + textH);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
  cairo_paint(cr);
  Paint p;
  p.cr = cr;
  p.w = W;
  p.h = H;
  p.font = threadFont(fontFile);
  for (size_t i = 0; i < pics.size(); ++i) {
    const Asset& a = *pics[i];
    double x0 = (i % cols) * cell + (cell - thumb) / 2.0, y0 = (i / cols) * (cell + textH) + 8.0;
    for (int cy = 0; cy < thumb / 10; ++cy)
      for (int cx = 0; cx < thumb / 10; ++cx) {
        double g = (cx + cy) % 2 ? 0.78 : 0.88;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, x0 + cx * 10, y0 + cy * 10, 10, 10);
        cairo_fill(cr);
      }
    std::string path = (std::filesystem::path(packDir) / a.folder / a.name).string();
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // The smaller ratio keeps the whole picture inside the tile: 300x100 gets 0.5 and is drawn
      // 150x50, 50 pixels down. Small pictures are enlarged, so 50x50 gets 3.
      double s = std::min(thumb / iw, thumb / ih);
      cairo_save(cr);
      cairo_translate(cr, x0 + (thumb - iw * s) / 2, y0 + (thumb - ih * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
      cairo_rectangle(cr, x0, y0, thumb, thumb);
      cairo_fill(cr);
      label(p, "MISSING", x0 + thumb / 2, y0 + thumb / 2, thumb, 22);
    }
    // Cairo hands back an error surface rather than null when loading fails, so both branches end
    // with this release.
    cairo_surface_destroy(img);
    label(p, a.name, x0 + thumb / 2, y0 + thumb + 9, cell - 6, 11, rgb(20, 20, 30), rgb(0, 0, 0), 0);
    // This size comes from the manifest row, not from the loaded file.
    label(p, std::to_string(a.width) + "x" + std::to_string(a.height), x0 + thumb / 2, y0 + thumb + 22, cell - 6,
          10, rgb(90, 90, 110), rgb(0, 0, 0), 0);
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  // The status was saved before the surface was released, so it can still be read here.
  if (st != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + file + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace assetgen

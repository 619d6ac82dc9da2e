// The game's icon for the desktop: the title screen on a rounded tile (sky,
// sun, a grassy hill) with the title's first letter in its lettering. Small
// sizes drop the detail a few pixels cannot show.
#include <algorithm>
#include <cmath>

#include "kinds.h"

namespace assetgen {

void drawAppIcon(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  const Colour fill = a.colour(0, rgb(255, 210, 60)), rim = a.colour(1, rgb(138, 60, 20));
  const Colour sky = a.colour(2, rgb(159, 216, 245)), grass = a.colour(3, rgb(124, 196, 90));
  const double s = std::min(p.w, p.h), margin = std::max(0.5, s / 32), edge = std::max(1.0, s / 36);
  const bool detailed = s >= 32;

  auto tile = [&] { roundedRect(cr, margin, margin, p.w - 2 * margin, p.h - 2 * margin, s * 0.22); };
  cairo_save(cr);
  tile();
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
  const Colour top = lighter(sky, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, sky.r, sky.g, sky.b, 1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (detailed) {
    softCircle(cr, p.w * 0.8, p.h * 0.2, s * 0.2, rgb(255, 230, 120, 0.9));
    cairo_arc(cr, p.w * 0.8, p.h * 0.2, s * 0.1, 0, 2 * M_PI);
    setColour(cr, rgb(255, 215, 80));
    cairo_fill(cr);
  }
  ellipsePath(cr, p.w * 0.5, p.h * 1.08, p.w * 0.8, p.h * 0.36);
  setColour(cr, grass);
  cairo_fill_preserve(cr);
  setColour(cr, darker(grass, 0.25));
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
  if (s >= 48) {
    // The sparkle a clean place shows on the map.
    const double at[][3] = {{0.2, 0.24, 0.09}, {0.83, 0.62, 0.07}, {0.16, 0.7, 0.06}};
    for (const auto& st : at) {
      starPath(cr, p.w * st[0], p.h * st[1], s * st[2], 0.35, 4);
      setColour(cr, rgb(255, 250, 180));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  tile();
  setColour(cr, darker(sky, 0.45));
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);

  const double size = s * (detailed ? 0.72 : 0.8);
  label(p, a.label.empty() ? "T" : a.label, p.w / 2.0, p.h * 0.5, p.w * 0.8, size, fill, rim,
        std::max(1.0, size * 0.12));
}

}  // namespace assetgen

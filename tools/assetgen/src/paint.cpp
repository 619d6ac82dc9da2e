#include "paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// Mixes in one byte at a time, wrapping at 64 bits. Reading the bytes as unsigned gives non-ASCII
// names the same hash where char is signed. The result seeds each picture's random numbers, so a
// change here alters the pictures that use them.
uint64_t hashName(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

Colour rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped.
Colour mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour darker(const Colour& c, double f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

Colour lighter(const Colour& c, double f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

Colour withAlpha(const Colour& c, double a) { return {c.r, c.g, c.b, a}; }

// Weights the channels by how bright they look: pure green gives 0.587, pure blue only 0.114.
Colour grey(const Colour& c) {
  double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return {y, y, y, c.a};
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void tubeStroke(cairo_t* cr, const Colour& c, double outer, double inner, double dark) {
  setColour(cr, darker(c, dark));
  cairo_set_line_width(cr, outer);
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corners overlap. A 100 by 20 box asked for
  // 30 gets 10.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the cairo context into an error state, and every later drawing call
  // would be ignored. An empty ellipse therefore adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The scale is undone before anyone strokes the path, so the outline has the same width all
  // round.
  cairo_restore(cr);
}

// points must be at least 1. One random number is drawn for each point, so changing points or the
// order of calls shifts all later draws from rng.
void blobPath(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble, int points) {
  std::vector<double> px(points), py(points), k(points);
  for (double& ki : k) ki = 1.0 - wobble + 2 * wobble * rng.uniform();
  // The blob stays within its radii (the curve swings a little past its
  // points): a blob sized to its picture is not cut off at the edge.
  const double most = *std::max_element(k.begin(), k.end()) * 1.03;
  for (int i = 0; i < points; ++i) {
    double t = 2 * M_PI * i / points;
    // If the largest factor is 1.2, most is 1.236 and that point lands at about 0.97 of the
    // radius. max(1.0, most) only ever shrinks, so a blob that already fits is not enlarged.
    px[i] = cx + std::cos(t) * rx * k[i] / std::max(1.0, most);
    py[i] = cy + std::sin(t) * ry * k[i] / std::max(1.0, most);
  }
  // Closed Catmull-Rom through the points, as cubic Beziers.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 0; i < points; ++i) {
    // The four neighbouring points wrap round the ends, and adding points keeps i - 1 from going
    // negative. This makes the join at point 0 as smooth as the others.
    int i0 = (i - 1 + points) % points, i1 = i, i2 = (i + 1) % points, i3 = (i + 2) % points;
    double c1x = px[i1] + (px[i2] - px[i0]) / 6, c1y = py[i1] + (py[i2] - py[i0]) / 6;
    double c2x = px[i2] - (px[i3] - px[i1]) / 6, c2y = py[i2] - (py[i3] - py[i1]) / 6;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, px[i2], py[i2]);
  }
  cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Colour& fill, double lineWidth, const Colour* edge) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  // Without an edge colour the rim is a darker fill that is slightly more opaque: alpha 0.5
  // becomes 0.7. The stroke is centred on the path, so half its width lies outside the shape.
  Colour e = edge ? *edge : withAlpha(darker(fill, 0.45), std::min(1.0, fill.a + 0.2));
  setColour(cr, e);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void softCircle(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  // The outer stop keeps the colour and drops only the alpha, so the circle fades out without
  // changing hue.
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& c) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void label(Paint& p, const std::string& text, double cx, double cy, double maxWidth, double size,
           const Colour& fill, const Colour& rim, double rimWidth) {
  if (text.empty() || !p.font) return;
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_set_font_face(cr, p.font);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.x_advance > maxWidth && ext.x_advance > 0) {
    // Text that is too wide is scaled down to fit: size 30 with an advance of 200 and a limit of
    // 100 becomes 15. It is measured again because the placement below uses the new extents.
    size *= maxWidth / ext.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  double x = cx - ext.x_advance / 2;
  // Centres the inked box, not the baseline. With height 20 and y_bearing -16 the baseline is cy +
  // 6, so the ink runs from cy - 10 to cy + 10.
  double y = cy + ext.height / 2 - (ext.height + ext.y_bearing);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // A negative width asks for one that follows the final text size, such as 4 at size 28; zero
  // leaves the rim out. The fill comes afterwards and covers the inner half of the stroke.
  if (rimWidth < 0) rimWidth = std::max(1.5, size / 7);
  if (rimWidth > 0) {
    setColour(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void cornerLabel(Paint& p, const Asset& a) {
  if (a.label.empty()) return;
  // A 200 by 100 picture gets size 16 with its text centred at y = 88. The limits keep labels
  // readable on small pictures and modest on large ones.
  double size = std::clamp(std::min(p.w, p.h) * 0.16, 9.0, 30.0);
  label(p, a.label, p.w / 2.0, p.h - size * 0.75, p.w * 0.92, size);
}

// "1,2;3" gives {1,2} and {3}. Empty lists between semicolons are dropped, but an empty number
// within a list counts as 0.
std::vector<std::vector<double>> numLists(const Asset& a, const std::string& key) {
  std::vector<std::vector<double>> out;
  std::string v = a.str(key);
  if (v.empty()) return out;
  size_t start = 0;
  while (start <= v.size()) {
    size_t end = v.find(';', start);
    if (end == std::string::npos) end = v.size();
    std::vector<double> nums;
    std::string item = v.substr(start, end - start);
    size_t s = 0;
    while (s <= item.size() && !item.empty()) {
      size_t e = item.find(',', s);
      if (e == std::string::npos) e = item.size();
      nums.push_back(std::atof(item.substr(s, e - s).c_str()));
      s = e + 1;
    }
    if (!nums.empty()) out.push_back(nums);
    start = end + 1;
  }
  return out;
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int n, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    // Even corners lie at r and odd ones at r * inner. With n = 5 they are 36 degrees apart, and a
    // rot of -pi/2 points the first tip upwards.
    double rr = i % 2 ? r * inner : r, t = rot + M_PI * i / n;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(t), cy + rr * std::sin(t));
    else cairo_line_to(cr, cx + rr * std::cos(t), cy + rr * std::sin(t));
  }
  cairo_close_path(cr);
}

namespace {
struct ThreadFont {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  // Released in reverse order of creation, since the cairo face uses the FreeType face and that
  // belongs to the library.
  ~ThreadFont() {
    if (cairoFace) cairo_font_face_destroy(cairoFace);
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};
}  // namespace

// Each thread opens its own FreeType library and face, so workers share no font state. The first
// successful call fixes the font for its thread and later calls ignore fontFile. The thread keeps
// ownership, so callers must not destroy the result.
cairo_font_face_t* threadFont(const std::string& fontFile) {
  thread_local ThreadFont tf;
  if (!tf.cairoFace) {
    if (FT_Init_FreeType(&tf.lib) != 0) throw std::runtime_error("FreeType would not start");
    if (FT_New_Face(tf.lib, fontFile.c_str(), 0, &tf.face) != 0)
      throw std::runtime_error("cannot open the font " + fontFile);
    tf.cairoFace = cairo_ft_font_face_create_for_ft_face(tf.face, 0);
  }
  return tf.cairoFace;
}

namespace {

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool paintPng(int w, int h, const std::string& name, const std::string& fontFile,
              const std::function<void(Paint&)>& draw, std::string& png, std::string& err) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  Paint p;
  p.cr = cr;
  p.w = w;
  p.h = h;
  p.rng = Rng(hashName(name));
  p.font = threadFont(fontFile);
  draw(p);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (!ok) err = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  png.clear();
  if (ok) {
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png_stream(s, appendPng, &png) != CAIRO_STATUS_SUCCESS) {
      err = "PNG encoding failed";
      ok = false;
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace assetgen

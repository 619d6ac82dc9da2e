// The cat and her clothes. The cat's picture is laid out for the children
// the screens put on it (in the cat's own space, y up): closed eyes at
// (155, 414), dress at (231, 188), cap at (172, 542), glasses at (144, 420),
// shoes at (253, 42), tail pivot at (420, 115).
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// Draws the cat and her clothes as cairo pictures, back to front, so what is painted later covers
// what came before. Cat parts are given in a 420 x 640 layout with y up and pass through CatSpace
// into pixels with y down. The tail and closed-eyes pictures use fractions of their own size and
// must agree with the cat in fur colour and eye spacing. Clothes are fitted into a box chosen by
// the caller, so one shape serves both the full picture and its thumbnail.
const Colour kInk = rgb(60, 40, 40);

// The cat's own space (y up, origin bottom-left) to pixels, scaled from the
// 420 x 640 layout to the picture's size.
struct CatSpace {
  // One scale per axis, and the picture height in pixels, which is needed to turn y over. In a
  // picture of 840 x 1280 both scales are 2, so the layout point (155, 420) becomes pixel (310,
  // 440).
  double sx, sy, h;
  double X(double x) const { return x * sx; }
  double Y(double y) const { return h - y * sy; }
};

// Marks step across the box until a start point passes the far edge, so the last ones may stick
// out and the caller has to clip. Style 0 matches no branch and leaves the cloth plain. Stripes
// start at 0.15, 0.37, 0.59 and 0.81 of the height.
void pattern(cairo_t* cr, int style, double x, double y, double w, double h, const Colour& c) {
  setColour(cr, c);
  if (style == 1) {
    for (double yy = y + h * 0.15; yy < y + h; yy += h * 0.22) {
      cairo_rectangle(cr, x, yy, w, h * 0.08);
      cairo_fill(cr);
    }
  } else if (style == 2) {
    for (double yy = y + h * 0.15; yy < y + h; yy += h * 0.25)
      for (double xx = x + w * 0.12; xx < x + w; xx += w * 0.22) {
        cairo_arc(cr, xx, yy, std::min(w, h) * 0.05, 0, 2 * M_PI);
        cairo_fill(cr);
      }
  } else if (style == 3) {
    for (double yy = y + h * 0.25; yy < y + h; yy += h * 0.35)
      for (double xx = x + w * 0.2; xx < x + w; xx += w * 0.3) {
        starPath(cr, xx, yy, std::min(w, h) * 0.09, 0.45);
        cairo_fill(cr);
      }
  }
}

// Fits one garment into the box. Items 1 to 4 give styles 0 to 3 and item 5 starts again at 0. The
// dress reads the style as a pattern, the glasses as a lens shape, the cap and shoes just as plain
// or decorated. A type that is not dress, cap or glass comes out as shoes.
void drawClothShape(Paint& p, const std::string& type, int n, const Colour& c, double x, double y, double w, double h) {
  cairo_t* cr = p.cr;
  Colour accent = lighter(c, 0.55);
  const int style = (n - 1) % 4;
  cairo_save(cr);
  if (type == "dress") {
    // Drawn, then used again to keep the pattern inside the dress.
    auto outline = [&] {
      cairo_move_to(cr, x + w * 0.3, y + h * 0.04);
      cairo_line_to(cr, x + w * 0.7, y + h * 0.04);
      cairo_line_to(cr, x + w * 0.78, y + h * 0.4);
      cairo_line_to(cr, x + w * 0.98, y + h * 0.96);
      cairo_line_to(cr, x + w * 0.02, y + h * 0.96);
      cairo_line_to(cr, x + w * 0.22, y + h * 0.4);
      cairo_close_path(cr);
    };
    outline();
    fillStroke(cr, c, 3);
    // The clip needs a path of its own, which is why the outline is issued a second time. The clip
    // is lifted again before the waistband so that the dress's edge does not trim the band.
    outline();
    cairo_clip(cr);
    pattern(cr, style, x, y, w, h, accent);
    cairo_reset_clip(cr);
    line(cr, x + w * 0.22, y + h * 0.4, x + w * 0.78, y + h * 0.4, 6, darker(c, 0.3));
  } else if (type == "cap") {
    cairo_move_to(cr, x + w * 0.12, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.12, y - h * 0.1, x + w * 0.88, y - h * 0.1, x + w * 0.88, y + h * 0.75);
    cairo_close_path(cr);
    fillStroke(cr, c, 3);
    roundedRect(cr, x + 2, y + h * 0.68, w - 4, h * 0.24, h * 0.1);
    fillStroke(cr, darker(c, 0.15), 3);
    cairo_arc(cr, x + w / 2, y + h * 0.1, h * 0.1, 0, 2 * M_PI);
    fillStroke(cr, accent, 2);
    if (style) {
      cairo_move_to(cr, x + w * 0.2, y + h * 0.55);
      cairo_line_to(cr, x + w * 0.8, y + h * 0.55);
      setColour(cr, accent);
      cairo_set_line_width(cr, h * 0.1);
      cairo_stroke(cr);
    }
  } else if (type == "glass") {
    // When the width sets the radius, a round lens ends 0.27w - 0.22w = 0.05w from the middle,
    // which is where the bridge begins.
    double r = std::min(w * 0.22, h * 0.45);
    for (int k = -1; k <= 1; k += 2) {
      double cx = x + w / 2 + k * w * 0.27, cy = y + h / 2;
      if (style == 2) roundedRect(cr, cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.3);
      else if (style == 3) starPath(cr, cx, cy, r * 1.15, 0.55);
      else ellipsePath(cr, cx, cy, r, r * 0.85);
      setColour(cr, withAlpha(lighter(c, 0.6), 0.55));
      cairo_fill_preserve(cr);
      setColour(cr, c);
      cairo_set_line_width(cr, std::max(4.0, h * 0.12));
      cairo_stroke(cr);
    }
    line(cr, x + w / 2 - w * 0.05, y + h / 2, x + w / 2 + w * 0.05, y + h / 2, std::max(4.0, h * 0.1), c);
  } else {  // shoes
    for (int k = -1; k <= 1; k += 2) {
      double cx = x + w / 2 + k * w * 0.25;
      cairo_move_to(cr, cx - w * 0.2, y + h * 0.9);
      cairo_line_to(cr, cx - w * 0.2, y + h * 0.35);
      cairo_curve_to(cr, cx - w * 0.1, y + h * 0.05, cx + w * 0.05, y + h * 0.2, cx + w * 0.22, y + h * 0.55);
      cairo_line_to(cr, cx + w * 0.22, y + h * 0.9);
      cairo_close_path(cr);
      fillStroke(cr, c, 3);
      line(cr, cx - w * 0.2, y + h * 0.86, cx + w * 0.22, y + h * 0.86, h * 0.12, darker(c, 0.35));
      if (style) {
        cairo_arc(cr, cx, y + h * 0.45, h * 0.1, 0, 2 * M_PI);
        setColour(cr, accent);
        cairo_fill(cr);
      }
    }
  }
  cairo_restore(cr);
}

}  // namespace

void drawCat(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  // from-feet=1: heights are points up from the feet, as the children are
  // placed, whatever the picture's height; only the ears' tips come down.
  const bool fromFeet = a.num("from-feet", 0) != 0;
  CatSpace s{p.w / 420.0, fromFeet ? 1.0 : p.h / 640.0, static_cast<double>(p.h)};
  const double earTip = fromFeet ? std::min(628.0, p.h - 12.0) : 628.0;
  Colour fur = a.colour(0, rgb(250, 190, 120)), belly = a.colour(1, rgb(255, 235, 205));
  const double k = std::min(s.sx, s.sy);
  // Feet, body, arms.
  for (double fx : {200.0, 300.0}) {
    ellipsePath(cr, s.X(fx), s.Y(38), 48 * k, 28 * k);
    fillStroke(cr, fur, 3 * k);
  }
  ellipsePath(cr, s.X(245), s.Y(200), 140 * s.sx, 165 * s.sy);
  fillStroke(cr, fur, 4 * k);
  ellipsePath(cr, s.X(245), s.Y(185), 85 * s.sx, 115 * s.sy);
  setColour(cr, belly);
  cairo_fill(cr);
  for (double ax : {130.0, 360.0}) {
    ellipsePath(cr, s.X(ax), s.Y(230), 34 * k, 70 * k);
    fillStroke(cr, fur, 3 * k);
  }
  // Head with ears.
  for (int e = 0; e < 2; ++e) {
    double bx = e ? 235 : 62, tipx = e ? 262 : 48;
    cairo_move_to(cr, s.X(bx - 28), s.Y(500));
    cairo_line_to(cr, s.X(tipx), s.Y(earTip));
    cairo_line_to(cr, s.X(bx + 40), s.Y(520));
    cairo_close_path(cr);
    fillStroke(cr, fur, 3 * k);
    cairo_move_to(cr, s.X(bx - 8), s.Y(515));
    cairo_line_to(cr, s.X(tipx), s.Y(earTip - 28));
    cairo_line_to(cr, s.X(bx + 24), s.Y(525));
    cairo_close_path(cr);
    setColour(cr, rgb(255, 170, 180));
    cairo_fill(cr);
  }
  ellipsePath(cr, s.X(155), s.Y(420), 118 * s.sx, 108 * s.sy);
  fillStroke(cr, fur, 4 * k);
  ellipsePath(cr, s.X(155), s.Y(385), 70 * s.sx, 48 * s.sy);
  setColour(cr, belly);
  cairo_fill(cr);
  // Eyes (the closed-eyes picture covers them when shown).
  for (double ex : {116.0, 188.0}) {
    ellipsePath(cr, s.X(ex), s.Y(414), 20 * k, 24 * k);
    fillStroke(cr, rgb(255, 255, 255), 2.5 * k, &kInk);
    ellipsePath(cr, s.X(ex + 3), s.Y(412), 10 * k, 15 * k);
    setColour(cr, rgb(40, 120, 60));
    cairo_fill(cr);
    cairo_arc(cr, s.X(ex + 5), s.Y(420), 4 * k, 0, 2 * M_PI);
    setColour(cr, rgb(255, 255, 255));
    cairo_fill(cr);
  }
  cairo_move_to(cr, s.X(145), s.Y(385));
  cairo_line_to(cr, s.X(165), s.Y(385));
  cairo_line_to(cr, s.X(155), s.Y(372));
  cairo_close_path(cr);
  setColour(cr, rgb(240, 110, 130));
  cairo_fill(cr);
  cairo_arc(cr, s.X(145), s.Y(362), 10 * k, 0.1, M_PI - 0.3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, s.X(165), s.Y(362), 10 * k, 0.3, M_PI - 0.1);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3 * k);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2)
    for (int i = -1; i <= 1; ++i)
      line(cr, s.X(155 + side * 40), s.Y(372 + i * 8), s.X(155 + side * 105), s.Y(372 + i * 18), 2 * k, kInk);
}

void drawCatTail(Paint& p, const Asset& a) {
  // Pivot at the anchor (0.23, 0.332); the tail curls up and to the right.
  cairo_t* cr = p.cr;
  Colour fur = a.colour(0, rgb(250, 190, 120));
  double px = p.w * 0.23, py = p.h * (1 - 0.332);
  cairo_move_to(cr, 0, py);
  cairo_curve_to(cr, px + p.w * 0.3, py + p.h * 0.05, p.w * 0.8, p.h * 0.7, p.w * 0.88, p.h * 0.18);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  tubeStroke(cr, fur, p.h * 0.26, p.h * 0.2, 0.4);
  cairo_arc(cr, p.w * 0.88, p.h * 0.18, p.h * 0.1, 0, 2 * M_PI);
  setColour(cr, lighter(fur, 0.5));
  cairo_fill(cr);
}

void drawCatEyes(Paint& p, const Asset& a) {
  // Closed eyes: fur patches over the open eyes with a lash line.
  cairo_t* cr = p.cr;
  Colour fur = a.colour(0, rgb(250, 190, 120));
  // On a picture 130 units wide and centred at x = 155 these fractions land at about 116 and 188,
  // where drawCat puts the open eyes. The fallback fur must stay equal to the one there, or the
  // patches would show.
  for (double fx : {0.2, 0.755}) {
    double cx = p.w * fx, cy = p.h * 0.5;
    ellipsePath(cr, cx, cy, p.w * 0.19, p.h * 0.46);
    setColour(cr, fur);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - p.h * 0.1, p.w * 0.14, 0.25, M_PI - 0.25);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void drawCloth(Paint& p, const Asset& a) {
  const std::string type = a.str("type", "dress");
  const int n = a.index();
  Colour c = a.colour(static_cast<size_t>(n - 1), rgb(240, 100, 140));
  if (a.num("thumb", 0) != 0) {
    roundedRect(p.cr, 3, 3, p.w - 6, p.h - 6, 14);
    Colour edge = rgb(200, 170, 120);
    fillStroke(p.cr, rgb(255, 250, 240), 3, &edge);
    double m = 0.14;
    // Glasses and shoes get less height than the rest, and the box is centred to suit: in a
    // thumbnail 100 high a dress is 72 high from y = 14, glasses are 40 high from y = 30.
    double h = type == "glass" ? p.h * 0.4 : type == "shoe" ? p.h * 0.45 : p.h * (1 - 2 * m);
    drawClothShape(p, type, n, c, p.w * m, (p.h - h) / 2, p.w * (1 - 2 * m), h);
    label(p, std::to_string(n), p.w - 16, 16, 24, 16, rgb(255, 255, 255), rgb(120, 90, 60));
    return;
  }
  drawClothShape(p, type, n, c, 2, 2, p.w - 4, p.h - 4);
}

}  // namespace assetgen

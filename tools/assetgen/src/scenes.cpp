#include "scenes.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "paint.h"

namespace assetgen {
namespace {

// Shapes in unit coordinates (x right, y down) of the scene's rectangle.
struct Pen {
  cairo_t* cr;
  double x0, y0, w, h;
  SceneMode mode;
  // Base line width in cairo units; it does not scale with the rectangle.
  double lw;

  double X(double u) const { return x0 + u * w; }
  double Y(double v) const { return y0 + v * h; }
  // Radii follow the shorter side so circles stay round: in a 300 by 200 rectangle, 0.1 becomes 20
  // both ways.
  double S(double r) const { return r * std::min(w, h); }

  // Paints and consumes the current path, so every filled shape ends here. Outline mode ignores
  // the fill, which means shapes underneath stay visible through later ones.
  void finish(const Colour& fill) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mode == SceneMode::Outline) {
      cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
      cairo_set_line_width(cr, lw);
      cairo_stroke(cr);
      return;
    }
    Colour f = mode == SceneMode::Grey ? grey(fill) : fill;
    setColour(cr, f);
    // The path has to survive the fill, because the edge below strokes the same path.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.15, 0.12, 0.12, 0.9);
    // Edges on filled shapes are thinner than in line art, but at least 2: a width of 8 gives 3.6,
    // a width of 4 gives 2 rather than 1.8.
    cairo_set_line_width(cr, std::max(2.0, lw * 0.45));
    cairo_stroke(cr);
  }
  void circle(double u, double v, double r, const Colour& c) {
    // Without a new sub-path cairo would join any existing current point to the start of the arc
    // with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, X(u), Y(v), S(r), 0, 2 * M_PI);
    finish(c);
  }
  void ellipse(double u, double v, double ru, double rv, const Colour& c) {
    // Unlike circle(), each radius scales with its own axis, so equal values give a true circle
    // only in a square.
    ellipsePath(cr, X(u), Y(v), ru * w, rv * h);
    finish(c);
  }
  void rect(double u, double v, double uw, double vh, const Colour& c, double round = 0.02) {
    // Position and size stretch with the rectangle, while the corner radius follows the shorter
    // side.
    roundedRect(cr, X(u), Y(v), uw * w, vh * h, S(round));
    finish(c);
  }
  void poly(std::initializer_list<std::pair<double, double>> pts, const Colour& c) {
    bool first = true;
    for (const auto& pt : pts) {
      if (first) cairo_move_to(cr, X(pt.first), Y(pt.second));
      else cairo_line_to(cr, X(pt.first), Y(pt.second));
      first = false;
    }
    // Closing draws the last side and gives it a proper join; scenes list each corner once.
    cairo_close_path(cr);
    finish(c);
  }
  // An open line that bypasses finish(), so it has the same near-black colour and full width in
  // every mode.
  void stroke(std::initializer_list<std::pair<double, double>> pts, double widthScale = 1.0) {
    bool first = true;
    for (const auto& pt : pts) {
      if (first) cairo_move_to(cr, X(pt.first), Y(pt.second));
      else cairo_line_to(cr, X(pt.first), Y(pt.second));
      first = false;
    }
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_set_line_width(cr, lw * widthScale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // Angles are radians and, with y down, grow clockwise: 0.3 to pi - 0.3 is the lower half, a
  // smile. The line cap is not set here and carries over from the previous shape.
  void arc(double u, double v, double r, double a0, double a1, double widthScale = 1.0) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, X(u), Y(v), S(r), a0, a1);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_set_line_width(cr, lw * widthScale);
    cairo_stroke(cr);
  }
  void star(double u, double v, double r, const Colour& c) {
    starPath(cr, X(u), Y(v), S(r), 0.45);
    finish(c);
  }
};

// Scenes name only the coloured version; finish() converts it for grey mode.
const Colour kRed = rgb(230, 70, 60), kOrange = rgb(250, 150, 50), kYellow = rgb(255, 220, 60),
             kGreen = rgb(90, 190, 80), kDarkGreen = rgb(50, 140, 60), kBlue = rgb(70, 140, 230),
             kSky = rgb(150, 210, 250), kPurple = rgb(150, 90, 200), kPink = rgb(250, 150, 190),
             kBrown = rgb(160, 105, 60), kWhite = rgb(255, 255, 255), kGrey = rgb(170, 170, 180);

using Scene = std::function<void(Pen&)>;

// The position in this list is the picture's number less one, so inserting or reordering entries
// changes what existing numbers draw. The list needs at least kSceneCount entries, since
// drawScene() indexes it without a check.
const std::vector<Scene>& scenes() {
  static const std::vector<Scene> list = {
      [](Pen& p) {  // 1 sun and cloud
        for (int i = 0; i < 12; ++i) {
          double t = 2 * M_PI * i / 12;
          // Twelve rays, 30 degrees apart. The vertical radii are larger to make up for a wide
          // rectangle: at 5 to 4, the inner ring of 0.24 by 0.3 is a true circle.
          p.stroke({{0.4 + std::cos(t) * 0.24, 0.42 + std::sin(t) * 0.3}, {0.4 + std::cos(t) * 0.34, 0.42 + std::sin(t) * 0.43}});
        }
        p.circle(0.4, 0.42, 0.18, kYellow);
        p.arc(0.4, 0.46, 0.08, 0.3, M_PI - 0.3);
        p.circle(0.35, 0.38, 0.02, kWhite);
        p.circle(0.45, 0.38, 0.02, kWhite);
        p.ellipse(0.75, 0.78, 0.16, 0.09, kWhite);
        p.ellipse(0.66, 0.8, 0.1, 0.07, kWhite);
      },
      [](Pen& p) {  // 2 house
        p.rect(0.2, 0.42, 0.6, 0.45, kYellow);
        // The roof's base at 0.44 reaches just below the wall's top at 0.42, which hides the
        // joint.
        p.poly({{0.14, 0.44}, {0.5, 0.12}, {0.86, 0.44}}, kRed);
        p.rect(0.44, 0.62, 0.13, 0.25, kBrown);
        p.rect(0.26, 0.52, 0.12, 0.12, kSky);
        p.rect(0.63, 0.52, 0.12, 0.12, kSky);
        p.rect(0.66, 0.16, 0.07, 0.14, kBrown, 0);
      },
      [](Pen& p) {  // 3 fish
        // The tail comes first so that the body, reaching to 0.74, covers its tip at 0.7.
        p.poly({{0.7, 0.5}, {0.9, 0.32}, {0.9, 0.68}}, kOrange);
        p.ellipse(0.46, 0.5, 0.28, 0.2, kOrange);
        p.circle(0.3, 0.45, 0.035, kWhite);
        p.arc(0.46, 0.5, 0.12, -0.9, 0.9);
        p.circle(0.2, 0.22, 0.03, kSky);
        p.circle(0.14, 0.12, 0.02, kSky);
      },
      [](Pen& p) {  // 4 flower in a pot
        p.stroke({{0.5, 0.45}, {0.5, 0.7}});
        p.ellipse(0.38, 0.6, 0.09, 0.04, kGreen);
        for (int i = 0; i < 6; ++i) {
          double t = 2 * M_PI * i / 6;
          p.circle(0.5 + std::cos(t) * 0.11, 0.3 + std::sin(t) * 0.14, 0.08, kPink);
        }
        // Drawn after the petals to cover where they meet.
        p.circle(0.5, 0.3, 0.07, kYellow);
        p.poly({{0.32, 0.7}, {0.68, 0.7}, {0.62, 0.92}, {0.38, 0.92}}, kBrown);
      },
      [](Pen& p) {  // 5 cat face
        // The ears go first so the head hides their lower corners.
        p.poly({{0.25, 0.38}, {0.28, 0.1}, {0.45, 0.28}}, kOrange);
        p.poly({{0.75, 0.38}, {0.72, 0.1}, {0.55, 0.28}}, kOrange);
        p.ellipse(0.5, 0.52, 0.3, 0.34, kOrange);
        p.ellipse(0.38, 0.46, 0.05, 0.07, kWhite);
        p.ellipse(0.62, 0.46, 0.05, 0.07, kWhite);
        p.poly({{0.46, 0.6}, {0.54, 0.6}, {0.5, 0.65}}, kPink);
        p.stroke({{0.2, 0.62}, {0.4, 0.64}});
        p.stroke({{0.8, 0.62}, {0.6, 0.64}});
      },
      [](Pen& p) {  // 6 car
        p.rect(0.1, 0.45, 0.8, 0.25, kRed, 0.06);
        // The cabin overlaps the body by 0.01 to leave no gap between them.
        p.poly({{0.25, 0.46}, {0.35, 0.25}, {0.65, 0.25}, {0.76, 0.46}}, kRed);
        p.rect(0.38, 0.29, 0.11, 0.14, kSky);
        p.rect(0.52, 0.29, 0.11, 0.14, kSky);
        // The wheels come last so they sit in front of the body's lower edge at 0.7.
        p.circle(0.28, 0.72, 0.09, kGrey);
        p.circle(0.72, 0.72, 0.09, kGrey);
      },
      [](Pen& p) {  // 7 apple tree
        p.rect(0.44, 0.55, 0.12, 0.38, kBrown);
        p.circle(0.5, 0.36, 0.3, kGreen);
        p.circle(0.38, 0.3, 0.04, kRed);
        p.circle(0.6, 0.26, 0.04, kRed);
        p.circle(0.55, 0.45, 0.04, kRed);
        p.circle(0.4, 0.48, 0.04, kRed);
      },
      [](Pen& p) {  // 8 moon and stars
        p.circle(0.4, 0.45, 0.26, kYellow);
        // A sky-coloured disc bites the crescent out of the moon. In line art nothing is filled,
        // so both circles show.
        p.circle(0.52, 0.38, 0.22, kSky);
        p.star(0.75, 0.25, 0.09, kYellow);
        p.star(0.78, 0.65, 0.07, kYellow);
        p.star(0.2, 0.78, 0.06, kYellow);
      },
      [](Pen& p) {  // 9 sailboat
        p.poly({{0.15, 0.62}, {0.85, 0.62}, {0.72, 0.78}, {0.28, 0.78}}, kBrown);
        p.stroke({{0.5, 0.62}, {0.5, 0.12}});
        // The sails start at 0.52 and 0.48, leaving the mast at 0.5 visible between them.
        p.poly({{0.52, 0.14}, {0.8, 0.56}, {0.52, 0.56}}, kWhite);
        p.poly({{0.48, 0.22}, {0.25, 0.56}, {0.48, 0.56}}, kRed);
        p.stroke({{0.05, 0.86}, {0.2, 0.82}, {0.35, 0.86}, {0.5, 0.82}, {0.65, 0.86}, {0.8, 0.82}, {0.95, 0.86}});
      },
      [](Pen& p) {  // 10 butterfly
        p.ellipse(0.32, 0.36, 0.18, 0.2, kPurple);
        p.ellipse(0.68, 0.36, 0.18, 0.2, kPurple);
        p.ellipse(0.36, 0.66, 0.13, 0.15, kPink);
        p.ellipse(0.64, 0.66, 0.13, 0.15, kPink);
        // The upper wings meet at exactly 0.5, and the body drawn over them covers the seam.
        p.ellipse(0.5, 0.5, 0.04, 0.3, kBrown);
        p.stroke({{0.48, 0.22}, {0.42, 0.08}});
        p.stroke({{0.52, 0.22}, {0.58, 0.08}});
      },
      [](Pen& p) {  // 11 apple
        p.circle(0.5, 0.56, 0.32, kRed);
        p.stroke({{0.5, 0.26}, {0.52, 0.12}});
        p.ellipse(0.62, 0.16, 0.1, 0.05, kGreen);
      },
      [](Pen& p) {  // 12 rocket
        p.poly({{0.5, 0.06}, {0.64, 0.3}, {0.64, 0.72}, {0.36, 0.72}, {0.36, 0.3}}, kWhite);
        p.circle(0.5, 0.36, 0.07, kSky);
        // Each fin shares the hull's side line, 0.36 on the left and 0.64 on the right.
        p.poly({{0.36, 0.5}, {0.22, 0.74}, {0.36, 0.72}}, kRed);
        p.poly({{0.64, 0.5}, {0.78, 0.74}, {0.64, 0.72}}, kRed);
        p.poly({{0.42, 0.72}, {0.58, 0.72}, {0.5, 0.92}}, kOrange);
      },
      [](Pen& p) {  // 13 umbrella in the rain
        p.poly({{0.15, 0.45}, {0.3, 0.2}, {0.5, 0.14}, {0.7, 0.2}, {0.85, 0.45}}, kPurple);
        p.stroke({{0.5, 0.45}, {0.5, 0.82}, {0.44, 0.88}, {0.4, 0.82}});
        // Drops on the right half hang at 0.7 and those on the left at 0.62, so they do not form
        // one row.
        for (double u : {0.15, 0.8, 0.3, 0.7}) p.ellipse(u, u > 0.5 ? 0.7 : 0.62, 0.02, 0.04, kSky);
      },
      [](Pen& p) {  // 14 balloons
        p.ellipse(0.35, 0.32, 0.14, 0.19, kRed);
        p.ellipse(0.62, 0.28, 0.14, 0.19, kYellow);
        p.ellipse(0.5, 0.5, 0.13, 0.17, kBlue);
        // Each string starts at the bottom of its balloon, here 0.32 + 0.19 = 0.51, and all three
        // meet at (0.5, 0.9).
        p.stroke({{0.35, 0.51}, {0.5, 0.9}});
        p.stroke({{0.62, 0.47}, {0.5, 0.9}});
        p.stroke({{0.5, 0.67}, {0.5, 0.9}});
      },
      [](Pen& p) {  // 15 snail
        p.ellipse(0.5, 0.78, 0.38, 0.08, kGreen);
        p.circle(0.55, 0.52, 0.25, kOrange);
        // Two arcs that stop short of a full turn, 5.5 and 5.0 of about 6.28 radians, suggest a
        // spiral shell.
        p.arc(0.55, 0.52, 0.15, 0, 5.5);
        p.arc(0.55, 0.52, 0.07, 0, 5.0);
        p.stroke({{0.2, 0.72}, {0.16, 0.5}});
        p.stroke({{0.24, 0.72}, {0.26, 0.5}});
        p.circle(0.16, 0.48, 0.025, kWhite);
        p.circle(0.26, 0.48, 0.025, kWhite);
      },
      [](Pen& p) {  // 16 castle
        p.rect(0.25, 0.4, 0.5, 0.5, kGrey, 0);
        // The towers overlap the main wall by 0.03 on each side, so they must be drawn after it.
        p.rect(0.12, 0.3, 0.16, 0.6, kGrey, 0);
        p.rect(0.72, 0.3, 0.16, 0.6, kGrey, 0);
        p.poly({{0.1, 0.31}, {0.2, 0.12}, {0.3, 0.31}}, kBlue);
        p.poly({{0.7, 0.31}, {0.8, 0.12}, {0.9, 0.31}}, kBlue);
        p.rect(0.42, 0.64, 0.16, 0.26, kBrown, 0.08);
        // The flag's pole side rises from the tip of the left roof at (0.2, 0.12); moving that
        // roof means moving the flag.
        p.poly({{0.2, 0.12}, {0.2, 0.04}, {0.27, 0.07}}, kRed);
      },
      [](Pen& p) {  // 17 duck
        p.ellipse(0.5, 0.64, 0.3, 0.18, kYellow);
        p.circle(0.32, 0.36, 0.14, kYellow);
        p.poly({{0.14, 0.38}, {0.22, 0.34}, {0.22, 0.42}}, kOrange);
        p.circle(0.3, 0.32, 0.025, kWhite);
        p.arc(0.55, 0.62, 0.12, 0.2, 2.6);
        p.stroke({{0.1, 0.88}, {0.3, 0.85}, {0.5, 0.88}, {0.7, 0.85}, {0.9, 0.88}});
      },
      [](Pen& p) {  // 18 ice cream
        p.poly({{0.34, 0.45}, {0.66, 0.45}, {0.5, 0.92}}, kOrange);
        // The scoops follow the cone so that they cover its flat top edge.
        p.circle(0.4, 0.38, 0.13, kPink);
        p.circle(0.6, 0.38, 0.13, kWhite);
        p.circle(0.5, 0.22, 0.13, rgb(160, 110, 70));
        p.circle(0.5, 0.08, 0.04, kRed);
      },
      [](Pen& p) {  // 19 teddy bear
        p.circle(0.34, 0.16, 0.07, kBrown);
        p.circle(0.66, 0.16, 0.07, kBrown);
        p.circle(0.5, 0.28, 0.16, kBrown);
        // The body starts at 0.4, above the bottom of the head, and covers the neck because it
        // comes later.
        p.ellipse(0.5, 0.64, 0.2, 0.24, kBrown);
        p.ellipse(0.5, 0.66, 0.1, 0.13, rgb(230, 190, 140));
        p.circle(0.44, 0.25, 0.02, kWhite);
        p.circle(0.56, 0.25, 0.02, kWhite);
        p.ellipse(0.5, 0.33, 0.05, 0.035, rgb(230, 190, 140));
      },
      [](Pen& p) {  // 20 turtle
        p.circle(0.2, 0.56, 0.08, kGreen);
        p.ellipse(0.35, 0.74, 0.06, 0.05, kGreen);
        p.ellipse(0.68, 0.74, 0.06, 0.05, kGreen);
        // The shell is drawn over the head and legs so that only their outer parts stick out.
        p.ellipse(0.52, 0.58, 0.28, 0.2, kDarkGreen);
        p.poly({{0.42, 0.5}, {0.52, 0.44}, {0.62, 0.5}, {0.58, 0.62}, {0.46, 0.62}}, kGreen);
        p.circle(0.18, 0.54, 0.015, kWhite);
      },
  };
  return list;
}

}  // namespace

void drawScene(cairo_t* cr, int n, double x, double y, double w, double h, SceneMode mode, double lineWidth) {
  const std::vector<Scene>& list = scenes();
  int i = ((n - 1) % kSceneCount + kSceneCount) % kSceneCount;
  cairo_save(cr);
  if (mode != SceneMode::Outline) {
    // Sky, hill and grass behind the coloured pictures.
    // the grey picture's sky is grey too, so a sky piece shows its colour as it lands
    const Colour top = rgb(140, 204, 250), foot = rgb(217, 240, 255);
    const Colour t = mode == SceneMode::Grey ? grey(top) : top, f = mode == SceneMode::Grey ? grey(foot) : foot;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(g, 1, f.r, f.g, f.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipsePath(cr, x + w * 0.25, y + h * 1.05, w * 0.5, h * 0.22);
    setColour(cr, mode == SceneMode::Grey ? grey(rgb(120, 200, 100)) : rgb(120, 200, 100));
    cairo_fill(cr);
    ellipsePath(cr, x + w * 0.8, y + h * 1.08, w * 0.45, h * 0.2);
    setColour(cr, mode == SceneMode::Grey ? grey(rgb(100, 185, 90)) : rgb(100, 185, 90));
    cairo_fill(cr);
  }
  Pen p{cr, x, y, w, h, mode, lineWidth};
  list[i](p);
  cairo_restore(cr);
}

}  // namespace assetgen

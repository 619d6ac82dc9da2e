// Room things: rubbish, dirt, water, tools, furniture and fittings.
#include <algorithm>
#include <cmath>
#include <functional>

#include "kinds.h"

namespace assetgen {
namespace {

// Paints the things found in a room, one draw function per kind of picture. They take a Paint
// (cairo context, size, random source) and an Asset row whose keys choose shape, state and
// colours. drawTool and drawObject look the shape up in a table of small functions; drawObject
// hands names it does not find to itemShape, which drawItem uses directly. Parts are placed mostly
// by fractions of the picture size, in pixels with y down, and painted back to front. Random
// placement draws on the one p.rng, so an added or moved call changes what follows it.
const Colour kWhite = rgb(255, 255, 255);

// Points given in screen design coordinates, placed relative to where the
// picture stands (at=x,y), to pixels.
void placed(const Paint& p, const Asset& a, double x, double y, double& px, double& py) {
  std::vector<double> at = a.nums("at");
  double ax = at.size() == 2 ? at[0] : 0, ay = at.size() == 2 ? at[1] : 0;
  px = p.X(x - ax);
  py = p.Y(y - ay);
}

// The tool's working end: the row's tip (design offset from the centre,
// y up), or the centre.
void tipPoint(const Paint& p, const Asset& a, double& x, double& y) {
  // The key counts when it holds exactly two numbers. With one number, three, or none, both
  // offsets are 0 and the tip is the centre of the picture.
  std::vector<double> t = a.nums("tip");
  x = p.X(t.size() == 2 ? t[0] : 0);
  y = p.Y(t.size() == 2 ? t[1] : 0);
}

// Grip: where the handle ends, away from the tip.
void gripPoint(const Paint& p, const Asset& a, double tx, double ty, double& x, double& y) {
  // A grip given as two numbers is used as it stands, and the tip is then ignored. The guess
  // further down depends on tx and ty already being in pixels, so tipPoint has to run first.
  std::vector<double> g = a.nums("grip");
  if (g.size() == 2) {
    x = p.X(g[0]);
    y = p.Y(g[1]);
    return;
  }
  // Opposite corner from the tip, pulled in a little.
  x = tx < p.w / 2.0 ? p.w * 0.9 : p.w * 0.1;
  // Pixel y grows downward, so a tip in the lower half sends the grip to the top. With a 200 x 200
  // picture and the tip at (40, 180), the grip lands at (180, 16).
  y = ty > p.h / 2.0 ? p.h * 0.08 : p.h * 0.92;
  // A tip within a tenth of the size from a middle line pulls the grip onto that line, so the
  // handle comes out nearly straight instead of slanting. At width 200 a tip at x = 90 is 10 away,
  // under the limit of 20, and the grip goes to x = 100.
  if (std::fabs(tx - p.w / 2.0) < p.w * 0.1) x = p.w / 2.0;
  if (std::fabs(ty - p.h / 2.0) < p.h * 0.1) y = p.h / 2.0;
}

// A straight bar with a darker rim round it.
void handle(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& c, double rim = 4,
            double dark = 0.45) {
  line(cr, x0, y0, x1, y1, width + rim, darker(c, dark));
  line(cr, x0, y0, x1, y1, width, c);
}

// Measured from the centre, so a caller may rotate the context and draw around (0, 0). With cy =
// 50 and h = 100 the body runs from 25 to 100, the cap from 0 to 30 and the label from 50 to 72.
// Cap and body overlap by 5, and the cap goes on second to hide the seam.
void bottle(cairo_t* cr, double cx, double cy, double w, double h, const Colour& body, const Colour& cap) {
  roundedRect(cr, cx - w / 2, cy - h / 2 + h * 0.25, w, h * 0.75, w * 0.3);
  fillStroke(cr, body, 3);
  roundedRect(cr, cx - w * 0.22, cy - h / 2, w * 0.44, h * 0.3, 4);
  fillStroke(cr, cap, 3);
  roundedRect(cr, cx - w * 0.32, cy, w * 0.64, h * 0.22, 4);
  setColour(cr, withAlpha(kWhite, 0.7));
  cairo_fill(cr);
}

// What a tool shape gets to work with. It is filled by position in drawTool, so the order of the
// fields must match that list. It holds references to the Paint and the Asset and must not outlive
// the drawTool call.
struct ToolCtx {
  Paint& p;
  const Asset& a;
  cairo_t* cr;
  // These start as 0 and hold real positions once tipPoint and gripPoint have run, which drawTool
  // does before it calls a shape.
  double tx, ty, gx, gy;  // tip and grip in pixels
  Colour c0, c1;
  double m;               // the smaller side
};

using ToolFn = std::function<void(ToolCtx&)>;

const std::map<std::string, ToolFn>& toolShapes() {
  static const std::map<std::string, ToolFn> table = {
      {"mop", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.07, rgb(190, 140, 90));
         for (int i = -5; i <= 5; ++i) {
           double x = t.tx + i * t.m * 0.05;
           line(t.cr, t.tx, t.ty - t.m * 0.05, x, t.ty + t.m * 0.14, 6, t.c0);
         }
         roundedRect(t.cr, t.tx - t.m * 0.2, t.ty - t.m * 0.09, t.m * 0.4, t.m * 0.08, 4);
         fillStroke(t.cr, t.c1, 3);
       }},
      {"broom", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.08, rgb(190, 140, 90));
         cairo_move_to(t.cr, t.tx - t.m * 0.3, t.ty + t.m * 0.28);
         cairo_line_to(t.cr, t.tx + t.m * 0.3, t.ty + t.m * 0.28);
         cairo_line_to(t.cr, t.tx + t.m * 0.14, t.ty - t.m * 0.1);
         cairo_line_to(t.cr, t.tx - t.m * 0.14, t.ty - t.m * 0.1);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c0, 3);
         for (int i = -3; i <= 3; ++i)
           line(t.cr, t.tx + i * t.m * 0.04, t.ty, t.tx + i * t.m * 0.08, t.ty + t.m * 0.26, 2, darker(t.c0, 0.3));
       }},
      {"duster", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.08, rgb(120, 80, 50));
         for (int i = 0; i < 12; ++i) {
           double ang = 2 * M_PI * i / 12, r = t.m * 0.28;
           ellipsePath(t.cr, t.tx + std::cos(ang) * r * 0.55, t.ty + std::sin(ang) * r * 0.55, r * 0.5, r * 0.3);
           setColour(t.cr, i % 2 ? t.c0 : t.c1);
           cairo_fill(t.cr);
         }
         cairo_arc(t.cr, t.tx, t.ty, t.m * 0.1, 0, 2 * M_PI);
         fillStroke(t.cr, lighter(t.c0, 0.3), 2);
       }},
      {"web-broom", [](ToolCtx& t) {
         // a long-handled cobweb broom: the bristles fan out past the tip
         const double dx = t.tx - t.gx, dy = t.ty - t.gy, len = std::hypot(dx, dy);
         const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
         const double reach = t.m * 0.42, half = t.m * 0.36;
         const double bx = t.tx - ux * t.m * 0.12, by = t.ty - uy * t.m * 0.12;  // where the bristles start
         handle(t.cr, t.gx, t.gy, bx, by, t.m * 0.07, rgb(150, 100, 60));
         for (int i = -7; i <= 7; ++i) {
           const double f = i / 7.0;
           line(t.cr, bx + nx * f * half * 0.35, by + ny * f * half * 0.35, bx + ux * reach + nx * f * half,
                by + uy * reach + ny * f * half, 4, i % 2 ? t.c0 : darker(t.c0, 0.15));
         }
         cairo_move_to(t.cr, bx + nx * half * 0.45, by + ny * half * 0.45);
         cairo_line_to(t.cr, bx - nx * half * 0.45, by - ny * half * 0.45);
         cairo_line_to(t.cr, bx - ux * t.m * 0.1 - nx * half * 0.3, by - uy * t.m * 0.1 - ny * half * 0.3);
         cairo_line_to(t.cr, bx - ux * t.m * 0.1 + nx * half * 0.3, by - uy * t.m * 0.1 + ny * half * 0.3);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c1, 2.5);
       }},
      {"spray-gun", [](ToolCtx& t) {
         // a hose's spray gun: held at the grip, its mouth at the tip, the
         // hose hanging from the grip to the picture's foot (hose-end=x)
         const double foot = t.p.X(t.a.num("hose-end", 0));
         cairo_move_to(t.cr, t.gx, t.gy + t.m * 0.06);
         cairo_curve_to(t.cr, t.gx + t.m * 0.1, t.gy + t.p.h * 0.25, foot - t.m * 0.05, t.p.h * 0.7, foot, t.p.h);
         tubeStroke(t.cr, t.c0, 13, 8);
         const double dx = t.tx - t.gx, dy = t.ty - t.gy, len = std::hypot(dx, dy);
         const double ux = dx / len, uy = dy / len;
         // barrel from the grip to the mouth, a trigger and handle below the grip
         handle(t.cr, t.gx - ux * 10, t.gy - uy * 10, t.tx, t.ty, 15, t.c1, 5, 0.4);
         roundedRect(t.cr, t.gx - 9, t.gy - 6, 18, 34, 6);
         fillStroke(t.cr, t.c0, 2.5);
         cairo_arc(t.cr, t.tx, t.ty, 9, 0, 2 * M_PI);
         fillStroke(t.cr, rgb(90, 90, 100), 2.5);
       }},
      {"brush", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.12, t.c1);
         ellipsePath(t.cr, t.tx, t.ty, t.m * 0.32, t.m * 0.2);
         fillStroke(t.cr, t.c0, 3);
         for (int i = 0; i < 14; ++i) {
           double ang = 2 * M_PI * i / 14;
           line(t.cr, t.tx, t.ty, t.tx + std::cos(ang) * t.m * 0.36, t.ty + std::sin(ang) * t.m * 0.24, 3,
                darker(t.c0, 0.2));
         }
       }},
      {"sponge", [](ToolCtx& t) {
         roundedRect(t.cr, 4, 4, t.p.w - 8, t.p.h - 8, t.m * 0.2);
         fillStroke(t.cr, t.c0, 3);
         roundedRect(t.cr, 4, t.p.h * 0.62, t.p.w - 8, t.p.h * 0.38 - 4, t.m * 0.15);
         fillStroke(t.cr, t.c1, 3);
         for (int i = 0; i < 9; ++i) {
           cairo_arc(t.cr, t.p.rng.range(t.p.w * 0.15, t.p.w * 0.85), t.p.rng.range(t.p.h * 0.15, t.p.h * 0.5),
                     t.m * 0.05, 0, 2 * M_PI);
           setColour(t.cr, darker(t.c0, 0.2));
           cairo_fill(t.cr);
         }
       }},
      {"towel", [](ToolCtx& t) {
         roundedRect(t.cr, 4, 4, t.p.w - 8, t.p.h - 8, t.m * 0.15);
         fillStroke(t.cr, t.c0, 3);
         for (int i = 1; i <= 2; ++i)
           line(t.cr, 8, t.p.h * i / 3.0, t.p.w - 8, t.p.h * i / 3.0, t.m * 0.07, t.c1);
       }},
      {"spray", [](ToolCtx& t) {
         // Bottle below, trigger head on top, nozzle at the tip.
         const bool pressed = t.a.num("pressed", 0) != 0;
         double bx = t.p.w * 0.6, bw = t.p.w * 0.55, top = t.p.h * 0.38;
         roundedRect(t.cr, bx - bw / 2, top, bw, t.p.h * 0.6, bw * 0.25);
         fillStroke(t.cr, t.c0, 3);
         roundedRect(t.cr, bx - bw * 0.3, top + t.p.h * 0.15, bw * 0.6, t.p.h * 0.2, 6);
         setColour(t.cr, withAlpha(kWhite, 0.7));
         cairo_fill(t.cr);
         cairo_move_to(t.cr, bx - bw * 0.25, top);
         cairo_line_to(t.cr, bx + bw * 0.25, top);
         cairo_line_to(t.cr, bx + bw * 0.2, t.ty - t.m * 0.05);
         cairo_line_to(t.cr, t.tx, t.ty - t.m * 0.05);
         cairo_line_to(t.cr, t.tx, t.ty + t.m * 0.07);
         cairo_line_to(t.cr, bx - bw * 0.25, t.ty + t.m * 0.12);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c1, 3);
         double trig = pressed ? 0.04 : 0.12;
         roundedRect(t.cr, bx - bw * 0.55, t.ty + t.m * 0.12, t.m * trig + 8, t.m * 0.16, 4);
         fillStroke(t.cr, t.c1, 2);
         if (pressed) {
           for (int i = 0; i < 6; ++i) {
             cairo_arc(t.cr, t.tx + t.p.rng.range(-4, 14), t.ty + t.p.rng.range(-12, 12), 4, 0, 2 * M_PI);
             setColour(t.cr, rgb(170, 220, 255, 0.9));
             cairo_fill(t.cr);
           }
         }
       }},
      {"vacuum", [](ToolCtx& t) {
         double bx = t.p.w * 0.78, by = t.p.h * 0.62;
         cairo_move_to(t.cr, bx, by);
         cairo_curve_to(t.cr, bx - t.p.w * 0.2, t.p.h * 0.05, t.tx + t.p.w * 0.2, t.p.h * 0.1, t.tx + t.m * 0.05,
                        t.ty - t.m * 0.05);
         setColour(t.cr, darker(t.c1, 0.2));
         cairo_set_line_width(t.cr, t.m * 0.09);
         cairo_stroke(t.cr);
         roundedRect(t.cr, t.tx - t.m * 0.12, t.ty - t.m * 0.06, t.m * 0.24, t.m * 0.1, 6);
         fillStroke(t.cr, t.c1, 3);
         ellipsePath(t.cr, bx, by, t.p.w * 0.2, t.p.h * 0.28);
         fillStroke(t.cr, t.c0, 4);
         cairo_arc(t.cr, bx, by + t.p.h * 0.25, t.m * 0.07, 0, 2 * M_PI);
         fillStroke(t.cr, rgb(60, 60, 70), 2);
       }},
      {"hose", [](ToolCtx& t) {
         double y = t.ty + t.m * 0.02;
         cairo_move_to(t.cr, t.p.w, t.p.h * 0.75);
         cairo_curve_to(t.cr, t.p.w * 0.6, t.p.h * 0.95, t.tx + t.p.w * 0.25, y, t.tx + t.m * 0.25, y);
         tubeStroke(t.cr, t.c0, t.m * 0.2, t.m * 0.14, 0.3);
         roundedRect(t.cr, t.tx, y - t.m * 0.12, t.m * 0.3, t.m * 0.24, 6);
         fillStroke(t.cr, t.c1, 3);
       }},
      {"plunger", [](ToolCtx& t) {
         handle(t.cr, t.p.w / 2.0, 6, t.tx, t.ty, t.m * 0.14, rgb(190, 140, 90));
         double push = t.a.num("pressed", 0) != 0 ? 0.7 : 1.0;
         cairo_move_to(t.cr, t.tx - t.m * 0.45, t.ty + t.m * 0.2);
         cairo_curve_to(t.cr, t.tx - t.m * 0.45, t.ty - t.m * 0.3 * push, t.tx + t.m * 0.45, t.ty - t.m * 0.3 * push,
                        t.tx + t.m * 0.45, t.ty + t.m * 0.2);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c0, 3);
       }},
      {"bar", [](ToolCtx& t) {
         roundedRect(t.cr, 5, t.p.h * 0.15, t.p.w - 10, t.p.h * 0.7, t.m * 0.3);
         fillStroke(t.cr, t.c0, 3);
         for (int i = 0; i < 4; ++i) {
           cairo_arc(t.cr, t.p.rng.range(t.p.w * 0.2, t.p.w * 0.8), t.p.rng.range(t.p.h * 0.1, t.p.h * 0.3),
                     t.m * 0.09, 0, 2 * M_PI);
           fillStroke(t.cr, withAlpha(kWhite, 0.8), 1.5);
         }
       }},
      {"glue", [](ToolCtx& t) {
         double ang = std::atan2(t.ty - t.gy, t.tx - t.gx), len = std::hypot(t.tx - t.gx, t.ty - t.gy);
         cairo_save(t.cr);
         cairo_translate(t.cr, t.gx, t.gy);
         cairo_rotate(t.cr, ang);
         roundedRect(t.cr, 0, -t.m * 0.22, len * 0.75, t.m * 0.44, t.m * 0.12);
         fillStroke(t.cr, t.c0, 3);
         cairo_move_to(t.cr, len * 0.75, -t.m * 0.16);
         cairo_line_to(t.cr, len, -t.m * 0.05);
         cairo_line_to(t.cr, len, t.m * 0.05);
         cairo_line_to(t.cr, len * 0.75, t.m * 0.16);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c1, 3);
         cairo_restore(t.cr);
       }},
      {"hammer", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.1, rgb(190, 140, 90));
         double ang = std::atan2(t.ty - t.gy, t.tx - t.gx);
         cairo_save(t.cr);
         cairo_translate(t.cr, t.tx, t.ty);
         cairo_rotate(t.cr, ang + M_PI / 2);
         roundedRect(t.cr, -t.m * 0.25, -t.m * 0.1, t.m * 0.5, t.m * 0.2, 5);
         fillStroke(t.cr, t.c0, 3);
         cairo_restore(t.cr);
       }},
      {"lifter", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.1, t.c1);
         roundedRect(t.cr, t.tx - t.m * 0.22, t.ty - t.m * 0.1, t.m * 0.44, t.m * 0.2, 4);
         fillStroke(t.cr, t.c0, 3);
       }},
      {"can", [](ToolCtx& t) {
         double bx = t.p.w * 0.35, by = t.p.h * 0.55;
         cairo_move_to(t.cr, bx + t.m * 0.2, by - t.m * 0.05);
         cairo_line_to(t.cr, t.tx, t.ty - t.m * 0.06);
         cairo_line_to(t.cr, t.tx, t.ty + t.m * 0.06);
         cairo_line_to(t.cr, bx + t.m * 0.2, by + t.m * 0.12);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c1, 3);
         roundedRect(t.cr, bx - t.m * 0.3, by - t.m * 0.25, t.m * 0.6, t.m * 0.55, t.m * 0.1);
         fillStroke(t.cr, t.c0, 3);
         cairo_arc(t.cr, bx, by - t.m * 0.25, t.m * 0.22, M_PI, 2 * M_PI);
         setColour(t.cr, darker(t.c0, 0.3));
         cairo_set_line_width(t.cr, t.m * 0.05);
         cairo_stroke(t.cr);
       }},
      {"mower", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty, t.m * 0.06, rgb(80, 80, 90));
         roundedRect(t.cr, t.tx - t.m * 0.25, t.ty - t.m * 0.12, t.m * 0.5, t.m * 0.24, 8);
         fillStroke(t.cr, t.c0, 3);
         const bool spin = t.a.num("pressed", 0) != 0;
         for (int k = -1; k <= 1; k += 2) {
           cairo_arc(t.cr, t.tx + k * t.m * 0.2, t.ty + t.m * 0.14, t.m * 0.08, 0, 2 * M_PI);
           fillStroke(t.cr, rgb(50, 50, 55), 2);
         }
         for (int i = 0; i < 3; ++i) {
           double ang = (spin ? 0.5 : 0) + i * 2 * M_PI / 3;
           line(t.cr, t.tx, t.ty, t.tx + std::cos(ang) * t.m * 0.16, t.ty + std::sin(ang) * t.m * 0.08, 3,
                rgb(200, 200, 210));
         }
       }},
      {"net", [](ToolCtx& t) {
         const bool front = t.a.str("part") == "up";
         double r = t.m * 0.3;
         if (!front) {
           handle(t.cr, t.gx, t.gy, t.tx + r * 0.7, t.ty - r * 0.7, t.m * 0.06, rgb(190, 140, 90));
           ellipsePath(t.cr, t.tx, t.ty + r * 0.3, r, r * 0.9);
           setColour(t.cr, withAlpha(t.c0, 0.45));
           cairo_fill(t.cr);
           for (int i = -3; i <= 3; ++i) {
             line(t.cr, t.tx + i * r * 0.28, t.ty - r * 0.3, t.tx + i * r * 0.2, t.ty + r, 1.5, darker(t.c0, 0.3));
           }
         } else {
           ellipsePath(t.cr, t.tx, t.ty - r * 0.3, r, r * 0.35);
           setColour(t.cr, t.c1);
           cairo_set_line_width(t.cr, t.m * 0.05);
           cairo_stroke(t.cr);
         }
       }},
      {"tongs", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx, t.ty - t.m * 0.06, t.m * 0.07, t.c0);
         handle(t.cr, t.gx, t.gy, t.tx, t.ty + t.m * 0.06, t.m * 0.07, t.c0);
         cairo_arc(t.cr, t.tx, t.ty, t.m * 0.1, 0, 2 * M_PI);
         fillStroke(t.cr, t.c1, 3);
       }},
      {"dryer", [](ToolCtx& t) {
         double bx = t.p.w * 0.62, by = t.ty;
         roundedRect(t.cr, t.tx, by - t.m * 0.12, bx - t.tx, t.m * 0.24, 8);
         fillStroke(t.cr, t.c1, 3);
         ellipsePath(t.cr, bx, by, t.m * 0.3, t.m * 0.26);
         fillStroke(t.cr, t.c0, 4);
         roundedRect(t.cr, bx - t.m * 0.08, by + t.m * 0.1, t.m * 0.18, t.p.h - (by + t.m * 0.1) - 6, 8);
         fillStroke(t.cr, t.c0, 3);
         for (int i = 0; i < 3; ++i) line(t.cr, bx - t.m * 0.12, by - t.m * 0.1 + i * t.m * 0.1, bx + t.m * 0.12,
                                         by - t.m * 0.1 + i * t.m * 0.1, 3, darker(t.c0, 0.3));
       }},
      {"shower", [](ToolCtx& t) {
         handle(t.cr, t.gx, t.gy, t.tx + t.m * 0.12, t.ty + t.m * 0.1, t.m * 0.1, t.c1);
         ellipsePath(t.cr, t.tx, t.ty, t.m * 0.22, t.m * 0.14);
         fillStroke(t.cr, t.c0, 3);
         for (int i = -2; i <= 2; ++i) {
           cairo_arc(t.cr, t.tx + i * t.m * 0.07, t.ty + t.m * 0.03, 2.5, 0, 2 * M_PI);
           setColour(t.cr, rgb(60, 60, 70));
           cairo_fill(t.cr);
         }
       }},
      {"gun", [](ToolCtx& t) {
         // Water gun / sprayer with a barrel to the tip.
         handle(t.cr, t.gx, t.gy, t.p.w / 2.0, t.p.h / 2.0, t.m * 0.14, t.c1);
         line(t.cr, t.p.w / 2.0, t.p.h / 2.0, t.tx, t.ty, t.m * 0.1, darker(t.c0, 0.2));
         ellipsePath(t.cr, t.p.w / 2.0, t.p.h / 2.0, t.m * 0.25, t.m * 0.18);
         fillStroke(t.cr, t.c0, 3);
         cairo_arc(t.cr, t.tx, t.ty, t.m * 0.06, 0, 2 * M_PI);
         fillStroke(t.cr, t.c1, 2);
       }},
      {"puff", [](ToolCtx& t) {
         ellipsePath(t.cr, t.p.w / 2.0, t.p.h * 0.55, t.p.w * 0.42, t.p.h * 0.38);
         fillStroke(t.cr, t.c0, 3);
         roundedRect(t.cr, t.p.w * 0.35, 4, t.p.w * 0.3, t.p.h * 0.25, 8);
         fillStroke(t.cr, t.c1, 3);
       }},
      {"bottle", [](ToolCtx& t) { bottle(t.cr, t.p.w / 2.0, t.p.h / 2.0, t.p.w * 0.7, t.p.h - 8, t.c0, t.c1); }},
      {"oilcan", [](ToolCtx& t) {
         double bx = t.p.w * 0.6, by = t.p.h * 0.6;
         cairo_move_to(t.cr, bx - t.m * 0.1, by - t.m * 0.2);
         cairo_line_to(t.cr, t.tx, t.ty);
         setColour(t.cr, darker(t.c1, 0.2));
         cairo_set_line_width(t.cr, t.m * 0.07);
         cairo_stroke(t.cr);
         ellipsePath(t.cr, bx, by, t.m * 0.32, t.m * 0.3);
         fillStroke(t.cr, t.c0, 3);
       }},
      {"dustpan", [](ToolCtx& t) {
         cairo_move_to(t.cr, 6, t.p.h * 0.3);
         cairo_line_to(t.cr, t.p.w * 0.7, t.p.h * 0.3);
         cairo_line_to(t.cr, t.p.w * 0.75, t.p.h - 6);
         cairo_line_to(t.cr, 6, t.p.h - 6);
         cairo_close_path(t.cr);
         fillStroke(t.cr, t.c0, 3);
         handle(t.cr, t.p.w * 0.72, t.p.h * 0.55, t.p.w - 6, t.p.h * 0.2, t.m * 0.1, t.c1);
       }},
      {"pump", [](ToolCtx& t) {
         roundedRect(t.cr, t.p.w * 0.3, t.p.h * 0.25, t.p.w * 0.4, t.p.h * 0.7, 10);
         fillStroke(t.cr, t.c0, 3);
         line(t.cr, t.p.w / 2.0, t.p.h * 0.25, t.p.w / 2.0, t.p.h * 0.08, 6, rgb(120, 120, 130));
         line(t.cr, t.p.w * 0.3, t.p.h * 0.08, t.p.w * 0.7, t.p.h * 0.08, 8, t.c1);
         roundedRect(t.cr, t.p.w * 0.15, t.p.h * 0.85, t.p.w * 0.7, t.p.h * 0.12, 5);
         fillStroke(t.cr, t.c1, 3);
       }},
      {"gauge", [](ToolCtx& t) {
         roundedRect(t.cr, 5, 5, t.p.w - 10, t.p.h - 10, t.m * 0.15);
         fillStroke(t.cr, t.c0, 4);
         std::vector<double> d = t.a.nums("display");  // label centre, y up
         double dx = d.size() == 2 ? d[0] : t.p.w / 2.0, dy = d.size() == 2 ? t.p.h - d[1] : t.p.h / 2.0;
         roundedRect(t.cr, dx - t.m * 0.28, dy - t.m * 0.16, t.m * 0.56, t.m * 0.32, 8);
         fillStroke(t.cr, rgb(20, 30, 20), 3);
         cairo_arc(t.cr, t.p.w / 2.0, t.p.h * 0.2, t.m * 0.08, 0, 2 * M_PI);
         fillStroke(t.cr, t.c1, 2);
       }},
      {"nozzle", [](ToolCtx& t) {
         // The pump's hose coming up from below; at the anchor (a tenth
         // down) it bends right into the valve connector, which meets a tyre
         // set to the right of it.
         const double x = t.p.w * 0.3, top = t.p.h * 0.1;
         cairo_move_to(t.cr, x + t.p.w * 0.1, t.p.h);
         cairo_line_to(t.cr, x, top + t.m * 0.35);
         cairo_curve_to(t.cr, x, top, x, top, x + t.m * 0.35, top);
         tubeStroke(t.cr, t.c0, t.m * 0.3, t.m * 0.22, 0.3);
         roundedRect(t.cr, x + t.m * 0.25, top - t.m * 0.16, t.p.w - x - t.m * 0.25 - 3, t.m * 0.32, 5);
         fillStroke(t.cr, t.c1, 2.5);
       }},
  };
  return table;
}

// Adapts the centred bottle to a box that starts at (0, 0), as itemShape needs it. The factors
// 0.55 and 0.95 leave a margin for the outline.
void drawBottleShape(cairo_t* cr, double w, double h, const Colour& c0, const Colour& c1) {
  bottle(cr, w / 2, h / 2, w * 0.55, h * 0.95, c0, c1);
}

// The broken pot's pieces in a w x h box at (x, y): "rim" a band of the
// lip, "left" and "right" the halves of the body, narrower at the foot, the
// inner edge cracked.
void potPiecePath(cairo_t* cr, const std::string& piece, double x, double y, double w, double h) {
  if (piece == "rim") {
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, h * 0.3);
    return;
  }
  const bool left = piece == "left";
  const double outTop = left ? x + 3 : x + w - 3, outFoot = left ? x + w * 0.3 : x + w * 0.7;
  const double in = left ? x + w - 3 : x + 3, jag = left ? -7 : 7;
  cairo_move_to(cr, outTop, y + 3);
  cairo_line_to(cr, in, y + 3);
  for (int k = 1; k <= 5; ++k) cairo_line_to(cr, in + (k % 2 ? jag : 0), y + 3 + (h - 6) * k / 5.0);
  cairo_line_to(cr, outFoot, y + h - 3);
  cairo_close_path(cr);
}

// A flower as the bedroom's pot holds them: petals of c0 round a c1 middle.
void flowerHead(cairo_t* cr, double cx, double cy, double r, const Colour& c0, const Colour& c1) {
  for (int i = 0; i < 6; ++i) {
    double t = 2 * M_PI * i / 6;
    ellipsePath(cr, cx + std::cos(t) * r * 0.55, cy + std::sin(t) * r * 0.55, r * 0.42, r * 0.42);
    fillStroke(cr, c0, 2);
  }
  cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * M_PI);
  fillStroke(cr, c1, 2);
}

using ObjFn = std::function<void(Paint&, const Asset&, const Colour&, const Colour&)>;

// Household things small enough to stand on a shelf; lying down they are
// the same picture turned a quarter.
void itemShape(Paint& p, const std::string& shape, double w, double h, const Colour& c0, const Colour& c1) {
  cairo_t* cr = p.cr;
  double cx = w / 2, cy = h / 2, m = std::min(w, h);
  if (shape == "jar") {
    roundedRect(cr, w * 0.12, h * 0.22, w * 0.76, h * 0.74, m * 0.15);
    fillStroke(cr, c0, 2.5);
    roundedRect(cr, w * 0.08, h * 0.06, w * 0.84, h * 0.2, 4);
    fillStroke(cr, c1, 2.5);
  } else if (shape == "bottle") {
    drawBottleShape(cr, w, h, c0, c1);
  } else if (shape == "cup") {
    roundedRect(cr, w * 0.1, h * 0.3, w * 0.62, h * 0.64, m * 0.12);
    fillStroke(cr, c0, 2.5);
    cairo_arc(cr, w * 0.74, h * 0.6, m * 0.16, -M_PI / 2, M_PI / 2);
    setColour(cr, darker(c0, 0.3));
    cairo_set_line_width(cr, m * 0.08);
    cairo_stroke(cr);
  } else if (shape == "box") {
    roundedRect(cr, w * 0.08, h * 0.1, w * 0.84, h * 0.84, 4);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.08, h * 0.35, w * 0.92, h * 0.35, 3, c1);
  } else if (shape == "can") {
    roundedRect(cr, w * 0.15, h * 0.08, w * 0.7, h * 0.86, m * 0.1);
    fillStroke(cr, c0, 2.5);
    cairo_rectangle(cr, w * 0.15, h * 0.35, w * 0.7, h * 0.3);
    setColour(cr, c1);
    cairo_fill(cr);
  } else if (shape == "plate") {
    ellipsePath(cr, cx, cy, w * 0.46, h * 0.46);
    fillStroke(cr, c0, 2.5);
    ellipsePath(cr, cx, cy, w * 0.28, h * 0.28);
    fillStroke(cr, c1, 2);
  } else if (shape == "vase") {
    cairo_move_to(cr, w * 0.35, h * 0.05);
    cairo_line_to(cr, w * 0.65, h * 0.05);
    cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.95, h * 0.5, w * 0.75, h * 0.95);
    cairo_line_to(cr, w * 0.25, h * 0.95);
    cairo_curve_to(cr, w * 0.05, h * 0.5, w * 0.4, h * 0.3, w * 0.35, h * 0.05);
    cairo_close_path(cr);
    fillStroke(cr, c0, 2.5);
  } else if (shape == "book") {
    roundedRect(cr, w * 0.2, h * 0.04, w * 0.6, h * 0.92, 3);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, 3, c1);
  } else if (shape == "clock") {
    cairo_arc(cr, cx, cy, m * 0.45, 0, 2 * M_PI);
    fillStroke(cr, c0, 3);
    cairo_arc(cr, cx, cy, m * 0.33, 0, 2 * M_PI);
    fillStroke(cr, kWhite, 2);
    line(cr, cx, cy, cx, cy - m * 0.25, 3, rgb(30, 30, 30));
    line(cr, cx, cy, cx + m * 0.18, cy, 3, rgb(30, 30, 30));
  } else if (shape == "frame") {
    roundedRect(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.9, 4);
    fillStroke(cr, c1, 3);
    cairo_rectangle(cr, w * 0.17, h * 0.17, w * 0.66, h * 0.66);
    fillStroke(cr, rgb(170, 220, 250), 2);
    cairo_move_to(cr, w * 0.2, h * 0.8);
    cairo_line_to(cr, w * 0.45, h * 0.4);
    cairo_line_to(cr, w * 0.65, h * 0.8);
    cairo_close_path(cr);
    setColour(cr, c0);
    cairo_fill(cr);
  } else if (shape == "lamp") {
    cairo_move_to(cr, w * 0.2, h * 0.42);
    cairo_line_to(cr, w * 0.8, h * 0.42);
    cairo_line_to(cr, w * 0.65, h * 0.05);
    cairo_line_to(cr, w * 0.35, h * 0.05);
    cairo_close_path(cr);
    fillStroke(cr, c0, 2.5);
    line(cr, cx, h * 0.42, cx, h * 0.9, m * 0.08, rgb(120, 90, 60));
    ellipsePath(cr, cx, h * 0.92, w * 0.3, h * 0.05);
    fillStroke(cr, c1, 2);
  } else if (shape == "mirror") {
    ellipsePath(cr, cx, cy, w * 0.44, h * 0.46);
    fillStroke(cr, c1, 4);
    ellipsePath(cr, cx, cy, w * 0.34, h * 0.36);
    fillStroke(cr, rgb(200, 230, 245), 2);
    line(cr, cx - w * 0.15, cy - h * 0.1, cx, cy - h * 0.25, 3, kWhite);
  } else if (shape == "pot") {
    cairo_move_to(cr, w * 0.15, h * 0.45);
    cairo_line_to(cr, w * 0.85, h * 0.45);
    cairo_line_to(cr, w * 0.72, h * 0.96);
    cairo_line_to(cr, w * 0.28, h * 0.96);
    cairo_close_path(cr);
    fillStroke(cr, c0, 2.5);
    for (int i = -1; i <= 1; ++i) {
      line(cr, cx, h * 0.45, cx + i * w * 0.22, h * 0.12, 3, rgb(60, 150, 60));
      ellipsePath(cr, cx + i * w * 0.22, h * 0.12, m * 0.1, m * 0.07);
      fillStroke(cr, rgb(90, 190, 80), 2);
    }
  } else if (shape == "shade") {
    cairo_move_to(cr, w * 0.05, h * 0.84);
    cairo_curve_to(cr, w * 0.3, h * 0.96, w * 0.7, h * 0.96, w * 0.95, h * 0.84);
    cairo_line_to(cr, w * 0.68, h * 0.12);
    cairo_curve_to(cr, w * 0.55, h * 0.06, w * 0.45, h * 0.06, w * 0.32, h * 0.12);
    cairo_close_path(cr);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.1, h * 0.8, w * 0.9, h * 0.8, 3, c1);
    roundedRect(cr, cx - w * 0.06, 0, w * 0.12, h * 0.12, 2);
    fillStroke(cr, c1, 2);
  } else if (shape == "bulb") {
    cairo_arc(cr, cx, h * 0.42, m * 0.36, 0, 2 * M_PI);
    fillStroke(cr, c0, 2.5);
    roundedRect(cr, cx - w * 0.18, h * 0.72, w * 0.36, h * 0.22, 3);
    fillStroke(cr, c1, 2);
  } else if (shape == "base") {
    ellipsePath(cr, cx, h * 0.7, w * 0.45, h * 0.25);
    fillStroke(cr, c0, 2.5);
    roundedRect(cr, cx - w * 0.1, h * 0.05, w * 0.2, h * 0.6, 4);
    fillStroke(cr, c1, 2);
  } else if (shape == "bulb-down") {
    // hanging from a shade: the cap on top, the glass below
    roundedRect(cr, cx - w * 0.18, h * 0.04, w * 0.36, h * 0.24, 3);
    fillStroke(cr, c1, 2);
    line(cr, cx - w * 0.16, h * 0.12, cx + w * 0.16, h * 0.12, 2, darker(c1, 0.3));
    cairo_arc(cr, cx, h * 0.58, m * 0.36, 0, 2 * M_PI);
    fillStroke(cr, c0, 2.5);
    cairo_arc(cr, cx - m * 0.12, h * 0.5, m * 0.1, 0, 2 * M_PI);
    setColour(cr, withAlpha(kWhite, 0.7));
    cairo_fill(cr);
  } else if (shape == "cord-switch") {
    // a switch on the lamp's cord, the cord's two ends sticking out
    line(cr, w * 0.02, cy, w * 0.98, cy, h * 0.14, rgb(70, 70, 80));
    roundedRect(cr, w * 0.28, h * 0.12, w * 0.44, h * 0.76, h * 0.2);
    fillStroke(cr, c0, 2.5);
    roundedRect(cr, w * 0.42, h * 0.26, w * 0.16, h * 0.48, 4);
    fillStroke(cr, c1, 2);
  } else if (shape == "plug-left") {
    // a plug whose pins point left, into the socket; its cord leaves right
    line(cr, w * 0.5, cy, w * 0.98, cy, h * 0.14, rgb(70, 70, 80));
    roundedRect(cr, w * 0.2, h * 0.14, w * 0.4, h * 0.72, 8);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.03, h * 0.36, w * 0.2, h * 0.36, h * 0.1, rgb(200, 170, 60));
    line(cr, w * 0.03, h * 0.64, w * 0.2, h * 0.64, h * 0.1, rgb(200, 170, 60));
  } else if (shape == "arm") {
    roundedRect(cr, w * 0.04, h * 0.3, w * 0.92, h * 0.4, h * 0.2);
    fillStroke(cr, c0, 2.5);
    cairo_arc(cr, w * 0.15, cy, m * 0.22, 0, 2 * M_PI);
    fillStroke(cr, c1, 2);
  } else if (shape == "plug") {
    roundedRect(cr, w * 0.45, h * 0.2, w * 0.4, h * 0.6, 6);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.85, h * 0.35, w * 0.97, h * 0.35, 4, rgb(200, 170, 60));
    line(cr, w * 0.85, h * 0.65, w * 0.97, h * 0.65, 4, rgb(200, 170, 60));
    line(cr, w * 0.03, cy, w * 0.45, cy, 5, darker(c0, 0.3));
  } else if (shape == "pot-rim") {
    potPiecePath(cr, "rim", 0, 0, w, h);
    fillStroke(cr, c0, 2.5);
    line(cr, w * 0.08, h * 0.32, w * 0.92, h * 0.32, 3, lighter(c0, 0.35));
  } else if (shape == "pot-left" || shape == "pot-right") {
    potPiecePath(cr, shape.substr(4), 0, 0, w, h);
    fillStroke(cr, c0, 2.5);
    const bool left = shape == "pot-left";
    line(cr, left ? w * 0.3 : w * 0.7, h * 0.15, left ? w * 0.36 : w * 0.64, h * 0.8, 4, lighter(c0, 0.3));
  } else if (shape == "duck") {
    ellipsePath(cr, w * 0.52, h * 0.66, w * 0.42, h * 0.28);
    fillStroke(cr, c0, 2.5);
    cairo_arc(cr, w * 0.32, h * 0.32, m * 0.22, 0, 2 * M_PI);
    fillStroke(cr, c0, 2.5);
    cairo_move_to(cr, w * 0.1, h * 0.3);
    cairo_line_to(cr, w * 0.02, h * 0.38);
    cairo_line_to(cr, w * 0.14, h * 0.42);
    cairo_close_path(cr);
    fillStroke(cr, rgb(250, 140, 40), 2);
    cairo_arc(cr, w * 0.3, h * 0.28, m * 0.04, 0, 2 * M_PI);
    setColour(cr, rgb(30, 30, 30));
    cairo_fill(cr);
  } else if (shape == "ring") {
    cairo_arc(cr, cx, cy, m * 0.33, 0, 2 * M_PI);
    tubeStroke(cr, c0, m * 0.26, m * 0.2);
    for (int i = 0; i < 4; ++i) {
      double t = M_PI / 2 * i;
      cairo_arc(cr, cx, cy, m * 0.33, t, t + 0.5);
      setColour(cr, kWhite);
      cairo_set_line_width(cr, m * 0.2);
      cairo_stroke(cr);
    }
  } else {  // toy or anything else: a ball
    cairo_arc(cr, cx, cy, m * 0.45, 0, 2 * M_PI);
    fillStroke(cr, c0, 3);
    cairo_arc(cr, cx, cy, m * 0.45, -0.6, 0.6);
    setColour(cr, c1);
    cairo_set_line_width(cr, m * 0.12);
    cairo_stroke(cr);
  }
}

}  // namespace

void drawRubbish(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  static const char* styles[] = {"paper", "can", "peel", "bottle", "box", "bag", "core", "wrapper"};
  // This number picks both the style and the colour; style-index replaces the row's own number
  // when the two should not follow it.
  const int n = static_cast<int>(a.num("style-index", a.index()));
  // The list repeats after eight: 1 is paper, 8 is wrapper and 9 is paper again. Adding 8 before
  // the remainder keeps the place in the list from going negative when n is 0, which gives 7. A
  // style named in the row wins over the list.
  std::string style = a.str("style", styles[(n - 1 + 8) % 8]);
  Colour c0 = a.colour(static_cast<size_t>(n - 1), rgb(220, 220, 210)), c1 = lighter(c0, 0.4);
  double w = p.w, h = p.h, m = std::min(w, h);
  // The puddle goes on before the rubbish so that it lies underneath and shows round the edges.
  if (a.num("wet", 0) != 0) {
    ellipsePath(cr, w / 2, h * 0.6, w * 0.48, h * 0.34);
    setColour(cr, rgb(80, 170, 240, 0.45));
    cairo_fill(cr);
  }
  if (style == "can") {
    cairo_save(cr);
    // With the origin at the centre the can is drawn level and tilted about 23 degrees
    // anticlockwise by the rotation. The restore at the end keeps the corner label upright.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.4);
    roundedRect(cr, -w * 0.38, -h * 0.26, w * 0.76, h * 0.52, m * 0.1);
    fillStroke(cr, c0, 2.5);
    line(cr, -w * 0.2, -h * 0.26, -w * 0.1, h * 0.26, 3, c1);
    cairo_restore(cr);
  } else if (style == "peel") {
    // Three strips start at one point and bend to the left, straight down and to the right. The
    // small knob painted after them covers the place where they join.
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, w / 2, h * 0.35);
      cairo_curve_to(cr, w / 2 + i * w * 0.35, h * 0.35, w / 2 + i * w * 0.45, h * 0.7, w / 2 + i * w * 0.3, h * 0.92);
      setColour(cr, rgb(240, 200, 40));
      cairo_set_line_width(cr, m * 0.18);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    cairo_arc(cr, w / 2, h * 0.3, m * 0.12, 0, 2 * M_PI);
    fillStroke(cr, rgb(160, 120, 40), 2);
  } else if (style == "bottle") {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 1.1);
    // Width and length come from the smaller and the larger side, so the bottle keeps a long form
    // in a wide picture as well as a tall one. Its shape is built round (0, 0), which is now the
    // centre of the picture.
    bottle(cr, 0, 0, m * 0.5, std::max(w, h) * 0.85, withAlpha(c0, 0.85), c1);
    cairo_restore(cr);
  } else if (style == "box") {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.25);
    roundedRect(cr, -w * 0.35, -h * 0.3, w * 0.7, h * 0.6, 4);
    fillStroke(cr, c0, 2.5);
    line(cr, -w * 0.35, -h * 0.05, w * 0.35, -h * 0.05, 3, c1);
    cairo_restore(cr);
  } else if (style == "core") {
    // The pale middle goes from 0.14 to 0.86 of the height, and the coloured ends overlap it, the
    // upper one reaching down to 0.3 and the lower one up to 0.7. They are painted later and leave
    // just the waist pale.
    ellipsePath(cr, w / 2, h / 2, w * 0.16, h * 0.36);
    fillStroke(cr, rgb(250, 240, 200), 2.5);
    ellipsePath(cr, w / 2, h * 0.16, w * 0.3, h * 0.14);
    fillStroke(cr, c0, 2.5);
    ellipsePath(cr, w / 2, h * 0.84, w * 0.3, h * 0.14);
    fillStroke(cr, c0, 2.5);
  } else {
    // Crumpled paper, a bag or a wrapper: a wrinkled blob with fold lines.
    blobPath(cr, p.rng, w / 2, h / 2, w * 0.42, h * 0.4, 0.28, 11);
    fillStroke(cr, c0, 2.5);
    for (int i = 0; i < 4; ++i) {
      double x = p.rng.range(w * 0.25, w * 0.75), y = p.rng.range(h * 0.25, h * 0.75);
      line(cr, x, y, x + p.rng.range(-m * 0.2, m * 0.2), y + p.rng.range(-m * 0.2, m * 0.2), 2, darker(c0, 0.3));
    }
  }
  cornerLabel(p, a);
}

// Two forms share the colour, alpha and blots keys: shape=ring gives a band and returns early;
// other values give one faint base with stronger blotches and specks on top. Overlapping layers
// add up, so the middle of a stain is denser than the alpha in the row.
void drawStain(Paint& p, const Asset& a) {
  // Semi-transparent blotches, so a fade from opacity 255 to 0 shows.
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(120, 85, 45));
  const double alpha = a.num("alpha", 0.6);
  const int count = static_cast<int>(a.num("blots", 7));
  const std::string shape = a.str("shape", "blotch");
  if (shape == "ring") {
    // Grime round a rim: blotches on an elliptical band.
    for (int i = 0; i < count * 2; ++i) {
      double t = 2 * M_PI * i / (count * 2);
      blobPath(cr, p.rng, p.w / 2.0 + std::cos(t) * p.w * 0.38, p.h / 2.0 + std::sin(t) * p.h * 0.38,
               p.w * 0.1, p.h * 0.09, 0.35);
      setColour(cr, withAlpha(mix(c, darker(c, 0.3), p.rng.uniform()), alpha));
      cairo_fill(cr);
    }
    return;
  }
  blobPath(cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.44, p.h * 0.42, 0.22, 12);
  // The base gets little more than half the strength, 0.6 * 0.55 = 0.33 by default, so the
  // blotches painted over it stand out.
  setColour(cr, withAlpha(c, alpha * 0.55));
  cairo_fill(cr);
  for (int i = 0; i < count; ++i) {
    double rx = p.rng.range(p.w * 0.08, p.w * 0.2), ry = p.rng.range(p.h * 0.08, p.h * 0.2);
    // The radii are drawn before the centre because they limit it. In a picture 100 wide a blotch
    // with rx = 20 gets an x between 22 and 78, so its nominal edge keeps 2 pixels from the
    // border.
    double x = p.rng.range(rx + 2, p.w - rx - 2), y = p.rng.range(ry + 2, p.h - ry - 2);
    blobPath(cr, p.rng, x, y, rx, ry, 0.35);
    setColour(cr, withAlpha(mix(c, darker(c, 0.35), p.rng.uniform()), alpha));
    cairo_fill(cr);
  }
  // Two specks per blotch. The lower limit of 1.5 pixels keeps them visible in small pictures:
  // with a smaller side of 50 the least value would be 0.75.
  for (int i = 0; i < count * 2; ++i) {
    cairo_arc(cr, p.rng.range(p.w * 0.08, p.w * 0.92), p.rng.range(p.h * 0.08, p.h * 0.92),
              std::max(1.5, std::min(p.w, p.h) * p.rng.range(0.015, 0.04)), 0, 2 * M_PI);
    setColour(cr, withAlpha(darker(c, 0.3), alpha));
    cairo_fill(cr);
  }
}

// The shape key chooses a falling stream, a thin film over a large area, or, for other values and
// none, a puddle with a rim. The first two return early, so what follows them belongs to the
// puddle alone.
void drawWater(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(90, 170, 240));
  const double alpha = a.num("alpha", 0.55);
  if (a.str("shape") == "stream") {
    roundedRect(cr, p.w * 0.3, 0, p.w * 0.4, p.h, p.w * 0.2);
    setColour(cr, withAlpha(c, alpha));
    cairo_fill(cr);
    line(cr, p.w * 0.45, 4, p.w * 0.45, p.h - 4, 2, withAlpha(kWhite, 0.6));
    return;
  }
  if (a.str("shape") == "sheen") {
    // A wet film over a large area: faint fill and a few highlights.
    blobPath(cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.46, p.h * 0.44, 0.1, 12);
    setColour(cr, withAlpha(c, alpha * 0.6));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
      double x = p.rng.range(p.w * 0.15, p.w * 0.85), y = p.rng.range(p.h * 0.15, p.h * 0.85);
      line(cr, x, y, x + p.w * 0.06, y - p.h * 0.03, 3, withAlpha(kWhite, 0.55));
    }
    return;
  }
  blobPath(cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.46, p.h * 0.42, 0.15, 10);
  setColour(cr, withAlpha(c, alpha));
  // The path is kept so that the rim follows the very same edge. A second blobPath call would take
  // new random numbers and give a different outline.
  cairo_fill_preserve(cr);
  setColour(cr, withAlpha(darker(c, 0.2), alpha + 0.2));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // The three highlights stand at fixed places, 0.3, 0.5 and 0.7 of the width, with the middle
    // one lower by a tenth of the height.
    double x = p.w * (0.3 + 0.2 * i), y = p.h * (0.4 + 0.1 * (i % 2));
    ellipsePath(cr, x, y, p.w * 0.08, p.h * 0.05);
    setColour(cr, withAlpha(kWhite, 0.55));
    cairo_fill(cr);
  }
}

void drawFoam(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(250, 250, 255));
  // The default number follows the area, one bubble to 900 square pixels, held between 6 and 80. A
  // picture of 300 x 120 gets 40. A number in the row replaces this and is not held to those
  // limits.
  const int count = static_cast<int>(a.num("bubbles", std::clamp(p.w * p.h / 900.0, 6.0, 80.0)));
  const double m = std::min(p.w, p.h);
  for (int i = 0; i < count; ++i) {
    double r = p.rng.range(m * 0.06, m * 0.16);
    // The square root spreads the bubbles evenly over the area; a plain uniform distance would
    // crowd them in the middle.
    double t = p.rng.range(0, 2 * M_PI), k = std::sqrt(p.rng.uniform());
    // The radius is taken off the reach, so the bubble as a whole stays in the picture. At width
    // 100 and r = 10 the centre moves at most 38 from the middle and the bubble ends at 98.
    double x = p.w / 2.0 + std::cos(t) * (p.w / 2.0 - r - 2) * k, y = p.h / 2.0 + std::sin(t) * (p.h / 2.0 - r - 2) * k;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, withAlpha(mix(c, rgb(200, 225, 255), p.rng.uniform() * 0.5), 0.75));
    cairo_fill_preserve(cr);
    setColour(cr, rgb(150, 190, 230, 0.9));
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * M_PI);
    setColour(cr, withAlpha(kWhite, 0.95));
    cairo_fill(cr);
  }
}

void drawDrop(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(90, 180, 255));
  double w = p.w, h = p.h;
  cairo_move_to(cr, w / 2, 2);
  // The upper end meets at a point because the two sides arrive at a slant. At the bottom the last
  // control point has the same y as the end, so both curves arrive level and make a round base.
  // The second curve mirrors the first.
  cairo_curve_to(cr, w * 0.95, h * 0.5, w * 0.95, h - 2, w / 2, h - 2);
  cairo_curve_to(cr, w * 0.05, h - 2, w * 0.05, h * 0.5, w / 2, 2);
  cairo_close_path(cr);
  fillStroke(cr, withAlpha(c, 0.85), 2);
  ellipsePath(cr, w * 0.4, h * 0.62, w * 0.1, h * 0.1);
  setColour(cr, withAlpha(kWhite, 0.85));
  cairo_fill(cr);
}

void drawCobweb(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(235, 235, 245, 0.9));
  double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) / 2.0 - 3;
  const int spokes = 8;
  setColour(cr, darker(c, 0.5));
  cairo_set_line_width(cr, 3.5);
  // The entire web is drawn dark first and light second. Doing both strokes thread by thread would
  // lay dark edges across light threads where they cross.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      setColour(cr, c);
      cairo_set_line_width(cr, 2);
    }
    for (int i = 0; i < spokes; ++i) {
      double t = 2 * M_PI * i / spokes;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(t) * r, cy + std::sin(t) * r);
    }
    for (int ring = 1; ring <= 4; ++ring) {
      // Dividing by 4.2 and not 4 puts the outermost ring at about 0.95 of the radius, so the
      // spokes stick out a little beyond it.
      double rr = r * ring / 4.2;
      // The count runs one past the number of spokes, so the last curve comes back to the first
      // spoke and closes the ring.
      for (int i = 0; i <= spokes; ++i) {
        double t = 2 * M_PI * i / spokes;
        double x = cx + std::cos(t) * rr, y = cy + std::sin(t) * rr;
        if (i == 0) cairo_move_to(cr, x, y);
        else {
          // The half step gives the angle midway between two spokes. Both control points sit there
          // at 0.85 of the ring's radius, which pulls the thread inward like a slack one.
          double tm = 2 * M_PI * (i - 0.5) / spokes;
          cairo_curve_to(cr, cx + std::cos(tm) * rr * 0.85, cy + std::sin(tm) * rr * 0.85,
                         cx + std::cos(tm) * rr * 0.85, cy + std::sin(tm) * rr * 0.85, x, y);
        }
      }
    }
    cairo_stroke(cr);
  }
  // A small spider in the middle.
  cairo_arc(cr, cx, cy, r * 0.1, 0, 2 * M_PI);
  setColour(cr, rgb(40, 35, 35));
  cairo_fill(cr);
}

void drawTool(Paint& p, const Asset& a) {
  // The brush stands in when the row has no shape. A shape that is named but missing from the
  // table gives an end iterator and the plain block further down.
  auto it = toolShapes().find(a.str("shape", "brush"));
  ToolCtx t{p, a, p.cr, 0, 0, 0, 0, a.colour(0, rgb(70, 150, 230)), a.colour(1, rgb(250, 200, 60)),
            static_cast<double>(std::min(p.w, p.h))};
  // The order is fixed: the grip may be worked out from the tip, and the shape needs both points
  // in pixels.
  tipPoint(p, a, t.tx, t.ty);
  gripPoint(p, a, t.tx, t.ty, t.gx, t.gy);
  if (it != toolShapes().end()) it->second(t);
  else {
    roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, t.m * 0.15);
    fillStroke(p.cr, t.c0, 3);
  }
  // Painted after the tool so that the dot lies on top. It shows the point the shape was drawn
  // towards, which helps when setting tip= in a row.
  if (a.has("mark-tip")) {
    cairo_arc(p.cr, t.tx, t.ty, 5, 0, 2 * M_PI);
    setColour(p.cr, rgb(255, 60, 60, 0.8));
    cairo_fill(p.cr);
  }
  cornerLabel(p, a);
}

void drawItem(Paint& p, const Asset& a) {
  std::vector<std::string> shapes = a.words("shapes");
  const int n = a.index();
  std::string shape = shapes.empty() ? a.str("shape", "jar") : shapes[(n - 1) % shapes.size()];
  // A family of things (shapes=) takes colour n; a single thing colour 0.
  Colour c0 = a.colour(shapes.empty() ? 0 : static_cast<size_t>(n - 1), rgb(230, 120, 90));
  Colour c1 = a.has("accent") ? a.colour(static_cast<size_t>(a.num("accent")), kWhite) : lighter(c0, 0.55);
  if (a.num("silhouette", 0) != 0) {
    // The outline of where the thing goes: its shape, dark and see-through.
    c0 = rgb(40, 40, 60, 0.3);
    c1 = rgb(40, 40, 60, 0.3);
  }
  cairo_t* cr = p.cr;
  if (shape == "pot" && a.has("flowers")) {
    // the mended pot with the flowers the child put in, where they were put
    // (flowers= offsets from the pot's mouth, in its scale; colours 1.. the petals)
    const double w = p.w, h = p.h, mouth = h * 0.5;
    const std::vector<std::pair<double, double>> at = a.points("flowers");
    for (size_t i = 0; i < at.size(); ++i)
      line(cr, w / 2 + at[i].first * 0.4, mouth - at[i].second, w / 2 + at[i].first * 0.2, mouth + 4, 3,
           rgb(60, 150, 60));
    for (size_t i = 0; i < at.size(); ++i)
      flowerHead(cr, w / 2 + at[i].first * 0.4, mouth - at[i].second, w * 0.17, a.colour(1 + i, c0),
                 a.colour(2 + i, kWhite));
    cairo_move_to(cr, w * 0.12, mouth);
    cairo_line_to(cr, w * 0.88, mouth);
    cairo_line_to(cr, w * 0.72, h * 0.97);
    cairo_line_to(cr, w * 0.28, h * 0.97);
    cairo_close_path(cr);
    fillStroke(cr, c0, 2.5);
    roundedRect(cr, w * 0.08, mouth - 2, w * 0.84, h * 0.1, 5);
    fillStroke(cr, c0, 2.5);
    return;
  }
  cairo_save(cr);
  if (a.num("fallen", 0) != 0) {
    // Same thing lying on its side; the picture is wide, the thing tall.
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    cairo_rotate(cr, a.num("fallen") > 0 ? M_PI / 2 : -M_PI / 2);
    cairo_translate(cr, -p.h / 2.0, -p.w / 2.0);
    itemShape(p, shape, p.h, p.w, c0, c1);
  } else {
    itemShape(p, shape, p.w, p.h, c0, c1);
  }
  cairo_restore(cr);
  if (a.num("cracked", 0) != 0) {
    double x = p.w * 0.5, y = p.h * 0.55;
    cairo_move_to(cr, x, y - p.h * 0.1);
    for (int i = 0; i < 5; ++i) {
      x += p.rng.range(-p.w * 0.12, p.w * 0.12);
      y += p.h * 0.08;
      cairo_line_to(cr, x, y);
    }
    setColour(cr, rgb(40, 30, 30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

namespace {

// Shared by the plain sink and the sink full of dishes. The dirty flag adds six brown patches over
// the bowl, so a clean sink takes no random numbers.
void sinkShape(Paint& p, const Colour& c0, bool dirty) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  roundedRect(cr, 4, h * 0.3, w - 8, h * 0.66, 18);
  fillStroke(cr, c0, 3);
  ellipsePath(cr, w / 2, h * 0.55, w * 0.36, h * 0.18);
  fillStroke(cr, darker(c0, 0.12), 3);
  line(cr, w / 2, h * 0.32, w / 2, h * 0.1, 8, rgb(170, 170, 185));
  line(cr, w / 2, h * 0.1, w * 0.62, h * 0.1, 8, rgb(170, 170, 185));
  if (dirty) {
    for (int i = 0; i < 6; ++i) {
      blobPath(cr, p.rng, p.rng.range(w * 0.25, w * 0.75), p.rng.range(h * 0.45, h * 0.7), w * 0.08, h * 0.05, 0.4);
      setColour(cr, rgb(110, 80, 40, 0.7));
      cairo_fill(cr);
    }
  }
}

const std::map<std::string, ObjFn>& objectShapes() {
  static const std::map<std::string, ObjFn> table = {
      {"sink", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         sinkShape(p, c0, a.num("dirty", 0) != 0);
       }},
      {"dishes", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         // A sink full of dirty dishes.
         sinkShape(p, c0, true);
         for (int i = 0; i < 4; ++i) {
           ellipsePath(p.cr, p.w * (0.3 + 0.14 * i), p.h * (0.45 + 0.05 * (i % 2)), p.w * 0.1, p.h * 0.14);
           fillStroke(p.cr, i % 2 ? c1 : lighter(c1, 0.4), 2);
         }
       }},
      {"tub", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, p.h * 0.25, p.w - 8, p.h * 0.6, p.h * 0.25);
         fillStroke(p.cr, c0, 4);
         ellipsePath(p.cr, p.w / 2.0, p.h * 0.33, p.w * 0.44, p.h * 0.1);
         fillStroke(p.cr, rgb(170, 220, 245), 3);
         line(p.cr, p.w * 0.2, p.h * 0.85, p.w * 0.2, p.h - 4, 10, rgb(150, 150, 160));
         line(p.cr, p.w * 0.8, p.h * 0.85, p.w * 0.8, p.h - 4, 10, rgb(150, 150, 160));
       }},
      {"toilet", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, p.w * 0.15, 4, p.w * 0.7, p.h * 0.35, 10);
         fillStroke(p.cr, c0, 3);
         ellipsePath(p.cr, p.w / 2.0, p.h * 0.58, p.w * 0.44, p.h * 0.18);
         fillStroke(p.cr, c0, 3);
         cairo_move_to(p.cr, p.w * 0.25, p.h * 0.65);
         cairo_line_to(p.cr, p.w * 0.75, p.h * 0.65);
         cairo_line_to(p.cr, p.w * 0.65, p.h - 4);
         cairo_line_to(p.cr, p.w * 0.35, p.h - 4);
         cairo_close_path(p.cr);
         fillStroke(p.cr, c0, 3);
       }},
      {"mirror", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         // frame=: the frame's width all round; by default a share of each side
         const double fx = a.num("frame", p.w * 0.12), fy = a.num("frame", p.h * 0.1);
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, std::min(16.0, fy + 4));
         fillStroke(p.cr, c1, 5);
         roundedRect(p.cr, fx, fy, p.w - 2 * fx, p.h - 2 * fy, std::min(10.0, fy));
         fillStroke(p.cr, c0, 3);
         if (a.num("broken", 0) != 0) {
           double cx = p.w * 0.55, cy = p.h * 0.45;
           for (int i = 0; i < 7; ++i) {
             double t = 2 * M_PI * i / 7 + p.rng.range(-0.2, 0.2);
             line(p.cr, cx, cy, cx + std::cos(t) * p.w * 0.35, cy + std::sin(t) * p.h * 0.38, 3, rgb(60, 60, 70));
           }
         } else {
           line(p.cr, p.w * 0.3, p.h * 0.35, p.w * 0.45, p.h * 0.2, 5, withAlpha(kWhite, 0.8));
         }
       }},
      {"glass", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 10);
         fillStroke(p.cr, c0, 4);
         line(p.cr, p.w * 0.25, p.h * 0.4, p.w * 0.45, p.h * 0.2, 6, withAlpha(kWhite, 0.85));
       }},
      {"tap", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, p.w * 0.55, p.h * 0.15, p.w * 0.3, p.h * 0.7, 8);
         fillStroke(p.cr, c0, 3);
         roundedRect(p.cr, p.w * 0.1, p.h * 0.25, p.w * 0.55, p.h * 0.22, 8);
         fillStroke(p.cr, c0, 3);
         roundedRect(p.cr, p.w * 0.1, p.h * 0.25, p.w * 0.16, p.h * 0.5, 6);
         fillStroke(p.cr, c0, 3);
         roundedRect(p.cr, p.w * 0.6, 2, p.w * 0.2, p.h * 0.16, 5);
         fillStroke(p.cr, c1, 2);
       }},
      {"tv", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h * 0.8, 10);
         fillStroke(p.cr, c0, 4);
         roundedRect(p.cr, p.w * 0.08, p.h * 0.08, p.w * 0.84, p.h * 0.64, 6);
         fillStroke(p.cr, c1, 2);
         line(p.cr, p.w * 0.3, p.h * 0.84, p.w * 0.7, p.h * 0.84, 10, darker(c0, 0.2));
       }},
      {"sofa", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, p.w * 0.08, 4, p.w * 0.84, p.h * 0.55, 20);
         fillStroke(p.cr, c0, 4);
         roundedRect(p.cr, 4, p.h * 0.35, p.w - 8, p.h * 0.45, 18);
         fillStroke(p.cr, lighter(c0, 0.15), 4);
         roundedRect(p.cr, p.w * 0.15, p.h * 0.42, p.w * 0.33, p.h * 0.2, 10);
         fillStroke(p.cr, c1, 2);
         roundedRect(p.cr, p.w * 0.52, p.h * 0.42, p.w * 0.33, p.h * 0.2, 10);
         fillStroke(p.cr, c1, 2);
         line(p.cr, p.w * 0.12, p.h * 0.8, p.w * 0.12, p.h - 3, 10, rgb(110, 80, 50));
         line(p.cr, p.w * 0.88, p.h * 0.8, p.w * 0.88, p.h - 3, 10, rgb(110, 80, 50));
       }},
      {"bed", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, 4, 4, p.w * 0.12, p.h - 8, 8);
         fillStroke(p.cr, rgb(170, 120, 70), 3);
         roundedRect(p.cr, p.w * 0.1, p.h * 0.35, p.w * 0.88, p.h * 0.45, 12);
         fillStroke(p.cr, c0, 4);
         roundedRect(p.cr, p.w * 0.14, p.h * 0.25, p.w * 0.2, p.h * 0.18, 10);
         fillStroke(p.cr, kWhite, 3);
         roundedRect(p.cr, p.w * 0.4, p.h * 0.3, p.w * 0.56, p.h * 0.4, 12);
         fillStroke(p.cr, c1, 3);
       }},
      {"table", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h * 0.22, 6);
         fillStroke(p.cr, c0, 3);
         line(p.cr, p.w * 0.14, p.h * 0.25, p.w * 0.14, p.h - 4, 10, darker(c0, 0.2));
         line(p.cr, p.w * 0.86, p.h * 0.25, p.w * 0.86, p.h - 4, 10, darker(c0, 0.2));
       }},
      {"chair-side", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         // A garden chair seen from the side, facing=left or right; fallen,
         // it lies on its back, legs up, tipped a little.
         cairo_t* cr = p.cr;
         const double w = p.w, h = p.h, lw = std::max(6.0, w * 0.2);
         cairo_save(cr);
         if (a.num("fallen", 0) != 0) {
           cairo_translate(cr, w / 2, h / 2);
           cairo_rotate(cr, M_PI + (a.str("facing") == "left" ? -0.12 : 0.12));
           cairo_scale(cr, 0.86, 0.86);
           cairo_translate(cr, -w / 2, -h / 2);
         }
         if (a.str("facing", "left") == "right") {
           cairo_translate(cr, w, 0);
           cairo_scale(cr, -1, 1);
         }
         const Colour edge = darker(c0, 0.5);
         auto bar = [&](double x0, double y0, double x1, double y1, double width) {
           line(cr, x0, y0, x1, y1, width + 4, edge);
           line(cr, x0, y0, x1, y1, width, c0);
         };
         const double back = w - lw * 0.7, front = lw * 0.7, seat = h * 0.55;
         bar(back, lw * 0.5, back, h - 3, lw);              // back post and back leg
         bar(front, seat, front, h - 3, lw);                // front leg
         bar(front - lw * 0.3, seat, back, seat, lw * 1.2);  // the seat
         for (int k = 1; k <= 2; ++k) bar(back - lw * 0.2, seat * k / 3.0, back, seat * k / 3.0, lw * 0.5);
         cairo_restore(cr);
       }},
      {"chair", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         cairo_t* cr = p.cr;
         cairo_save(cr);
         const bool down = a.num("fallen", 0) != 0;
         double w = down ? p.h : p.w, h = down ? p.w : p.h;
         if (down) {
           cairo_translate(cr, p.w / 2.0, p.h / 2.0);
           cairo_rotate(cr, M_PI / 2);
           cairo_translate(cr, -w / 2, -h / 2);
         }
         roundedRect(cr, w * 0.15, 4, w * 0.16, h * 0.55, 5);
         fillStroke(cr, c0, 3);
         roundedRect(cr, w * 0.15, h * 0.5, w * 0.7, h * 0.12, 5);
         fillStroke(cr, c0, 3);
         line(cr, w * 0.2, h * 0.62, w * 0.2, h - 4, 8, darker(c0, 0.2));
         line(cr, w * 0.8, h * 0.62, w * 0.8, h - 4, 8, darker(c0, 0.2));
         cairo_restore(cr);
       }},
      {"bulb", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         const std::string st = a.str("state", "off");
         line(p.cr, p.w / 2.0, 0, p.w / 2.0, p.h * 0.25, 6, rgb(80, 80, 90));
         if (st == "on") softCircle(p.cr, p.w / 2.0, p.h * 0.6, std::min(p.w, p.h) * 0.5, rgb(255, 240, 150, 0.9));
         roundedRect(p.cr, p.w * 0.36, p.h * 0.22, p.w * 0.28, p.h * 0.16, 4);
         fillStroke(p.cr, rgb(170, 170, 180), 2);
         ellipsePath(p.cr, p.w / 2.0, p.h * 0.6, p.w * 0.3, p.h * 0.24);
         fillStroke(p.cr, st == "on" ? rgb(255, 240, 120) : c0, 3);
         if (st == "broken") {
           for (int i = 0; i < 4; ++i)
             line(p.cr, p.w / 2.0, p.h * 0.6, p.w / 2.0 + p.rng.range(-p.w * 0.3, p.w * 0.3),
                  p.h * 0.6 + p.rng.range(-p.h * 0.2, p.h * 0.2), 2.5, rgb(60, 60, 70));
         }
       }},
      {"fan", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         double cx = p.w / 2.0, cy = p.h * 0.35;
         line(p.cr, cx, 0, cx, cy, 6, rgb(80, 80, 90));
         for (int k = -1; k <= 1; k += 2) {
           ellipsePath(p.cr, cx + k * p.w * 0.27, cy, p.w * 0.24, p.h * 0.12);
           fillStroke(p.cr, c0, 3);
         }
         cairo_arc(p.cr, cx, cy, p.h * 0.14, 0, 2 * M_PI);
         fillStroke(p.cr, darker(c0, 0.2), 3);
         const std::string st = a.str("state", "off");
         if (st == "on") softCircle(p.cr, cx, p.h * 0.72, p.h * 0.3, rgb(255, 240, 150, 0.9));
         ellipsePath(p.cr, cx, p.h * 0.72, p.h * 0.14, p.h * 0.16);
         fillStroke(p.cr, st == "on" ? rgb(255, 240, 120) : rgb(230, 230, 235), 2);
         if (st == "broken")
           for (int i = 0; i < 3; ++i)
             line(p.cr, cx, p.h * 0.72, cx + p.rng.range(-p.h * 0.15, p.h * 0.15), p.h * 0.72 + p.rng.range(-0.12, 0.12) * p.h,
                  2, rgb(60, 60, 70));
       }},
      {"switchboard", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 10);
         fillStroke(p.cr, c0, 3);
         const std::string w = a.str("wires", "none");
         if (w == "broken" || w == "joined") {
           static const Colour cols[] = {rgb(40, 90, 230), rgb(40, 180, 70), rgb(230, 50, 50), rgb(240, 210, 40)};
           for (int i = 0; i < 4; ++i) {
             double y = p.h * (0.2 + 0.18 * i);
             if (w == "joined") line(p.cr, p.w * 0.15, y, p.w * 0.85, y, 6, cols[i]);
             else {
               line(p.cr, p.w * 0.15, y, p.w * 0.4, y + 6, 6, cols[i]);
               line(p.cr, p.w * 0.6, y - 6, p.w * 0.85, y, 6, cols[i]);
             }
           }
         }
       }},
      {"switch", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 10);
         fillStroke(p.cr, c0, 3);
         const bool on = a.str("state") == "on";
         roundedRect(p.cr, p.w * 0.3, on ? p.h * 0.15 : p.h * 0.5, p.w * 0.4, p.h * 0.35, 6);
         fillStroke(p.cr, on ? rgb(90, 210, 90) : rgb(220, 80, 70), 3);
       }},
      {"plug", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, std::min(p.w, p.h) * 0.45, 0, 2 * M_PI);
         fillStroke(p.cr, c0, 3);
         if (a.str("state") == "open") {
           cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, std::min(p.w, p.h) * 0.25, 0, 2 * M_PI);
           setColour(p.cr, rgb(30, 40, 50));
           cairo_fill(p.cr);
         } else {
           line(p.cr, p.w * 0.3, p.h / 2.0, p.w * 0.7, p.h / 2.0, 5, darker(c0, 0.4));
         }
       }},
      {"swirl", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         for (int i = 0; i < 3; ++i) {
           cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, std::min(p.w, p.h) * (0.15 + 0.13 * i), i, i + 4.5);
           setColour(p.cr, withAlpha(c0, 0.85));
           cairo_set_line_width(p.cr, 4);
           cairo_stroke(p.cr);
         }
       }},
      {"stairs", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         // The pool ladder: two rails and four treads, coloured as the close-up's
         // (colours 2 and 3: the treads' top and front); broken, the middle two
         // hang from one rail each.
         cairo_t* cr = p.cr;
         const bool broken = a.num("broken", 0) != 0;
         const Colour front = a.colour(2, darker(c1, 0.3));
         const double l = p.w * 0.2, r = p.w * 0.8, th = std::max(8.0, p.h * 0.05);
         for (const double x : {l, r}) {
           handle(cr, x, 4, x, p.h - 4, 7, c0);
         }
         for (int i = 0; i < 4; ++i) {
           const double y = p.h * (0.15 + 0.22 * i);
           const bool hangs = broken && (i == 1 || i == 2);
           cairo_save(cr);
           cairo_translate(cr, i == 2 && hangs ? r : l, y);
           if (hangs) cairo_rotate(cr, i == 1 ? 0.5 : M_PI - 0.5);
           if (i == 2 && hangs) cairo_scale(cr, 1, -1);  // keep its top up
           roundedRect(cr, 0, th * 0.6, r - l, th, 3);
           fillStroke(cr, front, 2);
           roundedRect(cr, 0, -th * 0.4, r - l, th, 3);
           fillStroke(cr, c1, 2);
           cairo_restore(cr);
         }
       }},
      {"drain", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         // A floor drain seen at a slant: a metal ring round a slotted grate.
         cairo_t* cr = p.cr;
         const double cx = p.w / 2.0, cy = p.h / 2.0, rx = p.w / 2.0 - 3, ry = p.h / 2.0 - 3;
         ellipsePath(cr, cx, cy, rx, ry);
         fillStroke(cr, c0, 3);
         ellipsePath(cr, cx, cy, rx * 0.74, ry * 0.7);
         fillStroke(cr, darker(c0, 0.2), 2);
         cairo_save(cr);
         ellipsePath(cr, cx, cy, rx * 0.74, ry * 0.7);
         cairo_clip(cr);
         for (int i = -2; i <= 2; ++i)
           line(cr, cx + i * rx * 0.26, cy - ry, cx + i * rx * 0.26, cy + ry, std::max(2.5, rx * 0.09), rgb(46, 52, 60));
         cairo_restore(cr);
       }},
      {"tread", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         // One step of the pool's ladder: its top seen from a little above,
         // ridged against slipping, the front edge under it, a bolt at each
         // end where it meets the rails.
         cairo_t* cr = p.cr;
         const double w = p.w, h = p.h, front = h * 0.34, top = h - 6 - front;
         roundedRect(cr, 4, 4 + top - 8, w - 8, front + 8, 8);
         fillStroke(cr, c1, 3);
         // the top narrows away from the eye
         const double in = w * 0.06;
         cairo_move_to(cr, 4 + in, 4);
         cairo_line_to(cr, w - 4 - in, 4);
         cairo_line_to(cr, w - 4, 4 + top);
         cairo_line_to(cr, 4, 4 + top);
         cairo_close_path(cr);
         fillStroke(cr, c0, 3);
         for (int i = 1; i <= 3; ++i) {
           const double y = 4 + top * i / 4.0;
           line(cr, w * 0.2, y, w * 0.8, y, 3, darker(c0, 0.25));
         }
         for (const double x : {w * 0.09 + 4, w * 0.91 - 4}) {
           cairo_arc(cr, x, 4 + top + front * 0.45, std::min(7.0, front * 0.3), 0, 2 * M_PI);
           fillStroke(cr, lighter(c1, 0.35), 2);
         }
       }},
      {"tile", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         const int cols = static_cast<int>(a.num("cols", 3)), rows = static_cast<int>(a.num("rows", 2));
         for (int r = 0; r < rows; ++r)
           for (int c = 0; c < cols; ++c) {
             roundedRect(p.cr, 4 + c * (p.w - 8.0) / cols, 4 + r * (p.h - 8.0) / rows, (p.w - 8.0) / cols - 4,
                         (p.h - 8.0) / rows - 4, 6);
             fillStroke(p.cr, (r + c) % 2 ? c0 : c1, 2);
           }
       }},
      {"bare", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 8);
         fillStroke(p.cr, c0, 3);
         for (int i = 0; i < 30; ++i) {
           cairo_arc(p.cr, p.rng.range(10, p.w - 10), p.rng.range(10, p.h - 10), 2, 0, 2 * M_PI);
           setColour(p.cr, darker(c0, 0.25));
           cairo_fill(p.cr);
         }
       }},
      {"car", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, 6, p.h * 0.35, p.w - 12, p.h * 0.42, p.h * 0.14);
         fillStroke(p.cr, c0, 4);
         cairo_move_to(p.cr, p.w * 0.25, p.h * 0.36);
         cairo_line_to(p.cr, p.w * 0.35, p.h * 0.08);
         cairo_line_to(p.cr, p.w * 0.68, p.h * 0.08);
         cairo_line_to(p.cr, p.w * 0.8, p.h * 0.36);
         cairo_close_path(p.cr);
         fillStroke(p.cr, lighter(c0, 0.15), 4);
         roundedRect(p.cr, p.w * 0.37, p.h * 0.13, p.w * 0.13, p.h * 0.2, 5);
         fillStroke(p.cr, c1, 2);
         roundedRect(p.cr, p.w * 0.53, p.h * 0.13, p.w * 0.13, p.h * 0.2, 5);
         fillStroke(p.cr, c1, 2);
         ellipsePath(p.cr, p.w * 0.06, p.h * 0.5, p.w * 0.025, p.h * 0.05);
         fillStroke(p.cr, rgb(255, 240, 150), 2);
       }},
      {"tyre", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         const double fill = a.num("fill", 1.0);  // 0.6 flat .. 1 full
         double r = std::min(p.w, p.h) * 0.46;
         ellipsePath(p.cr, p.w / 2.0, p.h - 4 - r * fill, r, r * fill);
         fillStroke(p.cr, c0, 4);
         ellipsePath(p.cr, p.w / 2.0, p.h - 4 - r * fill, r * 0.5, r * 0.5 * fill);
         fillStroke(p.cr, c1, 3);
       }},
      {"box", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         if (a.has("feet")) {
           // A box standing on a ledge feet= points above the picture's bottom,
           // its pipes (colours 2..) running down from it over the edge.
           const double ground = p.h - a.num("feet"), top = 4;
           const size_t pipes = a.colours.size() > 2 ? a.colours.size() - 2 : 0;
           for (size_t i = 0; i < pipes; ++i) {
             const double x = p.w * (0.3 + 0.4 * static_cast<double>(i) / std::max<size_t>(1, pipes - 1));
             const Colour pc = a.colour(i + 2, c1);
             handle(p.cr, x, ground - 10, x, p.h, 9, pc, 5, 0.4);
           }
           roundedRect(p.cr, 4, top, p.w - 8, ground - top, 10);
           fillStroke(p.cr, c0, 3);
           // the open front: the pipes' ends inside, waiting to be joined
           roundedRect(p.cr, p.w * 0.14, top + (ground - top) * 0.18, p.w * 0.72, (ground - top) * 0.6, 6);
           fillStroke(p.cr, rgb(60, 66, 76), 2);
           for (size_t i = 0; i < pipes; ++i) {
             const double x = p.w * (0.3 + 0.4 * static_cast<double>(i) / std::max<size_t>(1, pipes - 1));
             const Colour pc = a.colour(i + 2, c1);
             const double y = top + (ground - top) * 0.48;
             cairo_arc(p.cr, x, y, 8, 0, 2 * M_PI);
             fillStroke(p.cr, pc, 2, nullptr);
             cairo_arc(p.cr, x, y, 3.5, 0, 2 * M_PI);
             setColour(p.cr, rgb(30, 34, 40));
             cairo_fill(p.cr);
           }
           return;
         }
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 10);
         fillStroke(p.cr, c0, 3);
         if (a.has("pipes")) {
           for (int i = 0; i < 3; ++i) {
             line(p.cr, p.w * 0.2, p.h * (0.3 + 0.2 * i), p.w * 0.45, p.h * (0.3 + 0.2 * i), 8, c1);
             line(p.cr, p.w * 0.6, p.h * (0.35 + 0.2 * i), p.w * 0.8, p.h * (0.35 + 0.2 * i), 8, c1);
           }
         }
       }},
      {"dish", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         const std::string d = a.str("dish", "plate");
         if (d == "pan") {
           line(p.cr, p.w * 0.6, p.h / 2.0, p.w - 6, p.h / 2.0, p.h * 0.12, rgb(60, 60, 65));
           ellipsePath(p.cr, p.w * 0.36, p.h / 2.0, p.w * 0.33, p.h * 0.44);
           fillStroke(p.cr, c0, 4);
           ellipsePath(p.cr, p.w * 0.36, p.h / 2.0, p.w * 0.26, p.h * 0.35);
           fillStroke(p.cr, c1, 2);
         } else {
           double inner = d == "bowl" ? 0.55 : 0.62;
           ellipsePath(p.cr, p.w / 2.0, p.h / 2.0, p.w * 0.46, p.h * 0.46);
           fillStroke(p.cr, c0, 4);
           ellipsePath(p.cr, p.w / 2.0, p.h / 2.0, p.w * 0.46 * inner, p.h * 0.46 * inner);
           fillStroke(p.cr, c1, 3);
         }
       }},
      {"filter", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         double r = std::min(p.w, p.h) * 0.46;
         cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, r, 0, 2 * M_PI);
         fillStroke(p.cr, c0, 4);
         for (int i = -3; i <= 3; ++i) {
           line(p.cr, p.w / 2.0 + i * r * 0.25, p.h / 2.0 - r * 0.8, p.w / 2.0 + i * r * 0.25, p.h / 2.0 + r * 0.8, 2,
                darker(c0, 0.35));
           line(p.cr, p.w / 2.0 - r * 0.8, p.h / 2.0 + i * r * 0.25, p.w / 2.0 + r * 0.8, p.h / 2.0 + i * r * 0.25, 2,
                darker(c0, 0.35));
         }
       }},
      {"valve", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, std::min(p.w, p.h) * 0.44, 0, 2 * M_PI);
         fillStroke(p.cr, c0, 3);
         cairo_arc(p.cr, p.w / 2.0, p.h / 2.0, std::min(p.w, p.h) * 0.18, 0, 2 * M_PI);
         fillStroke(p.cr, c1, 2);
       }},
      {"machine", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         roundedRect(p.cr, 4, 4, p.w - 8, p.h - 8, 14);
         fillStroke(p.cr, c0, 4);
         for (int i = 0; i < 6; ++i) {
           cairo_arc(p.cr, p.w * (0.12 + 0.15 * i), p.h * 0.55, p.h * 0.12, 0, 2 * M_PI);
           fillStroke(p.cr, c1, 2);
         }
       }},
      {"roller", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         line(p.cr, p.w / 2.0, 0, p.w / 2.0, p.h, 8, rgb(90, 90, 100));
         const double phase = a.num("phase", 0);
         for (int i = 0; i < 14; ++i) {
           double y = p.h * (0.08 + 0.065 * i);
           ellipsePath(p.cr, p.w / 2.0, y, p.w * 0.45, p.h * 0.035);
           fillStroke(p.cr, (i + static_cast<int>(phase)) % 2 ? c0 : c1, 2);
         }
       }},
      {"flower", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         double cx = p.w / 2.0, hy = p.h * 0.3, r = std::min(static_cast<double>(p.w), p.h * 0.6) * 0.45;
         line(p.cr, cx, hy, cx, p.h - 2, std::max(3.0, p.w * 0.06), rgb(60, 150, 60));
         ellipsePath(p.cr, cx - p.w * 0.18, p.h * 0.7, p.w * 0.16, p.h * 0.06);
         fillStroke(p.cr, rgb(90, 190, 80), 2);
         flowerHead(p.cr, cx, hy, r, c0, c1);
       }},
      {"lamp-frame", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         // What holds the lamp's parts together, drawn thin between their
         // outlines: the pole and its arc (arm=), the cord (cord=), all in
         // screen points, and the wall socket the plug goes in (socket=).
         cairo_t* cr = p.cr;
         auto path = [&](const std::vector<double>& v) {
           for (size_t i = 0; i + 1 < v.size(); i += 2) {
             double x, y;
             placed(p, a, v[i], v[i + 1], x, y);
             if (i == 0) cairo_move_to(cr, x, y);
             else cairo_line_to(cr, x, y);
           }
         };
         for (const std::vector<double>& v : numLists(a, "cord")) {
           path(v);
           setColour(cr, c1);
           cairo_set_line_width(cr, 6);
           cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
           cairo_stroke(cr);
         }
         for (const std::vector<double>& v : numLists(a, "arm")) {
           path(v);
           cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
           tubeStroke(cr, c0, 14, 9, 0.4);
         }
         std::vector<double> so = a.nums("socket");
         if (so.size() == 2) {
           double x, y;
           placed(p, a, so[0], so[1], x, y);
           roundedRect(cr, x - 16, y - 20, 32, 40, 6);
           fillStroke(cr, rgb(245, 245, 240), 2.5);
           for (int k = -1; k <= 1; k += 2) {
             cairo_arc(cr, x, y + k * 8, 3.5, 0, 2 * M_PI);
             setColour(cr, rgb(50, 50, 60));
             cairo_fill(cr);
           }
         }
       }},
      {"grass", [](Paint& p, const Asset& a, const Colour& c0, const Colour& c1) {
         const bool tall = a.num("tall", 0) != 0;
         if (!tall) {
           blobPath(p.cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.48, p.h * 0.44, 0.06, 12);
           fillStroke(p.cr, c0, 2);
         }
         int n = static_cast<int>(p.w * (tall ? 0.5 : 0.12));
         for (int i = 0; i < n; ++i) {
           double x = p.rng.range(6, p.w - 6), base = p.rng.range(p.h * 0.55, p.h - 4);
           double top = tall ? p.rng.range(4, p.h * 0.35) : base - p.rng.range(8, 20);
           line(p.cr, x, base, x + p.rng.range(-8, 8), top, tall ? 4 : 2, mix(c0, c1, p.rng.uniform()));
         }
       }},
      {"statue", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         roundedRect(p.cr, p.w * 0.2, p.h * 0.75, p.w * 0.6, p.h * 0.23, 6);
         fillStroke(p.cr, darker(c0, 0.1), 3);
         ellipsePath(p.cr, p.w / 2.0, p.h * 0.5, p.w * 0.22, p.h * 0.26);
         fillStroke(p.cr, c0, 3);
         cairo_arc(p.cr, p.w / 2.0, p.h * 0.18, p.w * 0.14, 0, 2 * M_PI);
         fillStroke(p.cr, c0, 3);
       }},
      {"house", [](Paint& p, const Asset&, const Colour& c0, const Colour& c1) {
         cairo_move_to(p.cr, 4, p.h * 0.3);
         cairo_line_to(p.cr, p.w / 2.0, 4);
         cairo_line_to(p.cr, p.w - 4, p.h * 0.3);
         cairo_close_path(p.cr);
         fillStroke(p.cr, c1, 5);
         cairo_rectangle(p.cr, p.w * 0.04, p.h * 0.3, p.w * 0.92, p.h * 0.7 - 4);
         fillStroke(p.cr, c0, 5);
         line(p.cr, p.w * 0.04, p.h * 0.62, p.w * 0.96, p.h * 0.62, 8, darker(c0, 0.3));
       }},
      {"lawn", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         blobPath(p.cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.48, p.h * 0.45, 0.05, 14);
         fillStroke(p.cr, c0, 2);
       }},
      {"ring", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         double lw = std::min(p.w, p.h) * 0.12;
         ellipsePath(p.cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - lw, p.h / 2.0 - lw);
         tubeStroke(p.cr, c0, lw * 1.6 + 4, lw * 1.6, 0.3);
       }},
      {"leaf", [](Paint& p, const Asset&, const Colour& c0, const Colour&) {
         cairo_move_to(p.cr, 4, p.h / 2.0);
         cairo_curve_to(p.cr, p.w * 0.3, -p.h * 0.1, p.w * 0.75, p.h * 0.05, p.w - 4, p.h / 2.0);
         cairo_curve_to(p.cr, p.w * 0.75, p.h * 0.95, p.w * 0.3, p.h * 1.1, 4, p.h / 2.0);
         cairo_close_path(p.cr);
         fillStroke(p.cr, c0, 2.5);
         line(p.cr, 8, p.h / 2.0, p.w - 10, p.h / 2.0, 2, darker(c0, 0.35));
       }},
      {"shadow", [](Paint& p, const Asset& a, const Colour&, const Colour&) {
         ellipsePath(p.cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 2, p.h / 2.0 - 2);
         setColour(p.cr, a.colour(0, rgb(0, 0, 0, 0.3)));
         cairo_fill(p.cr);
       }},
      {"heap", [](Paint& p, const Asset& a, const Colour& c0, const Colour&) {
         if (a.has("pan")) {
           cairo_rectangle(p.cr, 4, p.h * 0.55, p.w - 8, p.h * 0.42);
           fillStroke(p.cr, rgb(240, 90, 90), 3);
         }
         for (int i = 0; i < 8; ++i) {
           blobPath(p.cr, p.rng, p.rng.range(p.w * 0.25, p.w * 0.75), p.rng.range(p.h * 0.45, p.h * 0.75), p.w * 0.18,
                    p.h * 0.2, 0.3);
           setColour(p.cr, withAlpha(mix(c0, darker(c0, 0.3), p.rng.uniform()), 0.85));
           cairo_fill(p.cr);
         }
       }},
  };
  return table;
}

}  // namespace

void drawObject(Paint& p, const Asset& a) {
  const std::string shape = a.str("shape", "box");
  auto it = objectShapes().find(shape);
  // With per-index set, number n takes colours n - 1 and n, so number 2 uses the second and third
  // in the row. Otherwise the first two are used whatever the number.
  const size_t first = a.num("per-index", 0) != 0 ? static_cast<size_t>(a.index() - 1) : 0;
  Colour c0 = a.colour(first, rgb(235, 235, 240)), c1 = a.colour(first + 1, rgb(120, 180, 230));
  // The accent replaces the second colour, and the one already chosen serves as the fallback. It
  // has to come after the line above for that reason.
  if (a.has("accent")) c1 = a.colour(static_cast<size_t>(a.num("accent")), c1);
  if (it != objectShapes().end()) {
    it->second(p, a, c0, c1);
  } else {
    itemShape(p, shape, p.w, p.h, c0, c1);
  }
  cornerLabel(p, a);
}

void drawBin(Paint& p, const Asset& a) {
  // The back half shows the open mouth; the front half is the wall that
  // hides what falls in (drawn above the rubbish). The opening is the row's
  // (its middle from the picture's middle, its half width and height, y up):
  // the bin is drawn round it, its rim a little wider.
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(60, 160, 90));
  const bool front = a.str("part") == "front";
  std::vector<double> o = a.nums("opening");
  if (o.size() != 4) o = {0, p.h * 0.32, p.w * 0.4, p.h * 0.08};
  const double cx = p.X(o[0]), cy = p.Y(o[1]), rx = o[2], ry = o[3];
  const double rimX = rx + 7, rimY = ry + 5, bottom = p.h - 4, foot = rimX * 0.8;
  if (!front) {
    ellipsePath(cr, cx, cy, rimX, rimY);
    fillStroke(cr, darker(c, 0.35), 3);
    ellipsePath(cr, cx, cy, rx, ry);
    setColour(cr, rgb(30, 30, 30));
    cairo_fill(cr);
    return;
  }
  // The wall from the rim's front edge down, the opening's near edge its top.
  cairo_move_to(cr, cx - rimX, cy);
  cairo_line_to(cr, cx - foot, bottom);
  cairo_line_to(cr, cx + foot, bottom);
  cairo_line_to(cr, cx + rimX, cy);
  cairo_line_to(cr, cx + rx, cy);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  fillStroke(cr, c, 3);
  // The rim's near lip.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rimX, rimY);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_set_line_width(cr, 3);
  setColour(cr, darker(c, 0.35));
  cairo_stroke(cr);
  const double top = cy + rimY;
  for (int i = -1; i <= 1; ++i)
    line(cr, cx + i * rimX * 0.45, top + 10, cx + i * foot * 0.45, bottom - 12, 4, darker(c, 0.2));
  // Recycling mark.
  const double my = (top + bottom) / 2, r = foot * 0.22;
  for (int i = 0; i < 3; ++i) {
    double t = -M_PI / 2 + i * 2 * M_PI / 3;
    cairo_arc(cr, cx + std::cos(t) * r, my + std::sin(t) * r, r * 0.5, 0, 2 * M_PI);
    setColour(cr, withAlpha(kWhite, 0.85));
    cairo_fill(cr);
  }
}

void drawGerm(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  const bool squashed = a.index() % 2 == 1;  // odd numbers are the squashed pictures
  // Numbers go in pairs that share a colour: 1 and 2 use the first, 3 and 4 the second. The
  // squashed and the live picture of one germ therefore match.
  Colour c = a.colour(static_cast<size_t>((a.index() - 1) / 2), rgb(120, 200, 80));
  double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) * 0.34;
  if (squashed) {
    blobPath(cr, p.rng, cx, cy + r * 0.4, r * 1.3, r * 0.45, 0.3, 10);
    fillStroke(cr, withAlpha(c, 0.8), 2);
    // Two pairs of crossed lines stand for the eyes. They lie round cy + 0.4r, which is also the
    // centre of the flattened blob.
    line(cr, cx - r * 0.5, cy + r * 0.3, cx - r * 0.2, cy + r * 0.5, 3, rgb(30, 30, 30));
    line(cr, cx - r * 0.5, cy + r * 0.5, cx - r * 0.2, cy + r * 0.3, 3, rgb(30, 30, 30));
    line(cr, cx + r * 0.2, cy + r * 0.3, cx + r * 0.5, cy + r * 0.5, 3, rgb(30, 30, 30));
    line(cr, cx + r * 0.2, cy + r * 0.5, cx + r * 0.5, cy + r * 0.3, 3, rgb(30, 30, 30));
    return;
  }
  // Eight feelers run from the centre to 1.35r and are painted before the body, which hides their
  // inner part.
  for (int i = 0; i < 8; ++i) {
    double t = 2 * M_PI * i / 8;
    line(cr, cx, cy, cx + std::cos(t) * r * 1.35, cy + std::sin(t) * r * 1.35, 3, darker(c, 0.3));
    cairo_arc(cr, cx + std::cos(t) * r * 1.35, cy + std::sin(t) * r * 1.35, 3.5, 0, 2 * M_PI);
    setColour(cr, darker(c, 0.3));
    cairo_fill(cr);
  }
  blobPath(cr, p.rng, cx, cy, r, r, 0.12, 9);
  fillStroke(cr, c, 3);
  for (int k = -1; k <= 1; k += 2) {
    cairo_arc(cr, cx + k * r * 0.35, cy - r * 0.15, r * 0.2, 0, 2 * M_PI);
    fillStroke(cr, kWhite, 1.5);
    cairo_arc(cr, cx + k * r * 0.35, cy - r * 0.1, r * 0.09, 0, 2 * M_PI);
    setColour(cr, rgb(20, 20, 20));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy + r * 0.25, r * 0.3, 0.2, M_PI - 0.2);
  setColour(cr, rgb(40, 20, 20));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}


void drawWire(Paint& p, const Asset& a) {
  // A wire from `from` to `to` (screen points); a whole wire sags between
  // its two ends, an end is a short stub with a bare copper tip.
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(40, 90, 230));
  std::vector<std::pair<double, double>> pts = a.points("ends");
  // The picture is left empty unless there are exactly two points.
  if (pts.size() != 2) return;
  double x0, y0, x1, y1;
  placed(p, a, pts[0].first, pts[0].second, x0, y0);
  placed(p, a, pts[1].first, pts[1].second, x1, y1);
  const double sag = a.num("sag", 0);
  // Pixel y grows downward, so the larger value is the lower end and the sag is added below that.
  // The curve goes three quarters of the way to its control points: with both ends at 50 and a sag
  // of 40 they lie at 90 and the wire hangs down to 80.
  double mx = (x0 + x1) / 2, my = std::max(y0, y1) + sag;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    setColour(cr, pass == 0 ? darker(c, 0.45) : c);
    cairo_set_line_width(cr, pass == 0 ? 16 : 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // The copper tip is on unless the row sets tip=0, and it goes at the second of the two points.
  // The order of the points in ends= therefore decides which end is bare.
  if (a.num("tip", 1) != 0) {
    cairo_arc(cr, x1, y1, 9, 0, 2 * M_PI);
    fillStroke(cr, rgb(220, 140, 60), 2);
  }
}

void drawPipe(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(40, 90, 230));
  std::vector<std::pair<double, double>> pts = a.points("ends");
  if (pts.size() < 2) {
    // A plain upright pipe (the pool's water pipe).
    roundedRect(cr, p.w * 0.2, 0, p.w * 0.6, p.h, p.w * 0.2);
    fillStroke(cr, c, 4);
    roundedRect(cr, p.w * 0.05, 4, p.w * 0.9, p.w * 0.5, 8);
    fillStroke(cr, darker(c, 0.2), 4);
    return;
  }
  // The body along `path` (a dark rim, its colour, a highlight), then a collar at each end.
  auto pipe = [&](const std::function<void()>& path, double x0, double y0, double x1, double y1) {
    const std::pair<double, Colour> strokes[] = {{34, darker(c, 0.4)}, {26, c}, {6, lighter(c, 0.5)}};
    for (const auto& [width, col] : strokes) {
      path();
      setColour(cr, col);
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
      cairo_arc(cr, x, y, 20, 0, 2 * M_PI);
      fillStroke(cr, darker(c, 0.15), 3);
    }
  };
  if (a.has("bend") && pts.size() == 2) {
    // bend=: how far the pipe's middle bows to the left of the way from its
    // first end to its second (design points, y up), to clear another pipe's end.
    const double bend = a.num("bend");
    const double dx = pts[1].first - pts[0].first, dy = pts[1].second - pts[0].second;
    const double len = std::hypot(dx, dy);
    // a quadratic curve's middle lies halfway to its control point
    const double mx = (pts[0].first + pts[1].first) / 2 - dy / len * bend * 2;
    const double my = (pts[0].second + pts[1].second) / 2 + dx / len * bend * 2;
    double x0, y0, x1, y1, qx, qy;
    placed(p, a, pts[0].first, pts[0].second, x0, y0);
    placed(p, a, pts[1].first, pts[1].second, x1, y1);
    placed(p, a, mx, my, qx, qy);
    pipe([&] {
      cairo_move_to(cr, x0, y0);
      cairo_curve_to(cr, x0 + (qx - x0) * 2 / 3, y0 + (qy - y0) * 2 / 3, x1 + (qx - x1) * 2 / 3, y1 + (qy - y1) * 2 / 3, x1, y1);
    }, x0, y0, x1, y1);
    return;
  }
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    double x0, y0, x1, y1;
    placed(p, a, pts[i].first, pts[i].second, x0, y0);
    placed(p, a, pts[i + 1].first, pts[i + 1].second, x1, y1);
    pipe([&] {
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }, x0, y0, x1, y1);
  }
}

void drawWaterLevel(Paint& p, const Asset& a) {
  // Frame n of the pool filling: the water stands n/frames high.
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(60, 170, 230));
  // Dividing by a double keeps the fraction. Frame 2 of 8 gives k = 0.25, so in a picture 400 high
  // the surface is at 300.
  const double frames = a.num("frames", 8), k = a.index() / frames;
  double top = p.h * (1 - k);
  // The corner radius is held to half the water's height, as shallow water has no room for 30: at
  // 400 high, frame 1 of 8 is 50 deep and gets 25.
  roundedRect(cr, 3, top, p.w - 6, p.h - top - 3, std::min(30.0, (p.h - top) / 2));
  setColour(cr, withAlpha(c, 0.75));
  cairo_fill(cr);
  // Water no deeper than a fifth of the picture gets no highlights. With 8 frames the first has
  // none and the second has five.
  for (int i = 0; i < 5 && k > 0.2; ++i) {
    double y = top + (p.h - top) * (0.2 + 0.15 * i);
    line(cr, p.w * 0.2, y, p.w * 0.35, y - 6, 4, withAlpha(kWhite, 0.6));
  }
}

void drawTrace(Paint& p, const Asset& a) {
  // A glue trail through the listed screen points.
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(250, 250, 230, 0.85));
  std::vector<std::pair<double, double>> pts = a.points("path");
  // Without any points the row gives a single blob of glue in the middle of the picture.
  if (pts.empty()) {
    blobPath(cr, p.rng, p.w / 2.0, p.h / 2.0, p.w * 0.42, p.h * 0.36, 0.2, 10);
    fillStroke(cr, c, 3);
    return;
  }
  // The path is built twice, once for the darker edge 22 wide and once for the glue 16 wide, as
  // the stroke uses it up. Stroking the trail as one path avoids dark rims at its corners.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < pts.size(); ++i) {
      double x, y;
      placed(p, a, pts[i].first, pts[i].second, x, y);
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    setColour(cr, pass == 0 ? rgb(180, 170, 120, 0.8) : c);
    cairo_set_line_width(cr, pass == 0 ? 22 : 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void drawSlots(Paint& p, const Asset& a) {
  // Dashed outlines where parts go (screen points, relative to at=).
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(60, 60, 80, 0.5));
  std::vector<double> sz = a.nums("slot");
  double sw = sz.size() == 2 ? sz[0] : 100, sh = sz.size() == 2 ? sz[1] : 60;
  const std::string base = a.str("base");
  if (base == "pot") {
    std::vector<double> pb = a.nums("pot");  // x0, y0, x1, y1 in screen points
    if (pb.size() == 4) {
      double x0, y0, x1, y1;
      placed(p, a, pb[0], pb[1], x0, y0);
      placed(p, a, pb[2], pb[3], x1, y1);
      cairo_move_to(cr, x0, y1);
      cairo_line_to(cr, x1, y1);
      cairo_line_to(cr, x1 - (x1 - x0) * 0.12, y0);
      cairo_line_to(cr, x0 + (x1 - x0) * 0.12, y0);
      cairo_close_path(cr);
      fillStroke(cr, a.colour(1, rgb(200, 110, 70)), 4);
    }
  } else if (base == "ladder") {
    // The pool ladder the steps go into: water round its feet, two rails
    // along both ends of the places, bent over at the top towards the deck.
    std::vector<std::pair<double, double>> left, right;
    for (const std::vector<double>& s : numLists(a, "slots")) {
      if (s.size() < 2) continue;
      double x, y;
      placed(p, a, s[0], s[1], x, y);
      left.push_back({x - sw / 2 - 7, y});
      right.push_back({x + sw / 2 + 7, y});
    }
    if (left.size() >= 2) {
      const double bottom = left.back().second + sh / 2 + 4;
      // the water's wavy top, then its body down to the picture's bottom
      cairo_move_to(cr, 4, bottom);
      for (double x = 4; x < p.w - 4; x += 24)
        cairo_curve_to(cr, x + 8, bottom - 6, x + 16, bottom + 6, std::min(p.w - 4.0, x + 24), bottom);
      cairo_line_to(cr, p.w - 4, p.h - 4);
      cairo_line_to(cr, 4, p.h - 4);
      cairo_close_path(cr);
      setColour(cr, rgb(90, 180, 235, 0.6));
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i)
        line(cr, p.w * (0.12 + 0.3 * i), bottom + 12 + 6 * (i % 2), p.w * (0.24 + 0.3 * i), bottom + 12 + 6 * (i % 2), 3,
             withAlpha(kWhite, 0.7));
      for (auto* rail : {&left, &right}) {
        rail->push_back({rail->back().first, p.h - 10});
        // over the top: up, then bending off to the right
        const auto t = rail->front();
        rail->insert(rail->begin(), {t.first + 2, t.second - sh * 0.5});
        rail->insert(rail->begin(), {t.first + 24, t.second - sh * 0.62});
      }
      for (const auto* rail : {&left, &right})
        for (int pass = 0; pass < 3; ++pass) {
          const auto& r = *rail;
          cairo_move_to(cr, r[0].first, r[0].second);
          // smooth through the points: straight to each midpoint, bending at the points
          for (size_t i = 1; i + 1 < r.size(); ++i)
            cairo_curve_to(cr, r[i].first, r[i].second, r[i].first, r[i].second, (r[i].first + r[i + 1].first) / 2,
                           (r[i].second + r[i + 1].second) / 2);
          cairo_line_to(cr, r.back().first, r.back().second);
          setColour(cr, pass == 0 ? rgb(90, 96, 110) : pass == 1 ? rgb(205, 210, 218) : rgb(250, 250, 255, 0.9));
          cairo_set_line_width(cr, pass == 0 ? 14 : pass == 1 ? 9 : 3);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
        }
    }
  } else if (!base.empty()) {
    roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 12);
    setColour(cr, withAlpha(c, 0.15));
    cairo_fill(cr);
  }
  double dash[] = {10, 6};
  // shapes=: one word a slot, the shape of what goes there (a box when none)
  const std::vector<std::string> shapes = a.words("shapes");
  std::vector<double> mouth = a.nums("mouth");  // flowers' stems meet there
  size_t n = 0;
  for (const std::vector<double>& s : numLists(a, "slots")) {
    if (s.size() < 2) continue;
    double x, y, w = s.size() >= 4 ? s[2] : sw, h = s.size() >= 4 ? s[3] : sh;
    placed(p, a, s[0], s[1], x, y);
    const std::string shape = n < shapes.size() ? shapes[n] : "";
    ++n;
    if (shape == "flower") {
      // the flower picture's head is 0.2 of its height above its centre
      const double hy = y - h * 0.2, r = std::min(w, h * 0.6) * 0.45;
      if (mouth.size() == 2) {
        double mx, my;
        placed(p, a, mouth[0], mouth[1], mx, my);
        line(cr, x, y + h * 0.45, mx + (x - mx) * 0.35, my, 5, rgb(60, 150, 60));
      }
      cairo_arc(cr, x, hy, r * 0.72, 0, 2 * M_PI);
    } else if (shape == "rim" || shape == "left" || shape == "right") {
      potPiecePath(cr, shape, x - w / 2, y - h / 2, w, h);
    } else {
      roundedRect(cr, x - w / 2, y - h / 2, w, h, 8);
    }
    setColour(cr, withAlpha(c, 0.25));
    cairo_fill_preserve(cr);
    setColour(cr, c);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cornerLabel(p, a);
}

void drawScratch(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(230, 230, 235, 0.9));
  for (int i = 0; i < 4; ++i) {
    double y = p.h * (0.25 + 0.17 * i) + p.rng.range(-4, 4);
    cairo_move_to(cr, p.w * 0.08, y + p.rng.range(-6, 6));
    cairo_curve_to(cr, p.w * 0.35, y - 8, p.w * 0.65, y + 8, p.w * 0.92, y + p.rng.range(-6, 6));
    tubeStroke(cr, c, 5, 2.5, 0.5);
  }
}

void drawDent(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(60, 60, 80, 0.6));
  double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) * 0.42;
  // The inner circle is set off to the upper left, so the dent is darkest there and fades to an
  // alpha of 0.05 at the rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.2, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.05);
  cairo_set_source(cr, g);
  blobPath(cr, p.rng, cx, cy, r, r * 0.85, 0.15, 9);
  cairo_fill(cr);
  // The context holds its own reference to the pattern after cairo_set_source, and this gives up
  // the one from the create call. Without it a pattern would leak with each dent.
  cairo_pattern_destroy(g);
  // From 3.6 to 5.2 radians is about 206 to 298 degrees, which with y down runs over the upper
  // left. The light arc there makes the edge look raised.
  cairo_arc(cr, cx, cy, r * 0.8, 3.6, 5.2);
  setColour(cr, withAlpha(kWhite, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace assetgen

// Screens, panels, buttons, hints and the map.
#include <cmath>

#include "kinds.h"

namespace assetgen {
namespace {

// Design point (x, y up) of a full-screen picture to pixel space.
double sy(const Paint& p, double y) { return p.h - y; }

// Draws three optional lists from the asset in a fixed order: rects, ovals, shelves, so later ones
// cover earlier ones. An entry with too few numbers is skipped. Colours are handed out from index
// 2, since drawBackground uses 0 for the wall and 1 for the floor. The counter runs on from rects
// into ovals and moves only for entries that don't name their own colour index.
void furniture(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  size_t ci = 2;
  for (const std::vector<double>& r : numLists(a, "rects")) {
    if (r.size() < 4) continue;
    Colour col = a.colour(r.size() > 4 ? static_cast<size_t>(r[4]) : ci++, rgb(200, 170, 130));
    // Entries give the centre with y up, but the path starts at the top left with y down, so half
    // the height is added before the flip. With a picture 1000 high, a centre at 400 and a height
    // of 100, the top lands on pixel row 550.
    roundedRect(cr, r[0] - r[2] / 2, sy(p, r[1] + r[3] / 2), r[2], r[3], std::min(r[2], r[3]) * 0.12);
    fillStroke(cr, col, 3);
  }
  for (const std::vector<double>& e : numLists(a, "ovals")) {
    if (e.size() < 4) continue;
    Colour col = a.colour(e.size() > 4 ? static_cast<size_t>(e[4]) : ci++, rgb(200, 200, 210));
    // The third and fourth numbers are radii here, while for rects they are the full width and
    // height.
    ellipsePath(cr, e[0], sy(p, e[1]), e[2], e[3]);
    fillStroke(cr, col, 3);
  }
  for (const std::vector<double>& s : numLists(a, "shelves")) {
    if (s.size() < 3) continue;
    // A shelf is left x, right x and the height of its upper surface; the 12 pixel board hangs
    // below that height, so things placed at the same y stand on it.
    roundedRect(cr, s[0], sy(p, s[2]) , s[1] - s[0], 12, 3);
    fillStroke(cr, rgb(150, 105, 60), 2);
  }
}

}  // namespace

// Paints back to front: wall, floor, floor pattern, skirting line, sky, furniture, title. Each
// step covers the ones before, so the order matters. Grass and clouds both draw from p.rng, so
// changing the number of blades also moves the clouds.
void drawBackground(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour wall = a.colour(0, rgb(238, 226, 200)), floor = a.colour(1, rgb(196, 160, 118));
  // The floor is given as a height above the bottom edge; fy is the pixel row where wall and floor
  // meet. In a picture 1080 high the default 300 gives row 780.
  double fy = sy(p, a.num("floor", 300));
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, fy);
  cairo_pattern_add_color_stop_rgba(g, 0, lighter(wall, 0.3).r, lighter(wall, 0.3).g, lighter(wall, 0.3).b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, wall.r, wall.g, wall.b, 1);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, p.w, fy);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so ours can be released once it is
  // no longer needed here.
  cairo_pattern_destroy(g);
  setColour(cr, floor);
  cairo_rectangle(cr, 0, fy, p.w, p.h - fy);
  cairo_fill(cr);
  std::string pat = a.str("pattern", "planks");
  Colour seam = darker(floor, 0.15);
  if (pat == "planks") {
    // The first seam lies 24 pixels below the wall, then one every 36, so the first board looks
    // narrower than the rest.
    for (double y = fy + 24; y < p.h; y += 36) line(cr, 0, y, p.w, y, 2, seam);
  } else if (pat == "tiles") {
    for (double y = fy + 40; y < p.h; y += 48) line(cr, 0, y, p.w, y, 2, seam);
    for (double x = 0; x < p.w; x += 64) line(cr, x, fy, x, p.h, 2, seam);
  } else if (pat == "grass") {
    // One blade for every 6 pixels of width, in whole numbers: 1920 wide gives 320. Roots start at
    // least 8 pixels below the wall line, yet a blade can rise up to 14, so some tips cross it.
    for (int i = 0; i < p.w / 6; ++i) {
      double x = p.rng.range(0, p.w), y = p.rng.range(fy + 8, p.h);
      line(cr, x, y, x + p.rng.range(-4, 4), y - p.rng.range(6, 14), 2, darker(floor, 0.2));
    }
  }
  // Drawn after the pattern so that it covers the upper ends of the tile seams and the bare joint
  // between the two fills.
  line(cr, 0, fy, p.w, fy, 5, darker(wall, 0.25));
  // Only the presence of the key counts; its value is not read here.
  if (a.has("sky")) {
    // Sun and a couple of clouds for outdoor scenes.
    softCircle(cr, p.w * 0.86, p.h * 0.12, 70, rgb(255, 230, 120, 0.9));
    cairo_arc(cr, p.w * 0.86, p.h * 0.12, 38, 0, 2 * M_PI);
    setColour(cr, rgb(255, 215, 80));
    cairo_fill(cr);
    // At least two clouds, and one per 400 pixels once the picture is wide enough: 1920 gives 4.
    for (int i = 0; i < std::max(2, p.w / 400); ++i) {
      double cx = p.rng.range(80, p.w - 80), cy = p.rng.range(40, fy * 0.35);
      for (int k = 0; k < 4; ++k) {
        // The four puffs sit at -42, -14, 14 and 42 from cx, so the cloud is centred on it; every
        // second puff is 8 pixels lower.
        cairo_arc(cr, cx + k * 28 - 42, cy + (k % 2) * 8, 26, 0, 2 * M_PI);
        setColour(cr, rgb(255, 255, 255, 0.9));
        cairo_fill(cr);
      }
    }
  }
  // Comes after the sky so that furniture stands in front of sun and clouds, and before the title
  // so that the text stays readable.
  furniture(p, a);
  if (!a.label.empty()) {
    label(p, a.label, p.w / 2.0, 38, p.w * 0.5, 34, rgb(255, 255, 255, 0.85), rgb(60, 60, 80, 0.5));
  }
}

// Paints a backdrop that darkens outwards, then one fixture in a box of w by h around (cx, cy). A
// fixture name that matches no branch leaves just the backdrop and the label.
void drawCloseupBg(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour back = a.colour(0, rgb(200, 225, 235)), fix = a.colour(1, rgb(240, 240, 245));
  // In a landscape picture the corners fall inside the outer radius: at 1920 by 1080 they are
  // about 1101 from the centre, against a radius of 1344. In a tall one the last colour simply
  // carries on beyond it.
  cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2.0, p.h / 2.0, 50, p.w / 2.0, p.h / 2.0, p.w * 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, lighter(back, 0.35).r, lighter(back, 0.35).g, lighter(back, 0.35).b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, darker(back, 0.25).r, darker(back, 0.25).g, darker(back, 0.25).b, 1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  std::vector<double> at = a.nums("at"), size = a.nums("size");
  // The position counts only if it has exactly two numbers, otherwise the middle is used; the size
  // below works the same way and falls back to 60% of the picture. The y is a design height, so it
  // is flipped.
  double cx = at.size() == 2 ? at[0] : p.w / 2.0, cy = sy(p, at.size() == 2 ? at[1] : p.h / 2.0);
  double w = size.size() == 2 ? size[0] : p.w * 0.6, h = size.size() == 2 ? size[1] : p.h * 0.6;
  std::string f = a.str("fixture", "basin");
  if (f == "basin") {
    roundedRect(cr, cx - w / 2 - 30, cy - h / 2 - 30, w + 60, h + 60, 60);
    fillStroke(cr, lighter(fix, 0.3), 6);
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 50);
    // The gradient is in picture coordinates, so it has to span exactly the inner box. Dark at the
    // top and light at the bottom makes the basin look hollow.
    cairo_pattern_t* b = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    cairo_pattern_add_color_stop_rgba(b, 0, darker(fix, 0.25).r, darker(fix, 0.25).g, darker(fix, 0.25).b, 1);
    cairo_pattern_add_color_stop_rgba(b, 1, fix.r, fix.g, fix.b, 1);
    cairo_set_source(cr, b);
    // Keeps the path after filling, because the stroke below outlines the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(b);
    setColour(cr, darker(fix, 0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy + h * 0.15, 26, 18);
    fillStroke(cr, rgb(120, 120, 130), 3);
  } else if (f == "mirror") {
    roundedRect(cr, cx - w / 2 - 24, cy - h / 2 - 24, w + 48, h + 48, 30);
    fillStroke(cr, rgb(170, 120, 70), 6);
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 16);
    fillStroke(cr, rgb(90, 90, 100), 4);
    label(p, a.label, cx, cy, w * 0.8, 28, rgb(220, 220, 230), rgb(40, 40, 50));
    // The text has already been put on the glass, so leaving here keeps the common label at the
    // end from drawing it a second time at the top.
    return;
  } else if (f == "bowl") {
    ellipsePath(cr, cx, cy, w / 2 + 40, h / 2 + 50);
    fillStroke(cr, lighter(fix, 0.2), 6);
    ellipsePath(cr, cx, cy, w / 2, h / 2);
    fillStroke(cr, darker(fix, 0.12), 5);
  } else if (f == "tiles") {
    // Tiles are laid every 64 pixels but are 58 wide, which leaves a 6 pixel gap. The test looks
    // at where a tile starts, so the last one may stick out of the box: a width of 150 gets three
    // columns, 192 pixels.
    for (double y = cy - h / 2; y < cy + h / 2; y += 64)
      for (double x = cx - w / 2; x < cx + w / 2; x += 64) {
        roundedRect(cr, x + 3, y + 3, 58, 58, 6);
        // Column and row number are added and the parity picks the shade, so neighbours differ
        // like on a chessboard.
        fillStroke(cr, ((static_cast<int>(x / 64) + static_cast<int>(y / 64)) % 2) ? fix : lighter(fix, 0.3), 2);
      }
  } else if (f == "ceiling") {
    setColour(cr, lighter(fix, 0.2));
    cairo_rectangle(cr, 0, 0, p.w, 90);
    cairo_fill(cr);
    // The rod runs from the 90 pixel ceiling band to the top of the box. All parts below are
    // placed from that same point, cy - h / 2, so h only affects how low the fixture hangs.
    line(cr, cx, 90, cx, cy - h / 2, 14, rgb(90, 90, 100));
    ellipsePath(cr, cx, cy - h / 2, w / 2, 40);
    fillStroke(cr, fix, 5);
    for (int k = -1; k <= 1; k += 2) {
      // The two side pieces are centred 0.55 w out with a radius of 0.45 w, so together they reach
      // w to either side: a w of 400 spans 800 pixels, twice the stated width.
      ellipsePath(cr, cx + k * w * 0.55, cy - h / 2 + 10, w * 0.45, 26);
      fillStroke(cr, darker(fix, 0.1), 4);
    }
    ellipsePath(cr, cx, cy - h / 2 + 70, 60, 22);
    fillStroke(cr, rgb(120, 120, 130), 3);
  }
  if (!a.label.empty()) label(p, a.label, p.w / 2.0, 40, p.w * 0.5, 30, rgb(255, 255, 255, 0.9), rgb(50, 60, 80, 0.6));
}

void drawDim(Paint& p, const Asset& a) {
  setColour(p.cr, a.colour(0, rgb(0, 0, 0, 0.45)));
  // Paints the whole surface with the current source, so the alpha of the colour decides how much
  // of what lies beneath still shows.
  cairo_paint(p.cr);
}

void drawPanel(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour fill = a.colour(0, rgb(255, 244, 214)), edge = a.colour(1, rgb(190, 120, 60));
  double r = a.num("radius", std::min(p.w, p.h) * 0.12), lw = std::max(4.0, std::min(p.w, p.h) * 0.03);
  // from-right=1: a drawer pulled out from the screen's right edge, open
  // (no rim, no corners) on its right side
  const double over = a.num("from-right", 0) != 0 ? r + lw * 4 : 0;
  roundedRect(cr, lw / 2, lw / 2, p.w - lw + over, p.h - lw, r);
  fillStroke(cr, fill, lw, &edge);
  roundedRect(cr, lw * 2, lw * 2, p.w - lw * 4 + over, p.h - lw * 4, r * 0.8);
  setColour(cr, withAlpha(edge, 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Open fittings where things are joined on the panel (screen points, relative
  // to where it stands, at=x,y): ends 2k and 2k + 1 belong together, in colour 2 + k.
  const std::vector<std::pair<double, double>> ends = a.points("ends");
  const std::vector<double> at = a.nums("at");
  for (size_t i = 0; i < ends.size(); ++i) {
    const double x = p.X(ends[i].first - (at.size() == 2 ? at[0] : 0)), y = p.Y(ends[i].second - (at.size() == 2 ? at[1] : 0));
    cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
    fillStroke(cr, a.colour(2 + i / 2, rgb(140, 140, 150)), 3);
    cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
    setColour(cr, rgb(40, 40, 48));
    cairo_fill(cr);
  }
  if (!a.label.empty()) {
    double size = a.str("title", "top") == "middle" ? std::min(p.h * 0.24, 56.0) : std::min(p.h * 0.2, 40.0);
    double y = a.str("title", "top") == "middle" ? p.h / 2.0 : size * 0.9 + lw * 2;
    // title-x=: the title's middle as a share of the width, clear of what the panel holds
    label(p, a.label, p.w * a.num("title-x", 0.5), y, p.w * 0.85, size, rgb(255, 255, 255), darker(edge, 0.3));
  }
}

// Draws the face, then the icon, then the word, all scaled from the shorter side m. Any shape
// other than round becomes a rounded rectangle.
void drawButton(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour fill = a.colour(0, rgb(70, 170, 230));
  double m = std::min(p.w, p.h), lw = std::max(3.0, m * 0.06);
  bool round = a.str("shape", "round") == "round";
  if (round) ellipsePath(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - lw, p.h / 2.0 - lw);
  else roundedRect(cr, lw, lw, p.w - 2 * lw, p.h - 2 * lw, m * 0.25);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
  Colour top = lighter(fill, 0.35), bot = darker(fill, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, bot.r, bot.g, bot.b, 1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColour(cr, rgb(255, 255, 255));
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  const std::string icon = a.str("icon", "none");
  const Colour white = rgb(255, 255, 255);
  // With a word underneath, the icon moves up and shrinks to make room.
  const bool worded = !a.label.empty() && icon != "none";
  // On a 200 by 200 button, an icon alone sits at row 100 with s = 56; with a word it moves to row
  // 80 with s = 40.
  const double cx = p.w / 2.0, cy = worded ? p.h * 0.4 : p.h / 2.0, s = m * (worded ? 0.2 : 0.28);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Cap and join stay set on the context. The tick further down is stroked directly, so its ends
  // and elbow depend on these two settings.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (icon == "menu") {
    for (int i = -1; i <= 1; ++i) line(cr, cx - s, cy + i * s * 0.6, cx + s, cy + i * s * 0.6, m * 0.08, white);
  } else if (icon == "more") {
    for (int i = -1; i <= 1; i += 2)
      for (int j = -1; j <= 1; j += 2) {
        roundedRect(cr, cx + i * s * 0.55 - s * 0.4, cy + j * s * 0.55 - s * 0.4, s * 0.8, s * 0.8, s * 0.2);
        setColour(cr, white);
        cairo_fill(cr);
      }
  } else if (icon == "next" || icon == "prev" || icon == "play" || icon == "up") {
    // One triangle serves four icons: prev mirrors it, up turns it a quarter, and next and play
    // look the same.
    double dir = icon == "prev" ? -1 : 1;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With y pointing down, a negative angle turns anticlockwise on screen, so the tip that points
    // right ends up pointing up.
    if (icon == "up") cairo_rotate(cr, -M_PI / 2);
    cairo_move_to(cr, -s * 0.7 * dir, -s);
    cairo_line_to(cr, s * dir, 0);
    cairo_line_to(cr, -s * 0.7 * dir, s);
    cairo_close_path(cr);
    setColour(cr, white);
    cairo_fill(cr);
    // Undoes the move and the turn, as the label below is placed in plain picture coordinates.
    cairo_restore(cr);
  } else if (icon == "yes" || icon == "done") {
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.7);
    cairo_line_to(cr, cx + s, cy - s * 0.7);
    setColour(cr, white);
    cairo_set_line_width(cr, m * 0.1);
    cairo_stroke(cr);
  } else if (icon == "no" || icon == "delete") {
    line(cr, cx - s * 0.7, cy - s * 0.7, cx + s * 0.7, cy + s * 0.7, m * 0.1, white);
    line(cr, cx + s * 0.7, cy - s * 0.7, cx - s * 0.7, cy + s * 0.7, m * 0.1, white);
  } else if (icon == "erase") {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -s, -s * 0.45, 2 * s, s * 0.9, s * 0.2);
    fillStroke(cr, rgb(255, 160, 190), 3, &white);
    cairo_restore(cr);
  }
  if (!a.label.empty()) {
    // An icon name that matches no branch still counts as an icon here, so the word stays small
    // and low. On a 200 by 200 button it is 40 high at row 154; without an icon it is 60 high at
    // row 100.
    bool iconless = icon == "none";
    double size = iconless ? std::min(p.h * 0.38, p.w * 0.3) : m * 0.2;
    double y = iconless ? cy : p.h - lw - size * 0.85;
    label(p, a.label, cx, y, p.w * 0.8, size, white, darker(fill, 0.45));
  }
}

void drawTextWord(Paint& p, const Asset& a) {
  Colour fill = a.colour(0, rgb(255, 200, 60)), rim = a.colour(1, rgb(120, 60, 20));
  // The banner goes down first, since the word is drawn over it. It covers 0.12 to 0.88 of the
  // height, which leaves room around a word of 0.62.
  if (a.has("banner")) {
    roundedRect(p.cr, 6, p.h * 0.12, p.w - 12, p.h * 0.76, p.h * 0.3);
    fillStroke(p.cr, a.colour(2, rgb(120, 200, 240)), 5);
  }
  label(p, a.label, p.w / 2.0, p.h / 2.0, p.w * 0.9, p.h * 0.62, fill, rim, p.h * 0.08);
}

void drawArrow(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour fill = a.colour(0, rgb(255, 90, 60));
  double w = p.w, h = p.h;
  // The outline is 4 pixels wide and half of it lies outside the path, hence the 3 pixel margin.
  // Moving this point shifts what the arrow appears to point at.
  cairo_move_to(cr, w / 2, h - 3);            // tip, bottom centre
  cairo_line_to(cr, 3, h * 0.5);
  cairo_line_to(cr, w * 0.3, h * 0.5);
  cairo_line_to(cr, w * 0.3, 3);
  cairo_line_to(cr, w * 0.7, 3);
  cairo_line_to(cr, w * 0.7, h * 0.5);
  cairo_line_to(cr, w - 3, h * 0.5);
  cairo_close_path(cr);
  Colour white = rgb(255, 255, 255);
  fillStroke(cr, fill, 4, &white);
}

void drawHand(Paint& p, const Asset& a) {
  // Index finger pointing left; its tip is the middle of the left edge.
  cairo_t* cr = p.cr;
  Colour skin = a.colour(0, rgb(255, 214, 170)), edge = rgb(150, 90, 50);
  double w = p.w, h = p.h;
  // Starts at 0.4 h and is 0.2 h high, so the finger is centred on half the height. The palm is
  // drawn later and hides its right end.
  roundedRect(cr, 3, h * 0.5 - h * 0.1, w * 0.55, h * 0.2, h * 0.1);
  fillStroke(cr, skin, 3, &edge);
  roundedRect(cr, w * 0.42, h * 0.22, w * 0.55, h * 0.62, h * 0.18);
  fillStroke(cr, skin, 3, &edge);
  for (int i = 0; i < 3; ++i) line(cr, w * 0.5, h * (0.58 + 0.09 * i), w * 0.72, h * (0.58 + 0.09 * i), 2, edge);
  roundedRect(cr, w * 0.5, h * 0.08, w * 0.22, h * 0.24, h * 0.08);  // thumb
  fillStroke(cr, skin, 3, &edge);
  // Drawn last so that the sleeve covers the palm's rounded end, which reaches 0.97 w.
  cairo_rectangle(cr, w * 0.9, h * 0.28, w * 0.1 - 2, h * 0.5);
  fillStroke(cr, rgb(80, 150, 230), 2);
}

// Draws a card with a picture of the place. Any nonzero dirty value changes the card, the frame
// and some pictures, and swaps the sparkles for stains. Colour 0 is the card, 1 the main part of
// several pictures, and 2 upwards the flowers, book lines and jigsaw pieces.
void drawPlace(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  const bool dirty = a.num("dirty", 0) != 0;
  Colour base = a.colour(0, rgb(120, 190, 240));
  if (dirty) base = mix(base, rgb(140, 120, 90), 0.45);
  roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 22);
  Colour frame = dirty ? rgb(110, 85, 60) : rgb(255, 255, 255);
  fillStroke(cr, base, 7, &frame);
  // A simple picture of the place.
  const std::string icon = a.str("icon", "house");
  // Pictures are laid out in units of s around (cx, cy). The widest, the room, takes 3.2 s, which
  // is 0.96 of the width of a square card, so s has hardly any room to grow.
  const double cx = p.w / 2.0, cy = p.h * 0.46, s = std::min(p.w, p.h) * 0.3;
  Colour ic = a.colour(1, rgb(250, 250, 250));
  if (dirty) ic = mix(ic, rgb(120, 100, 80), 0.4);
  // The default name, house, has no branch of its own, so it ends up as the room in the last else,
  // like any unknown name.
  if (icon == "pool") {
    roundedRect(cr, cx - s * 1.5, cy - s * 0.5, s * 3, s, s * 0.4);
    fillStroke(cr, dirty ? rgb(110, 130, 90) : rgb(90, 200, 255), 4);
  } else if (icon == "garden") {
    for (int i = -1; i <= 1; ++i) {
      line(cr, cx + i * s, cy + s * 0.8, cx + i * s, cy, 5, rgb(60, 140, 60));
      starPath(cr, cx + i * s, cy - s * 0.1, s * 0.35, 0.5, 6);
      // i runs from -1 to 1, so the flowers take colours 2, 3 and 4 from left to right.
      fillStroke(cr, dirty ? rgb(150, 130, 90) : a.colour(static_cast<size_t>(2 + i + 1), rgb(255, 120, 160)), 2);
    }
  } else if (icon == "car") {
    roundedRect(cr, cx - s * 1.3, cy - s * 0.2, s * 2.6, s * 0.8, s * 0.25);
    fillStroke(cr, ic, 4);
    roundedRect(cr, cx - s * 0.7, cy - s * 0.7, s * 1.4, s * 0.6, s * 0.2);
    fillStroke(cr, lighter(ic, 0.3), 4);
    for (int k = -1; k <= 1; k += 2) {
      cairo_arc(cr, cx + k * s * 0.8, cy + s * 0.65, s * 0.28, 0, 2 * M_PI);
      fillStroke(cr, rgb(50, 50, 60), 3);
    }
  } else if (icon == "book") {
    roundedRect(cr, cx - s * 1.2, cy - s * 0.8, s * 1.15, s * 1.6, 8);
    fillStroke(cr, rgb(255, 255, 255), 4);
    roundedRect(cr, cx + s * 0.05, cy - s * 0.8, s * 1.15, s * 1.6, 8);
    fillStroke(cr, rgb(255, 255, 255), 4);
    for (int i = 0; i < 3; ++i)
      line(cr, cx + s * 0.3, cy - s * 0.4 + i * s * 0.4, cx + s * 0.9, cy - s * 0.4 + i * s * 0.4, 6,
           a.colour(static_cast<size_t>(2 + i), rgb(230, 80, 80)));
  } else if (icon == "jigsaw") {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        roundedRect(cr, cx - s + i * s, cy - s + j * s, s * 0.95, s * 0.95, 8);
        // i is the column and j the row, so colours 2 and 3 go down the left column and 4 and 5
        // down the right.
        fillStroke(cr, a.colour(static_cast<size_t>(2 + i * 2 + j), rgb(240, 180, 60)), 3);
      }
  } else if (icon == "bath") {
    roundedRect(cr, cx - s * 1.3, cy - s * 0.2, s * 2.6, s * 0.8, s * 0.35);
    fillStroke(cr, rgb(255, 255, 255), 4);
    for (int i = 0; i < 4; ++i) {
      cairo_arc(cr, cx - s * 0.8 + i * s * 0.5, cy - s * 0.3, s * 0.22, 0, 2 * M_PI);
      fillStroke(cr, rgb(220, 240, 255), 2);
    }
  } else if (icon == "bed") {
    roundedRect(cr, cx - s * 1.4, cy - s * 0.6, s * 0.25, s * 1.4, 6);
    fillStroke(cr, rgb(170, 120, 70), 3);
    roundedRect(cr, cx - s * 1.2, cy, s * 2.5, s * 0.6, 10);
    fillStroke(cr, ic, 4);
    roundedRect(cr, cx - s * 1.1, cy - s * 0.25, s * 0.6, s * 0.35, 8);
    fillStroke(cr, rgb(255, 255, 255), 3);
  } else if (icon == "stove") {
    roundedRect(cr, cx - s * 1.1, cy - s * 0.5, s * 2.2, s * 1.3, 8);
    fillStroke(cr, rgb(240, 240, 245), 4);
    for (int k = -1; k <= 1; k += 2) {
      cairo_arc(cr, cx + k * s * 0.5, cy - s * 0.15, s * 0.22, 0, 2 * M_PI);
      fillStroke(cr, rgb(60, 60, 70), 3);
    }
    roundedRect(cr, cx - s * 0.8, cy + s * 0.25, s * 1.6, s * 0.45, 6);
    fillStroke(cr, ic, 3);
  } else if (icon == "sofa") {
    roundedRect(cr, cx - s * 1.2, cy - s * 0.5, s * 2.4, s * 0.8, 12);
    fillStroke(cr, ic, 4);
    roundedRect(cr, cx - s * 1.4, cy + s * 0.1, s * 2.8, s * 0.6, 12);
    fillStroke(cr, lighter(ic, 0.2), 4);
  } else {
    // A room: back wall, floor and one piece of furniture.
    cairo_rectangle(cr, cx - s * 1.6, cy + s * 0.3, s * 3.2, s * 0.7);
    fillStroke(cr, dirty ? rgb(150, 120, 90) : rgb(220, 180, 130), 3);
    roundedRect(cr, cx - s * 0.8, cy - s * 0.6, s * 1.6, s * 0.9, 10);
    fillStroke(cr, ic, 4);
  }
  if (dirty) {
    // Stains come after the picture so that they lie on top of it; being partly transparent, they
    // let it show through.
    for (int i = 0; i < 7; ++i) {
      blobPath(cr, p.rng, p.rng.range(p.w * 0.15, p.w * 0.85), p.rng.range(p.h * 0.2, p.h * 0.75),
               p.rng.range(12, 26), p.rng.range(8, 18), 0.35);
      setColour(cr, rgb(100, 75, 40, 0.55));
      cairo_fill(cr);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      starPath(cr, p.rng.range(p.w * 0.12, p.w * 0.88), p.rng.range(p.h * 0.12, p.h * 0.6), 12, 0.35, 4);
      setColour(cr, rgb(255, 250, 180));
      cairo_fill(cr);
    }
  }
  // Last, so that neither stains nor sparkles can cover the text.
  cornerLabel(p, a);
}

void drawBoard(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour wood = a.colour(0, rgb(200, 140, 80));
  // The posts start at half height and the board, drawn over them, reaches down to about 0.72 h,
  // so their upper ends are hidden.
  line(cr, p.w * 0.25, p.h * 0.5, p.w * 0.25, p.h - 2, 8, darker(wood, 0.3));
  line(cr, p.w * 0.75, p.h * 0.5, p.w * 0.75, p.h - 2, 8, darker(wood, 0.3));
  roundedRect(cr, 4, 4, p.w - 8, p.h * 0.72, 10);
  fillStroke(cr, wood, 4);
  label(p, a.label, p.w / 2.0, p.h * 0.38, p.w * 0.85, p.h * 0.36);
}

// Draws the tree for treeboy and the girl for any other name. Both are built back to front in
// fractions of the picture size. The asset's colours are used only for the girl: 0 for the dress
// and 1 for the hair.
void drawCharacter(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  const bool closed = a.str("eyes") == "closed";
  const std::string who = a.str("who", "girl");
  Colour skin = rgb(255, 220, 185), edge = rgb(120, 70, 40);
  double w = p.w, h = p.h;
  if (who == "treeboy") {
    // A tree with a friendly face.
    cairo_rectangle(cr, w * 0.4, h * 0.55, w * 0.2, h * 0.45 - 2);
    fillStroke(cr, rgb(140, 95, 55), 3);
    // The crown reaches down to about 0.63 h while the trunk starts at 0.55 h, so it has to be
    // drawn second to hide the trunk's top.
    blobPath(cr, p.rng, w / 2, h * 0.33, w * 0.47, h * 0.3, 0.12, 11);
    fillStroke(cr, rgb(90, 175, 70), 4);
    double ey = h * 0.32;
    for (int k = -1; k <= 1; k += 2) {
      if (closed) {
        line(cr, w / 2 + k * w * 0.14 - 10, ey, w / 2 + k * w * 0.14 + 10, ey, 4, rgb(30, 50, 20));
      } else {
        cairo_arc(cr, w / 2 + k * w * 0.14, ey, 9, 0, 2 * M_PI);
        fillStroke(cr, rgb(255, 255, 255), 2);
        cairo_arc(cr, w / 2 + k * w * 0.14, ey, 4, 0, 2 * M_PI);
        setColour(cr, rgb(30, 30, 30));
        cairo_fill(cr);
      }
    }
    // With y pointing down, angles from 0 to pi form the lower half of a circle, which makes a
    // smile; the 0.2 at both ends shortens it.
    cairo_arc(cr, w / 2, h * 0.4, 16, 0.2, M_PI - 0.2);
    setColour(cr, rgb(60, 30, 20));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return;
  }
  // The girl with a feather duster, standing on the bottom edge.
  Colour dress = a.colour(0, rgb(240, 110, 150)), hair = a.colour(1, rgb(120, 70, 40));
  // The legs start at 0.78 h, just above the hem at 0.8 h, so the dress drawn over them hides
  // where they begin.
  line(cr, w * 0.42, h * 0.78, w * 0.4, h - 6, 16, skin);
  line(cr, w * 0.58, h * 0.78, w * 0.6, h - 6, 16, skin);
  ellipsePath(cr, w * 0.4, h - 8, 18, 8);
  fillStroke(cr, rgb(200, 60, 80), 2);
  ellipsePath(cr, w * 0.6, h - 8, 18, 8);
  fillStroke(cr, rgb(200, 60, 80), 2);
  cairo_move_to(cr, w * 0.5, h * 0.34);
  cairo_line_to(cr, w * 0.82, h * 0.8);
  cairo_line_to(cr, w * 0.18, h * 0.8);
  cairo_close_path(cr);
  fillStroke(cr, dress, 3);
  line(cr, w * 0.32, h * 0.42, w * 0.14, h * 0.58, 12, skin);
  line(cr, w * 0.68, h * 0.42, w * 0.86, h * 0.3, 12, skin);
  line(cr, w * 0.86, h * 0.3, w * 0.94, h * 0.08, 5, rgb(150, 100, 50));
  softCircle(cr, w * 0.94, h * 0.07, 24, rgb(250, 200, 90, 0.95));
  // The hair is a larger oval behind the face. Its top is at 0.05 h and the face's at 0.10 h, and
  // the strip between them is what shows as hair.
  ellipsePath(cr, w * 0.5, h * 0.2, w * 0.26, h * 0.15);
  fillStroke(cr, hair, 3);
  ellipsePath(cr, w * 0.5, h * 0.22, w * 0.2, h * 0.12);
  fillStroke(cr, skin, 3, &edge);
  double ey = h * 0.21;
  for (int k = -1; k <= 1; k += 2) {
    double ex = w * 0.5 + k * w * 0.08;
    if (closed) {
      cairo_arc(cr, ex, ey, 7, 0.2, M_PI - 0.2);
      setColour(cr, rgb(40, 30, 30));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    } else {
      ellipsePath(cr, ex, ey, 6, 8);
      setColour(cr, rgb(40, 30, 30));
      cairo_fill(cr);
    }
  }
  cairo_arc(cr, w * 0.5, h * 0.25, 12, 0.3, M_PI - 0.3);
  setColour(cr, rgb(200, 60, 60));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Draws a single shape in white on an otherwise untouched surface; the asset's colours are not
// read. A shape name that matches no branch gives the soft round spot.
void drawParticleTexture(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  const std::string shape = a.str("shape", "soft");
  const double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) / 2.0 - 1;
  const Colour white = rgb(255, 255, 255);
  if (shape == "star") {
    softCircle(cr, cx, cy, r, rgb(255, 255, 255, 0.5));
    starPath(cr, cx, cy, r * 0.95, 0.42, 5);
    setColour(cr, white);
    cairo_fill(cr);
  } else if (shape == "drop") {
    cairo_move_to(cr, cx, 1);
    // Two mirrored curves run from a sharp tip to a smooth bottom, where the control points lie
    // level with the end point. A curve stays inside its control points: at a width of 64 they are
    // 28.8 out, but the drop reaches only 21.6.
    cairo_curve_to(cr, cx + p.w * 0.45, p.h * 0.5, cx + p.w * 0.45, p.h - 1, cx, p.h - 1);
    cairo_curve_to(cr, cx - p.w * 0.45, p.h - 1, cx - p.w * 0.45, p.h * 0.5, cx, 1);
    setColour(cr, rgb(255, 255, 255, 0.9));
    cairo_fill(cr);
  } else if (shape == "leaf") {
    ellipsePath(cr, cx, cy, r, r * 0.45);
    setColour(cr, white);
    cairo_fill(cr);
  } else {
    softCircle(cr, cx, cy, r, white);
  }
}

void drawDot(Paint& p, const Asset& a) {
  // Radii are 2 pixels short of the edge and the outline adds 1 outside, so a clear pixel remains
  // around the dot.
  ellipsePath(p.cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 2, p.h / 2.0 - 2);
  Colour white = rgb(255, 255, 255);
  fillStroke(p.cr, a.colour(0, rgb(255, 170, 40)), 2, &white);
}

void drawGrassStrip(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour g = a.colour(0, rgb(80, 170, 60));
  setColour(cr, darker(g, 0.1));
  // A solid band along the bottom 30% closes the gaps between the blades, so it must be painted
  // before them.
  cairo_rectangle(cr, 0, p.h * 0.7, p.w, p.h * 0.3);
  cairo_fill(cr);
  for (int i = 0; i < p.w / 5; ++i) {
    // Blades may start up to 10 pixels outside either side, so the strip doesn't thin out at its
    // ends.
    double x = p.rng.range(-10, p.w + 10), top = p.rng.range(p.h * 0.25, p.h * 0.75);
    double lean = p.rng.range(-14, 14);
    cairo_move_to(cr, x - 7, p.h);
    // Both sides start 7 pixels from x on the bottom edge and meet at the tip, which leans by up
    // to 14. The control points near the tip take half the lean, so the blade bends instead of
    // tilting.
    cairo_curve_to(cr, x - 4, top + 40, x + lean * 0.5, top + 10, x + lean, top);
    cairo_curve_to(cr, x + lean * 0.5 + 3, top + 14, x + 5, top + 40, x + 7, p.h);
    cairo_close_path(cr);
    // Each blade gets its own random share of the lighter green, at most half, so that overlapping
    // blades can be told apart.
    setColour(cr, mix(g, rgb(150, 220, 90), p.rng.uniform() * 0.5));
    cairo_fill(cr);
  }
}

}  // namespace assetgen

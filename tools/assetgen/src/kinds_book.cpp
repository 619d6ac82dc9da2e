// Colouring book and jigsaw pictures.
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "kinds.h"
#include "puzzle.h"
#include "scenes.h"

namespace assetgen {
namespace {

// Finding the tab layout tries every arrangement; every piece of a puzzle
// shares it, so work it out once per parameter set.
const PuzzleCut& cachedCut(const Asset& a) {
  // The lock is held while a layout is worked out, so threads asking for the same puzzle wait for
  // the first result instead of repeating the search.
  static std::mutex m;
  static std::map<std::string, PuzzleCut> cache;
  // Any parameter that changes the cut has to be in this key, or rows differing only in that
  // parameter would share the first one's layout.
  std::string key = a.str("grid") + "|" + a.str("targets") + "|" + a.str("picture") + "|" + a.str("pic") + "|" +
                    a.str("scale");
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  PuzzleCut cut;
  std::string err;
  // Throwing before the insert leaves nothing cached for a bad row.
  if (!puzzleCutFromRow(a, cut, err)) throw std::runtime_error(err);
  // Map entries do not move when others are added, so the reference stays good after the lock is
  // released.
  return cache.emplace(key, cut).first->second;
}

// Puzzle number n (1..6) shows scene scenes[n-1].
int sceneFor(const Asset& a, int puzzle) {
  std::vector<double> s = a.nums("scenes");
  if (s.empty()) return puzzle;
  // Wraps when the list is short: with four scenes, puzzle 6 takes s[5 % 4], the second one.
  // `puzzle` must be at least 1, as 0 would give a negative index.
  return static_cast<int>(s[static_cast<size_t>((puzzle - 1) % static_cast<int>(s.size()))]);
}

}  // namespace

void drawOutline(Paint& p, const Asset& a) {
  // Lines only: everything inside them stays transparent for the paint
  // underneath to show.
  const double m = a.num("margin", 20);
  drawScene(p.cr, a.index(), m, m, p.w - 2 * m, p.h - 2 * m, SceneMode::Outline, a.num("line", 9));
}

void drawBookThumb(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour edge = a.colour(0, rgb(120, 170, 230));
  roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 16);
  fillStroke(cr, rgb(255, 255, 255), 6, &edge);
  drawScene(cr, a.index(), 18, 14, p.w - 36, p.h - 28, SceneMode::Outline, 4);
  cairo_arc(cr, p.w - 26, p.h - 26, 17, 0, 2 * M_PI);
  setColour(cr, edge);
  cairo_fill(cr);
  label(p, std::to_string(a.index()), p.w - 26, p.h - 26, 26, 18, rgb(255, 255, 255), darker(edge, 0.4));
}

void drawCrayon(Paint& p, const Asset& a) {
  // Lying crayon pointing right; its cap (a child at (82, 62)) sits on the tip.
  cairo_t* cr = p.cr;
  // Crayon numbers start at 1 and colours at 0, so crayon 1 takes the first colour.
  Colour c = a.colour(static_cast<size_t>(a.index() - 1), rgb(230, 80, 80));
  double cy = p.h / 2.0, bh = p.h * 0.36, tipX = p.w * 0.68;
  roundedRect(cr, 3, cy - bh / 2, tipX - 3, bh, 6);
  fillStroke(cr, c, 3);
  cairo_rectangle(cr, p.w * 0.15, cy - bh / 2, p.w * 0.3, bh);
  setColour(cr, withAlpha(rgb(255, 255, 255), 0.45));
  cairo_fill(cr);
  cairo_move_to(cr, tipX, cy - bh / 2);
  cairo_line_to(cr, p.w - 4, cy);
  cairo_line_to(cr, tipX, cy + bh / 2);
  cairo_close_path(cr);
  fillStroke(cr, rgb(245, 215, 170), 3);
  // The coloured point covers the end of the wooden cone drawn just before. The 0.17 nearly meets
  // the cone's edge: on a canvas 200 wide the cone's half height at x = 176 is 20 / 60 of bh / 2,
  // about 0.167 bh.
  cairo_move_to(cr, p.w * 0.88, cy - bh * 0.17);
  cairo_line_to(cr, p.w - 4, cy);
  cairo_line_to(cr, p.w * 0.88, cy + bh * 0.17);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void drawCrayonCap(Paint& p, const Asset& a) {
  cairo_t* cr = p.cr;
  Colour c = a.colour(0, rgb(250, 250, 250));
  roundedRect(cr, 3, 3, p.w - 6, p.h - 6, p.w * 0.3);
  Colour edge = rgb(110, 110, 120);
  fillStroke(cr, c, 3, &edge);
  line(cr, p.w * 0.3, p.h * 0.25, p.w * 0.3, p.h * 0.75, 3, withAlpha(edge, 0.6));
}

void drawPuzzlePicture(Paint& p, const Asset& a) {
  const SceneMode mode = a.str("mode") == "grey" ? SceneMode::Grey : SceneMode::Colour;
  const int scene = sceneFor(a, a.index());
  if (a.num("thumb", 0) != 0) {
    Colour edge = a.colour(0, rgb(250, 180, 60));
    roundedRect(p.cr, 3, 3, p.w - 6, p.h - 6, 18);
    fillStroke(p.cr, edge, 6);
    cairo_save(p.cr);
    // The clip rounds the scene's corners inside the frame, and the restore below lifts it again.
    roundedRect(p.cr, 14, 14, p.w - 28, p.h - 28, 12);
    cairo_clip(p.cr);
    drawScene(p.cr, scene, 14, 14, p.w - 28, p.h - 28, mode, 5);
    cairo_restore(p.cr);
    return;
  }
  // Lines grow with the picture but never go below 3: a width of 800 gives 10, while widths under
  // 240 stay at 3.
  drawScene(p.cr, scene, 0, 0, p.w, p.h, mode, std::max(3.0, p.w / 80.0));
}

void drawPuzzlePiece(Paint& p, const Asset& a) {
  // Indices: piece count, picture within its group, piece number.
  if (a.indices.size() != 3) throw std::runtime_error("a piece name needs three numbers");
  const PuzzleCut& cut = cachedCut(a);
  // The offset turns a number within the group into a puzzle number: picture 2 with offset 3 is
  // puzzle 5.
  const int puzzle = a.indices[1] + static_cast<int>(a.num("puzzle-offset", 0));
  const int k = a.indices[2];
  if (k < 1 || k > cut.cols * cut.rows) throw std::runtime_error("piece number out of range");
  auto need = cut.canvasNeeded();
  if (need.first > p.w || need.second > p.h)
    throw std::runtime_error("piece canvas too small: needs " + std::to_string(need.first) + "x" +
                             std::to_string(need.second));
  auto tp = cut.targetPx(k);
  cairo_t* cr = p.cr;
  cairo_save(cr);
  // Brings the piece's target point to the middle of the canvas. For a target at (300, 200) on a
  // 200x200 canvas the shift is (-200, -100), which lands it on (100, 100).
  cairo_translate(cr, p.w / 2.0 - tp.first, p.h / 2.0 - tp.second);
  cut.piecePath(cr, k);
  cairo_clip_preserve(cr);
  // Clipping kept the piece's path current; dropping it stops the scene's first shape from being
  // joined to it.
  cairo_new_path(cr);
  drawScene(cr, sceneFor(a, puzzle), 0, 0, cut.W, cut.H, SceneMode::Colour, std::max(3.0, cut.W / 80.0));
  // The path is laid again for the pale rim. The clip is still active, so only the inner half of
  // the 3 pixel line shows.
  cut.piecePath(cr, k);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawPuzzleOutline(Paint& p, const Asset& a) {
  // The outline stands at at= while the picture stands at pic=; shift the
  // lines by the difference so they fall on the picture's cuts.
  const PuzzleCut& cut = cachedCut(a);
  std::vector<double> at = a.nums("at");
  double ax = at.size() == 2 ? at[0] : cut.picX, ay = at.size() == 2 ? at[1] : cut.picY;
  // Without a two-number `at` the difference is zero and the lines are centred. With picX 500, ax
  // 480 and scale 0.5 they move 40 pixels right; the vertical term has the opposite sign because
  // cairo's y runs down.
  double ox = p.w / 2.0 - cut.W / 2 + (cut.picX - ax) / cut.scale;
  double oy = p.h / 2.0 - cut.H / 2 - (cut.picY - ay) / cut.scale;
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cut.cutLines(cr);
  cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path for the second stroke: 2 pixels of white over 5 of brown leave a dark edge of
  // 1.5 on either side, visible on light and dark pictures.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace assetgen

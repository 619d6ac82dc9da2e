/*
 * Cuts a picture into a grid of interlocking pieces and chooses which way each tab points.
 * puzzleCutFromRow() fills a PuzzleCut from a manifest row and must succeed before the drawing
 * methods are used, since they index the tab arrays it builds. Each internal edge has one sign in
 * vKnob or hKnob, and both neighbours read that same entry, one of them negated, so their outlines
 * match. Outlines and cut lines both go through edge().
 */
#include "puzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace assetgen {
namespace {

// Edge from (ax, ay) to (bx, by) with a tab of height t·k along the
// outward normal (k = +1 out, -1 in, 0 flat). The shape is symmetric, so an
// edge drawn backwards with k negated is the same curve.
void edge(cairo_t* cr, double ax, double ay, double bx, double by, double t, int k) {
  // The caller must already have the current point at (ax, ay); a flat side then needs only its
  // end point.
  if (k == 0) {
    cairo_line_to(cr, bx, by);
    return;
  }
  double dx = bx - ax, dy = by - ay, L = std::hypot(dx, dy);
  // Walking right along a top side gives u = (1, 0) and n = (0, -1), which is up and so out of the
  // piece.
  double ux = dx / L, uy = dy / L, nx = uy, ny = -ux;  // outward for a clockwise walk, y down
  auto P = [&](double u, double v) {
    // u is the fraction along the edge and v the height in tab units; k flips or keeps the side.
    return std::make_pair(ax + ux * u * L + nx * v * t * k, ay + uy * u * L + ny * v * t * k);
  };
  auto to = [&](double u, double v) {
    auto q = P(u, v);
    cairo_line_to(cr, q.first, q.second);
  };
  auto curve = [&](double u1, double v1, double u2, double v2, double u3, double v3) {
    auto a = P(u1, v1), b = P(u2, v2), c = P(u3, v3);
    cairo_curve_to(cr, a.first, a.second, b.first, b.second, c.first, c.second);
  };
  to(0.38, 0);
  // The control points mirror around u = 0.5, which the reversed walk depends on. The neck spans
  // 0.38 to 0.62, the head is wider, and the middle curve peaks at about 1.01 tab heights.
  curve(0.42, 0.3, 0.22, 0.45, 0.30, 0.75);
  curve(0.38, 1.1, 0.62, 1.1, 0.70, 0.75);
  curve(0.78, 0.45, 0.58, 0.3, 0.62, 0);
  to(1, 0);
}

// Measures the piece including its tabs. Cairo's fill extents ignore the surface size, so a 1x1
// scratch surface is enough and nothing is painted.
void bounds(const PuzzleCut& c, int k, double& x0, double& y0, double& x1, double& y1) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  c.piecePath(cr, k);
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

}  // namespace

// Taken from the shorter cell side: the default 240 by 295 cells give a tab of 48.
double PuzzleCut::tab() const { return 0.2 * std::min(cellW(), cellH()); }

// Undoes the screen scale and flips y. With the defaults, a target 90 right of and 90 above the
// picture's centre becomes (460, 195). k must be between 1 and the number of targets.
std::pair<double, double> PuzzleCut::targetPx(int k) const {
  const auto& t = targets[static_cast<size_t>(k - 1)];
  return {(t.first - picX) / scale + W / 2, H / 2 - (t.second - picY) / scale};
}

void PuzzleCut::piecePath(cairo_t* cr, int k) const {
  // Pieces count row by row from the top left: with 3 columns, k = 5 is row 1, column 1.
  int r = (k - 1) / cols, c = (k - 1) % cols;
  double x0 = c * cellW(), x1 = x0 + cellW(), y0 = r * cellH(), y1 = y0 + cellH();
  double t = tab();
  // Tab sign relative to this piece's outward normal on each side.
  int top = r == 0 ? 0 : -hKnob[static_cast<size_t>((r - 1) * cols + c)];
  int bottom = r == rows - 1 ? 0 : hKnob[static_cast<size_t>(r * cols + c)];
  // vKnob holds cols - 1 entries per row, so its stride differs from hKnob's. The left side reads
  // the left neighbour's right edge, negated.
  int left = c == 0 ? 0 : -vKnob[static_cast<size_t>(r * (cols - 1) + c - 1)];
  int right = c == cols - 1 ? 0 : vKnob[static_cast<size_t>(r * (cols - 1) + c)];
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // The clockwise order is what makes edge()'s normal point outward.
  edge(cr, x0, y0, x1, y0, t, top);
  edge(cr, x1, y0, x1, y1, t, right);
  edge(cr, x1, y1, x0, y1, t, bottom);
  edge(cr, x0, y1, x0, y0, t, left);
  cairo_close_path(cr);
}

// Only appends to the current path; stroking it is up to the caller.
void PuzzleCut::cutLines(cairo_t* cr) const {
  double t = tab();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      double x = (c + 1) * cellW();
      cairo_move_to(cr, x, r * cellH());
      // Walking down makes the normal point right, so +1 bulges into the right neighbour as in
      // piecePath().
      edge(cr, x, r * cellH(), x, (r + 1) * cellH(), t, vKnob[static_cast<size_t>(r * (cols - 1) + c)]);
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      double y = (r + 1) * cellH();
      cairo_move_to(cr, (c + 1) * cellW(), y);
      // Walked right to left so that the normal points down, into the lower neighbour.
      edge(cr, (c + 1) * cellW(), y, c * cellW(), y, t, hKnob[static_cast<size_t>(r * cols + c)]);
    }
  cairo_rectangle(cr, 0, 0, W, H);
}

std::pair<int, int> PuzzleCut::canvasNeeded() const {
  double hx = 0, hy = 0;
  for (int k = 1; k <= cols * rows; ++k) {
    double x0, y0, x1, y1;
    bounds(*this, k, x0, y0, x1, y1);
    auto tp = targetPx(k);
    // Takes the larger reach on either side of the target, because the target has to be the canvas
    // centre.
    hx = std::max({hx, tp.first - x0, x1 - tp.first});
    hy = std::max({hy, tp.second - y0, y1 - tp.second});
  }
  // Two pixels of margin per side, then doubled, so sizes are always even: a reach of 150.3 gives
  // 306.
  return {2 * static_cast<int>(std::ceil(hx + 2)), 2 * static_cast<int>(std::ceil(hy + 2))};
}

bool puzzleCutFromRow(const Asset& a, PuzzleCut& cut, std::string& error) {
  std::string grid = a.str("grid", "3x2");
  size_t x = grid.find('x');
  // A grid without an x becomes 0 by 0 and is rejected below, as is text that atoi reads as 0.
  cut.cols = x == std::string::npos ? 0 : std::atoi(grid.substr(0, x).c_str());
  cut.rows = x == std::string::npos ? 0 : std::atoi(grid.substr(x + 1).c_str());
  std::vector<double> size = a.nums("picture"), pic = a.nums("pic");
  if (size.size() == 2) {
    cut.W = size[0];
    cut.H = size[1];
  }
  if (pic.size() == 2) {
    cut.picX = pic[0];
    cut.picY = pic[1];
  }
  cut.scale = a.num("scale", 0.9);
  cut.targets = a.points("targets");
  if (cut.cols < 1 || cut.rows < 1 || cut.targets.size() != static_cast<size_t>(cut.cols * cut.rows)) {
    error = "a puzzle row needs grid=CxR and one target per piece";
    return false;
  }
  // Try every tab arrangement; keep the first that puts the pieces' bounds
  // centres nearest their targets.
  const int nv = cut.rows * (cut.cols - 1), nh = (cut.rows - 1) * cut.cols, n = nv + nh;
  double best = std::numeric_limits<double>::max();
  std::vector<int> bestV, bestH;
  // One bit per internal edge: a 3x2 grid has 4 + 3 = 7 edges and 128 arrangements. Each further
  // edge doubles the work.
  for (long mask = 0; mask < (1L << n); ++mask) {
    cut.vKnob.assign(static_cast<size_t>(nv), 1);
    cut.hKnob.assign(static_cast<size_t>(nh), 1);
    for (int i = 0; i < n; ++i) {
      int v = (mask >> i) & 1 ? -1 : 1;
      if (i < nv) cut.vKnob[static_cast<size_t>(i)] = v;
      else cut.hKnob[static_cast<size_t>(i - nv)] = v;
    }
    double cost = 0;
    for (int k = 1; k <= cut.cols * cut.rows; ++k) {
      double x0, y0, x1, y1;
      bounds(cut, k, x0, y0, x1, y1);
      auto tp = cut.targetPx(k);
      cost += std::pow((x0 + x1) / 2 - tp.first, 2) + std::pow((y0 + y1) / 2 - tp.second, 2);
    }
    // The small margin keeps rounding noise from replacing an equally good earlier arrangement.
    if (cost < best - 1e-9) {
      best = cost;
      bestV = cut.vKnob;
      bestH = cut.hKnob;
    }
  }
  // The loop leaves the last arrangement tried in cut, so the best one has to be put back.
  cut.vKnob = bestV;
  cut.hKnob = bestH;
  return true;
}

}  // namespace assetgen

// Jigsaw cut: a grid of pieces with round tabs. The picture stands at a
// fixed point and scale on the play screen; each piece picture is padded so
// that its centre is the point the screen places it at, which makes the
// placed pieces line up with the picture exactly.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "manifest.h"

namespace assetgen {

struct PuzzleCut {
  int cols = 3, rows = 2;
  double W = 720, H = 590;          // picture size in pixels
  double scale = 0.9;               // the picture's scale on screen
  double picX = 634, picY = 411;    // where the picture's centre stands (design, y up)
  std::vector<std::pair<double, double>> targets;  // piece k's place (design, y up)
  std::vector<int> vKnob, hKnob;    // +1: tab into the right / lower neighbour, -1: the other way

  double cellW() const { return W / cols; }
  double cellH() const { return H / rows; }
  double tab() const;
  // Piece k (1-based) outline in picture pixels.
  void piecePath(cairo_t* cr, int k) const;
  // All internal cut lines and the border, in picture pixels.
  void cutLines(cairo_t* cr) const;
  // The target of piece k in picture pixels.
  std::pair<double, double> targetPx(int k) const;
  // The canvas a piece picture needs so that every piece fits centred on
  // its target.
  std::pair<int, int> canvasNeeded() const;
};

// Reads grid=, size=, scale=, pic= and targets= from a row and chooses the
// tab directions that bring each piece's bounds closest to its target.
bool puzzleCutFromRow(const Asset& a, PuzzleCut& cut, std::string& error);

}  // namespace assetgen

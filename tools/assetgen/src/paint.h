// Drawing helpers shared by the picture kinds.
#pragma once

#include <cairo.h>

#include <cmath>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

// Deterministic on every platform (std distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uniform(); }
  int pick(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

uint64_t hashName(const std::string& s);

struct Paint {
  cairo_t* cr = nullptr;
  int w = 0, h = 0;
  Rng rng{1};
  cairo_font_face_t* font = nullptr;

  // Offsets from the picture's centre in design units (y up) to cairo's
  // pixel space (y down).
  double X(double dx) const { return w / 2.0 + dx; }
  double Y(double dy) const { return h / 2.0 - dy; }
};

Colour rgb(int r, int g, int b, double a = 1.0);
Colour mix(const Colour& a, const Colour& b, double t);
Colour darker(const Colour& c, double f = 0.35);
Colour lighter(const Colour& c, double f = 0.4);
Colour withAlpha(const Colour& c, double a);
Colour grey(const Colour& c);

void setColour(cairo_t* cr, const Colour& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed wobbly outline around an ellipse; wobble is a fraction of the radius.
void blobPath(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble, int points = 9);
// Fill the current path, then stroke it with a darker edge.
void fillStroke(cairo_t* cr, const Colour& fill, double lineWidth, const Colour* edge = nullptr);
// Stroke the current path as a tube: `outer` wide in a darker rim (by `dark`),
// then `inner` wide in its own colour.
void tubeStroke(cairo_t* cr, const Colour& c, double outer, double inner, double dark = 0.35);
void softCircle(cairo_t* cr, double cx, double cy, double r, const Colour& c);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& c);

// Text centred on (cx, cy), shrunk to fit maxWidth, white with a dark rim
// unless told otherwise.
void label(Paint& p, const std::string& text, double cx, double cy, double maxWidth, double size,
           const Colour& fill = rgb(255, 255, 255), const Colour& rim = rgb(40, 40, 60), double rimWidth = -1);
// The row's label along the bottom of the picture, if it has one.
void cornerLabel(Paint& p, const Asset& a);

// "a,b,c;d,e,f" -> lists of numbers (rectangles, polylines and the like).
std::vector<std::vector<double>> numLists(const Asset& a, const std::string& key);
// Star with n points centred on (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int n = 5, double rot = -M_PI / 2);

// Cairo font face for the bundled sans font, one per thread.
cairo_font_face_t* threadFont(const std::string& fontFile);

// A w x h picture drawn by `draw` on a fresh page (its random numbers seeded
// from `name`), as PNG bytes in `png`; false with `err` when drawing or encoding fails.
bool paintPng(int w, int h, const std::string& name, const std::string& fontFile,
              const std::function<void(Paint&)>& draw, std::string& png, std::string& err);

}  // namespace assetgen

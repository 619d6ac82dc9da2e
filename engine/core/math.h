/*
 * Small value types for 2-D geometry and colour, passed by copy and holding no shared state.
 * Points and rectangles go through Affine, whose product chains a child's transform under its
 * parent's and whose inverse maps points back. Rectangles stay axis-aligned throughout, so
 * transforming one yields the box around the result.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace moor {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison without tolerance: results of different arithmetic may differ slightly, and
    // a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

// Axis-aligned rectangle. A rectangle without area contains and meets nothing,
// so a node shrunk to scale 0 can never be hit.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // A negative or NaN size also fails this test, so such a rectangle counts as having no area.
    bool hasArea() const { return size.width > 0 && size.height > 0; }
    bool containsPoint(Vec2 p) const {
        // All four edges are inside, so a point on the border shared by two adjacent rectangles is
        // in both.
        return hasArea() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersectsRect(const Rect& o) const {
        // Tests for a gap on either axis and negates it. The comparisons are strict, so rectangles
        // that merely share an edge do intersect: x ranges 0..10 and 10..20 meet at 10.
        return hasArea() && o.hasArea() && !(maxX() < o.minX() || o.maxX() < minX() ||
                                             maxY() < o.minY() || o.maxY() < minY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B toBytes() const {
        // NaN is handled first because clamp would let it through and lround has no defined result
        // for it. Other values are limited to 0..1 and rounded to nearest: 0.5 gives 127.5, which
        // becomes 128.
        auto c = [](float v) { return v != v ? uint8_t(0) : static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return {c(r), c(g), c(b), c(a)};
    }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Affine identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`.
    Affine operator*(const Affine& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // Nothing maps back from a collapsed node (scale 0): send every point to
        // infinity, which no rectangle contains, rather than onto its origin.
        if (det == 0) {
            constexpr float inf = std::numeric_limits<float>::infinity();
            // The zero factors cancel any finite input, so both coordinates come out infinite.
            return {0, 0, 0, 0, inf, inf};
        }
        float inv = 1.f / det;
        // The translation is carried through the inverted matrix, not just negated. For scale 2
        // with tx = 6, det is 4, giving scale 0.5 and tx = -12 / 4 = -3, so 8 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyRect(const Rect& r) const {
        // All four corners are needed, as rotation or a negative scale can make any of them the
        // extreme one. A quarter turn of a 4 by 2 rectangle at the origin gives x from -2 to 0 and
        // y from 0 to 4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        // Seeded from a real corner; starting at zero would stretch the box to include the origin.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        // Width and height come from max minus min, so a mirrored node still gets a box with
        // positive size and can be hit.
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.f; }

}  // namespace moor

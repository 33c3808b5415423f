// Points and rectangles in screen cells. A rectangle covers a.x <= x < b.x, a.y <= y < b.y.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tv {

using ushort = std::uint16_t;
using uchar = std::uint8_t;

struct TPoint {
  int x = 0;
  int y = 0;
  friend TPoint operator+(TPoint l, TPoint r) { return {l.x + r.x, l.y + r.y}; }
  friend TPoint operator-(TPoint l, TPoint r) { return {l.x - r.x, l.y - r.y}; }
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  TPoint a, b;
  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  TRect& move(int dx, int dy) {
    a.x += dx, a.y += dy, b.x += dx, b.y += dy;
    return *this;
  }
  // Moves all four sides, so the width changes by twice `dx`; negative values shrink the
  // rectangle.
  TRect& grow(int dx, int dy) {
    a.x -= dx, a.y -= dy, b.x += dx, b.y += dy;
    return *this;
  }
  // Rectangles that don't meet give one with its corners crossed: x 0..3 with 5..8 gives a.x = 5,
  // b.x = 3. Test empty() before using width() or height(), which are negative then.
  TRect& intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x), a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x), b.y = std::min(b.y, r.b.y);
    return *this;
  }
  // The smallest rectangle around both. An empty operand is not left out: its corners count too,
  // so a default TRect pulls the result to 0,0.
  TRect& Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x), a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x), b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool empty() const { return a.x >= b.x || a.y >= b.y; }
  int width() const { return b.x - a.x; }
  int height() const { return b.y - a.y; }
  bool operator==(const TRect&) const = default;
};

}  // namespace tv

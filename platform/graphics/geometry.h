// Points, rectangles and sizes in pixels, as the drawing interface takes them. A rectangle's Right
// and Bottom are exclusive: Width() is Right - Left.
#pragma once

#include <cstdint>

namespace plat {

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const noexcept { return Right - Left; }
  int Height() const noexcept { return Bottom - Top; }
  bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const noexcept {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
  return {left, top, right, bottom};
}
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// x * y / z with a 64-bit intermediate, rounded half away from zero; -1 when z is 0.
inline int MulDiv(int x, int y, int z) {
  if (z == 0) return -1;
  int64_t p = static_cast<int64_t>(x) * y;
  bool neg = (p < 0) != (z < 0);
  int64_t ap = p < 0 ? -p : p;
  int64_t az = z < 0 ? -static_cast<int64_t>(z) : z;
  int64_t q = (ap + az / 2) / az;
  return static_cast<int>(neg ? -q : q);
}

}  // namespace plat

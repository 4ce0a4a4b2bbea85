// Rectangles, lines, rounded rectangles and ellipses, drawn and inverted.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/graphics.h"
#include "platform/graphics_detail.h"

namespace meldora {

using graphics_detail::FillSpan;
using graphics_detail::ForEachOutlineRun;
using graphics_detail::InvertSpan;
using graphics_detail::RowShape;
using graphics_detail::Span;

namespace {

// Calls f(x, y) for every pixel of the line inside the clip rectangle. Only the steps whose
// major coordinate lies inside the clip are visited, so far-away end points cost nothing.
template <typename F>
void ForEachLinePixel(const Rect& clip, int x1, int y1, int x2, int y2, LineEnd end, F f) {
  const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t dminor = x_major ? std::llabs(dy) : std::llabs(dx);
  const int major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t last = end == LineEnd::Included ? n : n - 1;
  if (last < 0 || clip.Empty()) return;

  const std::int64_t major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
  const std::int64_t c0 = x_major ? clip.x : clip.y, c1 = x_major ? clip.Right() : clip.Bottom();
  std::int64_t k0 = 0, k1 = last;  // inclusive step range
  if (major_sign > 0) {
    k0 = std::max(k0, c0 - major0);
    k1 = std::min(k1, c1 - 1 - major0);
  } else {
    k0 = std::max(k0, major0 - (c1 - 1));
    k1 = std::min(k1, major0 - c0);
  }
  for (std::int64_t k = k0; k <= k1; ++k) {
    // The minor offset rounded to the nearest pixel, halves toward the end point.
    const std::int64_t off = n == 0 ? 0 : (2 * k * dminor + n) / (2 * n);
    const std::int64_t major = major0 + major_sign * k, minor = minor0 + minor_sign * off;
    const std::int64_t x = x_major ? major : minor, y = x_major ? minor : major;
    if (x >= clip.x && x < clip.Right() && y >= clip.y && y < clip.Bottom()) {
      f(static_cast<int>(x), static_cast<int>(y));
    }
  }
}

// Calls f(y, x0, x1) for the runs of the one-pixel outline inside r, each pixel once.
template <typename F>
void ForEachFrameRun(const Rect& r, F f) {
  if (r.Empty()) return;
  f(r.y, r.x, r.Right());
  if (r.h > 1) f(r.Bottom() - 1, r.x, r.Right());
  for (int y = r.y + 1; y < r.Bottom() - 1; ++y) {
    f(y, r.x, r.x + 1);
    if (r.w > 1) f(y, r.Right() - 1, r.Right());
  }
}

// The shape's rows that can touch the clip rectangle, with their neighbours.
RowShape ClippedShape(const Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return graphics_detail::RoundRectShape(x1, y1, x2, y2, w, h, bmp.Clip().y, bmp.Clip().Bottom());
}

}  // namespace

namespace graphics_detail {

// Row j of a filled w x h ellipse as the column range [i0, i1) within 0..w-1. A pixel is in
// when the curve, rounded to whole pixels along its row or along its column, reaches it.
static Span EllipseRow(int w, int h, int j) {
  const double a = (w - 1) / 2.0, b = (h - 1) / 2.0;
  // Half the width of the curve at a vertical distance d from the centre.
  auto half_width = [&](double d) {
    if (d <= 0 || b <= 0) return a;
    const double t = d / b;
    return t >= 1 ? 0.0 : a * std::sqrt(1 - t * t);
  };
  constexpr double kEps = 1e-9;
  const double dy = std::abs(j - b);
  // Rounded along the row: the curve's own point plus half a pixel. Rounded along the
  // column: every column whose curve point lies within half a pixel of this row.
  const double reach = std::max(half_width(dy) + 0.5, half_width(dy - 0.5));
  const int i0 = std::max(0, static_cast<int>(std::ceil(a - reach - kEps)));
  const int i1 = std::min(w - 1, static_cast<int>(std::floor(a + reach + kEps)));
  return {i0, i1 + 1};
}

RowShape RoundRectShape(int x1, int y1, int x2, int y2, int w, int h, int row0, int row1) {
  RowShape shape;
  const std::int64_t width = std::int64_t(x2) - x1, height = std::int64_t(y2) - y1;
  const int lo = std::max<std::int64_t>(y1, std::int64_t(row0) - 1);
  const int hi = std::min<std::int64_t>(y2, std::int64_t(row1) + 1);
  shape.top = lo;
  if (width <= 0 || height <= 0 || hi <= lo) return shape;
  shape.starts_at_top = lo == y1;
  shape.ends_at_bottom = hi == y2;
  shape.rows.assign(hi - lo, Span{x1, x2});
  if (w <= 0 || h <= 0) return shape;
  w = static_cast<int>(std::min<std::int64_t>(w, width));
  h = static_cast<int>(std::min<std::int64_t>(h, height));
  const int half = h / 2;
  const Span widest = EllipseRow(w, h, half);
  for (int y = lo; y < hi; ++y) {
    // The upper half of the ellipse serves the top rows, the lower half the bottom rows; the
    // rows between take the ellipse's widest row.
    const std::int64_t from_top = std::int64_t(y) - y1, from_bottom = std::int64_t(y2) - 1 - y;
    Span e = widest;
    if (from_top < half) {
      e = EllipseRow(w, h, static_cast<int>(from_top));
    } else if (from_bottom < half) {
      e = EllipseRow(w, h, h - 1 - static_cast<int>(from_bottom));
    }
    // The ellipse's left columns sit at the left edge, its right columns at the right edge.
    shape.rows[y - lo] = {x1 + e.x0, x2 - (w - e.x1)};
  }
  return shape;
}

}  // namespace graphics_detail

void FillRect(Bitmap& bmp, const Rect& r, Pixel colour) {
  const Rect c = r.Intersect(bmp.Clip());
  for (int y = c.y; y < c.Bottom(); ++y)
    std::fill(bmp.Row(y) + c.x, bmp.Row(y) + c.Right(), colour);
}

void FrameRect(Bitmap& bmp, const Rect& r, Pixel colour) {
  ForEachFrameRun(r, [&](int y, int x0, int x1) { FillSpan(bmp, y, x0, x1, colour); });
}

void InvertFrame(Bitmap& bmp, const Rect& r) {
  ForEachFrameRun(r, [&](int y, int x0, int x1) { InvertSpan(bmp, y, x0, x1); });
}

void InvertRect(Bitmap& bmp, const Rect& r) {
  const Rect c = r.Intersect(bmp.Clip());
  for (int y = c.y; y < c.Bottom(); ++y) InvertSpan(bmp, y, c.x, c.Right());
}

void DrawLine(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel colour, LineEnd end) {
  Pixel* data = bmp.Data();
  const int stride = bmp.Width();
  ForEachLinePixel(bmp.Clip(), x1, y1, x2, y2, end,
                   [&](int x, int y) { data[std::size_t(y) * stride + x] = colour; });
}

void InvertLine(Bitmap& bmp, int x1, int y1, int x2, int y2, LineEnd end) {
  Pixel* data = bmp.Data();
  const int stride = bmp.Width();
  ForEachLinePixel(bmp.Clip(), x1, y1, x2, y2, end,
                   [&](int x, int y) { data[std::size_t(y) * stride + x] ^= 0x00FFFFFFu; });
}

void DrawRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel pen) {
  ForEachOutlineRun(ClippedShape(bmp, x1, y1, x2, y2, w, h),
                    [&](int y, int a, int b) { FillSpan(bmp, y, a, b, pen); });
}

void FillRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel brush) {
  const RowShape shape = ClippedShape(bmp, x1, y1, x2, y2, w, h);
  for (std::size_t k = 0; k < shape.rows.size(); ++k) {
    FillSpan(bmp, shape.top + int(k), shape.rows[k].x0, shape.rows[k].x1, brush);
  }
}

void InvertRoundRectOutline(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h) {
  ForEachOutlineRun(ClippedShape(bmp, x1, y1, x2, y2, w, h),
                    [&](int y, int a, int b) { InvertSpan(bmp, y, a, b); });
}

void DrawEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel pen) {
  DrawRoundRect(bmp, x1, y1, x2, y2, std::abs(x2 - x1), std::abs(y2 - y1), pen);
}

void FillEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel brush) {
  FillRoundRect(bmp, x1, y1, x2, y2, std::abs(x2 - x1), std::abs(y2 - y1), brush);
}

}  // namespace meldora

#pragma once
// Helpers shared by the drawing files: clipped span operations and the row spans of the
// rounded shapes. Not for use outside src/platform/graphics*.cpp.
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/bitmap.h"

namespace meldora::graphics_detail {

// The half-open pixel range [x0, x1) of one row.
struct Span {
  int x0 = 0, x1 = 0;
};

// A shape made of one span per row, rows top .. top + rows.size() - 1. The rows may be a
// window of a taller shape; then the first or last row is there only as the neighbour of the
// next one, and the flags say whether it is the shape's true first or last row.
struct RowShape {
  int top = 0;
  std::vector<Span> rows;
  bool starts_at_top = true, ends_at_bottom = true;
};

// The filled rounded rectangle over (x1, y1)-(x2, y2) with corner ellipse w x h (edges already
// in order; w or h of 0 or less means square corners). Only the rows from one above to one
// below the rows [row0, row1) are computed.
RowShape RoundRectShape(int x1, int y1, int x2, int y2, int w, int h, int row0 = INT_MIN,
                        int row1 = INT_MAX);

// Calls f(y, x0, x1) for each run of outline pixels: the pixels of the shape with a row or
// column neighbour outside it.
template <typename F>
void ForEachOutlineRun(const RowShape& shape, F f) {
  const int n = static_cast<int>(shape.rows.size());
  for (int k = 0; k < n; ++k) {
    const Span s = shape.rows[k];
    if (s.x1 <= s.x0) continue;
    if ((k == 0 && !shape.starts_at_top) || (k == n - 1 && !shape.ends_at_bottom)) continue;
    int in0 = s.x0 + 1, in1 = s.x1 - 1;
    if (k == 0 || k == n - 1) {
      in1 = in0;  // the first and last rows are all outline
    } else {
      in0 = std::max({in0, shape.rows[k - 1].x0, shape.rows[k + 1].x0});
      in1 = std::min({in1, shape.rows[k - 1].x1, shape.rows[k + 1].x1});
    }
    const int y = shape.top + k;
    if (in1 <= in0) {
      f(y, s.x0, s.x1);
    } else {
      if (in0 > s.x0) f(y, s.x0, in0);
      if (s.x1 > in1) f(y, in1, s.x1);
    }
  }
}

// Fills or inverts [x0, x1) of row y, cut to the clip rectangle.
inline void FillSpan(Bitmap& bmp, int y, int x0, int x1, Pixel colour) {
  const Rect& c = bmp.Clip();
  if (y < c.y || y >= c.Bottom()) return;
  x0 = std::max(x0, c.x);
  x1 = std::min(x1, c.Right());
  if (x1 <= x0) return;
  std::fill(bmp.Row(y) + x0, bmp.Row(y) + x1, colour);
}

inline void InvertSpan(Bitmap& bmp, int y, int x0, int x1) {
  const Rect& c = bmp.Clip();
  if (y < c.y || y >= c.Bottom()) return;
  x0 = std::max(x0, c.x);
  x1 = std::min(x1, c.Right());
  Pixel* row = bmp.Row(y);
  for (int x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFFu;
}

}  // namespace meldora::graphics_detail

// Flood fill up to a border colour.
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace meldora {

void FloodFill(Bitmap& bmp, int x, int y, Pixel border, Pixel fill) {
  const Rect c = bmp.Clip();
  const Pixel stop = RgbPart(border);
  if (!c.Contains(x, y) || RgbPart(bmp.Get(x, y)) == stop) return;
  // Filled pixels are remembered apart from their colour, so a fill colour that already
  // occurs inside the area (or equals the border) cannot stop or loop the fill.
  std::vector<std::uint8_t> done(std::size_t(c.w) * c.h, 0);
  auto open = [&](int px, int py) {
    return !done[std::size_t(py - c.y) * c.w + (px - c.x)] && RgbPart(bmp.Get(px, py)) != stop;
  };
  std::vector<Point> seeds{{x, y}};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    if (!open(p.x, p.y)) continue;
    int left = p.x, right = p.x;  // the run [left, right] of this row
    while (left > c.x && open(left - 1, p.y)) --left;
    while (right + 1 < c.Right() && open(right + 1, p.y)) ++right;
    Pixel* row = bmp.Row(p.y);
    for (int i = left; i <= right; ++i) {
      done[std::size_t(p.y - c.y) * c.w + (i - c.x)] = 1;
      row[i] = fill;
    }
    // One seed for each open run touching this one in the rows above and below.
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < c.y || ny >= c.Bottom()) continue;
      for (int i = left; i <= right; ++i) {
        if (open(i, ny) && (i == left || !open(i - 1, ny))) seeds.push_back({i, ny});
      }
    }
  }
}

}  // namespace meldora

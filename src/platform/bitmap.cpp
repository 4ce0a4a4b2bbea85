/*
 * Rectangle intersection and union, and the sizing of a bitmap's pixel buffer. Resize is the one
 * path that allocates the pixels and resets the clip, and the constructor goes through it.
 */
#include "platform/bitmap.h"

#include <algorithm>

namespace meldora {

Rect Rect::Intersect(const Rect& o) const {
  int l = std::max(x, o.x), t = std::max(y, o.y);
  int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  // Rectangles that only touch or do not meet give {0,0,0,0}; for example, {0,0,10,10} and
  // {10,0,5,5} give r = l = 10.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Rect Rect::Union(const Rect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return FromEdges(std::min(x, o.x), std::min(y, o.y), std::max(Right(), o.Right()),
                   std::max(Bottom(), o.Bottom()));
}

Bitmap::Bitmap(int width, int height, Pixel fill) {
  Resize(width, height, fill);
}

void Bitmap::Resize(int width, int height, Pixel fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  clip_ = Bounds();
}

}  // namespace meldora

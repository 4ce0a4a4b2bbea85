#pragma once
// Counting pixels of about a colour in a window's picture: text edges and resampled pictures
// blend into what lies around them, so the window tests count near colours, not exact ones.
#include <cstdlib>

#include "platform/bitmap.h"

namespace meldora::testing {

// Pixels of r in b within `tolerance` of colour (the sum of the red, green and blue
// differences).
inline int CountNear(const Bitmap& b, const Rect& r, Pixel colour, int tolerance = 90) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Pixel p = b.Get(x, y);
      const int d = std::abs(RedOf(p) - RedOf(colour)) + std::abs(GreenOf(p) - GreenOf(colour)) +
                    std::abs(BlueOf(p) - BlueOf(colour));
      n += d < tolerance;
    }
  return n;
}

inline int CountNear(const Bitmap& b, Pixel colour, int tolerance = 90) {
  return CountNear(b, b.Bounds(), colour, tolerance);
}

}  // namespace meldora::testing

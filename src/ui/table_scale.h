#pragma once
// The scaling rule of the round screen: every element is laid out in the coordinates of the
// smallest window (760 x 500); its centre moves with the window factors while its size
// follows the card scale. Every rounding is to the nearest integer, halves to even.
#include <cmath>

#include "storage/window_sizes.h"

namespace meldora {

inline int RoundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

struct TableScale {
  int WindowSize = 1;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double CardScale = 1.0;

  static TableScale FromPreset(const WindowPreset& p) {
    return {p.WindowSize, p.ScaleX, p.ScaleY, p.CardScale};
  }
  // The scaled form of any base length.
  int ScaleLen(double n) const { return RoundHalfEven(n * CardScale); }
  int ScaleLeft(int left, int width) const {
    return RoundHalfEven(ScaleX * left) + RoundHalfEven((ScaleX - CardScale) * width / 2);
  }
  int ScaleTop(int top, int height) const {
    return RoundHalfEven(ScaleY * top) + RoundHalfEven((ScaleY - CardScale) * height / 2);
  }
  // The small pictures serve the smallest window only; every other size uses the large ones.
  bool SmallPictures() const { return WindowSize == 1; }
};

}  // namespace meldora

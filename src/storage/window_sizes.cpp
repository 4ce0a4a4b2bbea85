/*
 * Maps a window-size number to its client size and scales. Size 2 is computed from the maximised
 * client area; the others come from a fixed table that also gives the screen size each needs
 * before the size list offers it.
 */
#include "storage/window_sizes.h"

#include <algorithm>

namespace meldora {
namespace {

struct Fixed {
  int size, width, height;
  double scale;
  int minScreenWidth, minScreenHeight;
};

constexpr Fixed kFixed[] = {
    {1, 760, 500, 1.0, 0, 0},
    {3, 990, 650, 1.3, 990, 670},
    {4, 1290, 850, 1.7, 1290, 870},
    {5, 1520, 1000, 2.0, 1520, 1020},
};

}  // namespace

WindowPreset PresetFor(int windowSize, int maximisedWidth, int maximisedHeight) {
  WindowPreset p;
  if (windowSize == 2) {
    p.WindowSize = 2;
    p.Width = maximisedWidth;
    p.Height = maximisedHeight;
    // The scales are relative to the 760 x 500 of size 1, and the cards take the smaller one: 1520
    // x 900 gives 2.0 and 1.8, so the card scale is 1.8.
    p.ScaleX = maximisedWidth / 760.0;
    p.ScaleY = maximisedHeight / 500.0;
    p.CardScale = std::min(p.ScaleX, p.ScaleY);
    p.FillsWorkArea = true;
    return p;
  }
  // An unknown size matches no row, so p keeps its defaults, which are those of size 1.
  for (const Fixed& f : kFixed) {
    if (f.size != windowSize) continue;
    p.WindowSize = f.size;
    p.Width = f.width;
    p.Height = f.height;
    p.ScaleX = p.ScaleY = p.CardScale = f.scale;
  }
  return p;
}

std::vector<int> AvailableWindowSizes(int screenWidth, int screenHeight) {
  // Sizes 1 and 2 are always offered; 3 to 5 only when the screen reaches both minimums of their
  // row.
  std::vector<int> sizes = {1, 2};
  for (const Fixed& f : kFixed)
    if (f.size > 2 && screenWidth >= f.minScreenWidth && screenHeight >= f.minScreenHeight)
      sizes.push_back(f.size);
  return sizes;
}

std::string WindowSizeHint(int windowSize) {
  for (const Fixed& f : kFixed)
    if (f.size == windowSize) return std::to_string(f.width) + " x " + std::to_string(f.height);
  // Size 2 has no row, so its hint is empty.
  return {};
}

}  // namespace meldora

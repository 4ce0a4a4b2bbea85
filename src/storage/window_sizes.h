#pragma once
// The five window-size presets: client size and the horizontal, vertical and card scale.
#include <string>
#include <vector>

namespace meldora {

struct WindowPreset {
  int WindowSize = 1;  // 1..5
  int Width = 760;     // client size in pixels
  int Height = 500;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double CardScale = 1.0;
  bool FillsWorkArea = false;  // size 2 is aligned to the screen's work area
};

// The preset for a size 1..5 (anything else counts as 1). Size 2 takes the maximised client
// area, whose width and height are given.
WindowPreset PresetFor(int windowSize, int maximisedWidth, int maximisedHeight);

// The sizes the size list offers on a screen: 3, 4 and 5 need 990 x 670, 1290 x 870 and
// 1520 x 1020.
std::vector<int> AvailableWindowSizes(int screenWidth, int screenHeight);

// The hint of the size list for a size ("760 x 500"; empty for the full screen).
std::string WindowSizeHint(int windowSize);

}  // namespace meldora

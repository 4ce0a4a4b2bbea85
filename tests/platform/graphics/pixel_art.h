#pragma once
// Small pictures written as text, for tests that pin exact pixels: each character of a row is
// one pixel, looked up in a legend of colours.
#include <map>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace meldora::testing_art {

using Art = std::vector<std::string>;
using Legend = std::map<char, Pixel>;

// A bitmap drawn from text; every character must be in the legend.
inline Bitmap FromArt(const Art& rows, const Legend& legend) {
  Bitmap bmp(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < bmp.Height(); ++y) {
    for (int x = 0; x < bmp.Width(); ++x) bmp.Set(x, y, legend.at(rows[y][x]));
  }
  return bmp;
}

// The area as text: '#' where the pixel has the ink colour (RGB compared), '.' elsewhere.
inline Art ToArt(const Bitmap& bmp, const Rect& area, Pixel ink) {
  Art rows;
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::string row;
    for (int x = area.x; x < area.Right(); ++x) row += SameColour(bmp.Get(x, y), ink) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

inline int CountColour(const Bitmap& bmp, Pixel colour) {
  int n = 0;
  for (int y = 0; y < bmp.Height(); ++y) {
    for (int x = 0; x < bmp.Width(); ++x) n += bmp.Get(x, y) == colour;
  }
  return n;
}

// A picture whose every pixel differs from its neighbours, for telling pixels apart.
inline Bitmap Noise(int w, int h, unsigned seed = 1) {
  Bitmap bmp(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      bmp.Set(x, y, 0xFF000000u | (seed >> 8));
    }
  }
  return bmp;
}

inline Bitmap MirrorX(const Bitmap& src) {
  Bitmap out(src.Width(), src.Height());
  out.SetHasAlpha(src.HasAlpha());
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) out.Set(src.Width() - 1 - x, y, src.Get(x, y));
  }
  return out;
}

inline Bitmap MirrorY(const Bitmap& src) {
  Bitmap out(src.Width(), src.Height());
  out.SetHasAlpha(src.HasAlpha());
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) out.Set(x, src.Height() - 1 - y, src.Get(x, y));
  }
  return out;
}

}  // namespace meldora::testing_art

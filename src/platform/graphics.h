#pragma once
// Drawing primitives on Bitmap with the original platform's pixel rules: lines include both
// end points; rectangles, rounded rectangles and ellipses given by edges have their right and
// bottom edges exclusive; every operation honours the bitmap's clip rectangle.
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace meldora {

void FillRect(Bitmap& bmp, const Rect& r, Pixel colour);
void FrameRect(Bitmap& bmp, const Rect& r, Pixel colour);  // one-pixel outline inside r
void DrawLine(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel colour);  // both ends drawn

// Rounded rectangle and ellipse over the edges (x1, y1)-(x2, y2), right and bottom exclusive;
// w, h are the corner ellipse's width and height.
void DrawRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel pen);
void FillRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel brush);
void DrawEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel pen);
void FillEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel brush);

// The inverting pen: every touched pixel is complemented (RGB), so drawing twice restores.
void InvertLine(Bitmap& bmp, int x1, int y1, int x2, int y2);
void InvertFrame(Bitmap& bmp, const Rect& r);

// A region: a set of pixels built from rectangles and rounded rectangles, with union and
// difference. Inverting a region complements each of its pixels once.
class Region {
 public:
  static Region FromRect(const Rect& r);
  static Region FromRoundRect(int x1, int y1, int x2, int y2, int w, int h);
  Region Union(const Region& other) const;
  Region Difference(const Region& other) const;
  bool Contains(int x, int y) const;
  Rect Bounds() const;
  bool Empty() const;
  // One row's covered spans [x0, x1) as pairs; for drawing.
  const std::vector<std::vector<int>>& Rows() const { return rows_; }
  int Top() const { return top_; }

 private:
  int top_ = 0;
  std::vector<std::vector<int>> rows_;  // rows_[y - top_] = sorted span edges x0, x1, x0, x1...
};
void InvertRegion(Bitmap& bmp, const Region& region);
void FillRegion(Bitmap& bmp, const Region& region, Pixel colour);

// Raster blits of src's srcRect to (dx, dy).
enum class RasterOp { Copy, And, Or, Xor };
void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect, RasterOp op = RasterOp::Copy);
inline void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src) { Blit(dst, dx, dy, src, src.Bounds()); }
// Copies every pixel except those of the key colour (RGB compared).
void BlitTransparent(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect, Pixel key);
// Alpha blending ("source over") of a picture with alpha.
void BlitAlpha(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect);
// Nearest-neighbour stretch of srcRect onto dstRect.
void StretchBlit(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect);

// Spline36 resampling (separable, support 3): the sharp resampler of card pictures. Keeps alpha.
Bitmap ResampleSpline36(const Bitmap& src, int width, int height);

// Fills the area around (x, y) up to the border colour.
void FloodFill(Bitmap& bmp, int x, int y, Pixel border, Pixel fill);

}  // namespace meldora

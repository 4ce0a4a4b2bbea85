#pragma once
// Drawing primitives on Bitmap, all following one set of pixel rules: lines include both
// end points; rectangles, rounded rectangles and ellipses given by edges have their right and
// bottom edges exclusive; every operation honours the destination's clip rectangle.
//
// Geometry of ellipses. An ellipse over the edges (x1, y1)-(x2, y2) fits the pixels
// x1..x2-1, y1..y2-1. Its curve runs through pixel centres: centre ((x1 + x2 - 1) / 2, ...),
// radii ((x2 - x1 - 1) / 2, (y2 - y1 - 1) / 2). A pixel belongs to the filled ellipse when
// rounding the curve to the nearest pixel, along its row or along its column, reaches it; so a
// 3 x 3 ellipse is a plus sign, a 4 x 4 one a square without its corner pixels. The outline is
// the pixels of the filled shape that have a row or column neighbour outside it.
//
// A rounded rectangle with corner ellipse w x h is the rectangle whose four corners are the
// quarters of a w x h ellipse (w and h are limited to the rectangle's size; 0 means square
// corners), so RoundRect with w and h equal to the size is the ellipse itself. Outline and
// filled area follow the ellipse rules above; the region of a rounded rectangle has exactly
// the pixels of the filled shape.
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace meldora {

// The inverting pen's colour change: every colour channel complemented, alpha kept.
constexpr Pixel Inverted(Pixel p) {
  return p ^ 0x00FFFFFFu;
}

void FillRect(Bitmap& bmp, const Rect& r, Pixel colour);
void FrameRect(Bitmap& bmp, const Rect& r, Pixel colour);  // one-pixel outline inside r

// A line includes its first point; whether it includes its last point is the caller's
// choice: Included (this program's rule) or Excluded (a pen moved with "line to").
// Between the ends the minor coordinate is rounded to the nearest pixel, halves toward the
// end point.
enum class LineEnd { Included, Excluded };
void DrawLine(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel colour,
              LineEnd end = LineEnd::Included);

// Rounded rectangle and ellipse over the edges (x1, y1)-(x2, y2), right and bottom exclusive;
// w, h are the corner ellipse's width and height. Edges given in the wrong order are swapped.
// Draw* draws the outline, Fill* the whole shape (outline included) in one colour; for a
// pen and a brush of different colours, fill with the brush and then draw with the pen.
void DrawRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel pen);
void FillRoundRect(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h, Pixel brush);
void DrawEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel pen);
void FillEllipse(Bitmap& bmp, int x1, int y1, int x2, int y2, Pixel brush);

// The inverting pen: every touched pixel is complemented once, so drawing twice restores.
void InvertLine(Bitmap& bmp, int x1, int y1, int x2, int y2, LineEnd end = LineEnd::Included);
void InvertFrame(Bitmap& bmp, const Rect& r);  // the one-pixel outline inside r
void InvertRect(Bitmap& bmp, const Rect& r);   // every pixel of r
void InvertRoundRectOutline(Bitmap& bmp, int x1, int y1, int x2, int y2, int w, int h);

// A region: a set of pixels built from rectangles and rounded rectangles, with union,
// intersection and difference. Inverting a region complements each of its pixels once.
class Region {
 public:
  static Region FromRect(const Rect& r);
  static Region FromRoundRect(int x1, int y1, int x2, int y2, int w, int h);
  static Region FromEllipse(int x1, int y1, int x2, int y2);
  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Difference(const Region& other) const;
  Region Offset(int dx, int dy) const;
  bool Contains(int x, int y) const;
  Rect Bounds() const;
  bool Empty() const { return rows_.empty(); }
  // One row's covered spans [x0, x1) as pairs; for drawing.
  const std::vector<std::vector<int>>& Rows() const { return rows_; }
  int Top() const { return top_; }

  friend bool operator==(const Region&, const Region&) = default;

 private:
  template <typename Op>
  Region Combine(const Region& other, Op op) const;
  void Trim();

  int top_ = 0;
  std::vector<std::vector<int>> rows_;  // rows_[y - top_] = sorted span edges x0, x1, x0, x1...
};
void InvertRegion(Bitmap& bmp, const Region& region);
void FillRegion(Bitmap& bmp, const Region& region, Pixel colour);

// Raster blits of src's srcRect to (dx, dy). Copy takes the source pixels whole (alpha
// included); And, Or and Xor combine the colour channels and keep the destination's alpha.
// A source rectangle reaching outside src is cut to src, moving the target with it.
enum class RasterOp { Copy, And, Or, Xor };
void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect,
          RasterOp op = RasterOp::Copy);
inline void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src) {
  Blit(dst, dx, dy, src, src.Bounds());
}
// Copies every pixel except those of the key colour (RGB compared).
void BlitTransparent(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect,
                     Pixel key);
// Alpha blending ("source over") of a picture with alpha: each channel becomes
// round((s * a + d * (255 - a)) / 255) and the alpha a + da * (255 - a) / 255, likewise
// rounded. That is exact for an opaque destination; a destination that carries alpha
// (HasAlpha) is blended with the full rule, colours weighted by both alphas.
void BlitAlpha(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect);
inline void BlitAlpha(Bitmap& dst, int dx, int dy, const Bitmap& src) {
  BlitAlpha(dst, dx, dy, src, src.Bounds());
}
// Nearest-neighbour stretch of srcRect onto dstRect: each target pixel takes the source
// pixel under its centre. Pixels are copied whole.
void StretchBlit(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect);
// The same stretch, each taken pixel blended onto the target as BlitAlpha does.
void StretchBlitAlpha(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect);

// Spline36 resampling (separable, support 3): the sharp resampler of card pictures. The
// target pixel centres map linearly onto the source's; samples beyond an edge repeat the
// edge pixel; when shrinking, the kernel widens by the ratio so that nothing aliases.
// Colours are weighted by alpha while filtering, so fully transparent pixels lend no colour
// to their neighbours (no dark fringes); a result pixel of alpha 0 is 0. Keeps HasAlpha.
// A target size of 0 or less, or an empty source, gives an empty bitmap.
Bitmap ResampleSpline36(const Bitmap& src, int width, int height);

// The colour layout a picture was stored in (the PNG colour types; JPEG and BMP are Rgb).
enum class ColourFormat { Rgb, RgbAlpha, Gray, GrayAlpha, Palette };
// The layout of a decoded bitmap whose stored layout is not known otherwise.
inline ColourFormat ColourFormatOf(const Bitmap& bmp) {
  return bmp.HasAlpha() ? ColourFormat::RgbAlpha : ColourFormat::Rgb;
}

// The error text of ResizePicture for a picture in another format.
inline constexpr const char* kResizeFormatError =
    "Only COLOR_RGBALPHA and COLOR_RGB formats are supported";

// The bilinear resize every scaled panel and button picture goes through. Pictures of 1
// pixel or less in either direction, or a target of 1 pixel or less, are left alone. Only
// Rgb and RgbAlpha pictures are accepted; any other is left alone and the error text
// kResizeFormatError is returned. Otherwise the picture is replaced by one of the target
// size whose pixel (x, y), colour and alpha alike, blends the four source pixels around
// (x * (sw - 1) / width, y * (sh - 1) / height) by the fractional parts; each channel is
// rounded to the nearest value. A resize to the picture's own size changes nothing. Returns
// an empty string on success.
[[nodiscard]] std::string ResizePicture(Bitmap& picture, ColourFormat format, int width,
                                        int height);

// Fills the 4-connected area around (x, y) up to the border colour (RGB compared) and the
// clip rectangle. Nothing happens when (x, y) is outside the clip or has the border colour.
void FloodFill(Bitmap& bmp, int x, int y, Pixel border, Pixel fill);

}  // namespace meldora

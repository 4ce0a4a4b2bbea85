#pragma once
// The 32-bit bitmap every control, card image and back buffer is made of.
// Pixels are 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888), rows top to bottom, no padding.
// Opaque pictures carry alpha 0xFF; colour comparisons (key colours, flood fill borders)
// look at the RGB part only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace meldora {

using Pixel = std::uint32_t;

constexpr Pixel Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr Pixel Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel(a) << 24) | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
// A colour written the Windows way, 0x00BBGGRR (as in "clSilver = 0xC0C0C0").
constexpr Pixel FromBgr(std::uint32_t bgr) {
  return Rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
constexpr std::uint8_t AlphaOf(Pixel p) {
  return p >> 24;
}
constexpr std::uint8_t RedOf(Pixel p) {
  return (p >> 16) & 0xFF;
}
constexpr std::uint8_t GreenOf(Pixel p) {
  return (p >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(Pixel p) {
  return p & 0xFF;
}
constexpr Pixel RgbPart(Pixel p) {
  return p & 0x00FFFFFFu;
}
constexpr bool SameColour(Pixel a, Pixel b) {
  return RgbPart(a) == RgbPart(b);
}

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as left, top, width, height. Right() and Bottom() are exclusive.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  Rect Intersect(const Rect& o) const;
  Rect Union(const Rect& o) const;  // the bounding rectangle; an empty side is ignored
  static Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = Rgb(0, 0, 0));

  int Width() const { return width_; }
  int Height() const { return height_; }
  Size Dimensions() const { return {width_, height_}; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Reallocates to the new size; the content is filled with fill.
  void Resize(int width, int height, Pixel fill = Rgb(0, 0, 0));

  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }
  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  // Pixel access. Get returns 0 outside the bitmap; Set ignores points outside the bitmap or
  // the clip rectangle.
  Pixel Get(int x, int y) const {
    return (x >= 0 && y >= 0 && x < width_ && y < height_) ? pixels_[std::size_t(y) * width_ + x]
                                                           : 0;
  }
  void Set(int x, int y, Pixel p) {
    if (clip_.Contains(x, y)) pixels_[std::size_t(y) * width_ + x] = p;
  }

  // The clip rectangle limits every drawing operation; it is always inside the bitmap.
  const Rect& Clip() const { return clip_; }
  void SetClip(const Rect& r) { clip_ = r.Intersect(Bounds()); }
  void ResetClip() { clip_ = Bounds(); }

  // True when the alpha channel carries meaning (a PNG with alpha); drawing primitives keep
  // whatever alpha the pixels hold.
  bool HasAlpha() const { return has_alpha_; }
  void SetHasAlpha(bool v) { has_alpha_ = v; }

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
  Rect clip_;
  bool has_alpha_ = false;
};

}  // namespace meldora

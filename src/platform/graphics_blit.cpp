// Copying pictures between bitmaps: raster operations, key colour, alpha, stretching.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics.h"

namespace meldora {

namespace {

// The part of a blit that survives the source bounds and the destination clip.
struct BlitArea {
  int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

BlitArea ClipBlit(const Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect) {
  const Rect s = srcRect.Intersect(src.Bounds());
  if (s.Empty()) return {};
  dx += s.x - srcRect.x;
  dy += s.y - srcRect.y;
  const Rect d = Rect{dx, dy, s.w, s.h}.Intersect(dst.Clip());
  if (d.Empty()) return {};
  return {s.x + d.x - dx, s.y + d.y - dy, d.x, d.y, d.w, d.h};
}

// Runs f(dst_row, src_row, width) over the clipped area. A bitmap blitted onto itself is
// read from a copy of its source area, so that overlapping areas come out right.
template <typename F>
void ForEachRow(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect, F f) {
  const BlitArea a = ClipBlit(dst, dx, dy, src, srcRect);
  if (a.Empty()) return;
  if (&src == &dst) {
    Bitmap copy(a.w, a.h);
    for (int y = 0; y < a.h; ++y) {
      std::memcpy(copy.Row(y), src.Row(a.sy + y) + a.sx, sizeof(Pixel) * a.w);
    }
    for (int y = 0; y < a.h; ++y) f(dst.Row(a.dy + y) + a.dx, copy.Row(y), a.w);
    return;
  }
  for (int y = 0; y < a.h; ++y) f(dst.Row(a.dy + y) + a.dx, src.Row(a.sy + y) + a.sx, a.w);
}

// Rounds x / 255 to the nearest integer, exact for 0 <= x <= 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Source over an opaque destination, two channels at a time in the 16-bit halves of a word:
// every channel c becomes round((s * a + d * (255 - a)) / 255), alpha counting as s = 255.
// Plain enough for the compiler to vectorise; built for AVX2 too where the machine has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRowOverOpaque(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t sp = s[i], dp = d[i];
    const std::uint32_t a = sp >> 24, ia = 255 - a;
    std::uint32_t rb = (sp & 0x00FF00FFu) * a + (dp & 0x00FF00FFu) * ia + 0x00800080u;
    std::uint32_t ag =
        (((sp >> 8) & 0xFFu) | 0x00FF0000u) * a + ((dp >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    d[i] = rb | ag;
  }
}

// Source over a destination with its own alpha: colours weighted by both alphas.
void BlendRowOverAlpha(Pixel* d, const Pixel* s, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t a = AlphaOf(s[i]), da = AlphaOf(d[i]);
    if (a == 0) continue;
    const std::uint32_t wd = da * (255 - a);  // destination weight, scaled by 255
    const std::uint32_t den = a * 255 + wd;   // the result's alpha, scaled by 255
    auto mix = [&](std::uint32_t sc, std::uint32_t dc) {
      return (sc * a * 255 + dc * wd + den / 2) / den;
    };
    d[i] = Argb(Div255(den), mix(RedOf(s[i]), RedOf(d[i])), mix(GreenOf(s[i]), GreenOf(d[i])),
                mix(BlueOf(s[i]), BlueOf(d[i])));
  }
}

}  // namespace

void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect, RasterOp op) {
  constexpr Pixel kColour = 0x00FFFFFFu;
  switch (op) {
    case RasterOp::Copy:
      ForEachRow(dst, dx, dy, src, srcRect,
                 [](Pixel* d, const Pixel* s, int n) { std::memcpy(d, s, sizeof(Pixel) * n); });
      break;
    case RasterOp::And:
      ForEachRow(dst, dx, dy, src, srcRect, [](Pixel* d, const Pixel* s, int n) {
        for (int i = 0; i < n; ++i) d[i] &= s[i] | ~kColour;
      });
      break;
    case RasterOp::Or:
      ForEachRow(dst, dx, dy, src, srcRect, [](Pixel* d, const Pixel* s, int n) {
        for (int i = 0; i < n; ++i) d[i] |= s[i] & kColour;
      });
      break;
    case RasterOp::Xor:
      ForEachRow(dst, dx, dy, src, srcRect, [](Pixel* d, const Pixel* s, int n) {
        for (int i = 0; i < n; ++i) d[i] ^= s[i] & kColour;
      });
      break;
  }
}

void BlitTransparent(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect,
                     Pixel key) {
  const Pixel k = RgbPart(key);
  ForEachRow(dst, dx, dy, src, srcRect, [k](Pixel* d, const Pixel* s, int n) {
    for (int i = 0; i < n; ++i) {
      if (RgbPart(s[i]) != k) d[i] = s[i];
    }
  });
}

void BlitAlpha(Bitmap& dst, int dx, int dy, const Bitmap& src, const Rect& srcRect) {
  if (dst.HasAlpha()) {
    ForEachRow(dst, dx, dy, src, srcRect, BlendRowOverAlpha);
  } else {
    ForEachRow(dst, dx, dy, src, srcRect, BlendRowOverOpaque);
  }
}

void StretchBlit(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  if (dstRect.Empty() || srcRect.Empty() || src.Empty()) return;
  const Rect d = dstRect.Intersect(dst.Clip());
  if (d.Empty()) return;
  // The source pixel under the centre of target pixel i: srcRect.x + (i + 1/2) * sw / dw.
  auto map = [](int i, int s0, int sw, int dw) {
    return s0 + static_cast<int>((std::int64_t(2) * i + 1) * sw / (std::int64_t(2) * dw));
  };
  std::vector<int> cols(d.w);
  for (int x = 0; x < d.w; ++x) cols[x] = map(d.x - dstRect.x + x, srcRect.x, srcRect.w, dstRect.w);
  // Source pixels outside src (a source rectangle reaching beyond it) leave the target alone.
  const Bitmap* copy_source = &src;
  Bitmap copy;
  if (&src == &dst) {
    copy = src;
    copy_source = &copy;
  }
  for (int y = 0; y < d.h; ++y) {
    const int sy = map(d.y - dstRect.y + y, srcRect.y, srcRect.h, dstRect.h);
    if (sy < 0 || sy >= src.Height()) continue;
    const Pixel* s = copy_source->Row(sy);
    Pixel* out = dst.Row(d.y + y) + d.x;
    for (int x = 0; x < d.w; ++x) {
      const int sx = cols[x];
      if (sx >= 0 && sx < src.Width()) out[x] = s[sx];
    }
  }
}

void StretchBlitAlpha(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  const Rect d = dstRect.Intersect(dst.Clip());
  if (d.Empty() || srcRect.Empty() || src.Empty()) return;
  // Stretch the visible part onto a copy of the target, fully transparent where the source
  // rectangle leaves the source, then blend that copy.
  Bitmap layer(dstRect.w, dstRect.h, 0);
  layer.SetClip({d.x - dstRect.x, d.y - dstRect.y, d.w, d.h});
  StretchBlit(layer, layer.Bounds(), src, srcRect);
  BlitAlpha(dst, d.x, d.y, layer, layer.Clip());
}

}  // namespace meldora

// One font file opened at one cell height, and its rendered glyphs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/fonts_internal.h"

namespace meldora::fonts_detail {

namespace {

// Sizes are set in quarter pixels of em: points at 18 dots per inch. That is fine enough for
// every whole cell height to be reachable.
constexpr unsigned kQuarterDpi = 18;
constexpr int kProbeQuarters = 4 * 64;
constexpr int kMaxHeight = 1000;
constexpr int kLargeQuarters = 4 * 1024;

int CellHeightAt(TTF_Font* font, int quarters) {
  if (TTF_SetFontSizeDPI(font, quarters, kQuarterDpi, kQuarterDpi) != 0) return -1;
  return TTF_FontHeight(font);
}

// The largest size whose cell is exactly (or, failing that, at most) height pixels.
int QuartersForCell(TTF_Font* font, int height) {
  int probe = CellHeightAt(font, kProbeQuarters);
  if (probe <= 0) return 4 * height;
  int q = std::max(1, static_cast<int>(std::lround(double(kProbeQuarters) * height / probe)));
  for (int guard = 0; guard < 64 && q > 1 && CellHeightAt(font, q) > height; ++guard) --q;
  for (int guard = 0; guard < 64 && CellHeightAt(font, q + 1) <= height; ++guard) ++q;
  return q;
}

}  // namespace

SizedFont::SizedFont(FontHandle font) : font_(std::move(font)) {}

std::unique_ptr<SizedFont> SizedFont::Open(const ResolvedFont& face, int height) {
  if (face.file.empty()) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  FontHandle opened(TTF_OpenFontIndexDPI(face.file.c_str(), kProbeQuarters, face.index, kQuarterDpi,
                                         kQuarterDpi));
  if (!opened) return nullptr;
  TTF_Font* font = opened.get();
  std::unique_ptr<SizedFont> sized(new SizedFont(std::move(opened)));
  int style =
      (face.syntheticBold ? TTF_STYLE_BOLD : 0) | (face.syntheticItalic ? TTF_STYLE_ITALIC : 0);
  TTF_SetFontStyle(font, style);
  TTF_SetFontKerning(font, 0);
  double ascentShare = 0.8;
  if (CellHeightAt(font, kLargeQuarters) > 0) {
    double a = TTF_FontAscent(font), d = -TTF_FontDescent(font);
    if (a > 0 && a + d > 0) ascentShare = a / (a + std::max(0.0, d));
  }
  int quarters = height < 0 ? 4 * std::min(-height, kMaxHeight)
                            : QuartersForCell(font, std::min(height, kMaxHeight));
  if (CellHeightAt(font, std::max(1, quarters)) <= 0) return nullptr;
  sized->height_ = TTF_FontHeight(font);
  // The renderer rounds the ascent up and the descent toward zero, so its baseline may leave
  // descenders below the cell. Split the cell instead in the font's own proportion of
  // ascender to descender (measured at a large size, where rounding does not matter), so
  // that every size keeps the face's own balance.
  int ascent = TTF_FontAscent(font);
  sized->ascent_ =
      std::clamp(static_cast<int>(std::lround(sized->height_ * ascentShare)), 0, sized->height_);
  sized->descent_ = sized->height_ - sized->ascent_;
  sized->shift_ = sized->ascent_ - ascent;
  return sized;
}

bool SizedFont::HasGlyph(char32_t cp) const {
  return TTF_GlyphIsProvided32(font_.get(), cp) != 0;
}

const Glyph& SizedFont::GlyphOf(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[cp];
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_.get(), cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = advance;
  // The rendered glyph is one cell high with the pen at column max(0, -minx).
  const SurfaceHandle rendered(
      TTF_RenderGlyph32_Blended(font_.get(), cp, SDL_Color{255, 255, 255, 255}));
  SDL_Surface* s = rendered.get();
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return g;
  auto alpha = [s](int x, int y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  int l = s->w, r = -1, t = s->h, b = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alpha(x, y)) {
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
  if (r >= 0) {
    g.w = r - l + 1;
    g.h = b - t + 1;
    g.left = l - std::max(0, -minx);
    g.top = t + shift_;
    g.coverage.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        g.coverage[static_cast<size_t>(y) * g.w + x] = alpha(l + x, t + y);
  }
  return g;
}

}  // namespace meldora::fonts_detail

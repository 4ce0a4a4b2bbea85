// Measuring and drawing lines of text: each character comes from the first font of the
// chain that has it (the asked face, then broad fallbacks, then whatever fontconfig finds),
// all sized to the same cell and standing on the asked face's baseline.
#include "platform/fonts.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/fonts_internal.h"
#include "platform/text.h"

namespace meldora {

namespace {

using fonts_detail::Glyph;
using fonts_detail::SizedFont;

constexpr int kDefaultHeight = 16;

// Faces tried, in order, for a character the asked face lacks: a broad Latin, Cyrillic and
// symbol face (the suits), the CJK face, and a symbol face that covers almost everything.
constexpr std::string_view kFallbackFamilies[] = {"DejaVu Sans", "Noto Sans CJK SC", "Symbola"};

struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  int dy = 0;  // the glyph's font's cell top relative to the line's cell top
};

// One face of a line's chain, opened at the line's height when first needed.
struct ChainFont {
  ResolvedFont face;
  SizedFont* font = nullptr;
  bool opened = false;
};

// The fonts of one FontSpec (without underline) and where each character comes from.
struct FontSet {
  std::vector<ChainFont> chain;  // the asked face first
  int height = 0;                // as asked: a cell height, or minus an em height
  FontMetrics metrics;
  bool bold = false, italic = false;
  std::unordered_map<char32_t, PlacedGlyph> placed;
};

class FontStore {
 public:
  std::mutex mutex;

  FontSet& SetFor(const FontSpec& asked) {
    int height = asked.height == 0 ? kDefaultHeight : asked.height;
    SetKey key{asked.face, height, asked.bold, asked.italic};
    auto it = sets_.find(key);
    if (it != sets_.end()) return it->second;
    FontSet& set = sets_[key];
    set.height = height;
    set.bold = asked.bold;
    set.italic = asked.italic;
    set.chain.push_back({Resolved(asked.face, true, asked.bold, asked.italic)});
    for (auto family : kFallbackFamilies)
      set.chain.push_back({Resolved(std::string(family), false, asked.bold, asked.italic)});
    // The line's cell is the first face that opens: the asked one unless its file is broken.
    SizedFont* primary = nullptr;
    for (auto& entry : set.chain)
      if ((primary = Opened(set, entry))) break;
    if (primary) {
      set.metrics = {primary->Height(), primary->Ascent(), primary->Descent()};
    } else {
      int cell = height > 0 ? height : -height;
      set.metrics = {cell, cell, 0};
    }
    return set;
  }

  const PlacedGlyph& Place(FontSet& set, char32_t cp) {
    auto it = set.placed.find(cp);
    if (it != set.placed.end()) return it->second;
    PlacedGlyph& p = set.placed[cp];
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      p.glyph = &empty_;
      return p;
    }
    SizedFont* chosen = nullptr;
    for (auto& entry : set.chain) {
      SizedFont* f = Opened(set, entry);
      if (f && f->HasGlyph(cp)) {
        chosen = f;
        break;
      }
    }
    if (!chosen) chosen = AnyFontWith(cp, set);
    if (!chosen)
      for (auto& entry : set.chain)
        if ((chosen = Opened(set, entry))) break;  // its missing-glyph box
    if (!chosen) {
      p.glyph = &empty_;
      return p;
    }
    p.glyph = &chosen->GlyphOf(cp);
    p.dy = set.metrics.ascent - chosen->Ascent();
    return p;
  }

 private:
  using SetKey = std::tuple<std::string, int, bool, bool>;
  using FontKey = std::tuple<std::string, int, int, bool, bool>;
  using FaceKey = std::tuple<std::string, bool, bool, bool>;

  // A face name (asked: with its substitute) or fallback family, resolved once.
  const ResolvedFont& Resolved(const std::string& name, bool asked, bool bold, bool italic) {
    FaceKey key{name, asked, bold, italic};
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    ResolvedFont face = asked ? ResolveFont({name, 0, bold, italic})
                              : fonts_detail::ResolveFamily(name, {}, bold, italic);
    return faces_.emplace(key, std::move(face)).first->second;
  }

  SizedFont* Opened(const FontSet& set, ChainFont& entry) {
    if (!entry.opened) {
      entry.font = Sized(entry.face, set.height);
      entry.opened = true;
    }
    return entry.font;
  }

  SizedFont* Sized(const ResolvedFont& face, int height) {
    FontKey key{face.file, face.index, height, face.syntheticBold, face.syntheticItalic};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, SizedFont::Open(face, height)).first;
    return it->second.get();
  }

  SizedFont* AnyFontWith(char32_t cp, const FontSet& set) {
    auto key = std::make_tuple(cp, set.bold, set.italic);
    auto it = anyFace_.find(key);
    if (it == anyFace_.end())
      it = anyFace_.emplace(key, fonts_detail::FontForCodePoint(cp, set.bold, set.italic)).first;
    const auto& face = it->second;
    if (!face) return nullptr;
    // Sized to the same cell as the line's own font.
    SizedFont* f = Sized(*face, set.metrics.height);
    return f && f->HasGlyph(cp) ? f : nullptr;
  }

  std::map<SetKey, FontSet> sets_;
  std::map<FontKey, std::unique_ptr<SizedFont>> fonts_;
  std::map<FaceKey, ResolvedFont> faces_;
  std::map<std::tuple<char32_t, bool, bool>, std::optional<ResolvedFont>> anyFace_;
  Glyph empty_;
};

FontStore& Store() {
  static FontStore store;
  return store;
}

std::uint8_t Mix(unsigned c, unsigned d, unsigned a) {
  return static_cast<std::uint8_t>((c * a + d * (255 - a) + 127) / 255);
}

// Source-over of the colour at coverage a. A bitmap whose alpha carries meaning gains the
// text's opacity; any other keeps the alpha its pixels hold.
Pixel Blend(Pixel dst, Pixel colour, unsigned a, bool withAlpha) {
  if (!withAlpha) {
    if (a == 255) return (dst & 0xFF000000u) | RgbPart(colour);
    return (dst & 0xFF000000u) | (Pixel(Mix(RedOf(colour), RedOf(dst), a)) << 16) |
           (Pixel(Mix(GreenOf(colour), GreenOf(dst), a)) << 8) |
           Mix(BlueOf(colour), BlueOf(dst), a);
  }
  unsigned da = AlphaOf(dst);
  unsigned keep = (da * (255 - a) + 127) / 255;  // what shows of the destination
  unsigned outA = a + keep;
  if (outA == 0) return 0;
  auto channel = [&](unsigned c, unsigned d) {
    return static_cast<std::uint8_t>((c * a + d * keep + outA / 2) / outA);
  };
  return Argb(static_cast<std::uint8_t>(outA), channel(RedOf(colour), RedOf(dst)),
              channel(GreenOf(colour), GreenOf(dst)), channel(BlueOf(colour), BlueOf(dst)));
}

void BlendGlyph(Bitmap& target, int gx, int gy, const Glyph& g, Pixel colour) {
  Rect area = Rect{gx, gy, g.w, g.h}.Intersect(target.Clip());
  if (area.Empty()) return;
  bool withAlpha = target.HasAlpha();
  for (int y = area.y; y < area.Bottom(); ++y) {
    Pixel* row = target.Row(y);
    const std::uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * g.w - gx;
    for (int x = area.x; x < area.Right(); ++x)
      if (unsigned a = cov[x]) row[x] = Blend(row[x], colour, a, withAlpha);
  }
}

}  // namespace

Size MeasureText(const FontSpec& font, std::string_view utf8) {
  FontStore& store = Store();
  std::lock_guard lock(store.mutex);
  FontSet& set = store.SetFor(font);
  int width = 0;
  for (size_t pos = 0; pos < utf8.size();)
    width += store.Place(set, NextCodePoint(utf8, pos)).glyph->advance;
  return {width, set.metrics.height};
}

FontMetrics GetFontMetrics(const FontSpec& font) {
  FontStore& store = Store();
  std::lock_guard lock(store.mutex);
  return store.SetFor(font).metrics;
}

void DrawText(Bitmap& target, int x, int y, const FontSpec& font, std::string_view utf8,
              Pixel colour) {
  // Far beyond any bitmap nothing can show, and pen arithmetic there could overflow.
  constexpr int kFar = 1 << 26;
  const Rect& clip = target.Clip();
  if (clip.Empty() || x < -kFar || x > kFar || y < -kFar || y > kFar) return;
  FontStore& store = Store();
  std::lock_guard lock(store.mutex);
  FontSet& set = store.SetFor(font);
  int pen = x;
  // Past the clip rectangle's right edge (and any glyph's overhang to the left) nothing shows.
  const int stop = clip.Right() + 2 * set.metrics.height;
  for (size_t pos = 0; pos < utf8.size() && pen <= stop;) {
    const PlacedGlyph& p = store.Place(set, NextCodePoint(utf8, pos));
    if (!p.glyph->coverage.empty())
      BlendGlyph(target, pen + p.glyph->left, y + p.dy + p.glyph->top, *p.glyph, colour);
    pen += p.glyph->advance;
  }
  if (font.underline && pen > x) {
    const FontMetrics& m = set.metrics;
    int thickness = std::max(1, (m.height + 10) / 20);
    int top = y + std::min(m.ascent + 1, m.height - thickness);
    Rect line = Rect{x, top, pen - x, thickness}.Intersect(target.Clip());
    for (int yy = line.y; yy < line.Bottom(); ++yy)
      for (int xx = line.x; xx < line.Right(); ++xx)
        target.Row(yy)[xx] = Blend(target.Row(yy)[xx], colour, 255, target.HasAlpha());
  }
}

void DrawTextInRect(Bitmap& target, const Rect& rect, const FontSpec& font, std::string_view utf8,
                    Pixel colour, TextAlign align) {
  Size size = MeasureText(font, utf8);
  int x = rect.x;
  if (align == TextAlign::Centre) x = rect.x + (rect.w - size.w) / 2;
  if (align == TextAlign::Right) x = rect.Right() - size.w;
  int y = rect.y + (rect.h - size.h) / 2;
  Rect saved = target.Clip();
  target.SetClip(saved.Intersect(rect));
  if (!target.Clip().Empty()) DrawText(target, x, y, font, utf8, colour);
  target.SetClip(saved);
}

}  // namespace meldora

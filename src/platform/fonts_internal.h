#pragma once
// Inside the fonts module: fontconfig look-ups and one opened font at one cell height with
// its glyph cache. Not for use outside fonts*.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fonts.h"
#include "platform/sdl_handles.h"

namespace meldora::fonts_detail {

// The best installed face of a family (already substituted) with the given style.
ResolvedFont ResolveFamily(std::string_view family, std::string_view alsoTry, bool bold,
                           bool italic);

// Any installed scalable face that has a glyph for cp, or nothing.
std::optional<ResolvedFont> FontForCodePoint(char32_t cp, bool bold, bool italic);

// One glyph's coverage, cropped to its ink, placed relative to the pen on the cell's top row.
struct Glyph {
  std::vector<std::uint8_t> coverage;  // w * h bytes, row by row
  int w = 0, h = 0;
  int left = 0;  // column of coverage's x 0, relative to the pen
  int top = 0;   // row of coverage's y 0, relative to the cell's top
  int advance = 0;
};

// An opened font file at one cell height (or, for a negative height, one em height), with
// synthetic bold or italic where the family lacks them. Glyphs are rendered once and kept.
class SizedFont {
 public:
  static std::unique_ptr<SizedFont> Open(const ResolvedFont& face, int height);
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  bool HasGlyph(char32_t cp) const;
  const Glyph& GlyphOf(char32_t cp);  // the font's missing-glyph box when it has none
  int Height() const { return height_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }

 private:
  explicit SizedFont(FontHandle font);
  FontHandle font_;
  int height_ = 0, ascent_ = 0, descent_ = 0;
  int shift_ = 0;  // rows the glyphs move from where the renderer puts them
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace meldora::fonts_detail

#pragma once
// Fonts and text: face names resolved with fontconfig (with metric-compatible substitutes),
// text measured and drawn with SDL_ttf, with a fallback chain so that Chinese, Japanese,
// Korean and the suit symbols always render. Height is the pixel height of the character
// cell, as the original's font height. Fonts are opened once and cached.
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace meldora {

struct FontSpec {
  std::string face = "Arial";
  int height = 13;  // pixel height of the character cell
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Width and height of a line of UTF-8 text.
Size MeasureText(const FontSpec& font, std::string_view utf8);

// Draws one line of UTF-8 text with its cell's top-left corner at (x, y), transparent
// background, into the bitmap's clip rectangle.
void DrawText(Bitmap& target, int x, int y, const FontSpec& font, std::string_view utf8, Pixel colour);

// The font file a face name resolves to (for diagnostics and tests).
std::string ResolveFontFile(const FontSpec& font);

}  // namespace meldora

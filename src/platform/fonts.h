#pragma once
// Fonts and text: face names resolved with fontconfig (with metric-compatible substitutes),
// text measured and drawn with SDL_ttf, with a fallback chain so that Chinese, Japanese,
// Korean and the suit symbols always render. Height is the pixel height of the character
// cell (ascent + descent), the way every window and layout of the program gives sizes.
// Fonts are opened once and cached for the whole run (so nothing may call TTF_Quit); nothing
// here needs a window or a video driver.
//
// Text is laid out glyph by glyph from the advances of the fonts, without kerning, so that the
// widths the layouts were made for hold: the width of a line is the sum of its characters'
// advances, whichever font of the chain each of them came from.
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace meldora {

struct FontSpec {
  std::string face = "Arial";
  // Pixel height of the character cell. 0 means the default height (16); a negative value
  // asks for that many pixels of em height instead, as a negative font height always did.
  int height = 13;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Width and height of a line of UTF-8 text: the sum of the advances, and the cell height.
// An empty text is 0 wide and still one cell high.
Size MeasureText(const FontSpec& font, std::string_view utf8);
inline int TextWidth(const FontSpec& font, std::string_view utf8) {
  return MeasureText(font, utf8).w;
}
inline int TextHeight(const FontSpec& font, std::string_view utf8) {
  return MeasureText(font, utf8).h;
}

// Draws one line of UTF-8 text with its cell's top-left corner at (x, y): transparent
// background, the glyphs' coverage blended in the colour (its alpha is ignored; text is
// opaque), only inside the bitmap's clip rectangle. Control characters take no room and
// draw nothing; malformed UTF-8 draws as U+FFFD.
void DrawText(Bitmap& target, int x, int y, const FontSpec& font, std::string_view utf8,
              Pixel colour);

// One line in a rectangle, as a caption or label is written: aligned left, centred or
// right, centred vertically (top = rect.y + (rect.h - cell height) / 2, truncated), and
// clipped to the rectangle as well as to the bitmap's clip rectangle.
enum class TextAlign { Left, Centre, Right };
void DrawTextInRect(Bitmap& target, const Rect& rect, const FontSpec& font, std::string_view utf8,
                    Pixel colour, TextAlign align = TextAlign::Centre);

// The cell of a font: height = ascent + descent, the baseline ascent pixels below the top.
struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};
FontMetrics GetFontMetrics(const FontSpec& font);

// The families of the scalable fonts installed on this machine (fontconfig's first name of
// each family), each once, in no particular order.
std::vector<std::string> InstalledFontFamilies();

// What a face name (with bold and italic) resolves to. syntheticBold / syntheticItalic are
// set when the family has no such face and the style is made from the regular one.
struct ResolvedFont {
  std::string file;
  int index = 0;       // face index inside a font collection
  std::string family;  // the family fontconfig matched
  bool syntheticBold = false;
  bool syntheticItalic = false;
};
ResolvedFont ResolveFont(const FontSpec& font);

// The family asked of fontconfig for a face name: the metric-compatible free face for the
// classic names ("Arial" -> "Liberation Sans", "Comic Sans MS" -> "Comic Neue", ...), the
// name itself otherwise. Letter case and surrounding blanks do not matter.
std::string SubstituteFamily(std::string_view face);

// The font file a face name resolves to (for diagnostics and tests).
std::string ResolveFontFile(const FontSpec& font);

}  // namespace meldora

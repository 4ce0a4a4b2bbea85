/*
 * Draws the headers of auxiliary windows and holds the text helpers they use. DrawAuxHeader clears
 * the header to transparent and, by grey variant, places library pictures or the program's cap
 * with a capitalised title. The title passes through UpperCaseTitle, which decodes UTF-8, raises
 * letters with Upper and encodes them back with Append, then is shrunk until it fits and drawn by
 * TextWithShadow. WrapToWidth and FittingHeight break text at blanks and search for the largest
 * font height whose lines fit a box.
 */
#include "ui/options/aux_header.h"

#include <algorithm>

#include "phrases/phrases.h"
#include "platform/graphics.h"
#include "ui/table_fonts.h"

namespace meldora {

void TextWithShadow(std::string_view text, int x1, int x2, char align, Pixel colour, Bitmap& canvas,
                    int y, const FontSpec& font) {
  const int w = TextWidth(font, text);
  int x = x1;
  if (align == 'c') x = x1 + (x2 - x1 - w) / 2;
  if (align == 'r') x = x2 - w;
  // Each shadow channel is half the colour's, rounded up: the yellow title (255, 255, 0) gets the
  // shadow (128, 128, 0).
  auto half = [](int c) { return static_cast<std::uint8_t>((c + 1) / 2); };
  const Pixel shadow = Rgb(half(RedOf(colour)), half(GreenOf(colour)), half(BlueOf(colour)));
  DrawText(canvas, x + 1, y + 1, font, text, shadow);
  DrawText(canvas, x, y, font, text, colour);
}

namespace {

// ASCII and Latin-1 lowercase drop by 32 (0xF7 excepted, 0xFF unchanged), Latin Extended-A pairs
// go to their partner, Greek 0x3B1..0x3C9 drops by 32 except 0x3C2, Cyrillic by 32 or 80.
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Pairs: upper at even code points, except 0x139..0x148 and 0x179..0x17E (upper odd).
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Example: 0x101 is odd outside the odd-upper ranges and becomes 0x100; 0x13A is even inside
    // 0x139..0x148 and becomes 0x139.
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UpperCaseTitle(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = s[i];
    // The lead byte's high bits give the length: 110 two, 1110 three, 11110 four; 0 for a stray
    // continuation byte or any other lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {  // not a lead byte: copied as it is
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The lead keeps its low 7 - len bits, e.g. 0x1F for a two-byte lead.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char t = s[i + k];
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    // A bad continuation byte also leaves the lead copied alone; the following bytes are then
    // handled one at a time.
    if (!ok) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    Append(out, Upper(c));
    i += len;
  }
  return out;
}

namespace {

bool DrawLibraryPng(Bitmap& canvas, const ResourceModule* library, const std::string& name,
                    Point at) {
  if (!library) return false;
  auto png = library->LoadPng(ResourceKind::RawData, name);
  if (!png) return false;
  BlitAlpha(canvas, at.x, at.y, png->bitmap);
  return true;
}

}  // namespace

bool DrawAuxHeader(Bitmap& header, int grey, const AuxHeader& spec, const Options& options,
                   const ResourceModule* library) {
  FillRect(header, header.Bounds(), 0);
  header.SetHasAlpha(true);
  const std::string lang(LanguageCode());
  // Variant 1 is the library's concise picture alone; its load decides the result.
  if (grey == 1)
    return DrawLibraryPng(header, library, spec.Concise + (spec.ConciseLanguage ? lang : ""),
                          {spec.ConciseX, 0});
  // A missing ribbon is skipped silently; only the library title picture decides the result.
  if (grey == 3) {
    if (auto ribbon = ProgramResources().LoadPng(ResourceKind::RawData, spec.Ribbon))
      BlitAlpha(header, spec.RibbonAt.x, spec.RibbonAt.y, ribbon->bitmap);
    return DrawLibraryPng(header, library,
                          spec.RibbonTitle + (spec.RibbonTitleLanguage ? lang : ""),
                          spec.RibbonTitleAt);
  }
  // Any other variant draws the program's cap, skipped silently when missing, and always returns
  // true.
  if (auto cap =
          ProgramResources().LoadPng(ResourceKind::RawData, "GCap" + std::to_string(spec.CapWidth)))
    BlitAlpha(header, 0, 0, cap->bitmap);
  // A long translation is written smaller, so that it stays between the cap's corner suits.
  FontSpec font{options.FontSmall, FontSize(spec.TitleSize, "serif", options), true};
  const std::string title = UpperCaseTitle(Phrase(spec.TitleRow));
  const int room = header.Width() - 76;
  int y = spec.TitleY;
  // At height 12 the loop stops and the title is written even if still wider than room.
  while (font.height > 12 && TextWidth(font, title) > room) {
    --font.height;
    ++y;  // one pixel lower for every pixel less, roughly centring it on the cap
  }
  // The title moves only half as far down as y did: after four steps y is TitleY + 4 and the text
  // goes to TitleY + 2.
  TextWithShadow(title, 0, header.Width(), 'c', Rgb(255, 255, 0), header, y - (y - spec.TitleY) / 2,
                 font);
  return true;
}

}  // namespace meldora

namespace meldora {

// The loop runs to i = size so the word after the last blank is handled; the first word of a line
// is never measured, so an over-wide word keeps its own line.
std::string WrapToWidth(std::string_view text, const FontSpec& font, int width) {
  std::string out, line;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view word = text.substr(i, j - i);
    const std::string trial = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && TextWidth(font, trial) > width) {
      out += line + "\n";
      line = std::string(word);
    } else {
      line = trial;
    }
    i = j + 1;
  }
  return out + line;
}

int FittingHeight(std::string_view text, FontSpec font, int width, int maxHeight, int minHeight) {
  // Heights from font.height down to minHeight + 1 are tried; minHeight itself is returned
  // unchecked.
  for (int h = font.height; h > minHeight; --h) {
    font.height = h;
    const std::string wrapped = WrapToWidth(text, font, width);
    int lines = 1, widest = 0;
    std::size_t start = 0;
    // Each line is measured, since a single long word can leave a line wider than width.
    for (std::size_t k = 0; k <= wrapped.size(); ++k)
      if (k == wrapped.size() || wrapped[k] == '\n') {
        widest =
            std::max(widest, TextWidth(font, std::string_view(wrapped).substr(start, k - start)));
        start = k + 1;
        if (k < wrapped.size()) ++lines;
      }
    // Example: three lines at height 16 fit maxHeight 50 (48), while at height 17 they take 51 and
    // do not.
    if (lines * h <= maxHeight && widest <= width) return h;
  }
  return minHeight;
}

}  // namespace meldora

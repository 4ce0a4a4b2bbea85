/*
 * Turns UTF-8 text into capitals one code point at a time, through a fixed table of Latin, Greek
 * and Cyrillic ranges. Characters outside those ranges are copied unchanged.
 */
#include "ui/windows/text_case.h"

#include "platform/text.h"

namespace meldora {
namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 letters
  if (c == 0xFF) return 0x178;
  // In these Latin Extended-A runs the capital is even and the small letter odd. For example,
  // 0x101 becomes 0x100.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  // In these runs the order is reversed, so an even code point is the small letter. For example,
  // 0x17E becomes 0x17D.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic а..я
  // These small letters lie 80 above their capitals, so 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;                // ѐ..џ
  return c;
}

}  // namespace

std::string UpperCaseText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) AppendUtf8(out, Upper(NextCodePoint(utf8, pos)));
  return out;
}

}  // namespace meldora

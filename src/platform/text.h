#pragma once
// Code page 1251: the single place where files, wire messages and web forms (Windows-1251
// byte strings) meet the interface text (UTF-8).
#include <string>
#include <string_view>

namespace meldora {

// Windows-1251 bytes to UTF-8. Every byte value has a character (0x98, unassigned in the
// code page, maps to U+0098 so that the round trip stays exact).
std::string Cp1251ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1251 bytes. A character with no 1251 form, and any malformed UTF-8
// sequence, becomes "?".
std::string Utf8ToCp1251(std::string_view utf8);

// The Unicode code point of one 1251 byte.
char32_t Cp1251ToCodePoint(unsigned char byte);

// The 1251 byte of a code point, or '?' when it has none.
unsigned char CodePointToCp1251(char32_t cp);

// Decodes one UTF-8 character starting at text[pos]; advances pos. Returns U+FFFD for a
// malformed sequence (and advances by one byte).
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Appends the UTF-8 form of cp to out.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace meldora

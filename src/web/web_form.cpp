/*
 * Builds form-encoded post bodies and writes ratings as plain decimal text for them.
 * EscapeFormValue encodes a value byte by byte, and UnescapeFormValue reverses it. WebForm::Body
 * joins name=value pairs with "&" in field order and escapes only the values. RatingToWire is
 * separate from the form and only produces text that a caller puts into a field.
 */
#include "web/web_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace meldora {
namespace {

// Bytes that pass unescaped; any byte at 0x80 or above falls outside these ranges and is
// percent-encoded.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

// Returns -1 for a non-hex character, so the caller can leave a malformed escape as it is.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EscapeFormValue(std::string_view value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Only a lower bound: each escaped byte takes three characters, so "a&b" grows from 3 to 5
  // characters.
  out.reserve(value.size());
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High nibble first, then low nibble: "&" (0x26) appends "2" and then "6".
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string UnescapeFormValue(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
               HexValue(s[i + 2]) >= 0) {
      // Joins two hex digits into one byte, so "%41" gives 'A'; the loop then skips the two digits
      // it used.
      out += static_cast<char>(HexValue(s[i + 1]) << 4 | HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string WebForm::Body() const {
  std::string body;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (i > 0) body += '&';
    body += Fields[i].Name;
    body += '=';
    body += EscapeFormValue(Fields[i].Value);
  }
  return body;
}

std::string RatingToWire(double rating) {
  if (!std::isfinite(rating) || std::fabs(rating) < 0.00001) return "0";
  // The decimal exponent of the value as fifteen significant digits write it.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.14e", rating);
  const char* e = std::strchr(buf, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  // Example: 12345.678 has exponent 4, so 10 decimals are written, which makes 15 significant
  // digits; from exponent 14 upward no decimals remain.
  const int decimals = exponent >= 14 ? 0 : 14 - exponent;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rating);
  std::string s = buf;
  // Zeros are trimmed only after a point, so "12345.6780000000" becomes "12345.678" while "100"
  // keeps its zeros.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace meldora

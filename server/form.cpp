/*
 * Turns form bodies into a checked list of fields and holds the field rules the services apply to
 * them. Parse splits the body on "&", bounds each raw component before PercentDecode decodes it,
 * then checks decoded size, duplicate names and field count, and refuses the whole body on any
 * failure. CheckAccountField is the one character-set rule: the Is... helpers are thin gates over
 * its 1/2/3 result, adding length rules where the Chars kind has none. The number parsers,
 * FormatRating, ReadJpegSize and LogSafe share no state and each stands alone.
 */
#include "form.h"

#include <cmath>
#include <cstdio>

namespace meldora::server {
namespace {

// Returns the digit value 0 to 15, or -1, which PercentDecode takes as a malformed escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes of code page 1251 counted as Cyrillic: the two single codes and everything from 0xC0 up.
bool IsCyrillic(unsigned char c) {
  return c == 0xA8 || c == 0xB8 || c >= 0xC0;
}

// Letters, digits and eight punctuation marks; a blank, "$", "*", "~", "#" and "%" all fall
// outside, so a value that passes CheckAccountField never holds a reply separator.
bool IsAllowedLatin(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '(':
    case ')':
    case ',':
    case '-':
    case '.':
    case '@':
    case '_':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // "+" means a blank only in form encoding; a literal plus travels as "%2B".
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Needs two more characters after the "%": "a%4" (size 3, i = 1) gives 1 + 2 >= 3 and is
      // refused, while "%41" at i = 0 passes and yields the single byte 0x41.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]);
      int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      // Skips the two hex digits already consumed.
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string PercentEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Only unreserved characters stay as they are; a blank becomes "%20", never "+", and each
    // result decodes back through PercentDecode to the same bytes.
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::optional<Form> Form::Parse(std::string_view body, const FormLimits& limits) {
  // Refused before any splitting or decoding work.
  if (body.size() > limits.maxBody) return std::nullopt;
  Form form;
  size_t start = 0;
  // The "<=" lets the loop reach an empty last part; the breaks at end == body.size() end it, so
  // each "&"-separated part is visited once.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view part = body.substr(start, end - start);
    start = end + 1;
    if (part.empty()) {
      if (end == body.size()) break;
      continue;  // "a=1&&b=2" or a trailing "&": nothing to read there
    }
    // A part without "=" is a name with an empty value.
    size_t eq = part.find('=');
    std::string_view rawName = part.substr(0, eq);
    std::string_view rawValue =
        eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
    // An encoded byte takes at most three characters ("%XY"), so three times the decoded limit
    // bounds the raw text: with maxValue 256, a raw value over 768 characters is refused without
    // being decoded.
    if (rawName.size() > limits.maxName * 3 || rawValue.size() > limits.maxValue * 3) {
      return std::nullopt;
    }
    auto name = PercentDecode(rawName);
    auto value = PercentDecode(rawValue);
    if (!name || !value || name->empty()) return std::nullopt;
    if (name->size() > limits.maxName || value->size() > limits.maxValue) return std::nullopt;
    // A duplicate refuses the whole form rather than picking one value; Has is a linear search,
    // kept short by maxFields.
    if (form.Has(*name)) return std::nullopt;
    if (form.fields_.size() >= limits.maxFields) return std::nullopt;
    form.fields_.push_back({std::move(*name), std::move(*value)});
    if (end == body.size()) break;
  }
  return form;
}

// Linear scan in arrival order; names are unique after Parse, so the first match is the only one.
const std::string* Form::Find(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.name == name) return &field.value;
  }
  return nullptr;
}

// Length limits by kind come first, then the character walk: result starts at 3, a Cyrillic byte
// lowers it to 2 only while it is still 3, and any byte outside both sets sets 1 for good. Kinds
// without Cyrillic then turn 2 into 1, so a 5-byte Cyrillic city ends at 2 and the same text as a
// nick ends at 1.
int CheckAccountField(std::string_view text, FieldKind kind) {
  if (text.empty()) return 1;
  const size_t n = text.size();
  switch (kind) {
    case FieldKind::Nick:
      if (n > 12) return 1;
      break;
    case FieldKind::City:
      if (n > 15) return 1;
      break;
    case FieldKind::Password:
      if (n > 12 || n < 4) return 1;
      break;
    case FieldKind::EMail:
      if (n > 30) return 1;
      break;
    case FieldKind::Chars:
      break;
  }
  // One-byte values are refused for every kind but Chars.
  if (kind != FieldKind::Chars && n == 1) return 1;
  int result = 3;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsCyrillic(c)) {
      if (result == 3) result = 2;
    } else if (!IsAllowedLatin(c)) {
      result = 1;
    }
  }
  if (result == 2 &&
      (kind == FieldKind::Nick || kind == FieldKind::Password || kind == FieldKind::EMail)) {
    result = 1;
  }
  // The first "@" must be neither first nor last: "a@b" passes, "@b" and "a@" fail.
  if (kind == FieldKind::EMail && result == 3) {
    size_t at = text.find('@');
    if (at == std::string_view::npos || at < 1 || at + 1 == n) result = 1;
  }
  return result;
}

bool IsAccountNick(std::string_view text) {
  return CheckAccountField(text, FieldKind::Nick) == 3;
}

bool IsWorldNick(std::string_view text) {
  // The world lists take the passport nick, where a Cyrillic letter keeps the warning result.
  if (text.empty() || text.size() > 12 || text.size() == 1) return false;
  // The Chars kind has no length rule, hence the 2-to-12 check above; a Cyrillic result of 2 is
  // accepted.
  return CheckAccountField(text, FieldKind::Chars) >= 2;
}

bool IsCity(std::string_view text) {
  // Accepts the Cyrillic warning result as well as plain text; the 15-byte limit comes from
  // CheckAccountField.
  return CheckAccountField(text, FieldKind::City) >= 2;
}
bool IsPassword(std::string_view text) {
  return CheckAccountField(text, FieldKind::Password) == 3;
}
bool IsEMail(std::string_view text) {
  return CheckAccountField(text, FieldKind::EMail) == 3;
}

bool IsToken(std::string_view text, size_t maxLength) {
  // "#" lies outside the allowed set, so a lone "#" is let in here before the character check
  // could refuse it; "##" is still refused.
  if (text == "#") return true;
  if (text.empty() || text.size() > maxLength) return false;
  return CheckAccountField(text, FieldKind::Chars) >= 2;
}

bool IsInfoText(std::string_view text, size_t maxLength) {
  if (text.size() > maxLength) return false;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Control bytes, DEL, "$" and "~" are refused; blanks and bytes from 0x80 up pass, so code
    // page 1251 text fits.
    if (c < 0x20 || c == 0x7F || c == '$' || c == '~') return false;
  }
  return true;
}

std::optional<int64_t> ParseAmount(std::string_view text) {
  bool negative = false;
  // One leading "-" only: "-" alone leaves an empty text that ParseCount refuses, "--5" fails on
  // the second "-", and "-0" gives 0.
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  auto count = ParseCount(text);
  if (!count) return std::nullopt;
  return negative ? -*count : *count;
}

std::optional<int64_t> ParseCount(std::string_view text) {
  // Nine digits cap the value at 999,999,999, far inside int64; a "+" sign or a blank is refused.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<double> ParseRating(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // The first "." or "," splits; a second separator, as in "1.2.3", lands in the fraction and
  // fails the digit check.
  size_t sep = text.find_first_of(".,");
  std::string_view whole = text.substr(0, sep);
  std::string_view fraction =
      sep == std::string_view::npos ? std::string_view{} : text.substr(sep + 1);
  if (whole.empty() || whole.size() > 9 || fraction.size() > 20) return std::nullopt;
  // "5." is refused here and ".5" by the empty whole above; "12,5" gives 12.5.
  if (sep != std::string_view::npos && fraction.empty()) return std::nullopt;
  double value = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  double scale = 0.1;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    // Each fraction digit is added at its decimal place as a double, so "0.1" yields the nearest
    // double rather than an exact tenth.
    value += (c - '0') * scale;
    scale /= 10;
  }
  return negative ? -value : value;
}

std::string FormatRating(double value) {
  // NaN and the infinities also write "0".
  if (!std::isfinite(value) || std::fabs(value) < 0.00001) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0" || text.empty()) return "0";
  return text;
}

std::optional<JpegSize> ReadJpegSize(std::string_view bytes) {
  // Bytes are read unsigned so comparisons with 0xFF hold where char is signed.
  auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
  size_t pos = 2;
  while (pos + 4 <= bytes.size()) {
    if (at(pos) != 0xFF) return std::nullopt;
    unsigned char marker = at(pos + 1);
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // Standalone markers (start and end of image, restarts, TEM) carry no length, so only their
    // two marker bytes are skipped.
    if (marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      pos += 2;
      continue;
    }
    // The big-endian length counts its own two bytes but not the marker, hence the refusal below 2
    // and pos + 2 + length as the next marker.
    size_t length = (size_t{at(pos + 2)} << 8) | at(pos + 3);
    if (length < 2 || pos + 2 + length > bytes.size()) return std::nullopt;
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // After the length come a precision byte, then height and width, two big-endian bytes each;
      // length >= 7 together with the bounds check above keeps pos + 8 inside the bytes.
      if (length < 7) return std::nullopt;
      JpegSize size;
      size.height = (at(pos + 5) << 8) | at(pos + 6);
      size.width = (at(pos + 7) << 8) | at(pos + 8);
      return size;
    }
    pos += 2 + length;
  }
  // Reached when the bytes end before any start-of-frame segment.
  return std::nullopt;
}

std::string LogSafe(std::string_view text, size_t maxLength) {
  std::string out;
  for (char ch : text) {
    // Checked before each byte, so "..." is added only when bytes remain past the limit: "abcdef"
    // with 4 gives "abcd...".
    if (out.size() >= maxLength) {
      out += "...";
      break;
    }
    auto c = static_cast<unsigned char>(ch);
    // Blanks and every non-ASCII byte become "?", so a value stays one field of the log line.
    out.push_back(c >= 0x21 && c < 0x7F ? ch : '?');
  }
  return out;
}

}  // namespace meldora::server

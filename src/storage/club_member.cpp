/*
 * Reads and writes the fixed-width fields of a member line. The getters cut 1-based columns and
 * parse them with blanks allowed around, returning nothing for a non-number. BuildMemberLine
 * clamps each value to its column so the line is exactly 59 characters. The password field keeps
 * five bytes as three-digit numbers shifted by kPasswordOffset.
 */
#include "storage/club_member.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/text_fields.h"

namespace meldora {
namespace {

std::string_view Sub(std::string_view s, std::size_t from1, std::size_t len) {
  // from1 is 1-based; a from1 of 0 wraps around and also yields an empty view.
  if (from1 - 1 >= s.size()) return {};
  return s.substr(from1 - 1, len);
}

std::optional<int> ParseInt(std::string_view s) {
  s = TrimSpaces(s);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Empty, partly numeric or overflowing text gives nothing; a leading "+" is dropped first
  // because from_chars rejects it.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string EncodePassword(std::string_view password) {
  std::string padded(password.substr(0, 5));
  padded.resize(5, ' ');
  std::string out;
  for (char c : padded) {
    char buf[8];
    // e.g. "A" (65) becomes "202" and a padding blank becomes "169"; bytes 0..255 map to 137..392.
    std::snprintf(buf, sizeof buf, "%03d", static_cast<unsigned char>(c) + kPasswordOffset);
    out += buf;
  }
  return out;
}

std::optional<std::string> DecodePassword(std::string_view encoded) {
  if (encoded.size() != 15) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < 15; i += 3) {
    int v = 0;
    for (std::size_t k = i; k < i + 3; ++k) {
      if (encoded[k] < '0' || encoded[k] > '9') return std::nullopt;
      v = v * 10 + (encoded[k] - '0');
    }
    v -= kPasswordOffset;
    // A triple below 137 or above 392 is no valid encoding and rejects the whole field.
    if (v < 0 || v > 255) return std::nullopt;
    out += static_cast<char>(v);
  }
  return out;
}

bool IsEmptyMemberSlot(std::string_view line) {
  return line.size() < 37 || line[36] == '#';
}

bool MemberButtonClickable(std::string_view line) {
  return line.size() >= 33 && line[32] != '#';
}

std::string MemberName(std::string_view line) {
  std::string name(Sub(line, 1, 20));
  name.resize(20, ' ');
  return name;
}

std::optional<double> ParseCommaDecimal(std::string_view text) {
  std::string s(TrimSpaces(text));
  if (s.empty() || s.size() > 32) return std::nullopt;
  std::replace(s.begin(), s.end(), ',', '.');
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool ok = (c >= '0' && c <= '9') || c == '.' || (i == 0 && (c == '-' || c == '+'));
    if (!ok) return std::nullopt;
  }
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The character check still lets "1.2.3" or "-" through, so strtod must consume every character.
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> MemberRating(std::string_view line) {
  return ParseCommaDecimal(Sub(line, 21, 10));
}

// The whole rounds field, so that counts above 999 keep all their digits.
std::optional<int> MemberRounds(std::string_view line) {
  return ParseInt(Sub(line, 31, 7));
}

std::optional<int> MemberCycleScore(std::string_view line) {
  return ParseInt(Sub(line, 39, 6));
}

std::string MemberEncodedPassword(std::string_view line) {
  return std::string(Sub(line, 45, 15));
}

std::string FormatMemberRating(double rating) {
  rating = std::clamp(rating, -99.99, 99.99);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", rating);
  std::string s = buf;
  // A tiny negative value would print as "-0.000000"; it is stored as zero instead.
  if (s == "-0.000000") s = "0.000000";
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string BuildMemberLine(std::string_view name, double rating, int rounds, int cycleScore,
                            std::string_view encodedPassword) {
  std::string line(name.substr(0, 20));
  line.resize(20, ' ');
  // 20 + 10 + 7 + 1 + 6 + 15 gives 59 columns; the lowest rating "-99,990000" is exactly 10
  // characters.
  line += PadLeft(FormatMemberRating(rating), 10);
  line += PadLeft(std::to_string(std::clamp(rounds, 0, 9999999)), 7);
  line += ' ';
  line += PadLeft(std::to_string(std::clamp(cycleScore, -99999, 999999)), 6);
  std::string pw(encodedPassword.substr(0, 15));
  pw.resize(15, '#');
  line += pw;
  return line;
}

}  // namespace meldora

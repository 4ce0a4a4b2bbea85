#pragma once
// Blanks around the fixed-width fields of files, wire messages and lists: trimming them off
// and padding a value out to its column. Pure, for every layer (like text.h); only the space
// character counts as a blank here, since the fields are padded with spaces and nothing else.
#include <cstddef>
#include <string>
#include <string_view>

namespace meldora {

// s without its trailing spaces.
constexpr std::string_view TrimRight(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// s without its leading and trailing spaces.
constexpr std::string_view TrimSpaces(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : TrimRight(s.substr(first));
}

// s with spaces in front up to `width` characters (a longer s is left as it is).
inline std::string PadLeft(std::string_view s, std::size_t width) {
  std::string out(s.size() < width ? width - s.size() : 0, ' ');
  out += s;
  return out;
}

// s with spaces after it up to `width` characters (a longer s is left as it is).
inline std::string PadRight(std::string_view s, std::size_t width) {
  std::string out(s);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// s cut or padded with spaces to exactly `width` characters.
inline std::string FitWidth(std::string_view s, std::size_t width) {
  return PadRight(s.substr(0, width), width);
}

}  // namespace meldora

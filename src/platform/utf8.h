#pragma once
// Small helpers for UTF-8 text in controls: counting and cutting by characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace meldora::utf8 {

// The number of characters (code points) in s.
std::size_t Length(std::string_view s);
// The byte offset of character index i (s.size() when i is past the end).
std::size_t Offset(std::string_view s, std::size_t i);
// The first n characters of s.
inline std::string Prefix(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, Offset(s, n)));
}

}  // namespace meldora::utf8

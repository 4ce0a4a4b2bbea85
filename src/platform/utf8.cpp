/*
 * Counts and indexes UTF-8 by skipping continuation bytes (10xxxxxx), so each lead byte marks one
 * character.
 */
#include "platform/utf8.h"

namespace meldora::utf8 {

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::size_t Offset(std::string_view s, std::size_t i) {
  std::size_t byte = 0;
  // Each pass steps over one lead byte and its continuation bytes; reaching the end of s stops
  // early.
  while (byte < s.size() && i > 0) {
    ++byte;
    while (byte < s.size() && IsContinuation(static_cast<unsigned char>(s[byte]))) ++byte;
    --i;
  }
  return byte;
}

}  // namespace meldora::utf8

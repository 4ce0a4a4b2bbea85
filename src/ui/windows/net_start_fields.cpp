/*
 * Checks the address and port field text while typing, and turns the port text into a number once
 * the protocol's ValidPortText accepts it.
 */
#include "ui/windows/net_start_fields.h"

#include <algorithm>

#include "net/net_protocol.h"

namespace meldora {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool AddressTextAccepted(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; });
}

bool PortTextAccepted(std::string_view text) {
  return text.size() <= 5 && std::all_of(text.begin(), text.end(), IsDigit);
}

std::optional<int> PortNumber(std::string_view text) {
  if (!ValidPortText(text)) return std::nullopt;
  int value = 0;
  // Only accepted digits reach this loop, so the value builds up one decimal digit at a time.
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace meldora

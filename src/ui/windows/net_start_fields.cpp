#include "ui/windows/net_start_fields.h"

#include <algorithm>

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

bool ServerAddressValid(std::string_view text) {
  if (!AddressTextAccepted(text)) return false;
  if (std::count(text.begin(), text.end(), '.') != 3 || text.ends_with('.')) return false;
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    std::size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    const std::size_t length = end - start;
    if (length < 1 || length > 3) return false;
    start = end + 1;
  }
  return true;
}

std::optional<int> PortNumber(std::string_view text) {
  if (text.empty() || !PortTextAccepted(text)) return std::nullopt;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

std::string NetworkName(std::string_view name) {
  std::string n(name.substr(0, std::min<std::size_t>(4, name.size())));
  n.resize(4, ' ');
  return n;
}

}  // namespace meldora

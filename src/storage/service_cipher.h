#pragma once
// The service addresses in the options file are kept enciphered: each byte is mixed with a
// rolling key and written as two hexadecimal digits, so the line stays plain ASCII.
#include <optional>
#include <string>
#include <string_view>

namespace meldora {

std::string EncipherServiceAddress(std::string_view plain);

// Nothing when the text is not a well-formed enciphered value.
std::optional<std::string> DecipherServiceAddress(std::string_view cipher);

}  // namespace meldora

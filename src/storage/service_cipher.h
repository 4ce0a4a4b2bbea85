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

// The base address of the club's services built into the program, enciphered as above: the
// reference server on this machine, "http://127.0.0.1:8062/". Every service lives under it
// at a fixed path (web/service_addresses.h).
inline constexpr std::string_view kBuiltInServicesBaseCipher =
    "25180E09B1BAA46F5C46BD82EE8FFFEAEB9C8481EBD7";
std::string BuiltInServicesBase();

// The defaults of options lines 26 and 31: the records and statistics services under the
// built-in base.
std::string DefaultWorldRecordsService();
std::string DefaultWorldService();

}  // namespace meldora

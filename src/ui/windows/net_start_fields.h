#pragma once
// The fields of the network start dialog: what the address and port fields accept while
// typing, and the checks "Ok" makes before a server starts listening or a client connects.
#include <optional>
#include <string>
#include <string_view>

namespace meldora {

// The address field holds only the digits and "."; the port field only digits, at most five.
bool AddressTextAccepted(std::string_view text);
bool PortTextAccepted(std::string_view text);

// A server address as the client may connect to it: digits and exactly three "." characters,
// not at the end, and one to three characters in each of the four parts.
bool ServerAddressValid(std::string_view text);

// The port number of the port field: 1..65535, nothing for an empty field, zero or a number
// above 65535.
std::optional<int> PortNumber(std::string_view text);

// The network name of a player: the first four characters of the name padded with blanks
// (Windows-1251 bytes), as every machine shows it.
std::string NetworkName(std::string_view name);

}  // namespace meldora

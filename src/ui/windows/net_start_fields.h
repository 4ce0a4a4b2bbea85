#pragma once
// The fields of the network start dialog: what the address and port fields accept while
// typing, and the port number "Ok" starts with (the address and port checks themselves are
// the protocol's, net/net_protocol.h).
#include <optional>
#include <string_view>

namespace meldora {

// The address field holds only the digits and "."; the port field only digits, at most five.
bool AddressTextAccepted(std::string_view text);
bool PortTextAccepted(std::string_view text);

// The port number of the port field: 1..65535; nothing for an empty field, zero or a number
// above 65535.
std::optional<int> PortNumber(std::string_view text);

}  // namespace meldora

#pragma once
// The IPv4 addresses of this machine's network interfaces, for the players who want to tell
// each other where the game is served.
#include <string>
#include <vector>

namespace meldora {

// The addresses of the interfaces that are up, in the order the system lists them, without
// the loopback interface and without repeats; at most `limit`.
std::vector<std::string> LocalInterfaceAddresses(std::size_t limit = 5);

}  // namespace meldora

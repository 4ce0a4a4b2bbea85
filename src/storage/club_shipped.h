#pragma once
// The club files as the program ships them: five empty member slots, a starting top ten,
// the marker and control lines and the right checksum.
#include <filesystem>

#include "storage/club_file.h"

namespace meldora {

ClubLines ShippedClubLines(bool lanClub);

enum class ShipStatus { Written, AlreadyThere, Failed };

// Writes the shipped file at path only when no file is there, so a player's club is never
// replaced.
ShipStatus ShipClubFile(const std::filesystem::path& path, bool lanClub);

}  // namespace meldora

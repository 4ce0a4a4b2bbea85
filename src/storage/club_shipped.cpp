/*
 * Builds the factory contents of a club file and writes it only where nothing exists yet.
 * ShippedClubLines fills the line array in a fixed order (five member slots, the top ten, the
 * marker line, the control line) and renews the checksum last, because the checksum covers lines
 * that must already be in place. ShipClubFile hands that array to the club writer.
 */
#include "storage/club_shipped.h"

#include <cstdio>

#include "storage/club_member.h"
#include "storage/history.h"

namespace meldora {
namespace {

struct Entry {
  const char* name;
  int score;
};

constexpr Entry kLocalTopTen[] = {
    {"Aurelia", 420},    {"Bartholomew", 365}, {"Cassandra", 310}, {"Desmond", 260},
    {"Evangeline", 215}, {"Fitzgerald", 170},  {"Genevieve", 130}, {"Horatio", 95},
    {"Isadora", 60},     {"Jasper", 30},
};

constexpr Entry kLanTopTen[] = {
    {"Kestrel", 140}, {"Lavinia", 120}, {"Mortimer", 100}, {"Nerissa", 85},   {"Octavian", 70},
    {"Prudence", 55}, {"Quentin", 40},  {"Rosalind", 28},  {"Sebastian", 16}, {"Theodora", 8},
};

// Name left-aligned in 20 columns and score right-aligned in 6, e.g. "Jasper" then "    30": the
// 26 columns from which the club update reads the score back (columns 21..26).
std::string TopTen(const Entry& e) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%-20s%6d", e.name, e.score);
  return buf;
}

}  // namespace

ClubLines ShippedClubLines(bool lanClub) {
  ClubLines l;
  for (int i = 0; i < 5; ++i) l[i] = kEmptyMemberLine;
  const Entry* top = lanClub ? kLanTopTen : kLocalTopTen;
  for (int i = 0; i < 10; ++i) l[5 + i] = TopTen(top[i]);
  l[15] = std::string(1, static_cast<char>(kGameCodeChar)) + "}" +
          (lanClub ? "Meldora LAN club #########" : "Meldora club #############");
  l[16] = std::string("0#####std#") + std::string(18, '0');
  RenewClubChecksum(l);
  return l;
}

ShipStatus ShipClubFile(const std::filesystem::path& path, bool lanClub) {
  std::error_code ec;
  // symlink_status is used, so a link whose target is missing still counts as a file already
  // there.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    return ShipStatus::AlreadyThere;
  // A failure here is not reported separately; it shows up as a failed write below.
  std::filesystem::create_directories(path.parent_path(), ec);
  const ClubFileRef ref{path, true};
  return WriteClubFile(ref, ShippedClubLines(lanClub)) == ClubWriteStatus::Saved
             ? ShipStatus::Written
             : ShipStatus::Failed;
}

}  // namespace meldora

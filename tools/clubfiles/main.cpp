// Writes the club files the program ships with ("Tavlo4.clb" and "Tavlo4.net") into the
// given folder, but only where none is there: a player's club is never replaced.
#include <cstdio>
#include <filesystem>

#include "storage/club_file.h"
#include "storage/club_shipped.h"

int main(int argc, char** argv) {
  using namespace meldora;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  int failures = 0;
  for (bool lan : {false, true}) {
    const auto path = folder / (lan ? kClubFileNet : kClubFileLocal);
    switch (ShipClubFile(path, lan)) {
      case ShipStatus::Written:
        std::printf("wrote %s\n", path.c_str());
        break;
      case ShipStatus::AlreadyThere:
        break;
      case ShipStatus::Failed:
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++failures;
        break;
    }
  }
  return failures == 0 ? 0 : 1;
}

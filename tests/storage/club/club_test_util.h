#pragma once
// Small club files for the tests.
#include <initializer_list>
#include <string>

#include "storage/club_file.h"
#include "storage/club_member.h"
#include "storage/club_shipped.h"

namespace meldora::testing {

inline std::string Member(const std::string& name, double rating, int rounds = 10, int cycle = 0,
                          const std::string& password = "pw") {
  return BuildMemberLine(name, rating, rounds, cycle, EncodePassword(password));
}

// The shipped club with members of the given ratings in the first slots.
inline ClubLines ClubWithRatings(std::initializer_list<double> ratings) {
  ClubLines l = ShippedClubLines(false);
  int i = 0;
  for (double r : ratings) {
    l[i] = Member("M" + std::to_string(i + 1), r);
    ++i;
  }
  RenewClubChecksum(l);
  return l;
}

}  // namespace meldora::testing

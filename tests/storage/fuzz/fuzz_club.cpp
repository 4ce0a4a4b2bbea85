// The club file check and the member updates on arbitrary bytes: no crash, and every update
// of a well-formed file keeps it well-formed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/club_file.h"
#include "storage/club_login.h"
#include "storage/club_member.h"
#include "storage/club_update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)ClubBytesValid(bytes);
  auto lines = ParseClubLines(bytes);
  if (!lines) return 0;
  (void)ClubSelectsRussian(*lines);
  (void)ClubIddEdition(*lines);
  for (int i = 1; i <= 5; ++i) (void)LoginMember(*lines, i, "x", "pw");
  ClubLines changed = *lines;
  RemoveMemberLines(changed, 1 + static_cast<int>(size % 5));
  InsertMemberLines(changed, (*lines)[0]);
  RenewClubChecksum(changed);
  if (!ParseClubLines(FormatClubFile(changed))) std::abort();
  return 0;
}

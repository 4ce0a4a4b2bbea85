#pragma once
// Changes to the club: removing a member, entering a finished game (top ten at the end of a
// cycle, members kept in order of rating), changing a member's name.
#include <string>
#include <string_view>

#include "storage/club_file.h"

namespace meldora {

inline constexpr int kClubCycleRounds = 20;

struct InsertOutcome {
  int TopTenPlace = 0;  // 1..10 when the cycle score entered the top ten, else 0
  int MemberPlace = 0;  // 1..5 where the member line now stands, 0 when not kept
};

// Member index (1..5) removed: the lines below move up, line 5 becomes an empty slot. Other
// indexes change nothing.
void RemoveMemberLines(ClubLines& lines, int index);

// Enters a member line. When its round count completes a cycle, its cycle score enters the
// top ten above the first score it equals or beats, and the line's cycle score goes back to 0.
// The line then goes above the first member whose rating it equals or beats, or into the
// first empty slot. enterTopTen false skips the top ten (used when only a name changes).
InsertOutcome InsertMemberLines(ClubLines& lines, std::string memberLine, bool enterTopTen = true);

struct ClubUpdateResult {
  ClubWriteStatus Status = ClubWriteStatus::Failed;
  InsertOutcome Outcome;
};

ClubWriteStatus RemoveMember(const ClubFileRef& ref, int index, const WriteProbe& probe = {});
ClubUpdateResult InsertMember(const ClubFileRef& ref, const std::string& memberLine,
                              const WriteProbe& probe = {});

// The end-of-game update in one safe write: the member's old line (index 1..5; 6 for a new
// member) is removed and the new line inserted.
ClubUpdateResult RecordMemberGame(const ClubFileRef& ref, int index, const std::string& memberLine,
                                  const WriteProbe& probe = {});

// Changing the name: the old line (index 1..5) goes, the line with the new name and encoded
// password comes back in its place by rating. The top ten is not touched.
ClubUpdateResult ChangeMemberName(const ClubFileRef& ref, int index, std::string_view newName,
                                  std::string_view newEncodedPassword);

}  // namespace meldora

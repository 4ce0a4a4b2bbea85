/*
 * Edits the member and top-ten lines of a club file. Every public call goes through Update, which
 * reads the whole file, removes the member's old line, inserts the new one and writes everything
 * back in one write, so the member is never left removed and not yet re-entered. InsertMemberLines
 * first settles the top ten for a completed cycle, then places the member line by rating among the
 * five member slots.
 */
#include "storage/club_update.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "storage/club_member.h"

namespace meldora {
namespace {

constexpr int kFirstTopTen = 5;  // index of line 6

// A top-ten score that does not read as a number counts as the lowest possible.
long TopTenScore(const std::string& line) {
  // The score sits in columns 21..26; a line of 20 characters or fewer yields an empty field and
  // so the lowest score. E.g. "Jasper" padded to 20 plus "    30" gives 30.
  std::string_view f = std::string_view(line).substr(std::min<std::size_t>(20, line.size()));
  std::string s(f.substr(0, 6));
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  bool rest_blank = true;
  // strtol skips leading blanks itself; inside the 6-column field only blanks may follow the
  // digits.
  for (const char* p = end; *p; ++p) rest_blank = rest_blank && *p == ' ';
  if (end == s.c_str() || !rest_blank) return std::numeric_limits<long>::min();
  return v;
}

std::string TopTenLine(std::string_view memberLine, int score) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%6d", score);
  // Cutting to 6 keeps the column width when a score needs more digits, at the cost of its last
  // digits.
  return MemberName(memberLine) + std::string(buf).substr(0, 6);
}

// Cycle score back to 0: positions 39..43 blanks, 44 "0".
void ResetCycleScore(std::string& line) {
  // Indexes 38..43 are positions 39..44; a line shorter than 44 keeps its cycle score.
  if (line.size() >= 44) line.replace(38, 6, "     0");
}

}  // namespace

void RemoveMemberLines(ClubLines& lines, int index) {
  if (index < 1 || index > 5) return;
  for (int i = index - 1; i < 4; ++i) lines[i] = lines[i + 1];
  lines[4] = kEmptyMemberLine;
}

// memberLine is taken by value because its cycle score is reset in this copy before it is stored.
InsertOutcome InsertMemberLines(ClubLines& lines, std::string memberLine, bool enterTopTen) {
  InsertOutcome out;
  const int rounds = MemberRounds(memberLine).value_or(0);
  // Only at a cycle boundary: rounds 20, 40, ... qualify and round 0 never does. The cycle score
  // is reset even when it does not reach the top ten or cannot be read.
  if (enterTopTen && rounds > 0 && rounds % kClubCycleRounds == 0) {
    if (auto score = MemberCycleScore(memberLine)) {
      for (int i = kFirstTopTen; i < kFirstTopTen + 10; ++i) {
        // Ties go above: with 420, 365, ... a new 365 takes place 2, the old 365 moves to place 3,
        // and the tenth line falls off.
        if (TopTenScore(lines[i]) > *score) continue;
        for (int k = kFirstTopTen + 9; k > i; --k) lines[k] = lines[k - 1];
        lines[i] = TopTenLine(memberLine, *score);
        out.TopTenPlace = i - kFirstTopTen + 1;
        break;
      }
    }
    ResetCycleScore(memberLine);
  }
  const double rating = MemberRating(memberLine).value_or(0.0);
  for (int i = 0; i < 5; ++i) {
    // An existing line whose rating cannot be read counts as -1e9, so any new line goes above it.
    // When all five are rated higher, the line is dropped and MemberPlace stays 0.
    const bool place =
        IsEmptyMemberSlot(lines[i]) || MemberRating(lines[i]).value_or(-1e9) <= rating;
    if (!place) continue;
    for (int k = 4; k > i; --k) lines[k] = lines[k - 1];
    lines[i] = memberLine;
    out.MemberPlace = i + 1;
    break;
  }
  return out;
}

static ClubUpdateResult Update(const ClubFileRef& ref, int removeIndex, const std::string* line,
                               bool enterTopTen, const WriteProbe& probe) {
  ClubUpdateResult r;
  // Checked before reading, so a club that may not be written is not even opened.
  if (!ref.Writable) {
    r.Status = ClubWriteStatus::NotAllowed;
    return r;
  }
  auto lines = ReadClubFile(ref.Path);
  if (!lines) {
    r.Status = ClubWriteStatus::Unreadable;
    return r;
  }
  // Removal comes first so the member's old line neither competes for a slot nor pushes out
  // another member; index 0 or 6 removes nothing.
  RemoveMemberLines(*lines, removeIndex);
  if (line) r.Outcome = InsertMemberLines(*lines, *line, enterTopTen);
  r.Status = WriteClubFile(ref, *lines, probe);
  return r;
}

ClubWriteStatus RemoveMember(const ClubFileRef& ref, int index, const WriteProbe& probe) {
  // An out-of-range index reports Saved without reading or writing the file.
  if (index < 1 || index > 5) return ClubWriteStatus::Saved;  // nothing to do
  return Update(ref, index, nullptr, false, probe).Status;
}

ClubUpdateResult InsertMember(const ClubFileRef& ref, const std::string& memberLine,
                              const WriteProbe& probe) {
  return Update(ref, 0, &memberLine, true, probe);
}

ClubUpdateResult RecordMemberGame(const ClubFileRef& ref, int index, const std::string& memberLine,
                                  const WriteProbe& probe) {
  return Update(ref, index, &memberLine, true, probe);
}

ClubUpdateResult ChangeMemberName(const ClubFileRef& ref, int index, std::string_view newName,
                                  std::string_view newEncodedPassword) {
  ClubUpdateResult r;
  auto lines = ReadClubFile(ref.Path);
  // A bad index or an empty slot is reported as Unreadable too, the same as a read failure.
  if (!lines || index < 1 || index > 5 || IsEmptyMemberSlot((*lines)[index - 1])) {
    r.Status = ClubWriteStatus::Unreadable;
    return r;
  }
  const std::string& old = (*lines)[index - 1];
  const std::string line =
      BuildMemberLine(newName, MemberRating(old).value_or(0.0), MemberRounds(old).value_or(0),
                      MemberCycleScore(old).value_or(0), newEncodedPassword);
  // Update reads the file again and removes the old line at index; enterTopTen false leaves the
  // top ten and the kept cycle score as they were.
  return Update(ref, index, &line, false, {});
}

}  // namespace meldora

/*
 * Checks how a member's result reaches the club. InsertMemberLines places a member line among five
 * slots kept in falling rating order. When the member's rounds complete a twenty-round cycle, it
 * also enters the cycle score in the top ten and zeroes it in the stored line. RemoveMemberLines
 * shifts later slots up, and RemoveMember, RecordMemberGame and ChangeMemberName apply such
 * changes to a file in one write each, refusing read-only or unreadable files. BuildEndGameRecord
 * turns a session and a game into a member line and a history entry for SaveEndOfGame, and
 * ClubListText formats a slot for a list button.
 */
#include "storage/club_update.h"

#include <gtest/gtest.h>

#include "club_test_util.h"
#include "storage/club_end_game.h"
#include "storage/club_list.h"
#include "storage/club_login.h"
#include "temp_dir.h"

namespace meldora {
namespace {

using testing::ClubWithRatings;
using testing::Member;
using testing::TempDir;
using testing::WriteBytes;

std::string Name(const std::string& line) {
  return MemberName(line).substr(0, 3);
}

TEST(ClubInsert, MembersStayOrderedByRating) {
  ClubLines l = ClubWithRatings({5, 4, 3, 2, 1});
  // A rating of 6.5 beats the first, 5, so it enters at place 1 and the old fifth, with rating 1,
  // is lost.
  InsertOutcome o = InsertMemberLines(l, Member("Top", 6.5));
  EXPECT_EQ(o.MemberPlace, 1);
  EXPECT_EQ(Name(l[0]), "Top");
  EXPECT_EQ(Name(l[1]), "M1 ");
  EXPECT_EQ(Name(l[4]), "M4 ");  // the fifth member dropped out

  l = ClubWithRatings({5, 4, 3, 2, 1});
  o = InsertMemberLines(l, Member("New", 0.0, 3));
  EXPECT_EQ(o.MemberPlace, 0);  // below all five: not kept
  EXPECT_EQ(l, ClubWithRatings({5, 4, 3, 2, 1}));

  l = ClubWithRatings({5, 4, 3, 2, 1});
  o = InsertMemberLines(l, Member("Tie", 3.0));
  EXPECT_EQ(o.MemberPlace, 3);  // an equal rating goes above
  EXPECT_EQ(Name(l[3]), "M3 ");

  l = ClubWithRatings({2.5, -1});
  o = InsertMemberLines(l, Member("Neg", -50));
  EXPECT_EQ(o.MemberPlace, 3);  // an empty slot takes anyone
  // With two members the newcomer takes the third slot, so the fourth is still empty.
  EXPECT_TRUE(IsEmptyMemberSlot(l[3]));
}

struct TopTenCase {
  const char* name;
  int rounds, score;
  int place;
};

void PrintTo(const TopTenCase& c, std::ostream* os) {
  *os << c.name;
}

class ClubTopTen : public ::testing::TestWithParam<TopTenCase> {};

// The shipped local top ten: 420 365 310 260 215 170 130 95 60 30.
TEST_P(ClubTopTen, EntersAtCycleEnd) {
  const TopTenCase& c = GetParam();
  ClubLines l = ClubWithRatings({1});
  const ClubLines before = l;
  InsertOutcome o = InsertMemberLines(l, Member("Ann", 0.5, c.rounds, c.score));
  EXPECT_EQ(o.TopTenPlace, c.place);
  if (c.place > 0) {
    // A top-ten line is the name in 20 columns and the score right-aligned in six; lines above
    // hers stay, lines below move down one, and the old tenth drops out.
    EXPECT_EQ(l[4 + c.place], "Ann                 " +
                                  std::string(6 - std::to_string(c.score).size(), ' ') +
                                  std::to_string(c.score));
    for (int p = 1; p < c.place; ++p) EXPECT_EQ(l[4 + p], before[4 + p]);
    for (int p = c.place + 1; p <= 10; ++p) EXPECT_EQ(l[4 + p], before[3 + p]);
  } else {
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(l[4 + p], before[4 + p]);
  }
  // Only rounds divisible by 20 end a cycle: 41 rounds with 100 points, enough for eighth place,
  // stay out.
  const bool cycleEnd = c.rounds % 20 == 0;
  const std::string& stored = l[o.MemberPlace - 1];
  EXPECT_EQ(MemberCycleScore(stored), cycleEnd ? 0 : c.score);
  if (cycleEnd) {
    // Columns 38 to 43 hold the cycle score right-aligned.
    EXPECT_EQ(stored.substr(38, 6), "     0");
  }
}

// With the shipped scores, 30 ties the tenth and enters at 10, 215 ties the fifth and enters at 5,
// and 100 falls between 130 and 95, so it enters at 8.
INSTANTIATE_TEST_SUITE_P(Cases, ClubTopTen,
                         ::testing::Values(TopTenCase{"EqualToTheTenthEntersAtTen", 20, 30, 10},
                                           TopTenCase{"TieEntersAbove", 40, 215, 5},
                                           TopTenCase{"BestTakesFirst", 60, 999, 1},
                                           TopTenCase{"FortyRoundsEnter", 40, 100, 8},
                                           TopTenCase{"FortyOneRoundsDoNot", 41, 100, 0},
                                           TopTenCase{"BelowAllStaysOut", 20, 29, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClubRemove, LinesMoveUp) {
  ClubLines l = ClubWithRatings({5, 4, 3});
  // The index counts from 1: M2 goes and M3 moves into its slot.
  RemoveMemberLines(l, 2);
  EXPECT_EQ(Name(l[0]), "M1 ");
  EXPECT_EQ(Name(l[1]), "M3 ");
  EXPECT_TRUE(IsEmptyMemberSlot(l[2]));
  EXPECT_EQ(l[4], kEmptyMemberLine);
  ClubLines same = ClubWithRatings({5, 4, 3});
  // An index outside 1 to 5 changes nothing.
  RemoveMemberLines(same, 6);
  EXPECT_EQ(same, ClubWithRatings({5, 4, 3}));
}

TEST(ClubFileUpdates, RemoveRecordAndRename) {
  TempDir dir;
  const ClubFileRef ref{dir / kClubFileLocal, true};
  WriteBytes(ref.Path, FormatClubFile(ClubWithRatings({5, 4, 3, 2, 1})));

  // Quitting a game to the menu removes the member.
  ASSERT_EQ(RemoveMember(ref, 1), ClubWriteStatus::Saved);
  auto l = ReadClubFile(ref.Path);
  ASSERT_TRUE(l);
  EXPECT_EQ(Name((*l)[0]), "M2 ");
  EXPECT_TRUE(ClubBytesValid(FormatClubFile(*l)));

  // Member 4 (rating 1) improves to 4.5: removed and entered above M3 in one write.
  auto r = RecordMemberGame(ref, 4, Member("M5", 4.5, 20, 250));
  ASSERT_EQ(r.Status, ClubWriteStatus::Saved);
  EXPECT_EQ(r.Outcome.MemberPlace, 1);
  EXPECT_EQ(r.Outcome.TopTenPlace, 5);
  l = ReadClubFile(ref.Path);
  EXPECT_EQ(Name((*l)[0]), "M5 ");
  EXPECT_TRUE(IsEmptyMemberSlot((*l)[4]));
  EXPECT_EQ(CheckClubFile(ref.Path).Status, ClubCheckStatus::Ok);

  // A new name keeps rating, rounds and place and leaves the top ten alone.
  const auto topBefore = std::vector<std::string>(l->begin() + 5, l->begin() + 15);
  // Index 1 is now M5, with the 20 rounds just recorded.
  r = ChangeMemberName(ref, 1, "Renamed", EncodePassword("new"));
  ASSERT_EQ(r.Status, ClubWriteStatus::Saved);
  l = ReadClubFile(ref.Path);
  EXPECT_EQ(MemberName((*l)[0]), "Renamed             ");
  EXPECT_EQ(MemberRounds((*l)[0]), 20);
  EXPECT_EQ(DecodePassword(MemberEncodedPassword((*l)[0])), "new  ");
  EXPECT_EQ(std::vector<std::string>(l->begin() + 5, l->begin() + 15), topBefore);

  EXPECT_EQ(RemoveMember({ref.Path, false}, 1), ClubWriteStatus::NotAllowed);
  EXPECT_EQ(InsertMember({dir / "missing.clb", true}, Member("X", 1)).Status,
            ClubWriteStatus::Unreadable);
}

TEST(ClubEndGame, MemberLineAndHistoryRecord) {
  MemberSession s;
  s.MemberIndex = 2;
  s.Name = "Ann                 ";
  s.EncodedPassword = EncodePassword("pw");
  s.Rounds = 20;
  s.Rating = 1.5;
  s.CycleScore = 50;
  // Twenty rounds on top of twenty make 40, a complete cycle, yet the line still carries the cycle
  // score 50 + 200 = 250; the zeroing happens only on insertion.
  EndGameRecord r = BuildEndGameRecord(s, 20, 200, HistoryKind::Local);
  EXPECT_DOUBLE_EQ(r.NewRating, 1.25);
  EXPECT_EQ(r.TotalRounds, 40);
  // The name fills 22 columns and the rating has a decimal comma and six decimals; the rounds are
  // right-aligned to column 36 and the cycle score ends at column 43, followed by the encoded
  // password.
  EXPECT_EQ(r.MemberLine, "Ann" + std::string(19, ' ') + "1,250000" + std::string(5, ' ') + "40" +
                              std::string(4, ' ') + "250" + EncodePassword("pw"));
  EXPECT_TRUE(r.CycleComplete);
  EXPECT_TRUE(r.UpdatesClub);
  EXPECT_EQ(r.History.HName, "Ann");
  // The history keeps this game's rounds and points, not the totals.
  EXPECT_EQ(r.History.HKon, 20);
  EXPECT_EQ(r.History.HRes, 200);
  EXPECT_DOUBLE_EQ(r.History.HRei, 1.25);

  // Account and tournament games leave the club alone, while local and LAN games update it.
  EXPECT_FALSE(BuildEndGameRecord(s, 1, 5, HistoryKind::Account).UpdatesClub);
  EXPECT_FALSE(BuildEndGameRecord(s, 1, 5, HistoryKind::Tournament).UpdatesClub);
  r = BuildEndGameRecord(s, 1, 5, HistoryKind::Lan, JoinHistoryNames({"Ann   ", "Bob", "Cy "}));
  EXPECT_TRUE(r.UpdatesClub);
  EXPECT_FALSE(r.CycleComplete);
  // LAN names lose their trailing blanks and are joined with '/'.
  EXPECT_EQ(r.History.HName, "Ann/Bob/Cy");
  // Two 30-character names and a slash would make 61 characters; the joined text is cut to 51.
  EXPECT_EQ(JoinHistoryNames({std::string(30, 'a'), std::string(30, 'b')}).size(), 51u);
}

TEST(ClubEndGame, SavesHistoryAndClub) {
  TempDir dir;
  const ClubFileRef club{dir / kClubFileLocal, true};
  WriteBytes(club.Path, FormatClubFile(ClubWithRatings({5, 4, 3})));
  LoginResult login = LoginMember(*ReadClubFile(club.Path), 3, "M3", "pw");
  ASSERT_EQ(login.Error, LoginError::None);
  ASSERT_EQ(login.Session.Rounds, 10);

  // Ten more rounds complete the cycle: 1000 points lift M3 to the top of both lists.
  EndGameRecord rec = BuildEndGameRecord(login.Session, 10, 1000, HistoryKind::Local);
  EndGameSaved saved = SaveEndOfGame(rec, 3, dir / kHistoryFolder, club, {"10:00", "01.02.2027"});
  EXPECT_EQ(saved.History, WriteHistoryStatus::Saved);
  ASSERT_TRUE(saved.ClubUpdated);
  EXPECT_EQ(saved.Club.Status, ClubWriteStatus::Saved);
  EXPECT_EQ(saved.Club.Outcome.TopTenPlace, 1);
  EXPECT_EQ(saved.Club.Outcome.MemberPlace, 1);
  auto l = ReadClubFile(club.Path);
  EXPECT_EQ(Name((*l)[0]), "M3 ");
  EXPECT_EQ(MemberRounds((*l)[0]), 20);
  EXPECT_EQ(MemberCycleScore((*l)[0]), 0);
  // There are still three members: M3 left the third slot and the fourth stays empty.
  EXPECT_TRUE(IsEmptyMemberSlot((*l)[3]));
  EXPECT_EQ(CheckHistoryFile(dir / kHistoryFolder, 1).DataLines, 1);

  // A tournament game leaves the club alone but is written to the history.
  const std::string before = testing::ReadBytes(club.Path);
  saved = SaveEndOfGame(BuildEndGameRecord(login.Session, 1, 5, HistoryKind::Tournament), 3,
                        dir / kHistoryFolder, club, {"10:00", "01.02.2027"});
  EXPECT_FALSE(saved.ClubUpdated);
  EXPECT_EQ(testing::ReadBytes(club.Path), before);
  EXPECT_EQ(CheckHistoryFile(dir / kHistoryFolder, 1).DataLines, 2);
}

TEST(ClubList, ButtonTexts) {
  const std::string line = Member("Ann", -2.346, 47, 120);
  const std::string ann = "Ann" + std::string(17, ' ');
  auto wide = [](std::string_view) { return 0; };
  // Mode 1 shows 7 for 47 rounds in seven columns and the cycle score in ten; mode 2 shows all 47
  // rounds in nine columns and the rating rounded to two decimals with a comma.
  EXPECT_EQ(ClubListText(line, 1, wide), ann + "      7" + "       120");
  EXPECT_EQ(ClubListText(line, 2, wide), ann + "       47" + "  -2,35");
  EXPECT_EQ(ClubListText(kEmptyMemberLine, 1, wide), "####################    ###    ######");

  // 10 pixels a character: 360 pixels hold 36 characters.
  auto tenEach = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
  const std::string longName = Member("Abcdefghijklmnopqrst", 1, 5, 9);
  std::string text = ClubListText(longName, 1, tenEach);
  const std::string rest = "      5" + std::string(9, ' ') + "9";
  // The full text would be 20 + 17 = 37 characters, one too many, so the name is cut to 16 and
  // "..." is added: 16 + 3 + 17 = 36.
  EXPECT_EQ(text, "Abcdefghijklmnop..." + rest);
  // Only blanks removed: no dots.
  text = ClubListText(Member("Abc", 1, 5, 9), 1, tenEach);
  // Here trimming one trailing blank of the 20-column name is enough: 19 + 17 = 36.
  EXPECT_EQ(text, "Abc" + std::string(16, ' ') + rest);
}

}  // namespace
}  // namespace meldora

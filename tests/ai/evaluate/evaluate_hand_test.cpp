/*
 * Tests the hand judgement: ScoreRows and its bonuses on hand-built rows, the seen-card counts,
 * and EvaluateHand on hands, tables and heaps laid out by the fixture helpers. Each test builds a
 * fresh RoundState, fills seat 1 through PutHand, PutRow and PutHeap, then checks the score
 * together with the rows written back. Expected scores are spelled as sums so each case shows how
 * its total is made up, and RowsText flattens the rows so a whole split can be compared as one
 * string.
 */
#include "ai/evaluate_hand.h"

#include <gtest/gtest.h>

#include "ai_fixture.h"

namespace meldora {
namespace {

using testing::CombText;
using testing::PutHand;
using testing::PutHeap;
using testing::PutRow;

// One judgement: the score EvaluateHand returns and the rows it fills in.
struct Judged {
  std::int32_t score;
  CombRows rows{RowEmpty};
};

Judged Judge(const RoundState& r, int seat = 1) {
  Judged j;
  // The seat's own cards, values and points are passed, so a test can judge any seat of the same
  // round.
  j.score = EvaluateHand(r, r.Hand[seat], r.HandValue[seat], r.HandPoints[seat], j.rows);
  return j;
}

std::string RowsText(const CombRows& rows) {
  std::string text;
  // Rows 1 to 10 in order, stopping at the first whose first card is empty, so a row after a gap
  // would not show.
  for (int i = 1; i <= 10 && !rows[i].Comb[1].Empty(); ++i) text += "[" + CombText(rows[i]) + "]";
  return text;
}

TEST(ScoreRows, WorkedExampleOfARunAPairAndASingle) {
  TCombH run;
  run.Close = true;
  TCombH pair;
  pair.Types = 3;
  pair.N = 2;
  pair.Summ = 14;
  TCombH single;
  single.Types = 1;
  single.Summ = 10;
  const TCombH rows[3] = {run, pair, single};
  // Built to match the rows checked in WorkedExampleFromAHand, which expects the same score.
  EXPECT_EQ(ScoreRows(rows, 3), 98'020'076);
}

TEST(ScoreRows, BonusesAndTheTwoRowRule) {
  TCombH open1;
  open1.Types = 4;
  TCombH closedSingle;
  closedSingle.Close = true;
  closedSingle.Comb[1] = CardFromAscii("5h");
  TCombH closedPair = closedSingle;
  closedPair.Comb[2] = CardFromAscii("6h");
  const TCombH two[2] = {open1, closedSingle};
  // With two rows, a closed one-card row scores a million more than a closed two-card row.
  EXPECT_EQ(ScoreRows(two, 2), 100'000'000 + 9'000'000 + 100);
  const TCombH twoPair[2] = {open1, closedPair};
  EXPECT_EQ(ScoreRows(twoPair, 2), 100'000'000 + 8'000'000 + 100);
  const TCombH three[3] = {open1, closedSingle, closedPair};  // the rule holds for two rows only
  EXPECT_EQ(ScoreRows(three, 3), 100'000'000 + 8'000'000 + 100);
  const TCombH allClosed[2] = {closedSingle, closedPair};
  // With every row closed the score is the going-out score, whatever the rows hold.
  EXPECT_EQ(ScoreRows(allClosed, 2), kGoingOutScore);

  EXPECT_EQ(SingleOpenBonus(1), 5);
  EXPECT_EQ(SingleOpenBonus(0), 0);
  EXPECT_EQ(SingleOpenBonus(5), 8);
  // PairOpenBonus must not depend on the order of its two arguments.
  for (int a = 1; a <= 5; ++a) {
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(PairOpenBonus(a, b), PairOpenBonus(b, a));
  }
  EXPECT_EQ(PairOpenBonus(3, 4), 7);
  EXPECT_EQ(PairOpenBonus(5, 5), 8);
  EXPECT_EQ(PairOpenBonus(3, 5), 6);
  EXPECT_EQ(PairOpenBonus(0, 3), 0);
}

TEST(RowsDisjoint, SameCardTwiceIsNotDisjoint) {
  std::array<TStr2, 10> cells;
  cells.fill(kEmptyCard);
  cells[0] = CardFromAscii("5h");
  cells[1] = CardFromAscii("5c");
  EXPECT_TRUE(RowsDisjoint(cells));
  // Cell 7 repeats cell 0's exact card; equal rank alone, as at cells 0 and 1, is no clash.
  cells[7] = CardFromAscii("5h");
  EXPECT_FALSE(RowsDisjoint(cells));
}

TEST(VisibleCards, CountedInHeapTableAndHandEachTime) {
  RoundState r;
  PutRow(r, "7c 7d 7h");
  PutHeap(r, "Ks 7h 2c");
  PutHand(r, 1, "Kd 7s");
  const Board board = ReadBoard(r);
  EXPECT_EQ(UnseenCard(board, r.Hand[1], CardFromAscii("7h")), -1);  // table and heap
  EXPECT_EQ(UnseenCard(board, r.Hand[1], CardFromAscii("7s")), 0);   // the judged hand
  EXPECT_EQ(UnseenCard(board, r.Hand[1], CardFromAscii("Kc")), 1);
  // Kings: four minus Ks on the heap and Kd in the hand leaves 2; for sevens, three on the table,
  // one on the heap and one in hand give 4 minus 5.
  EXPECT_EQ(UnseenOfRank(board, r.Hand[1], kKingRank), 2);
  EXPECT_EQ(UnseenOfRank(board, r.Hand[1], '7'), -1);  // five sevens seen
}

TEST(EvaluateHand, WorkedExampleFromAHand) {
  RoundState r;
  PutHand(r, 1, "2h 3h 4h 7c 7d Kc");
  const Judged j = Judge(r);
  EXPECT_EQ(j.score, 98'020'076);
  EXPECT_EQ(RowsText(j.rows), "[2h 3h 4h][7c 7d][Kc]");
  // Row 1 is the run and is closed; row 4 stays RowEmpty, as nothing is left for it.
  EXPECT_TRUE(j.rows[1].Close);
  EXPECT_EQ(j.rows[2].N, 2);
  EXPECT_EQ(j.rows[2].Summ, 14);
  EXPECT_EQ(j.rows[4], RowEmpty);
}

struct Case {
  const char* name;
  const char* hand;
  const char* table;
  const char* heap;
  std::int32_t score;
  const char* rows;
};

TEST(EvaluateHand, EdgeCases) {
  // Each case gives the hand for seat 1, the table row, the heap, and the expected score and rows;
  // "." in a table row is an empty cell, so 27 dots put the run on cells 28 to 30.
  const Case cases[] = {
      {"one card that fits the table", "8h", "5h 6h 7h", "", kGoingOutScore, "[8h]"},
      {"one lonely card", "Kc", "", "", 100'000'000 + 5'000'000 + 90, "[Kc]"},
      {"one card two above a table run", "9h", "5h 6h 7h", "",
       100'000'000 + 8'000'000 + 10'000 + 91, "[9h]"},
      {"one card two above, the gap card seen", "9h", "5h 6h 7h", "8h",
       100'000'000 + 5'000'000 + 91, "[9h]"},
      {"ace below two and three", "2h 3h Ah", "", "", kGoingOutScore, "[2h 3h Ah]"},
      {"ace above king and queen", "Qh Kh Ah", "", "", kGoingOutScore, "[Qh Kh Ah]"},
      // king, ace, two make no run; ace-two and king-ace tie and the first pair met wins
      {"no wrap round the ace", "2h Kh Ah", "", "", 90'000'000 + 8'000'000 + 10'000 + 100 - 13,
       "[2h Ah][Kh]"},
      // 5h 6h: 4h on the heap, 7h on the table; the pair is no row although 6h fits the run
      {"two neighbours with both outer cards seen", "5h 6h", "7h 8h 9h", "4h",
       100'000'000 + 9'000'000 + 100 - 11, "[5h][6h]"},
      {"x, x+2, x+4 with both gaps unseen", "3c 5c 7c", "", "",
       100'000'000 + 8'000'000 + 20'000 + 85, "[3c 5c 7c]"},
      {"x, x+2, x+4 with one gap seen", "3c 5c 7c", "", "6c", 90'000'000 + 8'000'000 + 10'000 + 85,
       "[3c 5c][7c]"},
      {"a stretch reaching cell 30 takes nothing", "8h",
       ". . . . . . . . . . . . . . . . . . . . . . . . . . . 5h 6h 7h", "",
       100'000'000 + 5'000'000 + 92, "[8h]"},
      {"a stretch ending at cell 29 takes the card", "8h",
       ". . . . . . . . . . . . . . . . . . . . . . . . . . 5h 6h 7h", "", kGoingOutScore, "[8h]"},
      {"nothing in front of a run led by the ace", "Kh", "Ah 2h 3h", "",
       100'000'000 + 5'000'000 + 90, "[Kh]"},
      {"the ace in front of the two", "Ah", "2h 3h 4h", "", kGoingOutScore, "[Ah]"},
      {"a queen fits two below a run led by the ace", "Qh", "Ah 2h 3h", "",
       100'000'000 + 8'000'000 + 10'000 + 90, "[Qh]"},
      // two equal splits, 3+1: the two-way row met first in the list wins
      {"first split met on a tie", "5c 6c 6d 7d", "", "", 90'000'000 + 8'000'000 + 40'000 + 76,
       "[5c 6c 6d][7d]"},
      {"four of a kind and a run", "5c 5d 5h 5s 9h Th Jh", "", "", kGoingOutScore,
       "[5h 5c 5d 5s][9h Th Jh]"},
      // 4c seen twice: the gap card's count is -1, kept as 255
      {"a card seen twice wraps its count", "3c 5c", "", "4c 4c",
       100'000'000 + 8'000'000 + 2'550'000 + 92, "[3c 5c]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh round per case, so no table or heap carries over.
    RoundState r;
    PutHand(r, 1, c.hand);
    PutRow(r, c.table);
    PutHeap(r, c.heap);
    const Judged j = Judge(r);
    EXPECT_EQ(j.score, c.score);
    EXPECT_EQ(RowsText(j.rows), c.rows);
  }
}

TEST(EvaluateHand, NoScoreForAnEmptyOrTooLargeHand) {
  CombRows rows{RowEmpty};
  rows[1].Types = 77;  // must stay as it is
  const CombRows before = rows;
  RoundState r;
  EXPECT_EQ(EvaluateHand(r, r.Hand[1], r.HandValue[1], r.HandPoints[1], rows), -1);
  PutHand(r, 1, "2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh");
  EXPECT_EQ(EvaluateHand(r, r.Hand[1], r.HandValue[1], r.HandPoints[1], rows), -1);
  // Both refused calls, with no cards and with eleven cards, returned -1 without writing the rows.
  EXPECT_EQ(rows, before);
  PutHand(r, 1, "2h 3h 4h 5h 6h 7h 8h 9h Th Jh");  // ten cards still work
  EXPECT_EQ(EvaluateHand(r, r.Hand[1], r.HandValue[1], r.HandPoints[1], rows), kGoingOutScore);
  EXPECT_EQ(RowsText(rows), "[2h 3h 4h 5h 6h][7h 8h 9h Th Jh]");
  // a value byte that does not belong to the card
  PutHand(r, 1, "2h 3h");
  // The card stays 3h but its value byte changes, and that mismatch alone makes the hand refused.
  r.HandValue[1][2] = 5;
  EXPECT_EQ(EvaluateHand(r, r.Hand[1], r.HandValue[1], r.HandPoints[1], rows), -1);
}

TEST(EvaluateHand, RowsOfTwoAndTheirOuts) {
  RoundState r;
  // The heap stays the same through the loop while PutHand replaces the hand each time.
  PutHeap(r, "9s");
  struct Two {
    const char* hand;
    std::uint8_t n;  // 0: no row
  } cases[] = {
      {"9c 9d", 1},  // a pair: one more nine unseen (9s on the heap)
      {"2h Ah", 1},  // ace, two: only the three above, nothing below the low ace
      {"Kh Ah", 1},  // king, ace: only the queen below
      {"2h 3h", 2},  // the ace below the two counts
      {"3h Ah", 1},  // ace, three: the two between
      {"9h Jh", 1},
  };
  for (const Two& c : cases) {
    SCOPED_TRACE(c.hand);
    PutHand(r, 1, c.hand);
    const Judged j = Judge(r);
    // Every two-card hand here makes a single row of two cards with Types 3, whether a pair or a
    // run with a gap.
    EXPECT_FALSE(j.rows[1].Comb[2].Empty());
    EXPECT_EQ(j.rows[1].N, c.n);
    EXPECT_EQ(j.rows[1].Types, 3);
  }
}

}  // namespace
}  // namespace meldora

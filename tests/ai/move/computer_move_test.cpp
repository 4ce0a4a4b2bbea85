#include "ai/computer_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai_fixture.h"
#include "game/turns.h"

namespace meldora {
namespace {

using testing::Ascii;
using testing::PutHand;
using testing::PutHeap;
using testing::PutRow;

std::string Selected(const RoundState& r, int seat) {
  std::string text;
  for (int k = 1; k <= r.SelCount; ++k) {
    if (!text.empty()) text += ' ';
    text += Ascii(r.Hand[seat][r.SelSlots[k]]);
  }
  return text;
}

TEST(ComputerMoveTake, HeapCardMustGainMoreThanTheMargin) {
  // Tc Td: a pair with one more ten unseen (Th lies in the heap).
  struct Case {
    const char* heapTop;
    int source;
  } cases[] = {
      {"Jc", 2},  // Tc Jc: two outs and the same points, exactly 10,000 more: draw
      {"9c", 1},  // 9c Tc: two outs and one point less, 10,001 more: take
      {"2s", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heapTop);
    RoundState r;
    PutHand(r, 2, "Tc Td");
    PutHeap(r, std::string("Th ") + c.heapTop);
    const RoundState before = r;
    EXPECT_EQ(ComputerMove(r, 2, ComputerMode::Take), c.source);
    EXPECT_TRUE(r.Hand == before.Hand && r.SelCount == before.SelCount && r.Heap == before.Heap);
  }
}

TEST(ComputerMoveTake, TakesTheCardThatCompletesARun) {
  RoundState r;
  PutHand(r, 1, "5h 6h Kc 2d 9s Js");
  PutHeap(r, "7h");
  EXPECT_EQ(ComputerMove(r, 1, ComputerMode::Take), 1);
  PutHeap(r, "");
  EXPECT_EQ(ComputerMove(r, 1, ComputerMode::Take), 2);  // an empty heap: the deck
}

TEST(ComputerMoveLay, KeepsARunInHandUntilTheDeckIsLate) {
  RoundState r;
  PutHand(r, 3, "5h 6h 7h 2c Kc 9d Js");  // hearts, clubs, diamonds, spades
  r.DeckNext = 34;
  EXPECT_EQ(ComputerMove(r, 3, ComputerMode::LayOrDiscard), 0);
  // Kc (slot 5) and Js (slot 7) are worth the same to give up: the lower slot goes.
  EXPECT_EQ(r.SelCount, 1);
  EXPECT_EQ(r.SelKind, SelectionKind::Single);
  EXPECT_EQ(r.SelSlots[1], 5);
  r.DeckNext = 35;
  // The first combination on an empty table: cell 1.
  EXPECT_EQ(ComputerMove(r, 3, ComputerMode::LayOrDiscard), 1);
  EXPECT_EQ(Selected(r, 3), "5h 6h 7h");
  EXPECT_EQ(r.SelKind, SelectionKind::Run);
}

TEST(ComputerMoveLay, NewCombinationGoesThreeCellsAfterTheLast) {
  RoundState r;
  r.DeckNext = 40;
  PutRow(r, "4c 5c 6c . . 9d 9h 9s");
  PutHand(r, 1, "Qh Qc Qd 2s 8h");
  EXPECT_EQ(ComputerMove(r, 1, ComputerMode::LayOrDiscard), 11);
  EXPECT_EQ(Selected(r, 1), "Qh Qc Qd");
  EXPECT_EQ(r.SelKind, SelectionKind::Set);
}

TEST(ComputerMoveLay, SingleCardsFindTheirCell) {
  struct Case {
    const char* row;
    const char* card;
    int cell;
  } cases[] = {
      {"4c 5c 6c", "7c", 4},               // after a run
      {"4c 5c 6c", "3c", 1},               // in front of a run
      {"2h 3h 4h", "Ah", 1},               // the ace in front of the two
      {"Ah 2h 3h", "Kh", 0},               // never a king in front of a run led by the ace
      {"Jh Qh Kh", "Ah", 4},               // the ace after the king
      {"4c 5c 6c . . 9d 9h 9s", "9c", 9},  // at the end of a set
      {". . . . . . . . . . . . . . . . . . . . . . . . . . . 9d 9h 9s", "9c", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " + " + c.card);
    RoundState r;
    PutRow(r, c.row);
    const TStr2 card = CardFromAscii(c.card);
    EXPECT_EQ(FindLayOffCell(r, card, CardValue(card.Rank)), c.cell);
  }
}

TEST(ComputerMoveLay, LastCardThatDoesNotFitIsDiscarded) {
  RoundState r;
  PutRow(r, "4c 5c 6c");
  PutHand(r, 2, "Kd");
  EXPECT_EQ(ComputerMove(r, 2, ComputerMode::LayOrDiscard), 0);
  EXPECT_EQ(r.SelCount, 1);
  EXPECT_EQ(r.SelSlots[1], 1);
  PutHand(r, 2, "7c");
  EXPECT_EQ(ComputerMove(r, 2, ComputerMode::LayOrDiscard), 4);
  EXPECT_EQ(Selected(r, 2), "7c");
}

// A hand that can go out is laid row by row through the game's own operations, with no
// discard, and the seat goes out "Rummy!".
TEST(ComputerMoveLay, LaysAWholeHandWithoutADiscard) {
  GameState g;
  RoundState& r = g.Round;
  r.GameActive = true;
  r.RoundPhase = Phase::Playing;
  r.TurnState = LayTurn(1);
  PutRow(r, "Td Jd Qd");
  PutHand(r, 1, "2h 3h 4h 5h 7c 7d 7s Kd");
  PutHeap(r, "9s");
  NullEffects fx;
  std::vector<int> cells;
  while (r.TurnState == LayTurn(1) && cells.size() < 10) {
    const int cell = ComputerMove(r, 1, ComputerMode::LayOrDiscard);
    ASSERT_NE(cell, 0) << "discarded after " << cells.size() << " lays";
    cells.push_back(cell);
    ASSERT_TRUE(PutCards(g, fx, 1, PutTarget::Table, cell, false));
  }
  EXPECT_EQ(r.HandCount[1], 0);
  EXPECT_EQ(r.TurnState, Turn::RoundOver);
  EXPECT_EQ(r.HeapCount, 1);
  EXPECT_EQ(cells, (std::vector<int>{6, 12, 4}));  // the run, the set, then Kd after Qd
}

}  // namespace
}  // namespace meldora

// The click rules the table's hand cursor shows (CanClickDeck, CanClickHeap, CanClickHandCard,
// TableClickTarget) and the local player's clicks agree: over every state of a table of states,
// a click acts exactly where its rule says so, and a click its rule refuses changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "game/effects_recorder.h"
#include "game/laying.h"
#include "game/local_input.h"

namespace meldora::testing {
namespace {

struct State {
  Turn turn;
  Phase phase;
  int heap;      // cards on the heap (0 or 1)
  int deckLeft;  // cards left in the deck
  std::vector<int> chosen;
};

std::string Describe(const State& s) {
  std::string d = "turn " + std::to_string(Number(s.turn)) + ", phase " +
                  std::to_string(Number(s.phase)) + ", heap " + std::to_string(s.heap) + ", deck " +
                  std::to_string(s.deckLeft) + ", chosen";
  for (int slot : s.chosen) d += " " + std::to_string(slot);
  return d;
}

// The local hand holds three sevens, 8h 9h, Kc and 2c (six cards before the take); the table
// holds the run 4h 5h 6h in cells 1..3.
GameState Build(const State& s) {
  GameState g = Running(s.turn);
  RoundState& r = g.Round;
  g.Round.RoundPhase = s.phase;
  if (s.turn == LayTurn(kLocalSeat)) {
    SetHand(r, 4, {"7h", "7s", "7d", "8h", "9h", "Kc", "2c"});
  } else {
    SetHand(r, 4, {"7h", "7s", "7d", "8h", "9h", "Kc"});
  }
  SetRow(r, "4h 5h 6h");
  if (s.heap > 0) {
    r.HeapCount = 1;
    r.Heap[1] = C("Qd");
    r.HeapValue[1] = CardValue(r.Heap[1].Rank);
    r.HeapPoints[1] = 10;
  }
  r.DeckLeft = static_cast<std::uint8_t>(s.deckLeft);
  r.DeckNext = static_cast<std::uint8_t>(53 - s.deckLeft);
  Select(r, 4, s.chosen);
  return g;
}

std::vector<State> States() {
  std::vector<State> states;
  const std::vector<std::vector<int>> selections = {{}, {1}, {1, 2}, {1, 2, 3}, {6}, {4, 5}};
  for (Turn turn : {TakeTurn(4), LayTurn(4), TakeTurn(2), LayTurn(1), Turn::RoundOver}) {
    for (Phase phase : {Phase::Dealt, Phase::Playing}) {
      for (int heap : {0, 1}) {
        for (int deckLeft : {0, 20}) {
          if (turn != LayTurn(4)) {
            states.push_back({turn, phase, heap, deckLeft, {}});
            continue;
          }
          for (const auto& chosen : selections) {
            states.push_back({turn, phase, heap, deckLeft, chosen});
          }
        }
      }
    }
  }
  return states;
}

// What a refused click must leave alone.
void ExpectUnchanged(const GameState& before, const GameState& after, const std::string& what) {
  const RoundState& a = before.Round;
  const RoundState& b = after.Round;
  EXPECT_EQ(a.TurnState, b.TurnState) << what;
  EXPECT_EQ(a.HeapCount, b.HeapCount) << what;
  EXPECT_EQ(a.DeckLeft, b.DeckLeft) << what;
  EXPECT_EQ(a.HandCount[4], b.HandCount[4]) << what;
  EXPECT_EQ(a.SelCount, b.SelCount) << what;
  EXPECT_EQ(Row(a), Row(b)) << what;
}

TEST(ClickRules, TheCursorRulesAndTheClicksAgreeOverATableOfStates) {
  // Click points on the table: the run's first and last cell, the cell just after it, the
  // free part of the upper line and of the lower line.
  const int tableCells[] = {1, 3, 4, 10, 20};
  int deckActs = 0, heapActs = 0, handActs = 0, tableActs = 0;
  for (const State& s : States()) {
    const GameState g = Build(s);
    const RoundState& r = g.Round;
    const std::string d = Describe(s);

    {
      GameState copy = g;
      EffectsRecorder fx;
      const bool rule = CanClickDeck(r);
      EXPECT_EQ(ClickDeck(copy, fx), rule) << "deck, " << d;
      if (!rule) ExpectUnchanged(g, copy, "deck, " + d);
      deckActs += rule;
    }
    {
      GameState copy = g;
      EffectsRecorder fx;
      const bool rule = CanClickHeap(r);
      EXPECT_EQ(ClickHeap(copy, fx), rule) << "heap, " << d;
      if (!rule) ExpectUnchanged(g, copy, "heap, " + d);
      heapActs += rule;
    }
    for (int slot = 1; slot <= 8; ++slot) {
      GameState copy = g;
      EffectsRecorder fx;
      const bool rule = CanClickHandCard(r, slot);
      const std::string what = "hand slot " + std::to_string(slot) + ", " + d;
      EXPECT_EQ(ClickHandCard(copy, fx, slot), rule) << what;
      if (rule) {
        EXPECT_NE(copy.Round.SelCount, r.SelCount) << what;
      } else {
        ExpectUnchanged(g, copy, what);
      }
      handActs += rule;
    }
    for (int cell : tableCells) {
      GameState copy = g;
      EffectsRecorder fx;
      const int x = ClickX(cell), y = ClickY(cell);
      const int target = TableClickTarget(r, x, y);
      const std::string what = "table cell " + std::to_string(cell) + ", " + d;
      EXPECT_EQ(ClickTable(copy, fx, x, y), target != 0) << what;
      if (target != 0) {
        EXPECT_EQ(copy.Round.TableCell[target], r.Hand[4][r.SelSlots[1]]) << what;
      } else {
        ExpectUnchanged(g, copy, what);
      }
      tableActs += target != 0;
    }
  }
  // Each rule says yes somewhere, so the agreement above is not the agreement of two refusals.
  EXPECT_GT(deckActs, 0);
  EXPECT_GT(heapActs, 0);
  EXPECT_GT(handActs, 0);
  EXPECT_GT(tableActs, 0);
}

TEST(ClickRules, WhereEachRuleActs) {
  GameState take = Build({TakeTurn(4), Phase::Playing, 1, 20, {}});
  EXPECT_TRUE(CanClickDeck(take.Round));
  EXPECT_TRUE(CanClickHeap(take.Round));
  EXPECT_FALSE(CanClickHandCard(take.Round, 1)) << "cards are chosen only after the take";
  take.Round.DeckLeft = 0;
  EXPECT_FALSE(CanClickDeck(take.Round));

  GameState lay = Build({LayTurn(4), Phase::Playing, 1, 20, {1}});
  EXPECT_FALSE(CanClickDeck(lay.Round));
  EXPECT_TRUE(CanClickHeap(lay.Round)) << "one card chosen: the discard";
  EXPECT_TRUE(CanClickHandCard(lay.Round, 2)) << "7s goes with 7h";
  EXPECT_FALSE(CanClickHandCard(lay.Round, 6)) << "Kc goes with nothing";
  EXPECT_EQ(TableClickTarget(lay.Round, ClickX(3), ClickY(3)), 4) << "7h after 4h 5h 6h";
  EXPECT_EQ(TableClickTarget(lay.Round, ClickX(10), ClickY(10)), 0)
      << "a single card cannot start a combination";

  GameState three = Build({LayTurn(4), Phase::Playing, 1, 20, {1, 2, 3}});
  EXPECT_FALSE(CanClickHeap(three.Round));
  EXPECT_EQ(TableClickTarget(three.Round, ClickX(20), ClickY(20)), 6)
      << "a new combination three cells after the last";

  GameState dealt = Build({LayTurn(4), Phase::Dealt, 1, 20, {1}});
  EXPECT_FALSE(CanClickHeap(dealt.Round)) << "nothing acts before \"To Begin\"";
  EXPECT_EQ(TableClickTarget(dealt.Round, ClickX(3), ClickY(3)), 0);
}

}  // namespace
}  // namespace meldora::testing

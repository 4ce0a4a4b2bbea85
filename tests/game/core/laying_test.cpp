/*
 * Tests choosing cards, resolving table clicks, laying cards and recognising combinations. Each
 * table-driven case builds a running round with the fixture helpers, applies clicks or selections,
 * and compares hands and the row through their ASCII form.
 */
#include "game/laying.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/effects_recorder.h"

namespace meldora {
namespace {

using testing::ClickX;
using testing::ClickY;
using testing::HandText;
using testing::Row;
using testing::Running;
using testing::Select;
using testing::SetHand;
using testing::SetRow;

// One click on a hand slot and whether SelectionRefused should let it through.
struct Click {
  int slot;
  bool accepted;
};

// finalKind is Number(SelKind): in these cases 1 for a single card, 2 for a set and 3 for a run.
struct SelectionCase {
  const char* name;
  std::vector<std::string_view> hand;
  std::vector<Click> clicks;
  std::vector<int> finalSlots;
  int finalKind;
};

// A set accepts a fifth same-rank card never, and any member can be unchosen. A run grows only
// upwards, and only its last card can be unchosen. In the second case, 4 (gap) and 1 (not last)
// are refused; 3 and then 2 are unchosen, which leaves {1}.
TEST(Selection, SetsInAnyOrderRunsUpwardsTheAceOnlyFirst) {
  const SelectionCase cases[] = {
      {"set of four, fifth refused, any card unchosen",
       {"7h", "7s", "7d", "7c", "8h"},
       {{3, true}, {1, true}, {4, true}, {2, true}, {5, false}, {1, true}, {5, false}},
       {3, 4, 2},
       2},
      {"run only upwards, only its last card unchosen",
       {"5s", "6s", "7s", "8s"},
       {{1, true}, {2, true}, {4, false}, {3, true}, {1, false}, {3, true}, {2, true}},
       {1},
       1},
      {"long run",
       {"5s", "6s", "7s", "8s", "9s", "Ts"},
       {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {4, false}, {6, true}},
       {1, 2, 3, 4, 5},
       3},
      {"ace then two starts a run",
       {"Ac", "2c", "3c"},
       {{1, true}, {2, true}, {3, true}},
       {1, 2, 3},
       3},
      {"two then ace is refused", {"2c", "Ac"}, {{1, true}, {2, false}}, {1}, 1},
      {"king then ace", {"Kc", "Ac"}, {{1, true}, {2, true}}, {1, 2}, 3},
      {"a run is never wrapped", {"Kc", "Ac", "2c"}, {{1, true}, {2, true}, {3, false}}, {1, 2}, 3},
      {"unrelated card", {"7h", "9c"}, {{1, true}, {2, false}}, {1}, 1},
      {"set refuses its first card's suit",
       {"7h", "7s", "8h"},
       {{1, true}, {2, true}, {3, false}},
       {1, 2},
       2},
      {"a gap in a run", {"5s", "7s"}, {{1, true}, {2, false}}, {1}, 1},
  };
  for (const auto& c : cases) {
    GameState g = Running(LayTurn(4));
    SetHand(g.Round, 4, c.hand);
    EffectsRecorder fx;
    for (const auto& click : c.clicks) {
      // Refused clicks are not applied, so the state changes only through ToggleSelection.
      const bool accepted = !SelectionRefused(g.Round, click.slot);
      EXPECT_EQ(accepted, click.accepted) << c.name << ": slot " << click.slot;
      if (accepted) ToggleSelection(g, fx, click.slot);
    }
    std::vector<int> slots;
    for (int i = 1; i <= g.Round.SelCount; ++i) slots.push_back(g.Round.SelSlots[i]);
    EXPECT_EQ(slots, c.finalSlots) << c.name;
    EXPECT_EQ(Number(g.Round.SelKind), c.finalKind) << c.name;
    // Slots past SelCount must read 0, so unchoosing has to clear the tail.
    for (int i = g.Round.SelCount + 1; i <= 11; ++i) EXPECT_EQ(g.Round.SelSlots[i], 0) << c.name;
  }
}

// Button 7 stays off while any card is chosen. Each of the four toggles draws one SelectionMark.
TEST(Selection, ChoosingDisablesSortAndUnchoosingTheLastCardEnablesIt) {
  GameState g = Running(LayTurn(4));
  g.Buttons.Enabled7 = true;
  SetHand(g.Round, 4, {"7h", "7s"});
  EffectsRecorder fx;
  ToggleSelection(g, fx, 1);
  EXPECT_FALSE(g.Buttons.Enabled7);
  ToggleSelection(g, fx, 2);
  ToggleSelection(g, fx, 2);
  EXPECT_FALSE(g.Buttons.Enabled7);
  ToggleSelection(g, fx, 1);
  EXPECT_TRUE(g.Buttons.Enabled7);
  EXPECT_EQ(fx.Count(RecordedEffect::Kind::SelectionMark), 4);
}

// expected is the cell TableTarget returns, with 0 meaning no valid target.
struct TargetCase {
  const char* name;
  const char* row;
  std::vector<std::string_view> chosen;
  int clickCell;
  int expected;
};

// A new combination goes two empty cells after the last card: after "7h 7s 7d" in cells 1..3 it
// lands at cell 6. A card that extends a set or run targets the combination's first cell when it
// goes below and the cell after it when it goes above. For example, 8d below the run in cells
// 13..16 resolves to 13, and Kd above it to 17.
TEST(TableTarget, ResolvesClicksToTheRightCell) {
  const TargetCase cases[] = {
      {"single card on an empty table", "", {"7h"}, 1, 0},
      {"new combination on an empty table, clicked anywhere", "", {"7h", "7s", "7d"}, 20, 1},
      {"new combination after the last one", "7h 7s 7d", {"5c", "6c", "7c"}, 10, 6},
      {"new combination clicked on a card", "7h 7s 7d", {"5c", "6c", "7c"}, 2, 0},
      {"new combination clicked right behind a card", "7h 7s 7d", {"5c", "6c", "7c"}, 5, 0},
      {"new combination from the lower line", "7h 7s 7d", {"5c", "6c", "7c"}, 20, 6},
      {"two cards chosen", "7h 7s 7d", {"5c", "6c"}, 10, 0},
      {"fourth of a set on its card", "7h 7s 7d", {"7c"}, 2, 4},
      {"fourth of a set one cell behind", "7h 7s 7d", {"7c"}, 4, 4},
      {"fourth of a set two cells behind", "7h 7s 7d", {"7c"}, 5, 4},
      {"single card three cells behind", "7h 7s 7d", {"7c"}, 6, 0},
      {"ace before the two", "2h 3h 4h", {"Ah"}, 2, 1},
      {"ace after the king", "Jh Qh Kh", {"Ah"}, 1, 4},
      {"king never before an ace-led run", "Ah 2h 3h", {"Kh"}, 1, 0},
      {"four after an ace-led run", "Ah 2h 3h", {"4h"}, 3, 4},
      {"card below a run", "5s 6s 7s", {"4s"}, 3, 1},
      {"card above a run", "5s 6s 7s", {"8s"}, 1, 4},
      {"gap above a run", "5s 6s 7s", {"9s"}, 1, 0},
      {"other suit", "5s 6s 7s", {"8h"}, 1, 0},
      {"snap onto the combination before", "5s 6s 7s . . Jh Qh Kh", {"8s"}, 4, 4},
      {"two back lands on the first combination", "5s 6s 7s . . Jh Qh Kh", {"Ah"}, 5, 0},
      {"the second combination", "5s 6s 7s . . Jh Qh Kh", {"Ah"}, 6, 9},
      {"run across the line break", ". . . . . . . . . . . . 9d Td Jd Qd", {"Kd"}, 16, 17},
      {"run across the line break, clicked above",
       ". . . . . . . . . . . . 9d Td Jd Qd",
       {"8d"},
       15,
       13},
  };
  for (const auto& c : cases) {
    GameState g = Running(LayTurn(4));
    SetRow(g.Round, c.row);
    SetHand(g.Round, 4, c.chosen);
    std::vector<int> slots;
    for (int i = 1; i <= static_cast<int>(c.chosen.size()); ++i) slots.push_back(i);
    Select(g.Round, 4, slots);
    EXPECT_EQ(TableTarget(g.Round, ClickX(c.clickCell), ClickY(c.clickCell)), c.expected) << c.name;
  }
}

// Points right of cell 15 or in the 97-pixel gap between the lines resolve to 0. Pixel column 461
// still belongs to cell 15, so it yields cell 1 for a new combination on an empty table.
TEST(TableTarget, OutsideEveryCellIsNowhere) {
  GameState g = Running(LayTurn(4));
  SetHand(g.Round, 4, {"7h", "7s", "7d"});
  Select(g.Round, 4, {1, 2, 3});
  EXPECT_EQ(TableTarget(g.Round, 470, 10), 0);  // right of cell 15
  EXPECT_EQ(TableTarget(g.Round, 10, 97), 0);   // between the lines
  EXPECT_EQ(TableTarget(g.Round, 10, 96 + 100), 0);
  EXPECT_EQ(TableTarget(g.Round, 461, 10), 1);  // the last pixel column of cell 15
}

struct PlaceCase {
  const char* name;
  std::string row;
  std::vector<std::string_view> hand;
  std::vector<int> chosen;
  int cell;
  std::string expectedRow;
};

// An ace before a 2 and 3 is moved to the front, while Q-K-A keeps its order, and a set keeps the
// chosen slot order. A front insert shifts every later card one cell right, even past cell 30. In
// the longRun case, cells 28..31 hold the run, and cell 33 is asked for, but the set lands in
// 34..36.
TEST(PlaceOnTable, WritesCombinationsAndShiftsForInsertedCards) {
  auto empties = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += ". ";
    return out;
  };
  // 27 "." tokens, so the next card token falls in cell 28.
  const std::string far = empties(27);  // cells 1..27 empty
  const std::string longRun = far + "5s 6s 7s 8s";
  const PlaceCase cases[] = {
      {"2-3-A is laid as A-2-3", "", {"2d", "3d", "Ad"}, {1, 2, 3}, 1, "Ad 2d 3d"},
      {"Q-K-A stays", "", {"Qd", "Kd", "Ad"}, {1, 2, 3}, 1, "Qd Kd Ad"},
      {"a set keeps the chosen order",
       "7h 7s 7d",
       {"9s", "9h", "9c"},
       {2, 1, 3},
       6,
       "7h 7s 7d . . 9h 9s 9c"},
      {"one card at the front pushes the rest right",
       "5s 6s 7s . . 7h 7d 7c",
       {"4s"},
       {1},
       1,
       "4s 5s 6s 7s . . 7h 7d 7c"},
      {"one card at the end keeps the gap",
       "5s 6s 7s . . 7h 7d 7c",
       {"8s"},
       {1},
       4,
       "5s 6s 7s 8s . . 7h 7d 7c"},
      {"the card in cell 30 is pushed on, not dropped",
       far + "5s 6s 7s",
       {"4s"},
       {1},
       28,
       far + "4s 5s 6s 7s"},
      {"a front insert moves every cell up to the last",
       "2h 3h 4h " + empties(24) + "5s 6s 7s",
       {"Ah"},
       {1},
       1,
       "Ah 2h 3h 4h " + empties(24) + "5s 6s 7s"},
      {"a new combination never lands on cards past cell 30",
       longRun,
       {"9h", "9c", "9d"},
       {1, 2, 3},
       33,
       longRun + " . . 9h 9c 9d"},
      {"a new combination may start past cell 30",
       far + "5s",
       {"Jh", "Jc", "Jd"},
       {1, 2, 3},
       31,
       far + "5s . . Jh Jc Jd"},
  };
  for (const auto& c : cases) {
    GameState g = Running(LayTurn(4));
    SetRow(g.Round, c.row);
    SetHand(g.Round, 2, c.hand);
    g.Round.HandCount[2] = static_cast<std::uint8_t>(c.hand.size());
    Select(g.Round, 2, c.chosen);
    EffectsRecorder fx;
    // Every placed card produces one move and one sound, and the hand ends empty.
    ASSERT_TRUE(PlaceOnTable(g, fx, 2, c.cell)) << c.name;
    EXPECT_EQ(Row(g.Round), c.expectedRow) << c.name;
    EXPECT_EQ(g.Round.HandCount[2], 0) << c.name;
    EXPECT_EQ(HandText(g.Round, 2), "") << c.name;
    EXPECT_EQ(fx.Moves().size(), c.hand.size()) << c.name;
    EXPECT_EQ(fx.Sounds().size(), c.hand.size()) << c.name;
  }
}

// The ace comes first from slot 4 into cell 1, and the third card lands in cell 3. The remaining
// 9c must sit in slot 1, since HandText stops at the first empty slot.
TEST(PlaceOnTable, ACardFliesFromItsSlotToItsCellAndLeavesTheRestOfTheHand) {
  GameState g = Running(LayTurn(4));
  SetHand(g.Round, 4, {"2d", "3d", "9c", "Ad"});
  Select(g.Round, 4, {1, 2, 4});
  EffectsRecorder fx;
  ASSERT_TRUE(PlaceOnTable(g, fx, 4, 1));
  const auto moves = fx.Moves();
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].Shown, testing::C("Ad"));
  EXPECT_EQ(moves[0].From, (CardSpot{Place::Hand, 4, 4}));
  EXPECT_EQ(moves[0].To, (CardSpot{Place::Table, 0, 1}));
  EXPECT_EQ(moves[2].To, (CardSpot{Place::Table, 0, 3}));
  EXPECT_EQ(HandText(g.Round, 4), "9c");
  EXPECT_EQ(g.Round.HandCount[4], 1);
}

// The row repeats three cards and a blank and ends with a card in cell 64. Every call that follows
// must be refused and leave the hands unchanged: no room, two cards, a repeated slot, empty slots,
// and cells 0 and 65.
TEST(PlaceOnTable, RefusesWhatTheRowCannotHoldOrTheHandDoesNotHold) {
  GameState g = Running(LayTurn(4));
  std::string full;
  for (int i = 0; i < 63; ++i) full += (i % 4 == 3) ? ". " : "5s ";
  SetRow(g.Round, full + "5s");  // cell 64 occupied
  SetHand(g.Round, 2, {"4s", "9h", "9c", "9d"});
  const RoundState before = g.Round;
  NullEffects fx;
  Select(g.Round, 2, {1});
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 1));
  Select(g.Round, 2, {2, 3, 4});
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 60));
  Select(g.Round, 2, {2, 3});  // two cards are never placed
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 1));
  Select(g.Round, 2, {2, 2, 3});  // one slot twice
  // The row is emptied so that only the repeated slot can cause the refusal.
  SetRow(g.Round, "");
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 1));
  Select(g.Round, 2, {5, 6, 7});  // empty slots
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 1));
  Select(g.Round, 2, {1});
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 0));
  EXPECT_FALSE(PlaceOnTable(g, fx, 2, 65));
  EXPECT_EQ(g.Round.Hand, before.Hand);
}

// Three or four cards of one rank in different suits pass, as do consecutive cards of one suit.
// The ace counts low only before a 2 and high only after a king, and a run never wraps past the
// king. Two cards or a duplicate card fail.
TEST(IsSetOrRun, Examples) {
  using testing::C;
  struct Case {
    std::vector<const char*> cards;
    bool ok;
  } cases[] = {
      {{"7h", "7s", "7d"}, true},  {{"7h", "7s", "7d", "7c"}, true}, {{"7h", "7s"}, false},
      {{"7h", "7h", "7d"}, false}, {{"5s", "6s", "7s"}, true},       {{"Ah", "2h", "3h"}, true},
      {{"Qh", "Kh", "Ah"}, true},  {{"Kh", "Ah", "2h"}, false},      {{"2h", "3h", "Ah"}, false},
      {{"5s", "6s", "8s"}, false}, {{"5s", "6h", "7s"}, false},
  };
  for (const auto& c : cases) {
    std::vector<TStr2> cards;
    for (auto text : c.cards) cards.push_back(C(text));
    EXPECT_EQ(IsSetOrRun(cards.data(), static_cast<int>(cards.size())), c.ok) << c.cards[0];
  }
}

}  // namespace
}  // namespace meldora

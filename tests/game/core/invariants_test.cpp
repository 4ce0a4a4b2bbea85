// The invariant checker shared by the random-play tests, the simulator and the fuzz targets:
// quiet on a real deal, and each kind of broken state is caught and named.
#include "game/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/deal.h"
#include "game/effects.h"

namespace meldora {
namespace {

GameState Dealt(int aceValue) {
  GameState g;
  g.Seed(11);
  g.Setup.AceValue = aceValue;
  NullEffects fx;
  PlayerStart player{"Ann", 0, 0, 0.0};
  NewRound(g, fx, false, &player);
  return g;
}

// Moves the seat's last `n` cards onto the table row from cell `at` on, values and points too.
void LayLast(RoundState& r, int seat, int n, int at) {
  for (int k = 0; k < n; ++k) {
    const int slot = r.HandCount[seat] - n + 1 + k;
    r.TableCell[at + k] = r.Hand[seat][slot];
    r.TableValue[at + k] = r.HandValue[seat][slot];
    r.TablePoints[at + k] = r.HandPoints[seat][slot];
    r.Hand[seat][slot] = kEmptyCard;
    r.HandValue[seat][slot] = r.HandPoints[seat][slot] = kNoValue;
  }
  r.HandCount[seat] -= n;
}

// A place that holds a card, with its value and points bytes.
struct Spot {
  TStr2* card;
  std::uint8_t* value;
  std::uint8_t* points;
};

// The place of a card of the pack: the deck from DeckNext, the heap, the hands, the table row.
Spot Find(RoundState& r, std::string_view ascii) {
  const TStr2 want = CardFromAscii(ascii);
  for (int i = r.DeckNext; i <= 52; ++i)
    if (r.Deck[i] == want) return {&r.Deck[i], &r.DeckValue[i], &r.DeckPoints[i]};
  for (int i = 1; i <= r.HeapCount; ++i)
    if (r.Heap[i] == want) return {&r.Heap[i], &r.HeapValue[i], &r.HeapPoints[i]};
  for (int seat = 1; seat <= kSeats; ++seat)
    for (int s = 1; s <= r.HandCount[seat]; ++s)
      if (r.Hand[seat][s] == want)
        return {&r.Hand[seat][s], &r.HandValue[seat][s], &r.HandPoints[seat][s]};
  for (int i = 1; i <= kTableCells; ++i)
    if (r.TableCell[i] == want) return {&r.TableCell[i], &r.TableValue[i], &r.TablePoints[i]};
  return {nullptr, nullptr, nullptr};
}

void Swap(Spot a, Spot b) {
  std::swap(*a.card, *b.card);
  std::swap(*a.value, *b.value);
  std::swap(*a.points, *b.points);
}

// Seat 1 lays three cards, which are then swapped for the given ones: a deal with one
// combination on the table row, from cell 1.
GameState DealtWithRow(const std::vector<std::string_view>& row) {
  GameState g = Dealt(1);
  RoundState& r = g.Round;
  LayLast(r, 1, int(row.size()), 1);
  for (int k = 0; k < int(row.size()); ++k)
    Swap(Find(r, row[k]), {&r.TableCell[k + 1], &r.TableValue[k + 1], &r.TablePoints[k + 1]});
  return g;
}

TEST(Invariants, HoldAfterARealDealAndWithSetsOrRunsOnTheRow) {
  for (int ace : {1, 11}) EXPECT_EQ(CheckInvariants(Dealt(ace)), "") << "ace " << ace;
  for (const auto& row : std::vector<std::vector<std::string_view>>{
           {"2h", "2d", "2c"}, {"9s", "Ts", "Js", "Qs"}, {"Ah", "2h", "3h"}, {"Qd", "Kd", "Ad"}}) {
    EXPECT_EQ(CheckInvariants(DealtWithRow(row)), "") << row[0] << "..." << row.back();
  }
}

TEST(Invariants, EachBrokenStateIsCaught) {
  struct Case {
    const char* label;
    std::function<void(GameState&)> corrupt;
    const char* expected;  // a part of the message
  } cases[] = {
      {"a card copied over another", [](GameState& g) { g.Round.Hand[1][1] = g.Round.Hand[2][1]; },
       "has a wrong value byte"},
      {"a card copied with its bytes",
       [](GameState& g) {
         RoundState& r = g.Round;
         r.Hand[1][1] = r.Hand[2][1], r.HandValue[1][1] = r.HandValue[2][1],
         r.HandPoints[1][1] = r.HandPoints[2][1];
       },
       "places"},
      {"a card lost from a hand",
       [](GameState& g) {
         RoundState& r = g.Round;
         const int last = r.HandCount[3];
         r.Hand[3][last] = kEmptyCard;
         r.HandValue[3][last] = r.HandPoints[3][last] = kNoValue;
         --r.HandCount[3];
       },
       "is in 0 places"},
      {"a wrong value byte", [](GameState& g) { ++g.Round.HandValue[2][3]; },
       "seat 2 slot 3 has a wrong value byte"},
      {"wrong points", [](GameState& g) { g.Round.HandPoints[4][2] = 0; },
       "seat 4 slot 2 has wrong points"},
      {"aces of two kinds",
       [](GameState& g) {
         RoundState& r = g.Round;
         *Find(r, "Ah").points = 11;  // while the other aces keep 1
       },
       "differ from the other aces"},
      {"HandCount beyond the cards held", [](GameState& g) { ++g.Round.HandCount[1]; },
       "seat 1 slot 7 holds no card"},
      {"a card beyond HandCount", [](GameState& g) { --g.Round.HandCount[1]; },
       "seat 1 slot 6 lies beyond HandCount"},
      {"HandCount past the hand", [](GameState& g) { g.Round.HandCount[2] = 200; },
       "seat 2 has HandCount 200"},
      {"a card above the heap top", [](GameState& g) { g.Round.HeapCount = 0; },
       "heap cell 1 above the top"},
      {"HeapCount past the heap", [](GameState& g) { g.Round.HeapCount = 60; }, "HeapCount 60"},
      {"DeckLeft off by one", [](GameState& g) { ++g.Round.DeckLeft; }, "disagree"},
      {"DeckNext before the dealt cards",
       [](GameState& g) { g.Round.DeckNext = 20, g.Round.DeckLeft = 33; }, "disagree"},
      {"a non-card in the deck",
       [](GameState& g) {
         g.Round.Deck[40] = TStr2{'X', 'Y'};
       },
       "deck cell 40 holds no card"},
      {"a set with a stranger in it",
       [](GameState& g) {
         g = DealtWithRow({"2h", "2d", "2c"});
         Swap(Find(g.Round, "2d"), Find(g.Round, "3d"));
       },
       "ending at table cell 3 is no set or run"},
      {"a run with a gap",
       [](GameState& g) {
         g = DealtWithRow({"9s", "Ts", "Js", "Qs"});
         Swap(Find(g.Round, "Js"), Find(g.Round, "Ks"));
       },
       "ending at table cell 4 is no set or run"},
      {"a run around the king",
       [](GameState& g) {
         g = DealtWithRow({"Kd", "Ad", "2d"});
       },
       "ending at table cell 3 is no set or run"},
      {"balances not adding up to 0", [](GameState& g) { g.Totals.SeatBalance[2] += 5; },
       "add up to 5"},
  };
  for (const auto& c : cases) {
    GameState g = Dealt(1);
    c.corrupt(g);
    const std::string message = CheckInvariants(g);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.label << ": \"" << message << "\"";
  }
}

}  // namespace
}  // namespace meldora

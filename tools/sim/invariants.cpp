/*
 * Checks a game state after a move and returns the first broken rule as text, or "" when all hold.
 * The place lambda checks that each card is a card of the pack with the matching value byte and
 * counts it by pack index. It is fed the deck from DeckNext on, the heap up to HeapCount, each
 * hand up to HandCount and every non-empty table cell; at the end, each of the 52 counts must be
 * exactly 1. Each stretch of adjacent non-empty table cells must be a set or run, and the seat
 * balances must sum to zero.
 */
#include "invariants.h"

#include <array>
#include <vector>

#include "ai/board.h"
#include "game/laying.h"

namespace meldora {

namespace {

std::string Cell(const char* what, int index) { return std::string(what) + " " + std::to_string(index); }

}  // namespace

std::string CheckInvariants(const GameState& g) {
  const RoundState& r = g.Round;
  std::array<int, 52> count{};
  // Counts a card; "" when it is a card of the pack with its own value.
  auto place = [&](TStr2 c, std::uint8_t value) -> const char* {
    const int index = PackIndex(c);
    if (index < 0) return " holds no card of the pack";
    // The value byte must be the pack index divided by four, plus one: indexes 0 to 3 have value
    // 1, and 48 to 51 have value 13.
    if (value != index / 4 + 1) return " has a wrong value byte";
    ++count[index];
    return "";
  };
  // DeckNext runs from 26 to 53, where 53 means an empty deck, and DeckLeft must count the cells
  // left; for example, DeckNext 40 needs DeckLeft 13.
  if (r.DeckNext < 26 || r.DeckNext > 53 || r.DeckLeft != 53 - r.DeckNext) {
    return "DeckNext " + std::to_string(r.DeckNext) + " and DeckLeft " + std::to_string(r.DeckLeft) + " disagree";
  }
  for (int i = r.DeckNext; i <= 52; ++i) {
    if (const char* e = place(r.Deck[i], r.DeckValue[i]); *e) return Cell("deck cell", i) + e;
  }
  for (int i = 1; i <= 52; ++i) {
    if (i <= r.HeapCount) {
      if (const char* e = place(r.Heap[i], r.HeapValue[i]); *e) return Cell("heap cell", i) + e;
    } else if (!r.Heap[i].Empty()) {
      return Cell("heap cell", i) + " above the top is not empty";
    }
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    const HandCards& hand = r.Hand[seat];
    for (int s = 1; s <= 64; ++s) {
      if (s <= r.HandCount[seat]) {
        if (const char* e = place(hand[s], r.HandValue[seat][s]); *e) {
          return Cell("seat", seat) + Cell(" slot", s) + e;
        }
      } else if (!hand[s].Empty()) {
        return Cell("seat", seat) + Cell(" slot", s) + " lies beyond HandCount";
      }
    }
  }
  TStr2 stretch[kTableCells];
  int length = 0;
  // The loop runs one cell past the end, so a combination that reaches the row's last cell is
  // closed and checked like any other.
  for (int cell = 1; cell <= kTableCells + 1; ++cell) {
    if (cell <= kTableCells && !r.TableCell[cell].Empty()) {
      if (const char* e = place(r.TableCell[cell], r.TableValue[cell]); *e) return Cell("table cell", cell) + e;
      stretch[length++] = r.TableCell[cell];
      continue;
    }
    // An empty cell, or the end of the row, closes the stretch of cards collected since the
    // previous gap.
    if (length > 0 && !IsSetOrRun(stretch, length)) {
      return "the combination ending at table cell " + std::to_string(cell - 1) + " is no set or run";
    }
    length = 0;
  }
  for (int index = 0; index < 52; ++index) {
    // A count of 0 means the card is missing, and more than 1 means it is in several places. The
    // message numbers cards from 1.
    if (count[index] != 1) {
      return "card " + std::to_string(index + 1) + " of the pack is in " + std::to_string(count[index]) + " places";
    }
  }
  // The balances are summed into a std::int64_t total before comparing with zero.
  std::int64_t sum = 0;
  for (int seat = 1; seat <= kSeats; ++seat) sum += g.Totals.SeatBalance[seat];
  if (sum != 0) return "the balances add up to " + std::to_string(sum);
  return "";
}

}  // namespace meldora

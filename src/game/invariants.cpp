/*
 * Checks a whole game state against the rules it must keep and reports the first breach as text.
 * One closure fills a per-card counter indexed 0..51 and checks each card's value and points bytes
 * as the deck, heap, hands and table row are walked in that order. Counts are compared only after
 * every place has been read, so a missing or doubled card is reported after any malformed cell.
 */
#include "game/invariants.h"

#include <array>

#include "game/laying.h"

namespace meldora {

namespace {

std::string Cell(const char* what, int index) {
  return std::string(what) + " " + std::to_string(index);
}

// Index 0..51 of a card of the pack (value - 1, then the suit in shuffle order), or -1.
int PackIndex(TStr2 card) {
  if (!IsCard(card)) return -1;
  int suit = 0;
  while (kSuitChars[suit] != card.Suit) ++suit;
  // Example: a card of value 3 whose suit stands second in kSuitChars gets (3 - 1) * 4 + 1 = 9;
  // the search above ends because IsCard has accepted the suit.
  return (CardValue(card.Rank) - 1) * 4 + suit;
}

}  // namespace

std::string CheckInvariants(const GameState& g) {
  const RoundState& r = g.Round;
  std::array<int, 52> count{};
  int acePoints = 0;  // the points of the first ace met; every other ace must agree
  // Counts a card; "" when it is a card of the pack with its own value and points.
  auto place = [&](TStr2 c, std::uint8_t value, std::uint8_t points) -> const char* {
    const int index = PackIndex(c);
    if (index < 0) return " holds no card of the pack";
    // The value byte must match the index the card is counted under: index 9 gives 9 / 4 + 1 = 3.
    if (value != index / 4 + 1) return " has a wrong value byte";
    if (value == kAceValue) {
      if (points != 1 && points != 11) return " has wrong points";
      if (acePoints == 0) acePoints = points;
      if (points != acePoints) return " has points that differ from the other aces";
    } else if (points != CardPoints(c.Rank, 1)) {
      return " has wrong points";
    }
    ++count[index];
    return "";
  };
  // DeckNext 53 means an empty deck with DeckLeft 0; DeckNext 26 leaves cells 26..52, 27 cards.
  if (r.DeckNext < 26 || r.DeckNext > 53 || r.DeckLeft != 53 - r.DeckNext) {
    return "DeckNext " + std::to_string(r.DeckNext) + " and DeckLeft " +
           std::to_string(r.DeckLeft) + " disagree";
  }
  if (r.HeapCount > 52) return "HeapCount " + std::to_string(r.HeapCount) + " is beyond the heap";
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (r.HandCount[seat] > 64)
      return Cell("seat", seat) + " has HandCount " + std::to_string(r.HandCount[seat]);
  }
  for (int i = r.DeckNext; i <= 52; ++i) {
    if (const char* e = place(r.Deck[i], r.DeckValue[i], r.DeckPoints[i]); *e)
      return Cell("deck cell", i) + e;
  }
  for (int i = 1; i <= 52; ++i) {
    if (i <= r.HeapCount) {
      if (const char* e = place(r.Heap[i], r.HeapValue[i], r.HeapPoints[i]); *e)
        return Cell("heap cell", i) + e;
    } else if (!r.Heap[i].Empty()) {
      return Cell("heap cell", i) + " above the top is not empty";
    }
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    const HandCards& hand = r.Hand[seat];
    for (int s = 1; s <= 64; ++s) {
      if (s <= r.HandCount[seat]) {
        if (const char* e = place(hand[s], r.HandValue[seat][s], r.HandPoints[seat][s]); *e) {
          return Cell("seat", seat) + Cell(" slot", s) + e;
        }
      } else if (!hand[s].Empty()) {
        return Cell("seat", seat) + Cell(" slot", s) + " lies beyond HandCount";
      }
    }
  }
  TStr2 stretch[kTableCells];
  int length = 0;
  // The extra pass at kTableCells + 1 acts as an empty cell, so a stretch reaching the last cell
  // is checked too.
  for (int cell = 1; cell <= kTableCells + 1; ++cell) {
    if (cell <= kTableCells && !r.TableCell[cell].Empty()) {
      if (const char* e = place(r.TableCell[cell], r.TableValue[cell], r.TablePoints[cell]); *e) {
        return Cell("table cell", cell) + e;
      }
      stretch[length++] = r.TableCell[cell];
      continue;
    }
    if (length > 0 && !IsSetOrRun(stretch, length)) {
      return "the combination ending at table cell " + std::to_string(cell - 1) +
             " is no set or run";
    }
    length = 0;
  }
  for (int index = 0; index < 52; ++index) {
    // Zero means a card found in no place, two or more a card held twice.
    if (count[index] != 1) {
      return "card " + std::to_string(index + 1) + " of the pack is in " +
             std::to_string(count[index]) + " places";
    }
  }
  std::int64_t sum = 0;
  for (int seat = 1; seat <= kSeats; ++seat) sum += g.Totals.SeatBalance[seat];
  if (sum != 0) return "the balances add up to " + std::to_string(sum);
  return "";
}

}  // namespace meldora

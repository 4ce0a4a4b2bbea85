#pragma once
// The order in which a hand is kept, and where its cards stand when drawn.
#include <array>

#include "game/round_state.h"

namespace meldora {

// Orders and compacts one hand given as its three tables (a seat's hand, or a copy the
// computer player tries out). Mode 1 by value, two up to ace, equal values keeping their
// relative order; mode 2 by suit (hearts, clubs, diamonds, spades), within a suit by value.
// The cards fill slots 1..n, the slots after them up to 11 become "##" with value 99 and
// points 0. Returns n.
int SortHandCells(HandCards& cards, HandBytes& values, HandBytes& points, int sortMode);

// The key a card is ordered by: mode 1 its value, otherwise its suit's place (hearts, clubs,
// diamonds, spades) times 13 plus its value; kHandLeftOver for anything that is not a card of
// the pack with its value.
inline constexpr int kHandLeftOver = 1000;
constexpr int HandSortKey(TStr2 card, std::uint8_t value, int sortMode) {
  if (value < 1 || value > 13) return kHandLeftOver;
  if (sortMode == 1) return value;
  switch (card.Suit) {
    case kHearts:
      return value;
    case kClubs:
      return 13 + value;
    case kDiamonds:
      return 26 + value;
    case kSpades:
      return 39 + value;
    default:
      return kHandLeftOver;
  }
}

// Orders the seat's hand in the current SortMode and recounts HandCount[seat].
void SortHand(RoundState& round, int seat);

// The horizontal card positions of a hand, entries 1..36 (entry 0 unused).
using HandPositions = std::array<int, 37>;

// Horizontal positions 1..n (entries 0 and n+1..36 stay 0) of the n cards of a hand between
// `left` and `right`, for cards `cardWidth` wide: side by side and centred when they fit with
// three pixels between them, else overlapping evenly.
HandPositions HandLayout(int left, int right, int n, int cardWidth = kCardWidth);

// The slot (1..count) of the card under x, in the coordinates of `positions`, for cards
// `cardWidth` wide; a later card lies over an earlier one. 0 when x is over none.
int HandSlotAt(const HandPositions& positions, int count, int cardWidth, int x);

}  // namespace meldora

#pragma once
// A private copy of a hand that the computer player tries out: slots 1..11 in entries 0..10,
// ordered exactly as SortHand orders a seat's hand.
#include <array>
#include <cstdint>

#include "game/round_state.h"

namespace meldora {

struct TrialHand {
  std::array<TStr2, kHandSlots> Cards;
  std::array<std::uint8_t, kHandSlots> Values;
  std::array<std::uint8_t, kHandSlots> Points;
};

// A copy of slots 1..11 of the seat's hand.
TrialHand CopyHand(const RoundState& round, int seat);

// Orders and compacts the copy as SortHandCells does (mode 1 by value, otherwise by suit in
// the order hearts, clubs, diamonds, spades, then value; equal keys keep their order; slots
// holding anything else follow in slot order); the slots after the cards become "##" with
// value 99 and points 0. Returns the number of cards.
int OrderTrialHand(TrialHand& hand, int sortMode);

}  // namespace meldora

namespace meldora {

// The order of a hand worked out once: the hand without one card, ordered, is its ordered
// cards without that card (equal keys keep their slot order), so the trials need no sorting.
class TrialOrder {
 public:
  TrialOrder(const TrialHand& hand, int sortMode);
  // The hand without entry `skip` (0..10; -1 keeps every card), ordered and compacted exactly
  // as OrderTrialHand orders it.
  void Without(int skip, TrialHand& out) const;
  // The hand's non-empty entries in order, and how many there are.
  const std::int8_t* Order() const { return order_.data(); }
  int Count() const { return n_; }

 private:
  const TrialHand& hand_;
  std::array<std::int8_t, kHandSlots> order_{};
  int n_ = 0;
};

}  // namespace meldora

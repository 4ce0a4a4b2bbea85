/*
 * Makes private copies of a seat's hand and puts them in the order of HandSortKey. OrderTrialHand
 * sorts a copy in place by stable insertion and pads the rest with empty cells. TrialOrder sorts
 * only the entry indices once; Without then rebuilds the ordered hand minus one entry with no
 * further sorting. TrialOrder holds a reference to its hand, so that hand must outlive it and stay
 * unchanged between calls.
 */
#include "ai/trial_hand.h"

#include "ai/board.h"
#include "game/hand_order.h"

namespace meldora {

namespace {

int SortKey(TStr2 card, std::uint8_t value, int sortMode) {
  return HandSortKey(card, value, sortMode);
}

}  // namespace

TrialHand CopyHand(const RoundState& round, int seat) {
  TrialHand hand;
  // Round slots 1..11 land in entries 0..10.
  for (int s = 1; s <= kHandSlots; ++s) {
    hand.Cards[s - 1] = round.Hand[seat][s];
    hand.Values[s - 1] = round.HandValue[seat][s];
    hand.Points[s - 1] = round.HandPoints[seat][s];
  }
  return hand;
}

int OrderTrialHand(TrialHand& hand, int sortMode) {
  // The result is built in a separate copy so the source slots are never overwritten while they
  // are still being read.
  TrialHand out;
  int key[kHandSlots];
  int n = 0;
  for (int s = 0; s < kHandSlots; ++s) {
    if (hand.Cards[s].Empty()) continue;
    const int k = SortKey(hand.Cards[s], hand.Values[s], sortMode);
    int at = n;  // insertion keeps equal keys in slot order
    // Example: keys 5, 3, 5 in entries 0, 1, 2 come out as entries 1, 0, 2.
    while (at > 0 && key[at - 1] > k) {
      key[at] = key[at - 1];
      out.Cards[at] = out.Cards[at - 1];
      out.Values[at] = out.Values[at - 1];
      out.Points[at] = out.Points[at - 1];
      --at;
    }
    key[at] = k;
    out.Cards[at] = hand.Cards[s];
    out.Values[at] = hand.Values[s];
    out.Points[at] = hand.Points[s];
    ++n;
  }
  // Padding makes every entry defined whatever the hand held before.
  for (int s = n; s < kHandSlots; ++s) {
    out.Cards[s] = kEmptyCard;
    out.Values[s] = kNoValue;
    out.Points[s] = 0;
  }
  hand = out;
  return n;
}

TrialOrder::TrialOrder(const TrialHand& hand, int sortMode) : hand_(hand) {
  int key[kHandSlots];
  for (int s = 0; s < kHandSlots; ++s) {
    if (hand.Cards[s].Empty()) continue;
    const int k = SortKey(hand.Cards[s], hand.Values[s], sortMode);
    int at = n_;
    // The same stable insertion as OrderTrialHand, so Without reproduces its order exactly.
    while (at > 0 && key[at - 1] > k) {
      key[at] = key[at - 1];
      order_[at] = order_[at - 1];
      --at;
    }
    key[at] = k;
    order_[at] = static_cast<std::int8_t>(s);
    ++n_;
  }
}

void TrialOrder::Without(int skip, TrialHand& out) const {
  int n = 0;
  for (int i = 0; i < n_; ++i) {
    const int s = order_[i];
    // A skip that is not among the ordered entries, such as -1, drops nothing.
    if (s == skip) continue;
    out.Cards[n] = hand_.Cards[s];
    out.Values[n] = hand_.Values[s];
    out.Points[n] = hand_.Points[s];
    ++n;
  }
  for (; n < kHandSlots; ++n) {
    out.Cards[n] = kEmptyCard;
    out.Values[n] = kNoValue;
    out.Points[n] = 0;
  }
}

}  // namespace meldora

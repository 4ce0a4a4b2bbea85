/*
 * Randomized checks that the trial-hand ordering agrees with the seat-hand ordering. The first
 * test builds 1-based hands with empty slots, off-pack suits and values unrelated to the rank,
 * copies them into the 0-based trial arrays, orders both with the same mode and compares the
 * returned count and every slot. The second orders a hand once through TrialOrder and checks that
 * Without(skip) yields exactly what emptying that slot in a copy and ordering the copy gives.
 */
#include "ai/trial_hand.h"

#include <gtest/gtest.h>

#include <random>

#include "game/hand_order.h"

namespace meldora {
namespace {

// The trial copies must be ordered exactly as the seat's hand would be, odd cells included.
TEST(OrderTrialHand, OrdersLikeSortHandCells) {
  // A fixed seed makes every failing case repeatable from its round number.
  std::mt19937 gen(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int round = 0; round < 5000; ++round) {
    HandCards cards{kEmptyCard};
    HandBytes values{kNoValue}, points{kNoValue};
    for (int s = 1; s <= kHandSlots; ++s) {
      const int what = pick(0, 9);
      if (what < 3) continue;  // an empty slot in the middle
      TStr2 c = CardOfNumber(pick(1, 52));
      if (what == 9) c.Suit = 'x';  // not a card of the pack
      cards[s] = c;
      // When what is 8 the value is random, so value and rank can disagree.
      values[s] = what == 8 ? static_cast<std::uint8_t>(pick(0, 99)) : CardValue(c.Rank);
      points[s] = static_cast<std::uint8_t>(pick(0, 11));
    }
    const int mode = pick(1, 2);
    TrialHand trial;
    for (int s = 1; s <= kHandSlots; ++s) {
      // Hand slot s is trial index s - 1.
      trial.Cards[s - 1] = cards[s];
      trial.Values[s - 1] = values[s];
      trial.Points[s - 1] = points[s];
    }
    const int n = SortHandCells(cards, values, points, mode);
    ASSERT_EQ(OrderTrialHand(trial, mode), n);
    for (int s = 1; s <= kHandSlots; ++s) {
      ASSERT_EQ(trial.Cards[s - 1], cards[s]) << "case " << round << " slot " << s;
      ASSERT_EQ(trial.Values[s - 1], values[s]) << "case " << round << " slot " << s;
      ASSERT_EQ(trial.Points[s - 1], points[s]) << "case " << round << " slot " << s;
    }
  }
}

}  // namespace
}  // namespace meldora

namespace meldora {
namespace {

// Leaving one card out of a hand ordered once gives what ordering the copy without it gives.
TEST(TrialOrder, WithoutOneCardMatchesOrderingTheCopy) {
  std::mt19937 gen(8);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int round = 0; round < 3000; ++round) {
    TrialHand hand;
    for (int s = 0; s < kHandSlots; ++s) {
      const bool card = pick(0, 3) != 0;
      hand.Cards[s] = card ? CardOfNumber(pick(1, 52)) : kEmptyCard;
      if (card && pick(0, 20) == 0) hand.Cards[s].Suit = 'x';
      hand.Values[s] = card ? CardValue(hand.Cards[s].Rank) : kNoValue;
      hand.Points[s] = static_cast<std::uint8_t>(pick(0, 11));
    }
    const int mode = pick(1, 2);
    const TrialOrder order(hand, mode);
    // A skip of -1 leaves every card in, so the plain ordered copy is checked too.
    for (int skip = -1; skip < kHandSlots; ++skip) {
      TrialHand copy = hand;
      if (skip >= 0) {
        copy.Cards[skip] = kEmptyCard;
        copy.Values[skip] = kNoValue;
        // Points are set to kNoValue as well, so the copy matches an empty slot in all three
        // arrays.
        copy.Points[skip] = kNoValue;
      }
      OrderTrialHand(copy, mode);
      TrialHand fast;
      order.Without(skip, fast);
      ASSERT_TRUE(fast.Cards == copy.Cards && fast.Values == copy.Values &&
                  fast.Points == copy.Points)
          << "case " << round << " without " << skip;
    }
  }
}

}  // namespace
}  // namespace meldora

// The move choice against a plain version written straight from its rules: every trial
// ordered with the game's own SortHandCells and judged by the plain judgement, all trials
// always made.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ai/computer_move.h"
#include "game/hand_order.h"
#include "reference_judgement.h"

namespace meldora {
namespace {

using testing::ReferenceEvaluateHand;

// A hand copy for one trial: cards, values and points by slot, with empty slots marked by
// kEmptyCard and kNoValue.
struct Trial {
  HandCards cards{kEmptyCard};
  HandBytes values{kNoValue}, points{kNoValue};
};

Trial SeatHand(const RoundState& r, int seat) {
  return Trial{r.Hand[seat], r.HandValue[seat], r.HandPoints[seat]};
}

// Every trial is judged by ReferenceEvaluateHand, never by EvaluateHand.
std::int32_t Score(const RoundState& r, const Trial& t, CombRows& rows) {
  return ReferenceEvaluateHand(r, t.cards, t.values, t.points, rows);
}

// Selects the cards of the first closed row and returns the table cell to lay them at, filling
// SelSlots, SelCount and SelKind as ComputerMove is expected to.
int ReferenceLayFirst(RoundState& r, const CombRows& rows, int seat) {
  int pick = 0;
  for (int i = 1; i <= 10 && pick == 0; ++i) {
    if (!rows[i].Comb[1].Empty() && rows[i].Close) pick = i;
  }
  const TCombH& row = rows[pick];
  r.SelSlots.Fill(0);
  // Three or more cards make a new combination two empty cells after the last used cell of 1 to
  // 30, so a table ending at cell 8 gives cell 11 and an empty table gives cell 1.
  if (!row.Comb[3].Empty()) {
    int last = 0;
    for (int c = 30; c >= 1 && last == 0; --c) {
      if (!r.TableCell[c].Empty()) last = c;
    }
    int count = 0;
    // Slots are taken in hand order, each at most once, matching any of the row's first five
    // cards.
    for (int s = 1; s <= 11; ++s) {
      for (int c = 1; c <= 5; ++c) {
        if (!row.Comb[c].Empty() && r.Hand[seat][s] == row.Comb[c]) {
          r.SelSlots[++count] = static_cast<std::uint8_t>(s);
          break;
        }
      }
    }
    r.SelKind = SelectionKind::Single;
    if (row.Comb[1].Rank == row.Comb[2].Rank) r.SelKind = SelectionKind::Set;
    // Run is tested last, so equal suits win over equal ranks.
    if (row.Comb[1].Suit == row.Comb[2].Suit) r.SelKind = SelectionKind::Run;
    r.SelCount = static_cast<std::uint8_t>(count);
    return last == 0 ? 1 : last + 3;
  }
  // A one- or two-card row is laid off as a single card: the row's first card that has a cell on
  // the table, found in its first matching hand slot.
  for (int c = 1; c <= 2; ++c) {
    for (int s = 1; s <= 11; ++s) {
      if (row.Comb[c].Empty() || r.Hand[seat][s] != row.Comb[c]) continue;
      const int cell = FindLayOffCell(r, row.Comb[c], r.HandValue[seat][s]);
      if (cell != 0) {
        r.SelCount = 1;
        r.SelKind = SelectionKind::Single;
        r.SelSlots[1] = static_cast<std::uint8_t>(s);
        return cell;
      }
      // Only the first slot holding this card is tried before moving on to the row's next card.
      break;
    }
  }
  return -1;  // cannot happen for a closed row
}

int ReferenceMove(RoundState& r, int seat, int mode) {
  const int n = r.HandCount[seat];
  CombRows rows{RowEmpty};
  std::int32_t score[12];
  std::fill(std::begin(score), std::end(score), -1);
  // Mode 1, take: each trial is the hand plus the heap top at slot n+1, with one card of the hand
  // removed and the rest sorted.
  if (mode == 1) {
    const std::int32_t base = Score(r, SeatHand(r, seat), rows);
    Trial ext = SeatHand(r, seat);
    ext.cards[n + 1] = r.Heap[r.HeapCount];
    ext.values[n + 1] = r.HeapValue[r.HeapCount];
    ext.points[n + 1] = r.HeapPoints[r.HeapCount];
    for (int i = 1; i <= n; ++i) {
      Trial t = ext;
      t.cards[i] = kEmptyCard;
      t.values[i] = 99;
      t.points[i] = 99;
      SortHandCells(t.cards, t.values, t.points, r.SortMode);
      score[i] = Score(r, t, rows);
    }
    // Only slots 1 to 10 are scanned; slots not tried keep -1.
    const std::int32_t max = *std::max_element(score + 1, score + 11);
    // The heap card is taken only for a gain above 10,000 over the current hand, and exactly
    // 10,000 means drawing from the deck. The sum is made in 64 bits, so no base can overflow it.
    return static_cast<std::int64_t>(base) + 10000 < max ? 1 : 2;
  }
  // Mode 2: a whole hand scoring 2,000,000,000 is laid at once, without trying any discard.
  if (n <= 10 && Score(r, SeatHand(r, seat), rows) == 2000000000)
    return ReferenceLayFirst(r, rows, seat);
  if (n == 1) {
    r.SelSlots.Fill(0);
    r.SelCount = 1;
    r.SelKind = SelectionKind::Single;
    r.SelSlots[1] = 1;
    return 0;
  }
  int best = 0;
  CombRows bestRows{RowEmpty};
  // Each discard is tried; the strict > keeps the lowest slot among equal best scores.
  for (int i = 1; i <= n; ++i) {
    Trial t = SeatHand(r, seat);
    t.cards[i] = kEmptyCard;
    t.values[i] = 99;
    t.points[i] = 99;
    SortHandCells(t.cards, t.values, t.points, r.SortMode);
    CombRows trialRows{RowEmpty};
    score[i] = Score(r, t, trialRows);
    if (best == 0 || score[i] > score[best]) {
      best = i;
      bestRows = trialRows;
    }
  }
  if (score[best] == 2000000000) return ReferenceLayFirst(r, bestRows, seat);
  bool anyClosed = false;
  for (int i = 1; i <= 10; ++i) anyClosed = anyClosed || bestRows[i].Close;
  // A closed row is laid early only once DeckNext reaches 35; before that the best discard is
  // made.
  if (anyClosed && r.DeckNext >= 35) return ReferenceLayFirst(r, bestRows, seat);
  r.SelSlots.Fill(0);
  r.SelCount = 1;
  r.SelKind = SelectionKind::Single;
  r.SelSlots[1] = static_cast<std::uint8_t>(best);
  return 0;
}

void Put(RoundState& r, int seat, int slot, TStr2 c) {
  r.Hand[seat][slot] = c;
  r.HandValue[seat][slot] = CardValue(c.Rank);
  r.HandPoints[seat][slot] = CardPoints(c.Rank, 1);
}

TEST(ComputerMoveMatchesReference, OnRandomStates) {
  std::mt19937 gen(31);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  int takes = 0, lays = 0;
  for (int round = 0; round < 1500; ++round) {
    std::vector<TStr2> deck;
    for (int k = 1; k <= 52; ++k) deck.push_back(CardOfNumber(k));
    std::shuffle(deck.begin(), deck.end(), gen);
    RoundState r;
    r.SortMode = static_cast<std::uint8_t>(pick(1, 2));
    r.DeckNext = static_cast<std::uint8_t>(pick(26, 52));
    // The hand: from a narrow window of values half of the time, so that rows are common.
    std::vector<TStr2> hand;
    const int low = pick(1, 7);
    // Eight cards are drawn and removed from the deck although at most seven are dealt, so the
    // spare ones never reach the table or heap.
    for (auto it = deck.begin(); it != deck.end() && static_cast<int>(hand.size()) < 8;) {
      const int v = CardValue(it->Rank);
      if (round % 2 == 0 || (v >= low && v <= low + 5) || v == 13) {
        hand.push_back(*it);
        it = deck.erase(it);
      } else {
        ++it;
      }
    }
    const int n = pick(1, 7);
    for (int s = 1; s <= n; ++s) Put(r, 1, s, hand[s - 1]);
    r.HandCount[1] = static_cast<std::uint8_t>(n);
    SortHand(r, 1);
    // Table: runs and sets written from the rest of the deck as far as they can be made.
    int cell = 1;
    // pick(0, 5) is drawn again at every pass, so the number of combinations is decided anew each
    // time the condition is tested.
    for (int c = 0; c < pick(0, 5) && cell <= 28; ++c) {
      const TStr2 first = deck.back();
      std::vector<TStr2> comb{first};
      deck.pop_back();
      for (auto it = deck.begin(); it != deck.end() && comb.size() < 4;) {
        // Set or run is chosen afresh for each candidate card, so a combination may grow partly by
        // rank and partly by suit.
        const bool set = pick(0, 1) == 0;
        if ((set && it->Rank == first.Rank) ||
            (!set && it->Suit == first.Suit &&
             CardValue(it->Rank) == CardValue(comb.back().Rank) + 1)) {
          comb.push_back(*it);
          it = deck.erase(it);
        } else {
          ++it;
        }
      }
      // Short combinations are dropped, but their cards stay out of the deck.
      if (comb.size() < 3) continue;
      for (const TStr2& t : comb) {
        if (cell > 30) break;
        r.TableCell[cell] = t;
        r.TableValue[cell] = CardValue(t.Rank);
        ++cell;
      }
      cell += 2;
    }
    const int heap = pick(1, 12);
    for (int h = 1; h <= heap; ++h) {
      const TStr2 c = deck.back();
      deck.pop_back();
      r.Heap[h] = c;
      r.HeapValue[h] = CardValue(c.Rank);
      r.HeapPoints[h] = CardPoints(c.Rank, 1);
    }
    r.HeapCount = static_cast<std::uint8_t>(heap);

    // Fresh copies for each side, since both calls write the selection into the round.
    RoundState a = r, b = r;
    if (n <= 6) {
      const int fast = ComputerMove(a, 1, ComputerMode::Take);
      ASSERT_EQ(fast, ReferenceMove(b, 1, 1)) << "case " << round;
      takes += fast == 1 ? 1 : 0;
    }
    a = r;
    b = r;
    const int fast = ComputerMove(a, 1, ComputerMode::LayOrDiscard);
    ASSERT_EQ(fast, ReferenceMove(b, 1, 2)) << "case " << round;
    ASSERT_EQ(a.SelCount, b.SelCount) << "case " << round;
    ASSERT_EQ(a.SelKind, b.SelKind) << "case " << round;
    ASSERT_EQ(a.SelSlots, b.SelSlots) << "case " << round;
    lays += fast != 0 ? 1 : 0;
  }
  EXPECT_GT(takes, 0);
  EXPECT_GT(lays, 0);
}

}  // namespace
}  // namespace meldora

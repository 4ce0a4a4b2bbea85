// The fast judgement against the plain one, on random tables, heaps and hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "ai/evaluate_hand.h"
#include "ai/trial_hand.h"
#include "ai_fixture.h"
#include "game/hand_order.h"
#include "reference_judgement.h"

namespace meldora {
namespace {

using testing::CombText;

struct Random {
  std::mt19937 gen;
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
  TStr2 Card(int suit, int value) { return TStr2{kRankChars[value - 1], kSuitChars[suit]}; }
};

void WriteCell(RoundState& r, int cell, TStr2 c, int ace) {
  r.TableCell[cell] = c;
  r.TableValue[cell] = CardValue(c.Rank);
  r.TablePoints[cell] = CardPoints(c.Rank, ace);
}

// Sets and runs (ace low or high) two cells apart, sometimes running up to cell 30.
void RandomTable(Random& rnd, RoundState& r, int ace) {
  int cell = 1;
  const int combos = rnd.Int(0, 6);
  for (int k = 0; k < combos && cell <= 30; ++k) {
    const int len = rnd.Int(3, 5);
    if (rnd.Int(0, 2) == 0) {
      const int v = rnd.Int(1, 13);
      for (int s = 0; s < std::min(len, 4) && cell <= 64; ++s)
        WriteCell(r, cell++, rnd.Card(s, v), ace);
    } else {
      const int suit = rnd.Int(0, 3);
      int v = rnd.Int(0, 13 - len + 1);  // 0: the run starts with the low ace
      for (int i = 0; i < len && cell <= 64; ++i, ++v)
        WriteCell(r, cell++, rnd.Card(suit, v == 0 ? 13 : v), ace);
    }
    cell += rnd.Int(0, 3) == 0 ? 1 : 2;
  }
}

// MELDORA_AI_SOAK=1 compares twenty times as many hands.
const int kCases = std::getenv("MELDORA_AI_SOAK") != nullptr ? 60000 : 3000;

TEST(EvaluateHandMatchesReference, OnRandomHands) {
  Random rnd{std::mt19937(20261212)};
  int compared = 0, goingOut = 0;
  for (int round = 0; round < kCases; ++round) {
    RoundState r;
    const int ace = rnd.Int(0, 1) == 0 ? 1 : 11;
    RandomTable(rnd, r, ace);
    const int heap = rnd.Int(0, 34);
    for (int i = 1; i <= std::min(heap, 52); ++i) {
      const TStr2 c = rnd.Card(rnd.Int(0, 3), rnd.Int(1, 13));
      r.Heap[i] = c;
      r.HeapValue[i] = CardValue(c.Rank);
      r.HeapPoints[i] = CardPoints(c.Rank, ace);
    }
    // Hands from a narrow window of suits and values, so that rows of every kind occur.
    const int n = round % 25 != 0 ? rnd.Int(1, 7) : rnd.Int(8, 10);
    const int suits = rnd.Int(1, 4);
    const int low = rnd.Int(1, 9);
    const int high = std::min(13, low + rnd.Int(3, 12));
    std::vector<TStr2> pool;
    for (int s = 0; s < suits; ++s) {
      for (int v = low; v <= high; ++v) pool.push_back(rnd.Card(s, v));
      if (low <= 2) pool.push_back(rnd.Card(s, 13));
    }
    std::shuffle(pool.begin(), pool.end(), rnd.gen);
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    std::sort(pool.begin(), pool.end(), [](TStr2 a, TStr2 b) { return a.Bytes() < b.Bytes(); });
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    std::shuffle(pool.begin(), pool.end(), rnd.gen);
    HandCards hand{kEmptyCard};
    HandBytes values{kNoValue}, points{kNoValue};
    for (int i = 1; i <= std::min<int>(n, static_cast<int>(pool.size())); ++i) {
      hand[i] = pool[i - 1];
      values[i] = CardValue(pool[i - 1].Rank);
      points[i] = CardPoints(pool[i - 1].Rank, ace);
    }
    SortHandCells(hand, values, points, rnd.Int(1, 2));

    CombRows fast{RowEmpty}, slow{RowEmpty};
    const std::int32_t a = EvaluateHand(r, hand, values, points, fast);
    const std::int32_t b = testing::ReferenceEvaluateHand(r, hand, values, points, slow);
    ASSERT_EQ(a, b) << "case " << round;
    for (int k = 1; k <= 10; ++k) {
      ASSERT_EQ(fast[k], slow[k]) << "case " << round << " row " << k << ": " << CombText(fast[k])
                                  << " / " << CombText(slow[k]);
    }
    ++compared;
    goingOut += a == kGoingOutScore ? 1 : 0;
  }
  EXPECT_EQ(compared, kCases);
  EXPECT_GT(goingOut, 0);
}

// The trials of a hand (the hand without each card in turn, and the whole hand) judged from
// the rows found once for the hand, against judging each trial on its own: the same scores
// and rows, above any floor. Hands of up to eleven cards, some holding a card twice or a
// slot that is not a card of the pack.
TEST(EvaluateHandMatchesReference, TrialsMatchTheirOwnJudgement) {
  Random rnd{std::mt19937(20261213)};
  for (int round = 0; round < kCases / 3; ++round) {
    RoundState r;
    const int ace = rnd.Int(0, 1) == 0 ? 1 : 11;
    RandomTable(rnd, r, ace);
    for (int i = 1; i <= rnd.Int(0, 20); ++i) {
      const TStr2 c = rnd.Card(rnd.Int(0, 3), rnd.Int(1, 13));
      r.Heap[i] = c;
      r.HeapValue[i] = CardValue(c.Rank);
      r.HeapPoints[i] = CardPoints(c.Rank, ace);
    }
    const Board board = ReadBoard(r);
    TrialHand hand;
    hand.Cards.fill(kEmptyCard);
    hand.Values.fill(kNoValue);
    hand.Points.fill(0);
    const int n = rnd.Int(1, 11);
    const int low = rnd.Int(1, 8);
    for (int i = 0; i < n; ++i) {
      const TStr2 c = rnd.Card(rnd.Int(0, 1 + round % 3), rnd.Int(low, std::min(13, low + 6)));
      hand.Cards[i] = c;
      hand.Values[i] = CardValue(c.Rank);
      hand.Points[i] = CardPoints(c.Rank, ace);
    }
    if (round % 50 == 0) hand.Values[rnd.Int(0, n - 1)] = 7;  // a value not its own
    const int sortMode = rnd.Int(1, 2);
    OrderTrialHand(hand, sortMode);
    const TrialOrder order(hand, sortMode);
    const TrialJudge trials(board, hand.Cards.data(), hand.Values.data(), hand.Points.data(),
                            order.Order(), order.Count());
    for (int skip = -1; skip < n; ++skip) {
      TrialHand trial;
      order.Without(skip, trial);
      CombRows own{RowEmpty};
      const std::int32_t score =
          EvaluateHand(board, trial.Cards.data(), trial.Values.data(), trial.Points.data(), &own);
      for (const std::int32_t floor : {-1, score - 1, score}) {
        CombRows shared{RowEmpty};
        const std::int32_t got = trials.Above(skip, &shared, floor);
        if (score > floor) {
          ASSERT_EQ(got, score) << "case " << round << " skip " << skip;
          for (int k = 1; k <= 10; ++k) ASSERT_EQ(shared[k], own[k]) << "case " << round;
        } else {
          ASSERT_LE(got, floor) << "case " << round << " skip " << skip;
          for (int k = 1; k <= 10; ++k) ASSERT_EQ(shared[k], RowEmpty) << "case " << round;
        }
      }
    }
  }
}

}  // namespace
}  // namespace meldora

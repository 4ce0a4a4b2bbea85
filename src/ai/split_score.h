#pragma once
// The building blocks of the hand's judgement: the ways of splitting a hand of up to ten cards
// into rows of at most five, and the score of a split. Pure.
#include <array>
#include <cstdint>

#include "ai/comb_row.h"

namespace meldora {

// The most cards a judged hand holds.
inline constexpr int kMaxCards = 10;

// The score of a split that does not go out: the fewer open rows the better, then the bonus
// of its open rows, then the outs (sum of N), then the lower points (sum of Summ).
inline constexpr std::int32_t kOpenWeight = 10'000'000;
inline constexpr std::int32_t kBonusWeight = 1'000'000;
inline constexpr std::int32_t kOutsWeight = 10'000;
constexpr std::int32_t SplitScore(int open, int bonus, int sumN, int sumSumm) {
  return (11 - open) * kOpenWeight + bonus * kBonusWeight + sumN * kOutsWeight + (100 - sumSumm);
}

// The bonus of a split with one open row, and with two (symmetric).
std::uint8_t SingleOpenBonus(std::uint8_t types);
std::uint8_t PairOpenBonus(std::uint8_t a, std::uint8_t b);

// The score of a split of k = 1..10 rows: 2,000,000,000 when every row is closed, else
// (11 - open) * 10^7 + bonus * 10^6 + (sum of N) * 10^4 + 100 - (sum of Summ).
std::int32_t ScoreRows(const TCombH* rows, int k);

// The ways of writing n (1..10) as a sum of row sizes of at most five, parts in descending
// order, the ways in reverse lexicographic order: 5+1, 4+2, 4+1+1, 3+3, ... for six.
struct SplitWay {
  std::array<std::uint8_t, 10> Part{};
  int Parts = 0;
  int Multi = 0;                       // parts of two or more cards (they come first)
  std::array<std::uint8_t, 6> Need{};  // parts of each size
  std::uint32_t NeedBytes = 0;         // Need[2..5] in bytes 0..3
};
const SplitWay* SplitWays(int n, int& count);

}  // namespace meldora

// The building blocks of the hand's judgement: the ways of splitting a hand into rows, and the
// score of a split.
#include "ai/split_score.h"

#include <algorithm>
#include <vector>

namespace meldora {
namespace {

// Lists every partition of n into parts of at most five, each exactly once: the recursion passes
// the part just taken as the next limit, so parts never grow, and it tries larger parts first,
// which gives the reverse lexicographic order. For n = 3 it yields 3, then 2+1, then 1+1+1.
std::vector<SplitWay> MakeWays(int n) {
  std::vector<SplitWay> ways;
  SplitWay current;
  auto rec = [&](auto& self, int left, int maxPart) -> void {
    if (left == 0) {
      SplitWay way = current;
      for (int t = 0; t < way.Parts; ++t) {
        // Need counts the parts of each size and Multi the parts of two or more cards; for 4+2
        // NeedBytes ends up with 1 in bytes 0 and 2, that is 0x00010001.
        ++way.Need[way.Part[t]];
        if (way.Part[t] >= 2) ++way.Multi;
      }
      for (int size = 2; size <= 5; ++size)
        way.NeedBytes |= std::uint32_t{way.Need[size]} << (8 * (size - 2));
      ways.push_back(way);
      return;
    }
    for (int part = std::min(left, maxPart); part >= 1; --part) {
      current.Part[current.Parts++] = static_cast<std::uint8_t>(part);
      self(self, left - part, part);
      --current.Parts;
    }
  };
  rec(rec, n, 5);
  return ways;
}

struct WayTable {
  // One list per hand size; entry 0 stays empty.
  std::vector<SplitWay> Ways[kMaxCards + 1];
  WayTable() {
    for (int n = 1; n <= kMaxCards; ++n) Ways[n] = MakeWays(n);
  }
};

const WayTable& Ways() {
  // Built on first use and kept for the run, so the pointers SplitWays hands out stay valid.
  static const WayTable table;
  return table;
}

}  // namespace

const SplitWay* SplitWays(int n, int& count) {
  // Sizes outside 1..kMaxCards give no ways: null and a count of 0.
  if (n < 1 || n > kMaxCards) {
    count = 0;
    return nullptr;
  }
  const std::vector<SplitWay>& ways = Ways().Ways[n];
  count = static_cast<int>(ways.size());
  return ways.data();
}

std::uint8_t SingleOpenBonus(std::uint8_t types) {
  if (types == 1) return 5;
  if (types >= 2 && types <= 5) return 8;
  return 0;
}

std::uint8_t PairOpenBonus(std::uint8_t a, std::uint8_t b) {
  static constexpr std::uint8_t kTable[5][5] = {
      {6, 8, 8, 8, 8}, {8, 6, 8, 8, 8}, {8, 8, 6, 7, 6}, {8, 8, 7, 6, 7}, {8, 8, 6, 7, 8},
  };
  // A type outside 1..5 on either side earns no bonus.
  if (a < 1 || a > 5 || b < 1 || b > 5) return 0;
  return kTable[a - 1][b - 1];
}

std::int32_t ScoreRows(const TCombH* rows, int k) {
  int open = 0, sumN = 0, sumSumm = 0;
  std::uint8_t types[2] = {0, 0};
  for (int i = 0; i < k; ++i) {
    if (!rows[i].Close) {
      // Only the first two open rows' types are kept, since three or more open rows get bonus 0.
      if (open < 2) types[open] = rows[i].Types;
      ++open;
    }
    sumN += rows[i].N;
    sumSumm += rows[i].Summ;
  }
  // Every row closed means the hand goes out, which outranks any split score.
  if (open == 0) return kGoingOutScore;
  int bonus = open == 1   ? SingleOpenBonus(types[0])
              : open == 2 ? PairOpenBonus(types[0], types[1])
                          : 0;
  // With exactly two rows, a closed row whose third cell is empty replaces whatever bonus was
  // found with 9. Example: one open row, bonus 8, N sum 3, Summ sum 20 scores 10 * 10^7 + 8 * 10^6
  // + 3 * 10^4 + 80 = 108,030,080.
  if (k == 2) {
    for (int i = 0; i < 2; ++i) {
      if (rows[i].Close && rows[i].Comb[2].Empty()) bonus = 9;
    }
  }
  return SplitScore(open, bonus, sumN, sumSumm);
}

}  // namespace meldora

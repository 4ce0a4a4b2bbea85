// The judged hand's compact cards, its rows and the patterns of runs with gaps: the pieces the
// judgement of a hand is built from. Included only by the judgement itself, so that everything
// here is inlined into its loops.
#pragma once

#include <cstdint>

#include "ai/evaluate_hand.h"

namespace meldora::judged {

// One card of the judged hand, compacted to indices 0..n-1 in slot order.
using HandCard = JudgedCard;

// A row of two to five cards, with what it changes against leaving its cards as single rows.
// Left uninitialised on purpose: the lists are filled row by row, and clearing some hundred
// rows on every call would cost more than the judgement of a small hand.
struct Row {
  std::uint16_t Slots;  // bit i: compact card i
  std::uint16_t Ids;    // card identities (equal cards share one bit)
  bool Close;
  std::uint8_t Types;
  std::uint8_t Summ;
  std::uint8_t N;
  std::int16_t DOpen, DN, DSumm;
};

// A run pattern by its gaps: gap g between neighbouring cards is coded as bit (g - 1).
struct RunPattern {
  bool Known = false;
  bool Close = false;
  std::uint8_t Types = 0;
  std::uint8_t Missing[2] = {0, 0};  // offsets from the first value
  int MissingCount = 0;
  int Need = 1;  // the least N that keeps the row
};

constexpr RunPattern Closed() {
  return {true, true, 0, {0, 0}, 0, 0};
}
constexpr RunPattern Gap(std::uint8_t types, std::uint8_t a) {
  return {true, false, types, {a, 0}, 1, 1};
}

struct RunTables {
  RunPattern Three[4], Four[8], Five[16];
  constexpr RunTables() : Three{}, Four{}, Five{} {
    Three[0] = Closed();                        // x, x+1, x+2
    Three[2] = Gap(4, 2);                       // x, x+1, x+3
    Three[1] = Gap(4, 1);                       // x, x+2, x+3
    Three[3] = {true, false, 5, {1, 3}, 2, 2};  // x, x+2, x+4
    Four[0] = Closed();                         // x .. x+3
    Four[1] = Gap(5, 1);                        // x, x+2, x+3, x+4
    Four[2] = Gap(4, 2);                        // x, x+1, x+3, x+4
    Four[4] = Gap(5, 3);                        // x, x+1, x+2, x+4
    Five[0] = Closed();                         // x .. x+4
    Five[1] = Gap(5, 1);                        // x, x+2, .., x+5
    Five[2] = Gap(4, 2);                        // x, x+1, x+3, x+4, x+5
    Five[4] = Gap(4, 3);                        // x, x+1, x+2, x+4, x+5
    Five[8] = Gap(5, 4);                        // x, .., x+3, x+5
  }
};
inline constexpr RunTables kRuns{};

inline const RunPattern* MatchGaps(const int* v, int k) {
  int key = 0;
  for (int i = 0; i + 1 < k; ++i) {
    const int gap = v[i + 1] - v[i];
    if (gap != 1 && gap != 2) return nullptr;
    key |= (gap - 1) << i;
  }
  const RunPattern* p = k == 3 ? &kRuns.Three[key] : k == 4 ? &kRuns.Four[key] : &kRuns.Five[key];
  return p->Known ? p : nullptr;
}

constexpr Recipe MakeRecipe(RecipeMode mode, int rank, int card1, int card2, int need = 0) {
  return Recipe{mode,
                static_cast<std::int8_t>(rank),
                {static_cast<std::int8_t>(card1), static_cast<std::int8_t>(card2)},
                static_cast<std::uint8_t>(need)};
}

// The non-empty slots among 1..11 as compact cards; false for an empty hand, more than ten
// cards, or a slot that does not hold a card of the pack with its value.
inline bool Compact(const TStr2* cards, const std::uint8_t* values, const std::uint8_t* points,
                    HandCard* out, int& n) {
  n = 0;
  for (int s = 0; s < kHandSlots; ++s) {
    const TStr2 card = cards[s];
    if (card.Empty()) continue;
    if (n == kMaxCards) return false;
    const int rank = RankIndex(card.Rank);
    const int suit = SuitIndex(card.Suit);
    if (rank < 0 || suit < 0 || values[s] != rank + 1) return false;
    out[n++] = HandCard{card, values[s], points[s], suit, rank, rank * 4 + suit};
  }
  return n > 0;
}

}  // namespace meldora::judged

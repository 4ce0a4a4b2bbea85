#pragma once
// The row record of the hand judgement: a possible combination of one to five cards of a hand,
// with how close it is to being laid and how many unseen cards would help it.
#include <cstdint>

#include "game/cards.h"
#include "game/table1.h"

namespace meldora {

using Arr5 = Table1<TStr2, 5>;

struct TCombH {
  Arr5 Comb{kEmptyCard};   // the row's cards in hand order, "##" in unused cells
  bool Close = false;      // can be laid on the table now
  std::uint8_t Types = 0;  // 0 complete (or empty), 1 single, 2 single behind a gap,
                           // 3 two-card start, 4 and 5 runs with a card missing / two-way
  std::uint8_t Summ = 0;   // points of its cards (0 for complete combinations)
  std::uint8_t N = 0;      // unseen cards that would complete or extend it, modulo 256
  bool operator==(const TCombH&) const = default;
};

inline const TCombH RowEmpty{};

// The rows of the best split, then RowEmpty.
using CombRows = Table1<TCombH, 10>;

// The score of a hand that can be laid completely.
inline constexpr std::int32_t kGoingOutScore = 2'000'000'000;

}  // namespace meldora

#pragma once
// A plain, slow judgement of a hand written straight from the rules, cell by cell and row by
// row, to compare the fast one against on many random hands.
#include <cstdint>

#include "ai/comb_row.h"
#include "game/round_state.h"

namespace meldora::testing {

std::int32_t ReferenceEvaluateHand(const RoundState& round, const HandCards& hand,
                                   const HandBytes& values, const HandBytes& points,
                                   CombRows& rows);

}  // namespace meldora::testing

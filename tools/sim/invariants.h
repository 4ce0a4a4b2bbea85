#pragma once
// What must hold after every move of a round.
#include <string>

#include "game/round_state.h"

namespace meldora {

// Checks that the 52 cards are each in exactly one place (the deck from DeckNext on, the heap,
// the hands, the table row), with their own values; hands are compacted with HandCount cards;
// heap cells above HeapCount are empty; DeckLeft and DeckNext agree; every combination on the
// table row is a set or a run; the balances add up to 0. Returns "" when all hold, else the
// first thing that does not.
std::string CheckInvariants(const GameState& game);

}  // namespace meldora

#pragma once
// What must hold of a game after every move: one checker shared by the random-play tests, the
// simulator's --check and the fuzz targets that drive the game core.
#include <string>

#include "game/round_state.h"

namespace meldora {

// Checks that
// - the 52 cards are each in exactly one place: the deck from DeckNext on, the heap cells
//   1..HeapCount, the hands' slots 1..HandCount and the table row;
// - every card carries its own value byte and its own points (all aces of the round the same
//   points, 1 or 11);
// - DeckNext lies in 26..53 and DeckLeft agrees with it; HeapCount and HandCount lie within
//   their tables; hands are compacted (no card beyond HandCount, none missing below it);
//   heap cells above HeapCount are empty;
// - every stretch of occupied cells on the table row is a set or a run;
// - the seats' balances add up to 0.
// Returns "" when all hold, else the first thing that does not.
std::string CheckInvariants(const GameState& game);

}  // namespace meldora

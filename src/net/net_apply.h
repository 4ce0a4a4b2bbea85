#pragma once
// A move that came over the network, carried out for the seat whose turn it is: the pending
// action is filled from the message's cards and TakeCard / PutCards do the rest, exactly as
// for a computer seat. Every move is first tried on a copy of the game, so a move the rules
// refuse changes nothing at all. Pure: no sockets, no SDL.
#include <string>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

// "" when `move` (a take, discard or lay) may be made now by local seat `seat`: the round is
// running, it is that seat's turn and the right half of it, the cards are in its hand, the lay
// fits the row and leaves only sets and runs on it. Otherwise why not.
std::string CheckReceivedMove(const GameState& game, int seat, const MoveMessage& move);

// Carries the move out (announce false) after CheckReceivedMove accepted it; false (changing
// nothing) when it refuses it.
bool ApplyReceivedMove(GameState& game, GameEffects& effects, int seat, const MoveMessage& move);

}  // namespace meldora

#pragma once
// The main timer's share of a round: which seat the computer moves on this tick.
#include <array>
#include <functional>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

enum class SeatPlayer : std::uint8_t { LocalHuman, Computer, Remote };
// Indexed by seat 1..4 (entry 0 unused).
using SeatPlayers = std::array<SeatPlayer, 5>;

// Who plays each seat on this machine: against the computer seats 1..3 are computer players;
// on a network server seat 1 while only one client is connected, seat 3 while at most two
// are, seat 2 never; on a network client and at a tournament table every other seat is a
// remote player.
SeatPlayers WhoPlays(const GameSetup& setup);

// One of the tick's six checks that applies: `Check` 1..6, `Seat`, `Mode` (Take: ask the
// computer for the take source and call TakeCard; LayOrDiscard: ask it for a cell, 0 meaning
// a discard, and call PutCards) and whether the move is announced. Check 0 means nothing to do.
struct TickMove {
  int Check = 0;
  int Seat = 0;
  ComputerMode Mode = ComputerMode::Take;
  bool Announce = false;
  explicit operator bool() const { return Check != 0; }
};

// The first check after `afterCheck` (0 = from the start) that applies to the state as it is.
// Nothing applies unless the round is running (GameActive, RoundPhase 2) and this is not a
// tournament table.
TickMove NextTickMove(const GameState& game, const SeatPlayers& players, int afterCheck = 0);

// The computer player's decision for (seat, mode): Take returns the number of the take source
// (1 heap, 2 deck); LayOrDiscard fills the pending action and returns 0 (discard) or a table
// cell.
using ComputerDecision = std::function<int(int seat, ComputerMode mode)>;

// Runs the six checks of one tick in order, each seeing the state the one before left, and
// carries out the moves with TakeCard / PutCards. A lay the row cannot take is turned into
// the discard of the first chosen card, so a computer seat can never stall the round.
// Returns the number of moves made.
int RunTimerTick(GameState& game, GameEffects& effects, const SeatPlayers& players,
                 const ComputerDecision& decide);

}  // namespace meldora

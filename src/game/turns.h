#pragma once
// The two operations every move of every kind of player ends in, and the round's buttons.
#include <optional>
#include <string_view>

#include "game/effects.h"
#include "game/round_state.h"
#include "game/scoring.h"

namespace meldora {

// Takes one card for `seat` (which must be in its take state): the top of the heap or the
// next deck card. With `announce` the move is also sent in network and tournament
// games. Afterwards the seat is in its lay state (TurnState + 10). Returns false, changing
// nothing, when the move does not fit the state (not the seat's turn, empty heap or deck).
bool TakeCard(GameState& game, GameEffects& effects, int seat, TakeSource source, bool announce);

// Lays the pending action of `seat` (in its lay state) on the table at `cell` (target Table)
// or discards SelSlots[1] onto the heap (target Heap; cell unused). A discard with the deck used up
// and two or more cards in hand ends the round as a dead heat instead; a seat left without
// cards goes out. Returns false, changing nothing, when the move does not fit the state or
// would not fit the table row.
bool PutCards(GameState& game, GameEffects& effects, int seat, PutTarget target, int cell,
              bool announce);

// The seat whose turn it is (TurnState 1..4 and 11..14), 0 when the round is over or not
// dealt. A move received from another machine is carried out for this seat; one that would
// fall to seat 4 (this machine's own player) is not another machine's to make.
int SeatToMove(const RoundState& round);

// Whether a seat's hand is drawn face up now.
bool HandFaceUp(const GameState& game, int seat);

// "To Begin" (RoundPhase 1 -> 2): the main timer starts, Button7 becomes "Sort" and is
// disabled; with `announce` the begin message is sent (network and tournament games). A
// network client receiving the begin message calls it with announce false.
bool Begin(GameState& game, GameEffects& effects, bool announce);

// Button7 as the player presses it: "To Begin", "Sort" (only in the lay half of the local
// player with no card chosen) or "Next game" (a new deal of the same game). Returns false
// when the button is disabled or the press does not fit the state.
bool PressButton7(GameState& game, GameEffects& effects);

// Button8 "Exit to menu" (only while ExitAllowed): the round stops and the game's result is
// returned for the end-of-game processing.
std::optional<GameResult> PressButton8(GameState& game, GameEffects& effects);

// The seconds a seat has for its move at a tournament table.
inline constexpr int kMoveSeconds = 26;

// A tournament table whose local player let its kMoveSeconds run out: the table is lost, the
// round is over and only "Exit to menu" is left.
void TournamentTimeOut(GameState& game, GameEffects& effects);

// Leaving through the pop-up menu during a round: the game ends without a result.
void AbandonGame(GameState& game, GameEffects& effects);

// The hidden switch: typing this code into the chat send button shows seats 1..3 face up (or
// face down again). It is off at every new game.
inline constexpr std::string_view kHiddenSwitchCode = "40962";
// Returns true (and toggles) when `typed` is the code.
bool TypeHiddenCode(GameState& game, GameEffects& effects, std::string_view typed);

}  // namespace meldora

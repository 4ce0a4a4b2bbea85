/*
 * Carries a take, discard or lay that came from another machine into the game for one local seat.
 * FillPending finds the message's cards in that seat's hand and loads them as the round's pending
 * selection, and Carry then passes the move to TakeCard or PutCards. CheckReceivedMove first runs
 * the whole move on a copy of the game with NullEffects and checks the invariants on the result.
 * ApplyReceivedMove changes the real game only after that trial has passed.
 */
#include "net/net_apply.h"

#include <stdexcept>

#include "game/invariants.h"
#include "game/laying.h"
#include "game/turns.h"

namespace meldora {

namespace {

// The last slot among 1..8 of the seat's hand that holds `card`, 0 when none does.
int LastSlotHolding(const RoundState& r, int seat, TStr2 card) {
  // A later match overwrites an earlier one, so with the card in slots 2 and 5 the result is 5.
  int found = 0;
  for (int slot = 1; slot <= 8; ++slot) {
    if (r.Hand[seat][slot] == card) found = slot;
  }
  return found;
}

// Fills the pending action from a discard or lay; false when the cards are not all there.
bool FillPending(RoundState& r, int seat, const MoveMessage& m) {
  // Cleared first so that no slot of an earlier selection survives into this one.
  r.ClearPending();
  if (m.Kind == MoveKind::Discard) {
    const int slot = LastSlotHolding(r, seat, m.Card);
    if (slot == 0) return false;
    r.SelCount = 1;
    r.SelKind = SelectionKind::Single;
    r.SelSlots[1] = static_cast<std::uint8_t>(slot);
    return true;
  }
  int added = 0;
  for (int k = 0; k < 8; ++k) {
    const TStr2 card = m.Cards[k];
    if (card.Empty()) continue;
    // Every hand slot equal to a listed card is added, and slots are numbered from 1 in SelSlots.
    for (int slot = 1; slot <= 8; ++slot) {
      if (r.Hand[seat][slot] != card) continue;
      if (added >= 11) return false;
      r.SelSlots[++added] = static_cast<std::uint8_t>(slot);
    }
  }
  if (added != m.Count) {
    r.ClearPending();
    return false;
  }
  r.SelCount = static_cast<std::uint8_t>(m.Count);
  r.SelKind = m.SelKind;
  return true;
}

bool Carry(GameState& game, GameEffects& fx, int seat, const MoveMessage& m) {
  RoundState& r = game.Round;
  switch (m.Kind) {
    case MoveKind::Take:
      return TakeCard(game, fx, seat, m.Source, false);
    case MoveKind::Discard:
      // A discard or lay is refused outside this seat's lay half. A take is passed on without that
      // test here.
      if (r.TurnState != LayTurn(seat) || !FillPending(r, seat, m)) return false;
      return PutCards(game, fx, seat, PutTarget::Heap, 0, false);
    case MoveKind::Lay:
      if (r.TurnState != LayTurn(seat) || !FillPending(r, seat, m)) return false;
      if (!CanPlaceOnTable(r, seat, m.Cell)) return false;
      return PutCards(game, fx, seat, PutTarget::Table, m.Cell, false);
    default:
      return false;
  }
}

}  // namespace

std::string CheckReceivedMove(const GameState& game, int seat, const MoveMessage& move) {
  const RoundState& r = game.Round;
  if (!r.GameActive || r.RoundPhase != Phase::Playing) return "no round is being played";
  if (seat < 1 || seat > kSeats || SeatToMove(r) != seat) return "not that seat's turn";
  if (move.Kind == MoveKind::Take && r.TurnState != TakeTurn(seat))
    return "a take in the lay half of a turn";
  if (move.Kind != MoveKind::Take && r.TurnState != LayTurn(seat))
    return "a discard or lay before the take";
  // The trial copy and NullEffects keep a refused move away from the real game and the view. An
  // out_of_range thrown while carrying it out is reported as a place outside the tables.
  GameState trial = game;
  NullEffects none;
  try {
    if (!Carry(trial, none, seat, move)) return "the move does not fit the hand or the row";
  } catch (const std::out_of_range&) {
    return "the move names a place outside the tables";
  }
  if (std::string why = CheckInvariants(trial); !why.empty()) return why;
  return {};
}

bool ApplyReceivedMove(GameState& game, GameEffects& effects, int seat, const MoveMessage& move) {
  if (!CheckReceivedMove(game, seat, move).empty()) return false;
  const bool done = Carry(game, effects, seat, move);
  // The turn pointer is redrawn from the turn state Carry left, whatever Carry returned.
  effects.Redraw(RedrawPart::TurnPointer, Number(game.Round.TurnState), false);
  return done;
}

}  // namespace meldora

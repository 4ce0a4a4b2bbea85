/*
 * Decides whether each click of the local player would act and turns acting clicks into moves. The
 * Can* predicates and TableClickTarget gate on phase, turn state and selection; the Click*
 * functions check them first, then hand the move to TakeCard, PutCards or ToggleSelection, so a
 * rejected click changes nothing.
 */
#include "game/local_input.h"

#include "game/laying.h"
#include "game/turns.h"

namespace meldora {

int StackTopY(int count) {
  if (count <= 6) return 48;
  if (count <= 12) return 46;
  if (count <= 18) return 44;
  if (count <= 24) return 42;
  return 40;
}

bool StackHit(int stackX, int count, int x, int y, int cardWidth, int cardHeight) {
  // The hit area's top rises with the stack's height while its bottom stays at 48 + cardHeight;
  // with 10 cards y must lie from 46 up to 47 + cardHeight.
  return x >= stackX && x < stackX + cardWidth && y >= StackTopY(count) && y < 48 + cardHeight;
}

namespace {

// The half of a turn in which the local player chooses, lays and discards.
bool InLocalLayHalf(const RoundState& r) {
  return r.RoundPhase == Phase::Playing && r.TurnState == LayTurn(kLocalSeat);
}

}  // namespace

bool CanClickDeck(const RoundState& r) {
  return r.RoundPhase == Phase::Playing && r.TurnState == TakeTurn(kLocalSeat) && r.DeckLeft > 0;
}

bool CanClickHeap(const RoundState& r) {
  if (r.RoundPhase != Phase::Playing) return false;
  return (r.TurnState == TakeTurn(kLocalSeat) && r.HeapCount > 0) ||
         (r.TurnState == LayTurn(kLocalSeat) && r.SelCount == 1);
}

bool CanClickHandCard(const RoundState& r, int slot) {
  return InLocalLayHalf(r) && !SelectionRefused(r, slot);
}

int TableClickTarget(const RoundState& r, int x, int y) {
  if (!InLocalLayHalf(r)) return 0;
  // Two chosen cards can be laid neither as one card nor as a combination.
  if (r.SelCount != 1 && r.SelCount < 3) return 0;
  const int cell = TableTarget(r, x, y);
  // A row with no room left for the cards takes nothing, so the cursor stays an arrow there.
  if (cell == 0 || !CanPlaceOnTable(r, kLocalSeat, cell)) return 0;
  return cell;
}

bool ClickHeap(GameState& game, GameEffects& fx) {
  if (!CanClickHeap(game.Round)) return false;
  if (game.Round.TurnState == TakeTurn(kLocalSeat)) {
    return TakeCard(game, fx, kLocalSeat, TakeSource::Heap, true);
  }
  return PutCards(game, fx, kLocalSeat, PutTarget::Heap, 0, true);
}

bool ClickDeck(GameState& game, GameEffects& fx) {
  if (!CanClickDeck(game.Round)) return false;
  return TakeCard(game, fx, kLocalSeat, TakeSource::Deck, true);
}

bool ClickHandCard(GameState& game, GameEffects& fx, int slot) {
  // Outside the lay half the click is ignored silently; only a refused card inside it plays the
  // cue.
  if (!InLocalLayHalf(game.Round)) return false;
  if (!CanClickHandCard(game.Round, slot)) {
    fx.Sound("WWrongs");
    return false;
  }
  ToggleSelection(game, fx, slot);
  return true;
}

bool ClickTable(GameState& game, GameEffects& fx, int x, int y) {
  const int cell = TableClickTarget(game.Round, x, y);
  if (cell == 0) return false;
  return PutCards(game, fx, kLocalSeat, PutTarget::Table, cell, true);
}

}  // namespace meldora

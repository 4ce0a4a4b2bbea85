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
  return x >= stackX && x < stackX + cardWidth && y >= StackTopY(count) && y < 48 + cardHeight;
}

bool ClickHeap(GameState& game, GameEffects& fx) {
  const RoundState& r = game.Round;
  if (r.RoundPhase != Phase::Playing) return false;
  if (r.TurnState == TakeTurn(kLocalSeat) && r.HeapCount > 0) return TakeCard(game, fx, kLocalSeat, TakeSource::Heap, true);
  if (r.TurnState == LayTurn(kLocalSeat) && r.SelCount == 1) {
    return PutCards(game, fx, kLocalSeat, PutTarget::Heap, 0, true);
  }
  return false;
}

bool ClickDeck(GameState& game, GameEffects& fx) {
  const RoundState& r = game.Round;
  if (r.RoundPhase != Phase::Playing || r.TurnState != TakeTurn(kLocalSeat) || r.DeckLeft == 0) return false;
  return TakeCard(game, fx, kLocalSeat, TakeSource::Deck, true);
}

bool ClickHandCard(GameState& game, GameEffects& fx, int slot) {
  const RoundState& r = game.Round;
  if (r.RoundPhase != Phase::Playing || r.TurnState != LayTurn(kLocalSeat)) return false;
  if (SelectionRefused(r, slot)) {
    fx.Sound("WWrongs");
    return false;
  }
  ToggleSelection(game, fx, slot);
  return true;
}

bool ClickTable(GameState& game, GameEffects& fx, int x, int y) {
  const RoundState& r = game.Round;
  if (r.RoundPhase != Phase::Playing || r.TurnState != LayTurn(kLocalSeat)) return false;
  if (r.SelCount != 1 && r.SelCount < 3) return false;
  const int cell = TableTarget(r, x, y);
  if (cell == 0) return false;
  return PutCards(game, fx, kLocalSeat, PutTarget::Table, cell, true);
}

}  // namespace meldora

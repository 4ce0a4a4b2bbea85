#pragma once
// The local player's clicks on the stacks, the own hand and the table, as moves.
#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

// Top of a stack of `count` cards in the deck area (base coordinates): 48 for up to 6 cards,
// 46 for 7..12, 44 for 13..18, 42 for 19..24, 40 for 25 or more.
int StackTopY(int count);
// Base x of the two stacks in the deck area.
inline constexpr int kHeapStackX = 0;
inline constexpr int kDeckStackX = 72;
// Whether (x, y) in the deck area hits the stack standing at `stackX` with `count` cards:
// between the top card's upper edge and the lower edge of a card standing at y = 48.
bool StackHit(int stackX, int count, int x, int y, int cardWidth = kCardWidth,
              int cardHeight = kCardHeight);

// The click rules: whether a click of the local player acts, read by the clicks below and by
// the table's hand cursor, which shows a hand exactly where a click would act. Nothing acts
// before "To Begin" (RoundPhase Playing).
// The deck: in the local player's take state with cards left in the deck.
bool CanClickDeck(const RoundState& round);
// The heap: in the take state with a card on the heap (the take), or in the lay state with
// exactly one card chosen (the discard).
bool CanClickHeap(const RoundState& round);
// A card of the own hand: in the lay state, when SelectionRefused accepts it.
bool CanClickHandCard(const RoundState& round, int slot);
// The table at (x, y) in base coordinates: in the lay state with one card or three or more
// chosen, the cell where they go (TableTarget), 0 where a click does nothing.
int TableClickTarget(const RoundState& round, int x, int y);

// A click on the heap: the take from the heap, or the discard of the one chosen card. A click
// on the deck: the take from the deck. Return whether a move was made; clicks that do not fit
// the state are ignored.
bool ClickHeap(GameState& game, GameEffects& effects);
bool ClickDeck(GameState& game, GameEffects& effects);

// A click on a card of the own hand in the lay half: refused ("WWrongs") or toggled.
// Returns true when the card was chosen or unchosen.
bool ClickHandCard(GameState& game, GameEffects& effects, int slot);

// A click on the table at (x, y) in base coordinates: the chosen cards are laid at
// TableClickTarget.
bool ClickTable(GameState& game, GameEffects& effects, int x, int y);

}  // namespace meldora

#pragma once
// What may be laid on the table and where it goes: the local player's selection card by
// card, the cell a click on the table resolves to, and the writing of cards into the row.
#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

// Position of a table cell 1..30 in the table area's base coordinates: x = 0, 28, .., 364
// and 391 for the fifteenth of a line; y = 0 (cells 1..15) or 100 (cells 16..30).
int TableCellX(int cell);
int TableCellY(int cell);

// Whether a click on the local player's hand slot must be refused, given the pending action.
bool SelectionRefused(const RoundState& round, int slot);
// The same for the hand of any seat (the selection then describes that seat's cards).
bool SelectionRefusedFor(const RoundState& round, int seat, int slot);

// Chooses or unchooses the card of the local player's slot (after SelectionRefused accepted
// it); Button7 ("Sort") is disabled while any card is chosen.
void ToggleSelection(GameState& game, GameEffects& effects, int slot);

// Where a new combination goes: three cells after the last occupied cell among 1..30, so
// that two empty cells stand between it and the combination before; cell 1 on an empty table.
int NewCombinationCell(const RoundState& round);

// The table cell where the pending action of the local player goes when the table is clicked
// at (x, y) in base coordinates, or 0. Only cells 1..30 are looked at.
int TableTarget(const RoundState& round, int x, int y, int cardWidth = kCardWidth,
                int cardHeight = kCardHeight);
// The same for the pending action of any seat.
int TableTargetFor(const RoundState& round, int seat, int x, int y, int cardWidth = kCardWidth,
                   int cardHeight = kCardHeight);

// Whether the seat's pending action can be written to the table at `cell` without losing a
// card: a single card needs a free cell at the end of the row to shift into, a combination
// needs room for all its cards. Also checks that the selection names distinct hand slots that
// hold cards.
bool CanPlaceOnTable(const RoundState& round, int seat, int cell);

// Writes the pending action of `seat` into the table row (the table half of PutCards).
// One card is inserted at `cell`, pushing the cells after it (up to the last occupied one,
// past cell 30 when needed) one place right. Three or more cards form a new combination from
// `cell` (never over cards already on the row: when the row runs on past the rule cells the
// combination goes two cells after its end); a run chosen as 2-3-A is laid as A-2-3.
// Returns false, changing nothing, when CanPlaceOnTable says no.
bool PlaceOnTable(GameState& game, GameEffects& effects, int seat, int cell);

// Whether the cards form a set (3 or 4 of one rank) or a run (3 or more of one suit with
// consecutive values, the ace below the two or above the king), in the order given.
bool IsSetOrRun(const TStr2* cards, int count);

}  // namespace meldora

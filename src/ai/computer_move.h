#pragma once
// The computer player's decisions for a seat: where to take a card from, and what to lay or
// discard. The strategy is told in computer_move.cpp.
#include <cstdint>

#include "ai/board.h"
#include "ai/comb_row.h"
#include "game/round_state.h"

namespace meldora {

inline constexpr std::int32_t kTakeMargin = 10'000;
inline constexpr int kLateDeckPos = 35;

// Take: returns the number of the take source, 1 (the heap's top card) or 2 (draw from the
// deck); writes nothing.
// LayOrDiscard: fills the pending action (SelCount, SelSlots, SelKind) and returns 0 for a discard
// of SelSlots[1], or the table cell where the chosen cards are laid.
// Reads only the seat's own hand, the heap, the table, DeckNext and SortMode; the same state
// always gives the same answer. Any seat 1..4 may be asked (the simulator plays seat 4 too).
int ComputerMove(RoundState& round, int seat, ComputerMode mode);

// Fills the pending action with the first closed row of `rows` and returns its table cell:
// a combination of three or more cards goes three cells after the last occupied cell (cell 1
// on an empty table); a single card, or one card of a two-card run, goes where the table
// accepts it.
int LayFirstClosedRow(RoundState& round, const TableScan& scan, const CombRows& rows, int seat);

// The cell where the card is added to the table, or 0 (see FindLayOffCell on a TableScan).
int FindLayOffCell(const RoundState& round, TStr2 card, int value);

}  // namespace meldora

#pragma once
// Small builders for game states written in plain ASCII cards ("7c", "Th", "Ah").
#include <string_view>
#include <vector>

#include "game/cards.h"
#include "game/round_state.h"

namespace meldora::testing {

inline TStr2 C(std::string_view ascii) {
  return CardFromAscii(ascii);
}

// A running round (GameActive, RoundPhase 2) with empty hands, heap, table and a full deck in
// shuffle order, TurnState as given.
GameState Running(Turn turnState, int aceValue = 1);

// Puts the cards into slots 1..n of the seat's hand (no ordering) and sets HandCount.
void SetHand(RoundState& r, int seat, const std::vector<std::string_view>& cards, int ace = 1);

// Writes the table row from cell 1: cards separated by blanks, "." for an empty cell.
void SetRow(RoundState& r, std::string_view row, int ace = 1);
// The row back in the same notation, up to its last occupied cell.
std::string Row(const RoundState& r);

// The hand as ASCII cards in slot order, up to the first empty slot.
std::string HandText(const RoundState& r, int seat);

// The pending action as the given slots in order, with SelKind computed as clicks would.
void Select(RoundState& r, int seat, const std::vector<int>& slots);

// A click point on cell 1..30 that falls in the cell's visible strip.
int ClickX(int cell);
int ClickY(int cell);

}  // namespace meldora::testing

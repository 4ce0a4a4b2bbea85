#pragma once
// Game states for the computer player's tests, written in plain ASCII cards ("7c", "Th", "Ah").
#include <string>
#include <string_view>

#include "ai/comb_row.h"
#include "game/round_state.h"

namespace meldora::testing {

// Puts the cards into the seat's hand with their values and points and orders it as SortHand
// does in the round's SortMode.
void PutHand(RoundState& r, int seat, std::string_view cards, int aceValue = 1);
// Writes the table row from cell 1 (cards separated by blanks, "." an empty cell); the rest
// of the row is emptied.
void PutRow(RoundState& r, std::string_view row, int aceValue = 1);
// Puts the cards on the heap, bottom to top.
void PutHeap(RoundState& r, std::string_view cards, int aceValue = 1);
// The cards of a row of the judgement, "5c 6c 6d", up to its first empty cell.
std::string CombText(const TCombH& row);
// A card back in ASCII ("Th"), "##" for an empty cell.
std::string Ascii(TStr2 card);

}  // namespace meldora::testing

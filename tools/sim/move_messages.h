#pragma once
// The 37-character move messages a network server sends for the moves of its computer seats:
// the fixed "#" filler keeps every one the same length, the last character is the sender's
// network seat.
#include <string>

#include "game/cards.h"

namespace meldora {

inline constexpr std::size_t kMoveMessageLength = 37;

// "htake" + source (1 heap, 2 deck).
std::string TakeMessage(int source, char seat = '1');
// "hputskucha" + the discarded card.
std::string DiscardMessage(TStr2 card, char seat = '1');
// "hputsstol" + count (two digits) + kind + cell (two digits) + eleven card fields ("##" when
// unused).
std::string LayMessage(int count, int kind, int cell, const TStr2 (&cards)[11], char seat = '1');

}  // namespace meldora

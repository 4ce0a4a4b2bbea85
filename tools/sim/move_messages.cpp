/*
 * Builds each move message by appending a fixed prefix, the move's fields as single digits or
 * digit pairs, and the seat character.
 */
#include "move_messages.h"

namespace meldora {

namespace {

// Always writes two characters: negative values become "00", and values of 100 or more keep only
// their last two digits, so 123 gives "23".
void TwoDigits(std::string& out, int value) {
  if (value < 0) value = 0;
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string TakeMessage(int source, char seat) {
  std::string out = "htake";
  out += static_cast<char>('0' + source % 10);
  out += "#### ######### ######### #####";
  out += seat;
  return out;
}

std::string DiscardMessage(TStr2 card, char seat) {
  std::string out = "hputskucha";
  out += card.Rank;
  out += card.Suit;
  out += "######## ######### #####";
  out += seat;
  return out;
}

std::string LayMessage(int count, int kind, int cell, const TStr2 (&cards)[11], char seat) {
  std::string out = "hputsstol";
  TwoDigits(out, count);
  out += static_cast<char>('0' + kind % 10);
  TwoDigits(out, cell);
  for (const TStr2& c : cards) out += c.Bytes();
  out += seat;
  return out;
}

}  // namespace meldora

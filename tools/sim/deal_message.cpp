/*
 * Converts between a 315-character deal message and a deck. ParseDealMessage checks the length,
 * the leading "b" and the ace rule. It then reads each of the 52 cells from three parallel blocks
 * (a two-byte card, a two-digit value and two-digit points) and rejects any cell that is not a
 * distinct card with its own value and points. DealMessage writes the same layout from a
 * RoundState and checks nothing.
 */
#include "deal_message.h"

#include <array>

namespace meldora {

namespace {

// Returns -1 unless both characters are decimal digits, so a malformed field can never equal a
// card's value or points.
int TwoDigits(std::string_view text, std::size_t at) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

void PutTwoDigits(std::string& out, int value) {
  // Only the last two decimal digits are written, so 7 becomes "07".
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<DealDeck> ParseDealMessage(std::string_view text, std::string& error) {
  if (text.size() != kDealMessageLength) {
    error = "a deal message has 315 characters, this one " + std::to_string(text.size());
    return std::nullopt;
  }
  if (text[0] != 'b') {
    error = "a deal message begins with \"b\"";
    return std::nullopt;
  }
  DealDeck deal;
  // The rule starts at character 313 because 1 + 104 + 104 + 104 = 313 characters of marker and
  // cells come before it.
  const std::string_view rule = text.substr(313, 2);
  if (rule != "01" && rule != "11") {
    error = "the ace rule is \"01\" or \"11\"";
    return std::nullopt;
  }
  deal.AceValue = rule == "01" ? 1 : 11;
  // One flag for every possible pair of rank and suit bytes, so a repeated card is caught whatever
  // bytes it uses.
  std::array<bool, 256 * 256> seen{};
  for (int i = 1; i <= 52; ++i) {
    const TStr2 card = TStr2::FromBytes(text.substr(1 + 2 * (i - 1), 2));
    // Cell i's card starts at 1 + 2(i-1), its value at 105 + 2(i-1) and its points at 209 +
    // 2(i-1); for cell 52 these are 103, 207 and 311.
    const int value = TwoDigits(text, 105 + 2 * (i - 1));
    const int points = TwoDigits(text, 209 + 2 * (i - 1));
    const std::string cell = "deck cell " + std::to_string(i);
    if (!IsCard(card)) {
      error = cell + " holds no card of the pack";
      return std::nullopt;
    }
    const std::size_t key =
        static_cast<unsigned char>(card.Rank) * 256u + static_cast<unsigned char>(card.Suit);
    if (seen[key]) {
      error = cell + " repeats a card";
      return std::nullopt;
    }
    seen[key] = true;
    if (value != CardValue(card.Rank)) {
      error = cell + ": the value does not belong to the card";
      return std::nullopt;
    }
    const bool ace = card.Rank == kAceRank;
    // An ace may carry 1 or 11 points whatever the message's ace rule says. Every other card must
    // match CardPoints computed with ace value 1.
    if (ace ? (points != 1 && points != 11) : points != CardPoints(card.Rank, 1)) {
      error = cell + ": the points do not belong to the card";
      return std::nullopt;
    }
    // Deck cells are indexed 1 to 52, the same numbering as the message's cells.
    deal.Deck[i] = card;
    deal.DeckValue[i] = static_cast<std::uint8_t>(value);
    deal.DeckPoints[i] = static_cast<std::uint8_t>(points);
  }
  return deal;
}

std::string DealMessage(const RoundState& round, int aceValue) {
  std::string out = "b";
  out.reserve(kDealMessageLength);
  for (int i = 1; i <= 52; ++i) out += round.Deck[i].Bytes();
  for (int i = 1; i <= 52; ++i) PutTwoDigits(out, round.DeckValue[i]);
  for (int i = 1; i <= 52; ++i) PutTwoDigits(out, round.DeckPoints[i]);
  out += aceValue == 1 ? "01" : "11";
  return out;
}

}  // namespace meldora

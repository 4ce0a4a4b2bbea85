#pragma once
// The deal message of a network game, "b" + 52 cards + 52 values + 52 points + the ace rule
// (315 Windows-1251 bytes), read into a deck and written from one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/round_state.h"

namespace meldora {

inline constexpr std::size_t kDealMessageLength = 315;

struct DealDeck {
  Table1<TStr2, 52> Deck{kEmptyCard};
  Table1<std::uint8_t, 52> DeckValue{kNoValue};
  Table1<std::uint8_t, 52> DeckPoints{kNoValue};
  int AceValue = 1;
};

// Reads a deal message. Every cell must hold a different card of the pack with its own value
// and points (an ace 1 or 11), and the message must end in "01" or "11"; otherwise nothing is
// returned and `error` says what is wrong.
std::optional<DealDeck> ParseDealMessage(std::string_view text, std::string& error);

// The deal message of a deck (the deck cells as they stand) and an ace rule.
std::string DealMessage(const RoundState& round, int aceValue);

}  // namespace meldora

#pragma once
// Card codes: two Windows-1251 bytes, rank then suit. "##" marks an empty cell, "00" a card
// shown face down. Every card travels with two bytes: its value (two = 1 .. king = 12,
// ace = 13; 99 for empty) and its points (two = 2 .. ten and pictures = 10, ace = AceValue).
#include <cstdint>
#include <string>
#include <string_view>

namespace meldora {

struct TStr2 {
  char Rank = '#';
  char Suit = '#';

  constexpr TStr2() = default;
  constexpr TStr2(char rank, char suit) : Rank(rank), Suit(suit) {}
  // The first two bytes of `bytes`; anything shorter gives "##".
  static TStr2 FromBytes(std::string_view bytes);
  std::string Bytes() const { return std::string{Rank, Suit}; }

  constexpr bool Empty() const { return Rank == '#' && Suit == '#'; }
  constexpr bool operator==(const TStr2&) const = default;
};

inline constexpr TStr2 kEmptyCard{'#', '#'};
inline constexpr TStr2 kFaceDown{'0', '0'};
// The value and points bytes of an empty cell.
inline constexpr std::uint8_t kNoValue = 99;
// A card's picture at the base size, before the window-size scaling of the table.
inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;

// Rank characters in value order: '2'..'9', '1' (ten), jack, queen, king, ace (1251 bytes).
inline constexpr char kRankChars[13] = {'2', '3', '4',    '5',    '6',    '7',   '8',
                                        '9', '1', '\xC2', '\xC4', '\xCA', '\xD2'};
// Suit characters in the order of the shuffle: hearts, diamonds, clubs, spades.
inline constexpr char kHearts = '\xF7';
inline constexpr char kDiamonds = '\xE1';
inline constexpr char kClubs = '\xEA';
inline constexpr char kSpades = '\xEF';
inline constexpr char kSuitChars[4] = {kHearts, kDiamonds, kClubs, kSpades};
inline constexpr char kAceRank = '\xD2';
inline constexpr char kKingRank = '\xCA';
inline constexpr char kTwoRank = '2';
inline constexpr std::uint8_t kAceValue = 13;
inline constexpr std::uint8_t kKingValue = 12;
inline constexpr std::uint8_t kTwoValue = 1;

// 1..13 for a rank character, 99 for anything else.
std::uint8_t CardValue(char rank);
// 2..10 for two..king, `aceValue` (1 or 11) for the ace, 99 for anything else.
std::uint8_t CardPoints(char rank, int aceValue);
// Whether the code is one of the 52 cards.
bool IsCard(TStr2 card);
// The card of a shuffle number k = 1..52: rank (k - 1) div 4, suit (k - 1) mod 4.
TStr2 CardOfNumber(int k);
// The card of a rank ('2'..'9', '1', or 'J', 'Q', 'K', 'A') and a suit ('h', 'd', 'c', 's'),
// written in plain ASCII; "##" when either is unknown. Handy for tests and tools.
TStr2 CardFromAscii(std::string_view text);

// The picture resource stem, "Ch02" .. "Pi5A"; empty for "##", "00" and any non-card.
std::string CardPictureName(TStr2 card);
// The spoken name resource: picture name + "Voice" + language code ("Eng", "Rus", "Deu",
// "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor" for languages 0..9; an unknown language
// falls back to "Eng"). Empty for a non-card.
std::string CardVoiceName(TStr2 card, int language);

}  // namespace meldora

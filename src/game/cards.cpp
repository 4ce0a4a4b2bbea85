/*
 * Converts between the two-byte card codes and their values, points, shuffle numbers, ASCII
 * spellings and resource names, all by lookups in the rank and suit tables.
 */
#include "game/cards.h"

namespace meldora {

namespace {
constexpr const char* kPictureSuffix[13] = {"02", "03", "04", "05", "06", "07", "08",
                                            "09", "10", "2J", "3Q", "4K", "5A"};
constexpr const char* kLanguageCodes[10] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                            "Chi", "Ita", "Cze", "Jap", "Kor"};

int SuitIndex(char suit) {
  for (int i = 0; i < 4; ++i) {
    if (kSuitChars[i] == suit) return i;
  }
  return -1;
}

const char* SuitPrefix(char suit) {
  switch (suit) {
    case kHearts:
      return "Ch";
    case kDiamonds:
      return "Bu";
    case kClubs:
      return "Kr";
    case kSpades:
      return "Pi";
    default:
      // Never reached from CardPictureName, which checks IsCard first.
      return nullptr;
  }
}
}  // namespace

TStr2 TStr2::FromBytes(std::string_view bytes) {
  if (bytes.size() < 2) return kEmptyCard;
  return TStr2{bytes[0], bytes[1]};
}

std::uint8_t CardValue(char rank) {
  for (int i = 0; i < 13; ++i) {
    if (kRankChars[i] == rank) return static_cast<std::uint8_t>(i + 1);
  }
  return kNoValue;
}

std::uint8_t CardPoints(char rank, int aceValue) {
  const std::uint8_t value = CardValue(rank);
  if (value == kNoValue) return kNoValue;
  if (value == kAceValue) return static_cast<std::uint8_t>(aceValue);
  // Values 9..12 are ten to king and all score 10. Below that, points are value + 1, so a two
  // (value 1) scores 2.
  if (value >= 9) return 10;
  return static_cast<std::uint8_t>(value + 1);
}

bool IsCard(TStr2 card) {
  return CardValue(card.Rank) != kNoValue && SuitIndex(card.Suit) >= 0;
}

TStr2 CardOfNumber(int k) {
  if (k < 1 || k > 52) return kEmptyCard;
  // k = 1 gives rank index 0 and suit index 0; k = 52 gives rank index 12 and suit index 3.
  return TStr2{kRankChars[(k - 1) / 4], kSuitChars[(k - 1) % 4]};
}

TStr2 CardFromAscii(std::string_view text) {
  if (text.size() != 2) return kEmptyCard;
  static constexpr std::string_view kRanks = "23456789TJQKA";
  std::size_t r = kRanks.find(text[0]);
  // "1" is not in kRanks, so its npos is replaced by the ten's index.
  if (text[0] == '1') r = 8;  // the ten may also be written as in the card code
  const std::size_t s = std::string_view("hdcs").find(text[1]);
  if (r == std::string_view::npos || s == std::string_view::npos) return kEmptyCard;
  return TStr2{kRankChars[r], kSuitChars[s]};
}

std::string CardPictureName(TStr2 card) {
  if (!IsCard(card)) return {};
  // Value v picks suffix v - 1, so an ace (13) takes "5A".
  return std::string(SuitPrefix(card.Suit)) + kPictureSuffix[CardValue(card.Rank) - 1];
}

std::string CardVoiceName(TStr2 card, int language) {
  std::string name = CardPictureName(card);
  if (name.empty()) return name;
  const int lang = (language >= 0 && language < 10) ? language : 0;
  return name + "Voice" + kLanguageCodes[lang];
}

}  // namespace meldora

#pragma once
// What the computer player may know of the table and the heap: the combinations on the table
// row that accept cards, and how many times each card of the pack is visible.
#include <array>
#include <cstdint>

#include "game/round_state.h"

namespace meldora {

namespace detail {
struct CharIndex {
  std::array<std::int8_t, 256> Rank{};
  std::array<std::int8_t, 256> Suit{};
  constexpr CharIndex() {
    Rank.fill(-1);
    Suit.fill(-1);
    for (int i = 0; i < 13; ++i)
      Rank[static_cast<unsigned char>(kRankChars[i])] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 4; ++i)
      Suit[static_cast<unsigned char>(kSuitChars[i])] = static_cast<std::int8_t>(i);
  }
};
inline constexpr CharIndex kCharIndex{};
}  // namespace detail

// 0..12 for a rank character ('2' .. ace), -1 for anything else.
inline int RankIndex(char rank) {
  return detail::kCharIndex.Rank[static_cast<unsigned char>(rank)];
}
// 0..3 for a suit character (hearts, diamonds, clubs, spades), -1 for anything else.
inline int SuitIndex(char suit) {
  return detail::kCharIndex.Suit[static_cast<unsigned char>(suit)];
}
// Index 0..51 of a card of the pack (rank-major: value - 1, then the suit), or -1.
inline int PackIndex(TStr2 card) {
  const int rank = RankIndex(card.Rank);
  const int suit = SuitIndex(card.Suit);
  return rank < 0 || suit < 0 ? -1 : rank * 4 + suit;
}
// The card of a suit index and a value 1..13 (0 also stands for the ace, read below the two).
TStr2 CardOfSuitValue(int suit, int value);

// One combination of cells 1..30 that a card may join: a maximal stretch of occupied cells
// followed by an empty cell (a stretch reaching cell 30 is never looked at).
struct TableStretch {
  int FirstCell = 0, LastCell = 0;
  std::uint8_t F = 0, L = 0;  // values of the first and last card
  char Sf = 0, Sl = 0;        // suits of the first and last card
};

struct TableScan {
  std::array<TableStretch, 15> Stretch{};
  int Count = 0;
};

TableScan ScanTable(const RoundState& round);

// 1 the card can join a set on the table, 2 it extends a run, 0 neither; the stretches are
// tried from left to right and the first that accepts decides.
std::uint8_t CanLayOff(const TableScan& scan, TStr2 card, int value);
// 1 the card lies two above the end of a table run, 2 two below its start, 0 neither.
std::uint8_t FitsAfterGap(const TableScan& scan, TStr2 card, int value);
// The cell where the card goes when added to the table: after a set or a run it joins at the
// end, in front of a run it takes the run's first cell; 0 when no combination accepts it.
int FindLayOffCell(const TableScan& scan, TStr2 card, int value);

// Visible copies of every card of the pack and of every rank, counted over heap cells 1..32
// and table cells 1..30 (a card standing in two places counts twice).
struct VisibleCounts {
  std::array<std::int16_t, 52> Card{};
  std::array<std::int16_t, 13> Rank{};
};

// The table and heap part of a judgement, read once and shared by every hand judged on it.
// The table's answers for a card of the pack (with its own value) are worked out the first
// time they are asked for.
class Board {
 public:
  TableScan Scan;
  VisibleCounts Seen;

  std::uint8_t LayOff(int packIndex, TStr2 card, int value) const {
    if (layOff_[packIndex] < 0)
      layOff_[packIndex] = static_cast<std::int8_t>(CanLayOff(Scan, card, value));
    return static_cast<std::uint8_t>(layOff_[packIndex]);
  }
  std::uint8_t AfterGap(int packIndex, TStr2 card, int value) const {
    if (afterGap_[packIndex] < 0)
      afterGap_[packIndex] = static_cast<std::int8_t>(FitsAfterGap(Scan, card, value));
    return static_cast<std::uint8_t>(afterGap_[packIndex]);
  }
  // With no combination on the table every answer is 0.
  void ForgetAnswers() {
    const std::int8_t unknown = Scan.Count == 0 ? 0 : -1;
    layOff_.fill(unknown);
    afterGap_.fill(unknown);
  }

 private:
  mutable std::array<std::int8_t, 52> layOff_{};
  mutable std::array<std::int8_t, 52> afterGap_{};
};

Board ReadBoard(const RoundState& round);

}  // namespace meldora

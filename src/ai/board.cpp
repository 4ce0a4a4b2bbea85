/*
 * Reads a round's table row and heap into what the computer player judges with: the occupied
 * stretches of table cells that a card might join, and how often each card and rank is visible.
 * ReadBoard scans the table, counts the heap and table cards, then resets the Board's cached
 * answers. The lay-off functions walk the stretches from left to right and agree on which stretch
 * accepts a card.
 */
#include "ai/board.h"

namespace meldora {

namespace {

constexpr int kHeapCellsSeen = 32;

// A card with an unknown rank is skipped entirely; one with a known rank but an unknown suit still
// counts toward its rank.
void Count(VisibleCounts& seen, TStr2 card) {
  if (card.Empty()) return;
  const int rank = RankIndex(card.Rank);
  if (rank < 0) return;
  ++seen.Rank[rank];
  const int suit = SuitIndex(card.Suit);
  if (suit >= 0) ++seen.Card[rank * 4 + suit];
}

}  // namespace

TStr2 CardOfSuitValue(int suit, int value) {
  if (value == 0) value = kAceValue;
  if (suit < 0 || suit > 3 || value < 1 || value > 13) return kEmptyCard;
  return TStr2{kRankChars[value - 1], kSuitChars[suit]};
}

TableScan ScanTable(const RoundState& round) {
  static_assert(kRuleCells < decltype(round.TableCell)::kSize);
  TableScan scan;
  const TStr2* cells = &*round.TableCell.begin();  // cell c is entry c - 1
  const std::uint8_t* values = &*round.TableValue.begin();
  int start = 0;  // first cell of the stretch being walked, 0 outside one
  for (int cell = 1; cell <= kRuleCells; ++cell) {
    if (!cells[cell - 1].Empty()) {
      if (start == 0) start = cell;
      continue;
    }
    // A stretch is recorded only when an empty cell closes it, and only while the 15 slots last.
    // Example: cells 3 to 5 occupied and cell 6 empty give FirstCell 3 and LastCell 5, with F and
    // L taken from entries 2 and 4.
    if (start != 0 && scan.Count < static_cast<int>(scan.Stretch.size())) {
      TableStretch& s = scan.Stretch[scan.Count++];
      s.FirstCell = start;
      s.LastCell = cell - 1;
      s.F = values[start - 1];
      s.L = values[cell - 2];
      s.Sf = cells[start - 1].Suit;
      s.Sl = cells[cell - 2].Suit;
    }
    start = 0;
  }
  return scan;
}

std::uint8_t CanLayOff(const TableScan& scan, TStr2 card, int v) {
  for (int i = 0; i < scan.Count; ++i) {
    const TableStretch& t = scan.Stretch[i];
    // A stretch whose first and last values both equal the card's value is taken as a set,
    // whatever its suits.
    if (t.F == t.L && t.L == v) return 1;
    const bool suit = t.Sf == card.Suit && t.Sl == card.Suit;
    if (suit && v == t.L + 1) return 2;
    if (suit && ((t.F == v + 1 && t.F != kAceValue) || (t.F == kTwoValue && v == kAceValue)))
      return 2;
  }
  return 0;
}

std::uint8_t FitsAfterGap(const TableScan& scan, TStr2 card, int v) {
  for (int i = 0; i < scan.Count; ++i) {
    const TableStretch& t = scan.Stretch[i];
    if (t.Sf != card.Suit || t.Sl != card.Suit) continue;
    if (v == t.L + 2) return 1;
    // The ace also lies two below a run that starts with the three; no exception is made
    // for a run that starts with the ace.
    if (t.F == v + 2 || (t.F == 2 && v == kAceValue)) return 2;
  }
  return 0;
}

int FindLayOffCell(const TableScan& scan, TStr2 card, int v) {
  for (int i = 0; i < scan.Count; ++i) {
    const TableStretch& t = scan.Stretch[i];
    // The checks and their order match CanLayOff, so the cell returned belongs to the stretch that
    // decided there.
    if (t.F == t.L && t.L == v) return t.LastCell + 1;
    const bool suit = t.Sf == card.Suit && t.Sl == card.Suit;
    if (suit && v == t.L + 1) return t.LastCell + 1;
    if (suit && ((t.F == v + 1 && t.F != kAceValue) || (t.F == kTwoValue && v == kAceValue))) {
      return t.FirstCell;
    }
  }
  return 0;
}

Board ReadBoard(const RoundState& round) {
  Board board;
  board.Scan = ScanTable(round);
  static_assert(kHeapCellsSeen <= decltype(round.Heap)::kSize &&
                kRuleCells <= decltype(round.TableCell)::kSize);
  const TStr2* heap = &*round.Heap.begin();
  const TStr2* table = &*round.TableCell.begin();
  for (int i = 0; i < kHeapCellsSeen; ++i) Count(board.Seen, heap[i]);
  for (int i = 0; i < kRuleCells; ++i) Count(board.Seen, table[i]);
  // Runs after Scan is filled, because ForgetAnswers reads Scan.Count to decide whether answers
  // start as 0 or unknown.
  board.ForgetAnswers();
  return board;
}

}  // namespace meldora

/*
 * Builds test game states from ASCII card words: the hand, table row and heap get each card with
 * its CardValue value and its CardPoints points under the given ace value, and cards print back to
 * ASCII. Each filler empties its arrays before writing, so nothing from an earlier state remains.
 */
#include "ai_fixture.h"

#include <sstream>
#include <string>

#include "ai/comb_row.h"
#include "game/hand_order.h"

namespace meldora::testing {

namespace {

template <class F>
void EachWord(std::string_view text, F f) {
  // Splits on whitespace only; runs of blanks give no empty words.
  std::istringstream in{std::string(text)};
  std::string word;
  while (in >> word) f(word);
}

}  // namespace

void PutHand(RoundState& r, int seat, std::string_view cards, int aceValue) {
  r.Hand[seat].Fill(kEmptyCard);
  r.HandValue[seat].Fill(kNoValue);
  r.HandPoints[seat].Fill(kNoValue);
  int slot = 0;
  EachWord(cards, [&](const std::string& w) {
    const TStr2 c = CardFromAscii(w);
    // Slots are 1-based: the slot is raised before storing, so the first word lands in slot 1 and
    // the final count equals the number of words.
    ++slot;
    r.Hand[seat][slot] = c;
    r.HandValue[seat][slot] = CardValue(c.Rank);
    r.HandPoints[seat][slot] = CardPoints(c.Rank, aceValue);
  });
  r.HandCount[seat] = static_cast<std::uint8_t>(slot);
  SortHand(r, seat);
}

void PutRow(RoundState& r, std::string_view row, int aceValue) {
  r.TableCell.Fill(kEmptyCard);
  r.TableValue.Fill(kNoValue);
  r.TablePoints.Fill(kNoValue);
  int cell = 0;
  EachWord(row, [&](const std::string& w) {
    ++cell;
    // A "." still takes up its cell, which stays empty.
    if (w == ".") return;
    const TStr2 c = CardFromAscii(w);
    r.TableCell[cell] = c;
    r.TableValue[cell] = CardValue(c.Rank);
    r.TablePoints[cell] = CardPoints(c.Rank, aceValue);
  });
}

void PutHeap(RoundState& r, std::string_view cards, int aceValue) {
  r.Heap.Fill(kEmptyCard);
  r.HeapValue.Fill(kNoValue);
  r.HeapPoints.Fill(kNoValue);
  int n = 0;
  EachWord(cards, [&](const std::string& w) {
    const TStr2 c = CardFromAscii(w);
    ++n;
    r.Heap[n] = c;
    r.HeapValue[n] = CardValue(c.Rank);
    r.HeapPoints[n] = CardPoints(c.Rank, aceValue);
  });
  r.HeapCount = static_cast<std::uint8_t>(n);
}

std::string Ascii(TStr2 card) {
  if (card.Empty()) return "##";
  static constexpr char kRanks[] = "23456789TJQKA";
  static constexpr char kSuits[] = "hdcs";
  const int v = CardValue(card.Rank);
  char suit = '?';
  for (int i = 0; i < 4; ++i) {
    // The suit is found by its index in kSuitChars and printed as the letter at that index in
    // hdcs; an unknown suit prints '?'.
    if (kSuitChars[i] == card.Suit) suit = kSuits[i];
  }
  return std::string{v >= 1 && v <= 13 ? kRanks[v - 1] : '?', suit};
}

std::string CombText(const TCombH& row) {
  std::string text;
  // Stops at the first empty cell or after cell 5.
  for (int c = 1; c <= 5 && !row.Comb[c].Empty(); ++c) {
    if (!text.empty()) text += ' ';
    text += Ascii(row.Comb[c]);
  }
  return text;
}

}  // namespace meldora::testing

/*
 * Builds test game states from ASCII cards and prints them back in the same notation. SetHand and
 * SetRow keep the card, value and points arrays in step, and Running gives an ordered deck in a
 * playing phase. Select fills the pending selection the way clicks would, and ClickX/ClickY turn a
 * table cell into a pixel point.
 */
#include "fixture.h"

#include <sstream>

#include "game/laying.h"

namespace meldora::testing {

namespace {
// An empty card prints as ".". CardValue 1..13 indexes "23456789TJQKA", so 1 prints as '2' and 13
// as 'A'. The suit letter comes from the card's position in kSuitChars, and an unmatched rank or
// suit prints '?'.
std::string Ascii(TStr2 card) {
  if (card.Empty()) return ".";
  const int v = CardValue(card.Rank);
  const char* ranks = "23456789TJQKA";
  const char* suits = "hdcs";
  char suit = '?';
  for (int i = 0; i < 4; ++i) {
    if (kSuitChars[i] == card.Suit) suit = suits[i];
  }
  return std::string{v >= 1 && v <= 13 ? ranks[v - 1] : '?', suit};
}
}  // namespace

// Deck cell i holds CardOfNumber(i) with its value and ace-dependent points. DeckNext and DeckLeft
// are 26 and 27, the same as after a real deal.
GameState Running(Turn turnState, int aceValue) {
  GameState g;
  g.Setup.AceValue = aceValue;
  RoundState& r = g.Round;
  for (int i = 1; i <= 52; ++i) {
    r.Deck[i] = CardOfNumber(i);
    r.DeckValue[i] = CardValue(r.Deck[i].Rank);
    r.DeckPoints[i] = CardPoints(r.Deck[i].Rank, aceValue);
  }
  r.DeckNext = 26;
  r.DeckLeft = 27;
  r.HeapCount = 0;
  r.TurnState = turnState;
  r.RoundPhase = Phase::Playing;
  r.GameActive = true;
  g.Buttons.Visible = true;
  g.Buttons.Label7 = Button7Label::Sort;
  return g;
}

// Clears all slots first so no earlier card survives. Cards then fill slots from 1, and HandCount
// becomes the number of cards given.
void SetHand(RoundState& r, int seat, const std::vector<std::string_view>& cards, int ace) {
  r.Hand[seat].Fill(kEmptyCard);
  r.HandValue[seat].Fill(kNoValue);
  r.HandPoints[seat].Fill(kNoValue);
  int slot = 0;
  for (auto text : cards) {
    ++slot;
    const TStr2 card = C(text);
    r.Hand[seat][slot] = card;
    r.HandValue[seat][slot] = CardValue(card.Rank);
    r.HandPoints[seat][slot] = CardPoints(card.Rank, ace);
  }
  r.HandCount[seat] = static_cast<std::uint8_t>(slot);
}

// Each token advances one cell and "." leaves that cell empty; for example, "5s . 7s" fills cells
// 1 and 3.
void SetRow(RoundState& r, std::string_view row, int ace) {
  r.TableCell.Fill(kEmptyCard);
  r.TableValue.Fill(kNoValue);
  r.TablePoints.Fill(kNoValue);
  std::istringstream in{std::string(row)};
  std::string token;
  int cell = 0;
  while (in >> token) {
    ++cell;
    if (token == ".") continue;
    const TStr2 card = C(token);
    r.TableCell[cell] = card;
    r.TableValue[cell] = CardValue(card.Rank);
    r.TablePoints[cell] = CardPoints(card.Rank, ace);
  }
}

// Stops at the last occupied cell, so trailing empties vanish while inner gaps print as ".".
std::string Row(const RoundState& r) {
  std::string out;
  const int last = r.LastOccupiedCell(kTableCells);
  for (int cell = 1; cell <= last; ++cell) {
    if (!out.empty()) out += ' ';
    out += Ascii(r.TableCell[cell]);
  }
  return out;
}

std::string HandText(const RoundState& r, int seat) {
  std::string out;
  // Stops at the first empty slot, so any card after a gap is not printed.
  for (int slot = 1; slot <= kHandSlots && !r.Hand[seat][slot].Empty(); ++slot) {
    if (!out.empty()) out += ' ';
    out += Ascii(r.Hand[seat][slot]);
  }
  return out;
}

// Clears the pending action, then appends the slots without validating them. From the second slot
// on, SelKind becomes Set on a rank match with the first card and Run on a suit match; the suit
// test comes second, so it wins.
void Select(RoundState& r, int seat, const std::vector<int>& slots) {
  r.ClearPending();
  for (int slot : slots) {
    r.SelSlots[r.SelCount + 1] = static_cast<std::uint8_t>(slot);
    ++r.SelCount;
    if (r.SelCount > 1) {
      const TStr2 first = r.Hand[seat][r.SelSlots[1]];
      if (r.Hand[seat][slot].Rank == first.Rank) r.SelKind = SelectionKind::Set;
      if (r.Hand[seat][slot].Suit == first.Suit) r.SelKind = SelectionKind::Run;
    }
  }
}

// The +10 and +50 offsets place the point inside the cell's visible strip.
int ClickX(int cell) {
  return TableCellX(cell) + 10;
}
int ClickY(int cell) {
  return TableCellY(cell) + 50;
}

}  // namespace meldora::testing

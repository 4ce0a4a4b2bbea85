/*
 * Turns a seat's selection into cards on the table row. SelectionRefusedFor decides whether a slot
 * may join or leave the selection, and ToggleSelection records it in SelSlots and SelKind.
 * TableTargetFor maps a click to a cell, CanPlaceOnTable checks room and slot validity, and
 * PlaceOnTable writes the cards, empties the hand slots and reports each move through GameEffects.
 * IsSetOrRun judges a stretch of cards without reading the selection.
 */
#include "game/laying.h"

#include <array>

#include "game/hand_order.h"
#include "game/turns.h"

namespace meldora {

namespace {

bool SameRank(TStr2 a, TStr2 b) {
  return a.Rank == b.Rank;
}
bool SameSuit(TStr2 a, TStr2 b) {
  return a.Suit == b.Suit;
}

// Start cell of a new combination of `count` cards asked for at `cell`: never over a card
// already on the row. Past the rule cells the row may hold cards the rules do not see; the
// combination then goes two empty cells after the real end of the row.
int NewCombinationStart(const RoundState& r, int cell) {
  const int lastAll = r.LastOccupiedCell(kTableCells);
  if (lastAll == 0) return cell;
  // Example: with the last card in cell 7, a request at cell 5 starts at 10, while one at cell 12
  // stays at 12.
  return cell > lastAll + 3 ? cell : lastAll + 3;
}

void EmptySlot(RoundState& r, int seat, int slot) {
  r.Hand[seat][slot] = kEmptyCard;
  r.HandValue[seat][slot] = kNoValue;
  r.HandPoints[seat][slot] = kNoValue;
  // The slot is left as a hole; SortHand in AfterCardLaid compacts the hand and recounts HandCount
  // afterwards.
  if (r.HandCount[seat] > 0) --r.HandCount[seat];
}

void WriteCell(RoundState& r, int cell, TStr2 card, std::uint8_t value, std::uint8_t points) {
  r.TableCell[cell] = card;
  r.TableValue[cell] = value;
  r.TablePoints[cell] = points;
}

// The hand is ordered again after each card leaves it, as its redraw does.
void AfterCardLaid(GameState& game, GameEffects& fx, int seat, TStr2 card, int slot, int cell) {
  fx.CardMoved(card, CardSpot{Place::Hand, seat, slot}, CardSpot{Place::Table, 0, cell});
  // Sorting renumbers the remaining slots, so after the first card of a combination the slot
  // numbers in SelSlots no longer match the hand.
  SortHand(game.Round, seat);
  fx.Redraw(RedrawPart::Hand, seat, HandFaceUp(game, seat));
  fx.Redraw(RedrawPart::TableRow, 0, false);
  fx.Sound("WHodsDo");
}

}  // namespace

int TableCellX(int cell) {
  const int pos = (cell - 1) % 15;  // 0..14 within its line
  // Example: cell 16 is position 0 of the second line, at x 0 and y 100; cell 15 is position 14,
  // at x 391.
  return pos == 14 ? 391 : pos * 28;
}

int TableCellY(int cell) {
  return cell <= 15 ? 0 : 100;
}

int NewCombinationCell(const RoundState& r) {
  const int last = r.LastOccupiedCell(kRuleCells);
  return last == 0 ? 1 : last + 3;
}

// False accepts the click. Any chosen card of a set may be removed, but only the last of a run; a
// new card must share the first card's rank for a set, or its suit with a value one above the last
// chosen card for a run (or be a two after a lone ace). A set of four takes no more cards.
bool SelectionRefusedFor(const RoundState& r, int seat, int a) {
  if (a < 1 || a > kHandSlots || r.Hand[seat][a].Empty()) return true;
  const int n = r.SelCount;
  const SelectionKind k = r.SelKind;
  auto card = [&](int slot) { return r.Hand[seat][slot]; };
  auto value = [&](int slot) { return static_cast<int>(r.HandValue[seat][slot]); };
  auto s = [&](int i) { return static_cast<int>(r.SelSlots[i]); };
  if (n == 0) return false;
  if (s(1) < 1 || s(1) > kHandSlots) return true;
  const TStr2 x = card(a);
  const TStr2 first = card(s(1));
  if (n == 1) {
    if (a == s(1) || SameRank(x, first)) return false;
    if (SameSuit(x, first) && value(a) == value(s(1)) + 1) return false;
    if (SameSuit(x, first) && x.Rank == kTwoRank && first.Rank == kAceRank) return false;
    return true;
  }
  if (n == 2 || n == 3) {
    const int last = s(n);
    for (int i = 1; i <= n; ++i) {
      if (k == SelectionKind::Set && a == s(i)) return false;
    }
    if (k == SelectionKind::Run && a == last) return false;
    if (k == SelectionKind::Set && SameRank(x, first)) return false;
    if (k == SelectionKind::Run && last >= 1 && SameSuit(x, first) && value(a) == value(last) + 1) {
      return false;
    }
    return true;
  }
  if (n == 4 && k == SelectionKind::Set) {
    for (int i = 1; i <= 4; ++i) {
      if (a == s(i)) return false;
    }
    return true;
  }
  if (n >= 4 && n <= 11 && k == SelectionKind::Run) {
    const int last = s(n);
    if (a == last) return false;
    if (last >= 1 && SameSuit(x, first) && value(a) == value(last) + 1) return false;
  }
  return true;
}

bool SelectionRefused(const RoundState& round, int slot) {
  return SelectionRefusedFor(round, kLocalSeat, slot);
}

void ToggleSelection(GameState& game, GameEffects& effects, int a) {
  RoundState& r = game.Round;
  if (a < 1 || a > kHandSlots) return;
  int found = 0;
  for (int i = 1; i <= 10; ++i) {
    if (r.SelSlots[i] == a) {
      found = i;
      break;
    }
  }
  // Only positions 1..4 are shifted down, which keeps a set of up to four packed from position 1;
  // a run can lose only its last card, which leaves no hole.
  if (found != 0) {
    r.SelSlots[found] = 0;
    if (r.SelCount > 0) --r.SelCount;
    if (found <= 3) {
      for (int j = found; j <= 3; ++j) r.SelSlots[j] = r.SelSlots[j + 1];
      r.SelSlots[4] = 0;
    }
    // Back at one card the kind resets, so the next card may start either a set or a run.
    if (r.SelCount == 1) r.SelKind = SelectionKind::Single;
    if (r.SelCount == 0) game.Buttons.Enabled7 = true;
  } else {
    if (r.SelCount >= 11) return;
    r.SelSlots[r.SelCount + 1] = static_cast<std::uint8_t>(a);
    ++r.SelCount;
    if (r.SelCount > 1) {
      // A card that shares neither rank nor suit is never accepted; the kind then stays.
      const TStr2 first = r.Hand[kLocalSeat][r.SelSlots[1]];
      const SelectionKind kind = SelKindOf(first, r.Hand[kLocalSeat][a]);
      if (kind != SelectionKind::Single) r.SelKind = kind;
    }
    game.Buttons.Enabled7 = false;
  }
  // Redrawn on every change, since Enabled7 may have flipped.
  effects.SelectionMark(a);
  effects.Redraw(RedrawPart::Buttons, 0, false);
}

int TableTargetFor(const RoundState& r, int seat, int x, int y, int cardWidth, int cardHeight) {
  int d = 0;
  // Scanning downwards lets the higher-numbered cell win where two cell rectangles overlap.
  for (int cell = kRuleCells; cell >= 1; --cell) {
    const int cx = TableCellX(cell);
    const int cy = TableCellY(cell);
    if (x >= cx && x < cx + cardWidth && y >= cy && y < cy + cardHeight) {
      d = cell;
      break;
    }
  }
  if (d == 0) return 0;

  bool freeAfter = true;
  for (int cell = d; cell <= kRuleCells; ++cell) {
    if (!r.CellEmpty(cell)) freeAfter = false;
  }
  const bool gapBefore =
      d <= 3 ? (r.CellEmpty(1) && r.CellEmpty(2)) : (r.CellEmpty(d - 1) && r.CellEmpty(d - 2));
  const int n = r.SelCount;
  // Three or more cards on an empty stretch start a new combination at NewCombinationCell, not at
  // the clicked cell; a single card there finds nothing to join.
  if (freeAfter && gapBefore && n >= 3) return NewCombinationCell(r);
  if (n != 1) return 0;
  if (freeAfter && gapBefore) return 0;

  // A click up to two empty cells past a combination still addresses it. Example: hearts 5-6-7 in
  // cells 4..6 and the 8 of hearts clicked at cell 8: d steps back to 6, first is 4, last 6, and 8
  // = 7 + 1 returns cell 7.
  if (r.CellEmpty(d)) --d;
  if (d >= 1 && r.CellEmpty(d)) --d;
  if (d < 1 || r.CellEmpty(d)) return 0;

  int last = d;
  while (last + 1 <= kRuleCells && !r.CellEmpty(last + 1)) ++last;
  int first = d;
  while (first - 1 >= 1 && !r.CellEmpty(first - 1)) --first;

  const int slot = r.SelSlots[1];
  if (slot < 1 || slot > kHandSlots || r.Hand[seat][slot].Empty()) return 0;
  const TStr2 card = r.Hand[seat][slot];
  const int v = r.HandValue[seat][slot];
  const TStr2 f = r.TableCell[first];
  const TStr2 l = r.TableCell[last];
  // The combination's kind is read from its first two cells: equal values make a set, a shared
  // suit a run.
  const bool isSet = r.TableValue[first] == r.TableValue[first + 1];
  const bool isRun = SameSuit(r.TableCell[first], r.TableCell[first + 1]);
  const bool suitOfF = SameSuit(card, f);

  if (isSet && SameRank(card, f) && !suitOfF) return last + 1;
  if (isRun && suitOfF && v == r.TableValue[first] - 1 && f.Rank != kAceRank) return first;
  if (isRun && suitOfF && v == r.TableValue[last] + 1) return last + 1;
  if (isRun && card.Rank == kAceRank && f.Rank == kTwoRank && suitOfF) return first;
  if (isRun && card.Rank == kAceRank && l.Rank == kKingRank && suitOfF) return last + 1;
  return 0;
}

int TableTarget(const RoundState& round, int x, int y, int cardWidth, int cardHeight) {
  return TableTargetFor(round, kLocalSeat, x, y, cardWidth, cardHeight);
}

bool CanPlaceOnTable(const RoundState& r, int seat, int cell) {
  const int n = r.SelCount;
  if (seat < 1 || seat > kSeats) return false;
  if (n != 1 && (n < 3 || n > kHandSlots)) return false;
  if (n > r.HandCount[seat]) return false;
  if (cell < 1 || cell > kTableCells) return false;
  for (int k = 1; k <= n; ++k) {
    const int slot = r.SelSlots[k];
    if (slot < 1 || slot > kHandSlots || r.Hand[seat][slot].Empty()) return false;
    for (int j = 1; j < k; ++j) {
      if (r.SelSlots[j] == slot) return false;
    }
  }
  const int lastAll = r.LastOccupiedCell(kTableCells);
  // A single card shifts cells right by one, so it needs a free cell at the end of the row or a
  // cell past the last occupied one.
  if (n == 1) return cell > lastAll || lastAll < kTableCells;
  // Example: last occupied cell 20 and three cards asked at cell 5: they start at 23 and need
  // cells 23..25 within kTableCells.
  return NewCombinationStart(r, cell) + n - 1 <= kTableCells;
}

bool PlaceOnTable(GameState& game, GameEffects& effects, int seat, int cell) {
  RoundState& r = game.Round;
  if (!CanPlaceOnTable(r, seat, cell)) return false;
  const int n = r.SelCount;

  if (n == 1) {
    const int slot = r.SelSlots[1];
    const int lastAll = r.LastOccupiedCell(kTableCells);
    // Copying from the highest cell down means no card is overwritten before it is moved.
    for (int c = lastAll; c >= cell; --c) {
      WriteCell(r, c + 1, r.TableCell[c], r.TableValue[c], r.TablePoints[c]);
    }
    const TStr2 card = r.Hand[seat][slot];
    WriteCell(r, cell, card, r.HandValue[seat][slot], r.HandPoints[seat][slot]);
    EmptySlot(r, seat, slot);
    AfterCardLaid(game, effects, seat, card, slot, cell);
    return true;
  }

  std::array<TStr2, kHandSlots> cards{};
  std::array<std::uint8_t, kHandSlots> values{};
  std::array<std::uint8_t, kHandSlots> points{};
  for (int k = 0; k < n; ++k) {
    const int slot = r.SelSlots[k + 1];
    cards[k] = r.Hand[seat][slot];
    values[k] = r.HandValue[seat][slot];
    points[k] = r.HandPoints[seat][slot];
  }
  // An ace chosen last but not after a king is laid low: rotating the last entry to the front
  // turns 2, 3, A into A, 2, 3.
  if (r.SelKind == SelectionKind::Run && cards[n - 1].Rank == kAceRank &&
      cards[n - 2].Rank != kKingRank) {
    for (int k = n - 1; k > 0; --k) {
      std::swap(cards[k], cards[k - 1]);
      std::swap(values[k], values[k - 1]);
      std::swap(points[k], points[k - 1]);
    }
  }
  const int start = NewCombinationStart(r, cell);
  for (int k = 0; k < n; ++k) {
    int slot = 0;
    // Each card is found again by its face, because the previous pass's SortHand renumbered the
    // slots.
    for (int s = 1; s <= kHandSlots; ++s) {
      if (r.Hand[seat][s] == cards[k]) {
        slot = s;
        break;
      }
    }
    if (slot == 0) continue;  // cannot happen: the cards were read from the hand above
    WriteCell(r, start + k, cards[k], values[k], points[k]);
    EmptySlot(r, seat, slot);
    AfterCardLaid(game, effects, seat, cards[k], slot, start + k);
  }
  return true;
}

bool IsSetOrRun(const TStr2* cards, int count) {
  if (count < 3) return false;
  for (int i = 0; i < count; ++i) {
    if (!IsCard(cards[i])) return false;
  }
  // A set needs at most four cards of one rank with no suit repeated; anything else is tried as a
  // run.
  bool set = count <= 4;
  for (int i = 1; i < count && set; ++i) {
    if (!SameRank(cards[i], cards[0])) set = false;
    for (int j = 0; j < i && set; ++j) {
      if (SameSuit(cards[i], cards[j])) set = false;
    }
  }
  if (set) return true;
  for (int i = 1; i < count; ++i) {
    if (!SameSuit(cards[i], cards[0])) return false;
  }
  for (int i = 1; i < count; ++i) {
    int prev = CardValue(cards[i - 1].Rank);
    if (i == 1 && cards[0].Rank == kAceRank) prev = 0;  // the ace below the two
    if (CardValue(cards[i].Rank) != prev + 1) return false;
  }
  return true;
}

}  // namespace meldora

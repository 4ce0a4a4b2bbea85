#pragma once
// Where every element of the round screen stands for a window size: the four hands, speech
// panels and turn pointers, the deck area, the table row, the round panel, the chat panel with
// its edit line and send button, and the two table buttons; and where a table cell's card
// stands in the table row.
#include <array>

#include "game/hand_order.h"
#include "platform/bitmap.h"
#include "ui/card_images.h"
#include "ui/table_scale.h"

namespace meldora {

// Base rectangles in 760 x 500 coordinates.
struct TableBase {
  static constexpr std::array<Rect, 5> Hand = {
      Rect{}, {30, 10, 190, 96}, {285, 10, 190, 96}, {540, 10, 190, 96}, {250, 395, 260, 96}};
  static constexpr std::array<Rect, 5> Say = {
      Rect{}, {45, 110, 160, 20}, {300, 110, 160, 20}, {555, 110, 160, 20}, {300, 372, 160, 20}};
  static constexpr std::array<Rect, 5> Pointer = {
      Rect{}, {15, 107, 20, 30}, {270, 107, 20, 30}, {530, 107, 20, 30}, {270, 362, 20, 30}};
  static constexpr Rect Koloda{614, 180, 150, 150};
  static constexpr Rect Stol{149, 150, 462, 200};
  static constexpr Rect Kon{10, 220, 130, 60};
  static constexpr Rect Memo{10, 373, 130, 90};
};

struct TableLayout {
  std::array<Rect, 5> Hand{};  // seats 1..4; one card cell high
  std::array<Rect, 5> Say{};
  std::array<Rect, 5> Pointer{};
  Rect Koloda, Stol, Kon, Memo;
  Rect Edit1, BitBtn1;  // the chat line and its send button
  Rect Button7, Button8;
};

// Lays out the round screen by the scaling rule: an element with base rectangle
// (left, top, width, height) stands at (ScaleLeft(left, width), ScaleTop(top, height)) with
// size ScaleLen(width) x ScaleLen(height); the hands are CardCellHeight high; the turn
// pointers are placed by their scaled size; the table buttons follow the window factors.
TableLayout LayoutTable(const TableScale& scale, int cardCellHeight);

// The card of table cell 1..64 in the table row's bitmap. Cells 1..15 form the upper line,
// 16..30 the lower one (each card shows a 28-pixel strip, the 15th stands at 391); cells 15
// and 30 stand ScaleLen(2) further left when the card scale is above 1. The cells past 30,
// which only a very long game fills, stand on a third line half a card below the upper one,
// packed tighter when more than 15 of them are used, so that every card's corner stays in
// sight. `lastCell` is the last occupied cell of the row.
Point TableCellPosition(int cell, const TableScale& scale, int lastCell);

// Where the cards of a seat's hand stand: the x offsets, within the seat's hand area, of its
// first `count` cards (at most 36), for card cells `cardWidth` wide. The one rule for drawing
// a hand, finding the card under the mouse (clicks and the hand cursor), a card's flight into
// or out of a hand, and the mark of a chosen card.
HandPositions HandCardPositions(int seat, const TableScale& scale, int count, int cardWidth);

}  // namespace meldora

/*
 * Turns TableBase's rectangles into pixel rectangles for one TableScale, and places table cells
 * and hand cards within their elements. TableView feeds these results to its controls. Hit-testing
 * and flights reuse the same functions, so drawn and computed positions agree. Positions of cells
 * past 30 depend on the last occupied cell, so they shift as the row grows.
 */
#include "ui/table_layout.h"

#include <algorithm>

#include "game/laying.h"

namespace meldora {
namespace {

// Example: a base x of 614 and width of 150, at ScaleX 1.5 and CardScale 1.2, gives 921 +
// round(22.5) = 921 + 22 = 943.
Rect Scaled(const TableScale& s, const Rect& base) {
  return {s.ScaleLeft(base.x, base.w), s.ScaleTop(base.y, base.h), s.ScaleLen(base.w),
          s.ScaleLen(base.h)};
}

}  // namespace

TableLayout LayoutTable(const TableScale& s, int cardCellHeight) {
  TableLayout t;
  for (int seat = 1; seat <= 4; ++seat) {
    t.Hand[seat] = Scaled(s, TableBase::Hand[seat]);
    // The base height of 96 is replaced, so a hand is exactly one card cell high.
    t.Hand[seat].h = cardCellHeight;
    t.Say[seat] = Scaled(s, TableBase::Say[seat]);
    const Rect& p = TableBase::Pointer[seat];
    const int w = s.ScaleLen(p.w);
    const int h = s.ScaleLen(p.h);
    // The width and height passed to ScaleLeft and ScaleTop here are the already scaled ones.
    t.Pointer[seat] = {s.ScaleLeft(p.x, w), s.ScaleTop(p.y, h), w, h};
  }
  t.Koloda = Scaled(s, TableBase::Koloda);
  t.Stol = Scaled(s, TableBase::Stol);
  t.Kon = Scaled(s, TableBase::Kon);
  t.Memo = Scaled(s, TableBase::Memo);
  const int gap = s.ScaleLen(1);
  // Centres the 20-high line in the 35-high band of the send button: at scale 1, (35 - 20) / 2 =
  // 7.5, which rounds to 8.
  t.Edit1 = {t.Memo.x,
             t.Memo.Bottom() + gap + RoundHalfEven((s.ScaleLen(35) - s.ScaleLen(20)) / 2.0),
             t.Memo.w - s.ScaleLen(36), s.ScaleLen(20)};
  t.BitBtn1 = {t.Memo.Right() - s.ScaleLen(35), t.Memo.Bottom() + gap, s.ScaleLen(35),
               s.ScaleLen(35)};
  const int left = RoundHalfEven(615 * s.ScaleX);
  const int width = RoundHalfEven(140 * s.ScaleX);
  t.Button7 = {left, RoundHalfEven(360 * s.ScaleY), width, s.ScaleLen(30)};
  // The sum is rounded as a whole, which is 390 × ScaleY.
  t.Button8 = {left, RoundHalfEven(360 * s.ScaleY + 30 * s.ScaleY), width, s.ScaleLen(30)};
  return t;
}

Point TableCellPosition(int cell, const TableScale& s, int lastCell) {
  if (cell <= 30) {
    const int shift = (cell == 15 || cell == 30) && s.CardScale > 1 ? s.ScaleLen(2) : 0;
    return {s.ScaleLen(TableCellX(cell)) - shift, s.ScaleLen(TableCellY(cell))};
  }
  const int used = std::max(lastCell, cell) - 30;
  // Example: 24 used cells give a pitch of 391 / 23 = 17, so the last card stands at 23 × 17 =
  // 391.
  const double pitch = used > 15 ? 391.0 / (used - 1) : 28.0;
  const int pos = cell - 31;
  // 14 × 28 would be 392; pinning the 15th at 391 matches the upper line.
  const int x = used <= 15 && pos == 14 ? 391 : RoundHalfEven(pos * pitch);
  return {s.ScaleLen(x), s.ScaleLen(50)};
}

HandPositions HandCardPositions(int seat, const TableScale& s, int count, int cardWidth) {
  return HandLayout(0, s.ScaleLen(TableBase::Hand[seat].w), std::min(count, 36), cardWidth);
}

}  // namespace meldora

/*
 * Implements the text grid. cells_ is a row-major table kept at rows_ rows of colWidths_.size()
 * columns, and the rows from FixedRows on scroll while the header rows above them stay at the top.
 * top_ names the first scrolling row shown; VisibleScrollRows comes from the height and
 * DefaultRowHeight, and CellRect, CellAt, Paint and the scroll bar all work from it and top_.
 * Mouse and key moves by the user go through TrySelect, which asks OnSelectCell and fires OnClick,
 * while SetRow and SetCol from the program do neither.
 */
#include "platform/controls/grid.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "platform/graphics.h"

namespace meldora {

Grid::Grid(Control* parent) : Control(parent) {
  TabStop = true;
  SetColor(theme::kField);
  SetSize(320, 120);
  // Columns are set before rows, so SetRowCount creates each new row with five cells.
  SetColCount(5);
  SetRowCount(5);
}

void Grid::SetColCount(int n) {
  // New columns get DefaultColWidth and existing widths are kept; a negative count becomes zero.
  colWidths_.resize(std::max(0, n), DefaultColWidth);
  for (auto& r : cells_) r.resize(colWidths_.size());
  // The current column is pulled back into range, and it becomes 0 when there are no columns.
  col_ = std::clamp(col_, 0, std::max(0, n - 1));
  Invalidate();
}

void Grid::SetRowCount(int n) {
  rows_ = std::max(0, n);
  cells_.resize(rows_);
  for (auto& r : cells_) r.resize(colWidths_.size());
  // The current row is clamped into the scrolling rows. When the grid has no scrolling row, the
  // lower bound drops to the last row so the bounds stay ordered: FixedRows 1 with one row gives
  // row_ 0.
  row_ = std::clamp(row_, std::min(FixedRows, std::max(0, rows_ - 1)), std::max(0, rows_ - 1));
  // top_ never goes below FixedRows, even with no rows at all: rows_ 0 with FixedRows 1 gives top_
  // 1.
  top_ = std::clamp(top_, FixedRows, std::max(FixedRows, rows_ - 1));
  Invalidate();
}

void Grid::SetColWidth(int col, int w) {
  if (col < 0 || col >= ColCount()) return;
  // A negative width is stored as zero.
  colWidths_[col] = std::max(0, w);
  Invalidate();
}

const std::string& Grid::Cell(int col, int row) const {
  // An out-of-range read returns a reference to one shared empty string instead of throwing.
  static const std::string none;
  if (row < 0 || row >= rows_ || col < 0 || col >= ColCount()) return none;
  return cells_[row][col];
}

void Grid::SetCell(int col, int row, std::string text) {
  // An out-of-range write is ignored.
  if (row < 0 || row >= rows_ || col < 0 || col >= ColCount()) return;
  cells_[row][col] = std::move(text);
  Invalidate();
}

int Grid::VisibleScrollRows() const {
  const int h = std::max(1, DefaultRowHeight);
  // Counts the rows that fit below the fixed rows inside the 1 px frame, at least one: a height of
  // 120 with one 20 px fixed row gives (118 - 20) / 20 = 4.
  return std::max(1, (Height() - 2 - FixedRows * h) / h);
}

VScrollBar Grid::Bar() const {
  VScrollBar bar;
  // The bar counts only scrolling rows, and its position is top_'s offset from the first scrolling
  // row.
  bar.total = std::max(0, rows_ - FixedRows);
  bar.visible = VisibleScrollRows();
  bar.pos = top_ - FixedRows;
  // The bar's area is set only when the bar is needed.
  if (bar.Needed())
    bar.area = {Width() - 1 - VScrollBar::kWidth, 1, VScrollBar::kWidth, Height() - 2};
  return bar;
}

void Grid::SetTopRow(int row) {
  // The highest top row that still leaves a full page shown: 10 rows, one fixed and 4 visible give
  // a largest top of 6, showing rows 6 to 9.
  const int maxTop = std::max(FixedRows, rows_ - VisibleScrollRows());
  row = std::clamp(row, FixedRows, maxTop);
  if (row == top_) return;
  top_ = row;
  Invalidate();
}

void Grid::SetRow(int row) {
  // A fixed row cannot become current, and an out-of-range row is ignored.
  if (row < FixedRows || row >= rows_) return;
  row_ = row;
  // Scrolls as little as needed: up so the row is the first one shown, or down so it is the last.
  if (row_ < top_) SetTopRow(row_);
  if (row_ >= top_ + VisibleScrollRows()) SetTopRow(row_ - VisibleScrollRows() + 1);
  Invalidate();
}

void Grid::SetCol(int col) {
  if (col < 0 || col >= ColCount()) return;
  col_ = col;
  Invalidate();
}

Rect Grid::CellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= rows_) return {};
  int x = 1;
  // x is the sum of the preceding column widths after the 1 px frame; columns do not scroll
  // horizontally.
  for (int c = 0; c < col; ++c) x += colWidths_[c];
  int y;
  if (row < FixedRows) {
    y = 1 + row * DefaultRowHeight;
  } else {
    // One row past VisibleScrollRows still counts as shown, so a partly visible bottom row gets a
    // rectangle; rows above top_ or below it get an empty one.
    if (row < top_ || row >= top_ + VisibleScrollRows() + 1) return {};
    // Scrolling rows follow the fixed rows, offset by top_: with FixedRows 1 and top_ 3, row 3
    // starts at y = 21.
    y = 1 + (FixedRows + row - top_) * DefaultRowHeight;
  }
  return {x, y, colWidths_[col], DefaultRowHeight};
}

Point Grid::CellAt(int x, int y) const {
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      const Rect r = CellRect(col, row);
      if (!r.Empty() && r.Contains(x, y)) return {col, row};
    }
    // Stops scanning once past the last row that can have a rectangle, while fixed rows are always
    // checked.
    if (row >= FixedRows && row > top_ + VisibleScrollRows()) break;
  }
  return {-1, -1};
}

bool Grid::TrySelect(int col, int row) {
  if (row < FixedRows || row >= rows_ || col < 0 || col >= ColCount()) return false;
  // Picking the current cell again succeeds without asking OnSelectCell or firing OnClick.
  if (row == row_ && col == col_) return true;
  bool can = true;
  if (OnSelectCell) OnSelectCell(col, row, can);
  if (!can) return false;
  col_ = col;
  // col_ is set directly, while SetRow also scrolls the new row into view.
  SetRow(row);
  // OnClick fires only here, which is why Click is overridden to do nothing.
  if (OnClick) OnClick();
  return true;
}

void Grid::Paint(Bitmap& canvas) {
  FillRect(canvas, canvas.Bounds(), Color());
  FrameRect(canvas, canvas.Bounds(), theme::kShadow);
  const VScrollBar bar = Bar();
  canvas.SetClip(
      {1, 1, canvas.Width() - 2 - (bar.Needed() ? VScrollBar::kWidth : 0), canvas.Height() - 2});
  // One past the last drawn row, counting the partly visible one.
  const int last = std::min(rows_, top_ + VisibleScrollRows() + 1);
  auto drawRow = [&](int row) {
    for (int col = 0; col < ColCount(); ++col) {
      const Rect r = CellRect(col, row);
      if (r.Empty()) continue;
      GridDrawState st;
      st.fixed = row < FixedRows;
      // With RowSelect every cell in the current row is selected, otherwise only the current cell;
      // focused is set only on the current cell.
      st.selected = !st.fixed && row == row_ && (RowSelect || col == col_);
      st.focused = st.selected && Focused() && col == col_;
      // Grid lines use the right column and bottom row of pixels of each cell, and inner leaves
      // them out.
      const Rect inner{r.x, r.y, r.w - (GridLines ? 1 : 0), r.h - (GridLines ? 1 : 0)};
      if (DefaultDrawing) {
        FillRect(canvas, inner,
                 st.fixed      ? theme::kFace
                 : st.selected ? theme::kHighlight
                               : Color());
        if (st.fixed) DrawEdge(canvas, inner, true);
        DrawTextInRect(canvas, {inner.x + 2, inner.y, inner.w - 4, inner.h}, Font(),
                       cells_[row][col], st.selected ? theme::kHighlightText : FontColor(), -1);
      }
      if (GridLines) {
        DrawLine(canvas, r.Right() - 1, r.y, r.Right() - 1, r.Bottom() - 1, Rgb(192, 192, 192));
        DrawLine(canvas, r.x, r.Bottom() - 1, r.Right() - 1, r.Bottom() - 1, Rgb(192, 192, 192));
      }
      if (OnDrawCell) {
        // OnDrawCell is clipped to the inner cell, and the outer clip is restored before the next
        // cell.
        const Rect saved = canvas.Clip();
        canvas.SetClip(saved.Intersect(inner));
        OnDrawCell(canvas, col, row, inner, st);
        canvas.SetClip(saved);
      }
    }
  };
  // Fixed rows are drawn first, then the scrolling rows from top_.
  for (int row = 0; row < std::min(FixedRows, rows_); ++row) drawRow(row);
  for (int row = top_; row < last; ++row) drawRow(row);
  canvas.ResetClip();
  bar.Draw(canvas);
  if (OnPaint) OnPaint(canvas);
}

void Grid::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  const VScrollBar bar = Bar();
  if (bar.Needed() && bar.area.Contains(x, y)) {
    // A click on the bar only scrolls; the bar's position counts from the first scrolling row, so
    // FixedRows is added back.
    SetTopRow(FixedRows + bar.PosAfterClick(y));
    return;
  }
  if (b != MouseButton::Left) return;
  const Point cell = CellAt(x, y);
  // A click outside every cell is ignored, and TrySelect refuses a header cell.
  if (cell.x >= 0) TrySelect(cell.x, cell.y);
}

void Grid::MouseWheel(int dy) {
  // Each wheel step moves three rows, with positive dy scrolling up; SetTopRow clamps the result.
  SetTopRow(top_ - dy * 3);
}

bool Grid::WantsKey(KeyCode key) const {
  return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_PAGEUP || key == SDLK_PAGEDOWN ||
         key == SDLK_HOME || key == SDLK_END || key == SDLK_LEFT || key == SDLK_RIGHT;
}

void Grid::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  // A page moves one row less than the visible count, so one row stays in view across the jump,
  // and always at least one row.
  const int page = std::max(1, VisibleScrollRows() - 1);
  const int lastRow = rows_ - 1;
  switch (key) {
    case SDLK_UP:
      // Each move goes through TrySelect, so OnSelectCell can refuse it; Up on the first scrolling
      // row picks the same cell and changes nothing.
      TrySelect(col_, std::max(FixedRows, row_ - 1));
      break;
    case SDLK_DOWN:
      TrySelect(col_, std::min(lastRow, row_ + 1));
      break;
    case SDLK_PAGEUP:
      TrySelect(col_, std::max(FixedRows, row_ - page));
      break;
    case SDLK_PAGEDOWN:
      TrySelect(col_, std::min(lastRow, row_ + page));
      break;
    case SDLK_HOME:
      TrySelect(col_, FixedRows);
      break;
    case SDLK_END:
      TrySelect(col_, lastRow);
      break;
    case SDLK_LEFT:
      TrySelect(std::max(0, col_ - 1), row_);
      break;
    case SDLK_RIGHT:
      TrySelect(std::min(ColCount() - 1, col_ + 1), row_);
      break;
    default:
      break;
  }
}

}  // namespace meldora

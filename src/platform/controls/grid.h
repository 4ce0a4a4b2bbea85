#pragma once
// A grid of text cells: fixed header rows, column widths, a current row (and column), keys
// and wheel to move and scroll, and owner-drawn cells. With DefaultDrawing the grid fills and
// writes each cell before OnDrawCell is called; without it OnDrawCell draws alone.
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/controls/scroll_bar.h"

namespace meldora {

struct GridDrawState {
  bool selected = false;  // in the current row (RowSelect) or the current cell
  bool focused = false;   // the current cell while the grid has the focus
  bool fixed = false;     // a header cell
};

class Grid : public Control {
 public:
  explicit Grid(Control* parent);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  int RowCount() const { return rows_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedRows = 1;
  int DefaultColWidth = 64;
  int DefaultRowHeight = 20;
  bool RowSelect = true;
  bool DefaultDrawing = true;
  bool GridLines = true;
  int ColWidth(int col) const { return colWidths_.at(col); }
  void SetColWidth(int col, int w);

  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string text);

  int Row() const { return row_; }
  int Col() const { return col_; }
  // Makes row the current one (from the program: OnSelectCell is not asked) and scrolls it
  // into view.
  void SetRow(int row);
  void SetCol(int col);
  int TopRow() const { return top_; }
  void SetTopRow(int row);
  // The rectangle of a cell inside the grid (empty when scrolled out).
  Rect CellRect(int col, int row) const;
  // The cell under a point, or {-1, -1}.
  Point CellAt(int x, int y) const;

  std::function<void(Bitmap& canvas, int col, int row, const Rect& r, const GridDrawState& state)>
      OnDrawCell;
  // Asked before the user moves to another cell; clearing canSelect refuses.
  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  // OnClick fires when the current cell changes, not on every click.
  void Click() override {}

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseWheel(int dy) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  bool WantsKey(KeyCode key) const override;

 private:
  int VisibleScrollRows() const;
  VScrollBar Bar() const;
  bool TrySelect(int col, int row);
  int rows_ = 5;
  std::vector<int> colWidths_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  int row_ = 1;
  int col_ = 0;
  int top_ = 1;  // first scrolling row shown
};

}  // namespace meldora

/*
 * Implements the list box and the combo box, which share the item drawing and the key-to-index
 * moves. ListBox keeps the items, the selected index_ (-1 for none) and the first shown row top_,
 * and derives its scroll bar from them. ComboBox keeps the same kind of list and shows it through
 * a DropBox, a control created on the owner form and opened there as a popup. Choices in the combo
 * box go through Choose, which closes the drop list and fires OnChange only on a real change.
 */
#include "platform/controls/list_box.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

void DefaultItem(Bitmap& canvas, const Control& c, const std::string& text, const Rect& r,
                 bool selected) {
  FillRect(canvas, r, selected ? theme::kHighlight : c.Color());
  // The text is inset by 2 px; it takes the disabled colour only when the item is not selected.
  DrawTextInRect(canvas, {r.x + 2, r.y, r.w - 4, r.h}, c.Font(), text,
                 selected                 ? theme::kHighlightText
                 : c.EffectivelyEnabled() ? c.FontColor()
                                          : theme::kDisabledText,
                 -1);
}

// Keys that move a selection: returns the new index or -2 when the key is not one of them.
int MoveByKey(KeyCode key, int index, int count, int page) {
  // With no items every key is ignored and reported as -2, so the caller does nothing.
  if (count == 0) return -2;
  switch (key) {
    case SDLK_UP:
      // From no selection (-1), both Up and Down land on item 0.
      return std::max(0, index - 1);
    case SDLK_DOWN:
      return std::min(count - 1, index + 1);
    case SDLK_PAGEUP:
      return std::max(0, index - std::max(1, page - 1));
    case SDLK_PAGEDOWN:
      // PageDown from no selection counts from item 0, and a page moves one row less than shown,
      // at least one: 10 items, 5 visible and index 2 give 6.
      return std::min(count - 1, std::max(0, index) + std::max(1, page - 1));
    case SDLK_HOME:
      return 0;
    case SDLK_END:
      return count - 1;
    default:
      return -2;
  }
}

bool IsMoveKey(KeyCode key) {
  return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_PAGEUP || key == SDLK_PAGEDOWN ||
         key == SDLK_HOME || key == SDLK_END;
}

}  // namespace

// ---- ListBox ----

ListBox::ListBox(Control* parent) : Control(parent) {
  TabStop = true;
  SetColor(theme::kField);
  SetSize(121, 97);
}

void ListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // New items clear the selection and scroll back to the top.
  index_ = -1;
  top_ = 0;
  Invalidate();
}

void ListBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  // Adding an item keeps the selection and the scroll position.
  Invalidate();
}

int ListBox::VisibleRows() const {
  // Rows that fit inside the 2 px border, at least one: a height of 97 with ItemHeight 16 gives 93
  // / 16 = 5.
  return std::max(1, (Height() - 4) / std::max(1, ItemHeight));
}

VScrollBar ListBox::Bar() const {
  VScrollBar bar;
  bar.total = static_cast<int>(items_.size());
  bar.visible = VisibleRows();
  bar.pos = top_;
  // The bar sits inside the border, on the right.
  if (bar.Needed())
    bar.area = {Width() - 2 - VScrollBar::kWidth, 2, VScrollBar::kWidth, Height() - 4};
  return bar;
}

void ListBox::SetTopIndex(int i) {
  // The highest top index that still fills the visible rows, or 0 when everything fits.
  const int maxTop = std::max(0, static_cast<int>(items_.size()) - VisibleRows());
  i = std::clamp(i, 0, maxTop);
  if (i == top_) return;
  top_ = i;
  Invalidate();
}

void ListBox::SetItemIndex(int i) {
  Select(i, false);
}

void ListBox::Select(int i, bool byUser) {
  // Any out-of-range index, including one below -1, means no selection.
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  const bool changed = i != index_;
  index_ = i;
  if (i >= 0) {
    if (i < top_) SetTopIndex(i);
    if (i >= top_ + VisibleRows()) SetTopIndex(i - VisibleRows() + 1);
  }
  Invalidate();
  // Only user moves that change the selection fire Click here. Selection by mouse reports through
  // the Click override instead, and program calls report nothing.
  if (byUser && changed) Control::Click();
}

void ListBox::Click() {
  // The click is passed on only when the last press selected an item; MouseDown clears the flag
  // for a press on the bar or below the items.
  if (clickedItem_) Control::Click();
  clickedItem_ = false;
}

void ListBox::Paint(Bitmap& canvas) {
  FillRect(canvas, canvas.Bounds(), EffectivelyEnabled() ? Color() : theme::kFace);
  DrawEdge(canvas, canvas.Bounds(), false);
  const VScrollBar bar = Bar();
  const int w = canvas.Width() - 4 - (bar.Needed() ? VScrollBar::kWidth : 0);
  canvas.SetClip({2, 2, w, canvas.Height() - 4});
  // The loop runs one row past VisibleRows, so a partly visible last row is drawn, clipped.
  for (int row = 0; row <= VisibleRows(); ++row) {
    const int i = top_ + row;
    if (i >= static_cast<int>(items_.size())) break;
    const Rect r{2, 2 + row * ItemHeight, w, ItemHeight};
    if (OnDrawItem) {
      // With owner drawing only the selected row is prefilled with the highlight; other rows keep
      // the control's fill.
      if (i == index_) FillRect(canvas, r, theme::kHighlight);
      OnDrawItem(canvas, i, r, i == index_);
    } else {
      DefaultItem(canvas, *this, items_[i], r, i == index_);
    }
  }
  canvas.ResetClip();
  bar.Draw(canvas);
  if (OnPaint) OnPaint(canvas);
}

void ListBox::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  clickedItem_ = false;
  const VScrollBar bar = Bar();
  if (bar.Needed() && bar.area.Contains(x, y)) {
    // A click on the bar only scrolls and selects nothing.
    SetTopIndex(bar.PosAfterClick(y));
    return;
  }
  if (b != MouseButton::Left || y < 2) return;
  // The row under y counts from top_; a press below the last item selects nothing.
  const int i = top_ + (y - 2) / std::max(1, ItemHeight);
  if (i < static_cast<int>(items_.size())) {
    clickedItem_ = true;
    // byUser is false, so Select fires nothing; the notification comes from Click through
    // clickedItem_.
    Select(i, false);
  }
}

void ListBox::MouseWheel(int dy) {
  SetTopIndex(top_ - dy * 3);
}

bool ListBox::WantsKey(KeyCode key) const {
  return IsMoveKey(key);
}

void ListBox::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  const int i = MoveByKey(key, index_, static_cast<int>(items_.size()), VisibleRows());
  // Other keys give -2, so letters and the like do nothing.
  if (i >= 0) Select(i, true);
}

// ---- ComboBox ----

class ComboBox::DropBox : public Control {
 public:
  // The popup list behind the combo box: parented to the form, owned by the combo's drop_, and
  // reading the combo's items_ and ItemHeight directly.
  DropBox(Control* parent, ComboBox& combo) : Control(parent), combo_(combo) {
    SetColor(theme::kField);
  }

  void Open() {
    const int n = static_cast<int>(combo_.items_.size());
    // Shows as many rows as there are items, capped by DropDownCount and at least one even with no
    // items: 20 items with DropDownCount 8 give 8 rows.
    rows_ = std::max(1, std::min(n, std::max(1, combo_.DropDownCount)));
    const Rect cr = combo_.WindowRect();
    const int h = rows_ * combo_.ItemHeight + 2;
    Form* f = OwnerForm();
    int y = cr.Bottom();
    // Opens below the combo, or above it when it would run past the form's bottom and there is
    // room above; otherwise it stays below even if cut off.
    if (y + h > f->ClientHeight() && cr.y - h >= 0) y = cr.y - h;
    SetBounds(cr.x, y, cr.w, h);
    highlighted_ = combo_.index_;
    // Scrolls so the current item is the last visible row once it lies beyond the first page:
    // index 12 with 8 rows and 20 items gives top_ 5, showing 5 to 12; index -1 gives 0.
    top_ = std::clamp(combo_.index_ - rows_ + 1, 0, std::max(0, n - rows_));
    Invalidate();
  }

  int ItemAt(int y) const {
    // Allows for the 1 px frame; a y above the items, or past the last item, gives -1.
    const int i = top_ + (y - 1) / std::max(1, combo_.ItemHeight);
    return (y >= 1 && i < static_cast<int>(combo_.items_.size())) ? i : -1;
  }

 protected:
  VScrollBar Bar() const {
    VScrollBar bar;
    bar.total = static_cast<int>(combo_.items_.size());
    bar.visible = rows_;
    bar.pos = top_;
    if (bar.Needed())
      bar.area = {Width() - 1 - VScrollBar::kWidth, 1, VScrollBar::kWidth, Height() - 2};
    return bar;
  }

  void Paint(Bitmap& canvas) override {
    FillRect(canvas, canvas.Bounds(), Color());
    FrameRect(canvas, canvas.Bounds(), theme::kText);
    const VScrollBar bar = Bar();
    const int w = canvas.Width() - 2 - (bar.Needed() ? VScrollBar::kWidth : 0);
    canvas.SetClip({1, 1, w, canvas.Height() - 2});
    for (int row = 0; row < rows_; ++row) {
      const int i = top_ + row;
      if (i >= static_cast<int>(combo_.items_.size())) break;
      combo_.DrawItem(canvas, i, {1, 1 + row * combo_.ItemHeight, w, combo_.ItemHeight},
                      i == highlighted_);
    }
    canvas.ResetClip();
    bar.Draw(canvas);
  }

  void MouseMove(ShiftState s, int x, int y) override {
    // Hovering over the bar leaves the highlight alone.
    if (Bar().Needed() && Bar().area.Contains(x, y)) return;
    const int i = ItemAt(y);
    if (i >= 0 && i != highlighted_) {
      highlighted_ = i;
      Invalidate();
    }
  }

  void MouseDown(MouseButton b, ShiftState s, int x, int y) override {
    const VScrollBar bar = Bar();
    if (bar.Needed() && bar.area.Contains(x, y)) {
      // A press on the bar only scrolls; choosing waits for the release.
      top_ = bar.PosAfterClick(y);
      Invalidate();
    }
  }

  void MouseUp(MouseButton b, ShiftState s, int x, int y) override {
    if (Bar().Needed() && Bar().area.Contains(x, y)) return;
    // An item is chosen on release inside the box, so a release outside it picks nothing.
    if (b == MouseButton::Left && ClientRect().Contains(x, y)) {
      const int i = ItemAt(y);
      if (i >= 0) combo_.Choose(i);
    }
  }

  void MouseWheel(int dy) override {
    top_ =
        std::clamp(top_ - dy * 3, 0, std::max(0, static_cast<int>(combo_.items_.size()) - rows_));
    Invalidate();
  }

  void KeyDown(KeyCode& key, ShiftState s) override {
    const int n = static_cast<int>(combo_.items_.size());
    // With nothing highlighted, Up or Down highlights the first item.
    const int i = MoveByKey(key, highlighted_, n, rows_);
    if (i >= 0) {
      highlighted_ = i;
      if (i < top_) top_ = i;
      if (i >= top_ + rows_) top_ = i - rows_ + 1;
      Invalidate();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      if (highlighted_ >= 0)
        combo_.Choose(highlighted_);
      else
        combo_.CloseUp();
    } else if (key == SDLK_ESCAPE || key == SDLK_F4 || (key == SDLK_UP && (s & kAlt))) {
      combo_.CloseUp();
    }
    // Every key is cleared here, handled or not.
    key = 0;
  }

 private:
  ComboBox& combo_;
  int rows_ = 1;
  int top_ = 0;
  int highlighted_ = -1;
};

ComboBox::ComboBox(Control* parent) : Control(parent) {
  TabStop = true;
  SetColor(theme::kField);
  SetSize(145, 21);
}

ComboBox::~ComboBox() = default;

void ComboBox::SetItems(std::vector<std::string> items) {
  // Any open list is closed first, so it never shows items while they are replaced.
  CloseUp();
  items_ = std::move(items);
  index_ = -1;
  Invalidate();
}

void ComboBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  Invalidate();
}

void ComboBox::SetItemIndex(int i) {
  // An out-of-range index becomes -1; program changes fire no OnChange.
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  Invalidate();
}

void ComboBox::Choose(int i) {
  CloseUp();
  // The list closes even when the same item is chosen again, but OnChange fires only on a real
  // change to a valid item.
  if (i == index_ || i < 0 || i >= static_cast<int>(items_.size())) return;
  index_ = i;
  Invalidate();
  if (OnChange) OnChange();
}

bool ComboBox::DroppedDown() const {
  return drop_ && drop_->Visible() && drop_->Parent();
}

Control* ComboBox::DropList() const {
  return DroppedDown() ? drop_.get() : nullptr;
}

void ComboBox::DropDown() {
  Form* f = OwnerForm();
  // Needs an owner form, and does nothing when the list is already open or the combo is disabled.
  if (!f || DroppedDown() || !EffectivelyEnabled()) return;
  if (OnDropDown) OnDropDown();
  // The box is created on first use and recreated when the combo now sits on another form, so the
  // popup always belongs to the form it opens on.
  if (!drop_ || drop_->OwnerForm() != f) drop_ = std::make_unique<DropBox>(f, *this);
  drop_->Open();
  f->OpenPopup(drop_.get(), [this] {
    Invalidate();
    if (OnCloseUp) OnCloseUp();
  });
  Invalidate();
}

void ComboBox::CloseUp() {
  if (!DroppedDown()) return;
  if (Form* f = drop_->OwnerForm()) f->ClosePopup(drop_.get());
  Invalidate();
  if (OnCloseUp) OnCloseUp();
}

void ComboBox::DrawItem(Bitmap& canvas, int i, const Rect& r, bool selected) {
  if (OnDrawItem) {
    // Owner-drawn items get their background filled first, whether selected or not.
    FillRect(canvas, r, selected ? theme::kHighlight : Color());
    OnDrawItem(canvas, i, r, selected);
  } else {
    DefaultItem(canvas, *this, items_[i], r, selected);
  }
}

void ComboBox::Paint(Bitmap& canvas) {
  const bool enabled = EffectivelyEnabled();
  FillRect(canvas, canvas.Bounds(), enabled ? Color() : theme::kFace);
  DrawEdge(canvas, canvas.Bounds(), false);
  // The button is at most 17 px wide, and narrower on a very small control.
  const int bw = std::min(17, canvas.Width() - 4);
  const Rect button{canvas.Width() - 2 - bw, 2, bw, canvas.Height() - 4};
  FillRect(canvas, button, theme::kFace);
  // The button is drawn raised while the list is closed and sunken while it is open.
  DrawEdge(canvas, button, !DroppedDown());
  const int cx = button.x + button.w / 2, cy = button.y + button.h / 2;
  // The arrow is four lines, each one pixel shorter at both ends: 7, 5, 3 and 1 px wide.
  for (int i = 0; i < 4; ++i)
    DrawLine(canvas, cx - 3 + i, cy - 1 + i, cx + 3 - i, cy - 1 + i,
             enabled ? theme::kText : theme::kDisabledText);
  const Rect item{3, 3, button.x - 4, canvas.Height() - 6};
  if (index_ >= 0) {
    canvas.SetClip(item);
    // The current item shows highlighted only while the combo has the focus and the list is
    // closed.
    DrawItem(canvas, index_, item, Focused() && !DroppedDown());
    canvas.ResetClip();
  }
  if (OnPaint) OnPaint(canvas);
}

void ComboBox::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  if (b != MouseButton::Left) return;
  // A left press toggles the list.
  if (DroppedDown())
    CloseUp();
  else
    DropDown();
}

void ComboBox::MouseWheel(int dy) {
  // Only while focused: each wheel step moves one item, up for positive dy, and goes through
  // Choose so OnChange fires.
  if (Focused()) Choose(std::clamp(index_ - dy, 0, static_cast<int>(items_.size()) - 1));
}

bool ComboBox::WantsKey(KeyCode key) const {
  return IsMoveKey(key) || key == SDLK_F4;
}

void ComboBox::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  // F4 or Alt+Down opens the list instead of moving the selection.
  if (key == SDLK_F4 || (key == SDLK_DOWN && (s & kAlt))) {
    DropDown();
    return;
  }
  // A page of one makes PageUp and PageDown step a single item, and each move is chosen at once,
  // firing OnChange.
  const int i = MoveByKey(key, index_, static_cast<int>(items_.size()), 1);
  if (i >= 0) Choose(i);
}

}  // namespace meldora

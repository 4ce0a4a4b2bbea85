/*
 * Shows a PopupMenu as a MenuBox control that the owning Form opens as a popup. The box keeps no
 * copy of the items: layout, hit testing, painting and keys all walk the menu's items_ in order
 * and skip hidden ones. Separators are 8 pixels tall and other items 20, below a 2-pixel top
 * border. Popup runs OnPopup, lays the box out at the point and hands it to the form. Choosing an
 * item closes the menu before its OnClick runs.
 */
#include "platform/controls/popup_menu.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

namespace {
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
}  // namespace

class PopupMenu::MenuBox : public Control {
 public:
  MenuBox(Control* parent, PopupMenu& menu) : Control(parent), menu_(menu) {
    SetColor(theme::kFace);
  }

  void Layout(int x, int y) {
    // Width is at least 80 and grows to each caption's text width plus 44, leaving room for the
    // check column. Height is 4 pixels of border plus the rows.
    int w = 80, h = 4;
    for (auto& it : menu_.items_) {
      if (!it->Visible) continue;
      h += it->IsSeparator() ? kSeparatorHeight : kItemHeight;
      if (!it->IsSeparator()) w = std::max(w, MeasureText(Font(), it->Caption).w + 44);
    }
    Form* f = OwnerForm();
    // A menu that would run past the window's right or bottom edge is shifted back inside, but
    // never past 0. For example, w 120 at x 300 in a 400-wide window moves to x 280.
    if (x + w > f->ClientWidth()) x = std::max(0, f->ClientWidth() - w);
    if (y + h > f->ClientHeight()) y = std::max(0, f->ClientHeight() - h);
    SetBounds(x, y, w, h);
    // The highlight does not carry over from the last time the menu was open.
    highlighted_ = -1;
  }

  // The item at y, or -1.
  int ItemAt(int y) const {
    int top = 2;
    for (std::size_t i = 0; i < menu_.items_.size(); ++i) {
      const auto& it = *menu_.items_[i];
      if (!it.Visible) continue;
      const int h = it.IsSeparator() ? kSeparatorHeight : kItemHeight;
      // A separator is found but never returned, so hovering or releasing on one selects nothing.
      if (y >= top && y < top + h) return it.IsSeparator() ? -1 : static_cast<int>(i);
      top += h;
    }
    return -1;
  }

  void Choose(int i) {
    if (i < 0 || i >= static_cast<int>(menu_.items_.size())) return;
    MenuItem& item = *menu_.items_[i];
    if (!item.Enabled || !item.Visible || item.IsSeparator()) return;
    // The handler is copied before Close, so it runs with the menu already closed.
    auto fn = item.OnClick;
    menu_.Close();
    if (fn) fn();
  }

 protected:
  void Paint(Bitmap& canvas) override {
    FillRect(canvas, canvas.Bounds(), Color());
    DrawEdge(canvas, canvas.Bounds(), true);
    int top = 2;
    for (std::size_t i = 0; i < menu_.items_.size(); ++i) {
      const auto& it = *menu_.items_[i];
      if (!it.Visible) continue;
      if (it.IsSeparator()) {
        DrawLine(canvas, 3, top + 3, canvas.Width() - 4, top + 3, theme::kShadow);
        DrawLine(canvas, 3, top + 4, canvas.Width() - 4, top + 4, theme::kLight);
        top += kSeparatorHeight;
        continue;
      }
      const Rect r{2, top, canvas.Width() - 4, kItemHeight};
      const bool lit = static_cast<int>(i) == highlighted_ && it.Enabled;
      if (lit) FillRect(canvas, r, theme::kHighlight);
      const Pixel text = !it.Enabled ? theme::kDisabledText
                         : lit       ? theme::kHighlightText
                                     : theme::kText;
      if (it.Checked)
        DrawTextInRect(canvas, {r.x + 4, r.y, 16, r.h}, Font(), "\xE2\x9C\x93", text, 0);
      DrawTextInRect(canvas, {r.x + 22, r.y, r.w - 26, r.h}, Font(), it.Caption, text, -1);
      top += kItemHeight;
    }
  }

  void MouseMove(ShiftState s, int x, int y) override {
    const int i = ItemAt(y);
    if (i != highlighted_) {
      highlighted_ = i;
      Invalidate();
    }
  }

  void MouseUp(MouseButton b, ShiftState s, int x, int y) override {
    // Only a release inside the box chooses. ItemAt returns -1 for separators and gaps, which
    // Choose ignores.
    if (ClientRect().Contains(x, y)) Choose(ItemAt(y));
  }

  void KeyDown(KeyCode& key, ShiftState s) override {
    const int n = static_cast<int>(menu_.items_.size());
    auto usable = [&](int i) {
      const auto& it = *menu_.items_[i];
      return it.Visible && it.Enabled && !it.IsSeparator();
    };
    if (key == SDLK_DOWN || key == SDLK_UP) {
      const int step = key == SDLK_DOWN ? 1 : -1;
      int i = highlighted_;
      for (int k = 0; k < n; ++k) {
        // Steps round the list, skipping hidden, disabled and separator items. If n steps find
        // none usable, the highlight stays. From no highlight (-1), Down gives (-1 + 1 + n) % n =
        // 0, the first item.
        i = (i + step + n) % n;
        if (i < 0) i = n - 1;
        if (usable(i)) {
          highlighted_ = i;
          break;
        }
      }
      Invalidate();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      Choose(highlighted_);
    } else if (key == SDLK_ESCAPE) {
      menu_.Close();
    }
    // Every key is consumed while the menu has the keyboard, including keys it does not handle.
    key = 0;
  }

 private:
  PopupMenu& menu_;
  int highlighted_ = -1;
};

PopupMenu::PopupMenu() = default;
PopupMenu::~PopupMenu() = default;

MenuItem& PopupMenu::Add(std::string caption, std::function<void()> onClick) {
  auto item = std::make_unique<MenuItem>();
  item->Caption = std::move(caption);
  item->OnClick = std::move(onClick);
  items_.push_back(std::move(item));
  return *items_.back();
}

void PopupMenu::Popup(Form& form, int x, int y) {
  // OnPopup runs before Layout, so items it changes are measured at their new size.
  if (OnPopup) OnPopup();
  // One box serves one form: it is rebuilt when the menu pops up on a different form from last
  // time.
  if (!box_ || box_->OwnerForm() != &form) box_ = std::make_unique<MenuBox>(&form, *this);
  box_->Layout(x, y);
  form.OpenPopup(box_.get(), {});
}

void PopupMenu::Close() {
  if (box_ && box_->Visible())
    if (Form* f = box_->OwnerForm()) f->ClosePopup(box_.get());
}

bool PopupMenu::IsOpen() const {
  // Open means the box exists, is visible and still has a parent.
  return box_ && box_->Visible() && box_->Parent();
}

Control* PopupMenu::Box() const {
  return IsOpen() ? box_.get() : nullptr;
}

}  // namespace meldora

/*
 * Runs a tabbed page container. Each TabSheet is a child control that the PageControl sizes to
 * fill the area below its row of tabs, and only the active page is visible. PageControl draws the
 * tabs itself, left to right, with widths taken from the captions. A click on a tab, Ctrl+Tab,
 * Left or Right goes through UserSelect, which asks OnChanging, switches with SetActivePageIndex
 * and then fires OnChange. A switch made by the program calls SetActivePageIndex directly and
 * fires neither.
 */
#include "platform/controls/page_control.h"

#include <SDL_keycode.h>

#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

TabSheet::TabSheet(Control* parent, std::string caption)
    : Control(parent), caption_(std::move(caption)) {}

void TabSheet::SetCaption(std::string c) {
  caption_ = std::move(c);
  // The parent draws the tab, and the tab's width follows the caption, so the parent must repaint.
  if (Parent()) Parent()->Invalidate();
}

PageControl::PageControl(Control* parent) : Control(parent) {
  TabStop = true;
  SetSize(289, 193);
}

TabSheet& PageControl::AddPage(std::string caption) {
  TabSheet& page = Make<TabSheet>(std::move(caption));
  page.SetColor(Color());
  pages_.push_back(&page);
  // A new page starts hidden and becomes visible only through SetActivePageIndex, which the first
  // page added triggers below.
  page.SetVisible(false);
  LayoutPages();
  if (active_ < 0) SetActivePageIndex(0);
  return page;
}

void PageControl::LayoutPages() {
  // Each page fills the control below the tabs with a 2-pixel inset. For example, 289 x 193 with
  // TabHeight 22 puts pages at (2, 24) with size 285 x 167.
  for (TabSheet* p : pages_) p->SetBounds(2, TabHeight + 2, Width() - 4, Height() - TabHeight - 4);
}

void PageControl::SetActivePageIndex(int i) {
  // Out-of-range indexes and the page already shown are ignored, so nothing repaints or moves the
  // focus.
  if (i < 0 || i >= PageCount() || i == active_) return;
  if (Form* f = OwnerForm(); f && active_ >= 0) {
    // The focus must not stay on a control that is about to disappear.
    for (Control* c = f->ActiveControl(); c; c = c->Parent())
      if (c == pages_[active_]) {
        f->FocusControl(this);
        break;
      }
  }
  active_ = i;
  for (int k = 0; k < PageCount(); ++k) pages_[k]->SetVisible(k == i);
  LayoutPages();
  Invalidate();
}

Rect PageControl::TabRect(int i) const {
  int x = 2;
  for (int k = 0; k < static_cast<int>(pages_.size()); ++k) {
    // Hidden tabs take no space, so later tabs move left. A hidden or unknown index gets an empty
    // Rect.
    if (!pages_[k]->TabVisible) continue;
    const int w = MeasureText(Font(), pages_[k]->Caption()).w + 16;
    if (k == i) return {x, 2, w, TabHeight - 2};
    x += w;
  }
  return {};
}

void PageControl::UserSelect(int i) {
  if (i == active_ || i < 0 || i >= PageCount()) return;
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return;
  SetActivePageIndex(i);
  if (OnChange) OnChange();
}

void PageControl::Paint(Bitmap& canvas) {
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Parent() ? Parent()->Color() : Color());
  const Rect body{0, TabHeight, canvas.Width(), canvas.Height() - TabHeight};
  FillRect(canvas, body, Color());
  DrawEdge(canvas, body, true);
  for (int i = 0; i < PageCount(); ++i) {
    if (!pages_[i]->TabVisible) continue;
    Rect r = TabRect(i);
    // The active tab is widened by 2 pixels on each side and raised by 2. Its bottom reaches one
    // pixel below the others, over the top of the body's edge, so it joins its page.
    if (i == active_) r = {r.x - 2, r.y - 2, r.w + 4, r.h + 3};
    FillRect(canvas, r, Color());
    DrawLine(canvas, r.x, r.Bottom() - 1, r.x, r.y, theme::kLight);
    DrawLine(canvas, r.x, r.y, r.Right() - 1, r.y, theme::kLight);
    DrawLine(canvas, r.Right() - 1, r.y, r.Right() - 1, r.Bottom() - 1, theme::kShadow);
    DrawTextCentred(canvas, r, Font(), pages_[i]->Caption(),
                    EffectivelyEnabled() ? FontColor() : theme::kDisabledText);
    if (i == active_ && Focused())
      FrameRect(canvas, {r.x + 3, r.y + 3, r.w - 6, r.h - 6}, theme::kShadow);
  }
  if (OnPaint) OnPaint(canvas);
}

void PageControl::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  if (b != MouseButton::Left) return;
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i]->TabVisible && TabRect(i).Contains(x, y)) UserSelect(i);
}

void PageControl::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  if (PageCount() == 0) return;
  if ((key == SDLK_TAB && (s & kCtrl)) || key == SDLK_RIGHT) {
    // Selection wraps round: with 3 pages, Right on page 2 goes to 0, and Left on page 0 gives (0
    // + 3 - 1) % 3 = 2. The key is consumed even when OnChanging refuses.
    UserSelect((active_ + 1) % PageCount());
    key = 0;
  } else if (key == SDLK_LEFT) {
    UserSelect((active_ + PageCount() - 1) % PageCount());
    key = 0;
  }
}

}  // namespace meldora

/*
 * Turns a form's SDL mouse, keyboard and text events into calls on its controls. Hit testing walks
 * children from last to first so the topmost wins, and an open pop-up is tested before the rest of
 * the form. A press captures its control so the matching release and later moves go to it; hover,
 * capture, held buttons, an armed click and the last mouse point are kept across events. Any
 * handler may remove controls, so each step after calling into a control checks again that it is
 * still in the form's tree.
 */
#include "platform/form_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/controls/popup_menu.h"
#include "platform/cursor.h"
#include "platform/form.h"

namespace meldora {

namespace {

// A depth-first search of the whole tree, so each check costs time in proportion to the number of
// controls.
bool InTree(const Control& root, const Control* c) {
  if (&root == c) return true;
  for (const Control* k : root.Children())
    if (InTree(*k, c)) return true;
  return false;
}

// The shift state of the held mouse buttons and the given keyboard modifiers.
ShiftState ShiftOf(unsigned buttons, unsigned mod) {
  ShiftState s = buttons;
  if (mod & KMOD_SHIFT) s |= kShift;
  if (mod & KMOD_CTRL) s |= kCtrl;
  if (mod & KMOD_ALT) s |= kAlt;
  return s;
}

ShiftState CurrentShift(unsigned buttons) {
  return ShiftOf(buttons, SDL_GetModState());
}

void ApplyCursor(Control* c) {
  // The nearest control up the parent chain whose cursor is not Default decides; with none, the
  // arrow shows.
  for (; c; c = c->Parent()) {
    if (c->Cursor != CursorKind::Default) {
      SetCursorShape(c->Cursor);
      return;
    }
  }
  SetCursorShape(CursorKind::Arrow);
}

}  // namespace

bool FormInput::PressedOn(const Control* c) const {
  return captured_ == c && capturedButton_ == MouseButton::Left && hover_ == c;
}

void FormInput::Forget(const Control* gone) {
  // A hovered or captured control anywhere inside the removed subtree is dropped, not only the
  // removed control itself.
  if (hover_ && hover_->IsWithin(gone)) hover_ = nullptr;
  if (captured_ && captured_->IsWithin(gone)) captured_ = nullptr;
}

void FormInput::Leave() {
  SetHover(nullptr);
}

Control* FormInput::HitTestIn(Control& c, int x, int y) {
  const auto& kids = c.Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Control* k = *it;
    // The hint box is skipped so the mouse reaches the control beneath it.
    if (!k->Visible() || k == form_.hints_.Box()) continue;
    if (!k->Bounds().Contains(x, y)) continue;
    // Coordinates become relative to each child as the search descends; the deepest visible
    // control holding the point wins.
    Control* deeper = HitTestIn(*k, x - k->Left(), y - k->Top());
    return deeper ? deeper : k;
  }
  return nullptr;
}

Control* FormInput::HitTest(int x, int y) {
  Control* popup = form_.CurrentPopup();
  if (popup && popup->Visible() && popup->WindowRect().Contains(x, y)) {
    const Rect r = popup->WindowRect();
    Control* deeper = HitTestIn(*popup, x - r.x, y - r.y);
    return deeper ? deeper : popup;
  }
  Control* c = HitTestIn(form_, x, y);
  // Falls back to the form itself, so the result is never null and callers dereference it without
  // a check.
  return c ? c : &form_;
}

void FormInput::ButtonEvent(const SDL_Event& e, bool down) {
  const int x = e.button.x, y = e.button.y;
  MouseButton b = MouseButton::Left;
  unsigned flag = kLeftButton;
  if (e.button.button == SDL_BUTTON_RIGHT) {
    b = MouseButton::Right;
    flag = kRightButton;
  } else if (e.button.button == SDL_BUTTON_MIDDLE) {
    b = MouseButton::Middle;
    flag = kMiddleButton;
  }
  lastMouse_ = {x, y};
  form_.hints_.Cancel();
  if (down) {
    buttons_ |= flag;
    // A press outside an open pop-up only dismisses it; nothing is captured or focused, though the
    // button still counts as held.
    if (form_.CurrentPopup() && !form_.CurrentPopup()->WindowRect().Contains(x, y)) {
      form_.DismissPopup();
      return;
    }
    Control* target = HitTest(x, y);
    if (!target->EffectivelyEnabled()) return;
    captured_ = target;
    capturedButton_ = b;
    // Focus goes to the nearest focusable control from the target upward, stopping below the form.
    for (Control* c = target; c && c != &form_; c = c->Parent()) {
      if (c->CanFocus()) {
        form_.FocusControl(c);
        break;
      }
    }
    // FocusControl runs handlers that may remove the target.
    if (!InTree(form_, target)) return;
    const Rect wr = target->WindowRect();
    ShiftState s = CurrentShift(buttons_);
    const bool dbl = e.button.clicks >= 2 && b == MouseButton::Left;
    if (dbl) s |= kDoubleClick;
    // Only a single left press arms a click, so the release after a double-click gives no second
    // Click.
    clickArmed_ = b == MouseButton::Left && !dbl;
    target->Invalidate();
    target->MouseDown(b, s, x - wr.x, y - wr.y);
    if (dbl && InTree(form_, target)) target->DblClick();
    return;
  }
  buttons_ &= ~flag;
  // Only the button that made the capture ends it; any other release is ignored, except that a
  // right release is sent to the control under the mouse.
  Control* target = (captured_ && capturedButton_ == b) ? captured_ : nullptr;
  if (!target) {
    // A button released that went down elsewhere (or on another window) does nothing but
    // a right click still opens a pop-up menu.
    if (b != MouseButton::Right) return;
    target = HitTest(x, y);
  }
  captured_ = nullptr;
  if (!target->EffectivelyEnabled()) return;
  const Rect wr = target->WindowRect();
  target->Invalidate();
  target->MouseUp(b, CurrentShift(buttons_), x - wr.x, y - wr.y);
  if (!InTree(form_, target)) return;
  // Click needs the release inside the control that got the press: pressing and dragging off
  // before releasing gives no Click.
  if (b == MouseButton::Left && clickArmed_ && target->WindowRect().Contains(x, y)) {
    clickArmed_ = false;
    target->Click();
  }
  // The menu comes from the nearest ancestor with PopupMenuRef, unless a control with NoPopupMenu
  // is met first.
  if (b == MouseButton::Right && InTree(form_, target) && target->WindowRect().Contains(x, y)) {
    for (Control* c = target; c; c = c->Parent()) {
      if (c->NoPopupMenu) break;
      if (c->PopupMenuRef) {
        c->PopupMenuRef->Popup(form_, x, y);
        break;
      }
    }
  }
  // Capture has ended, so a motion at the release point brings hover and cursor up to date with
  // what now lies under the mouse.
  if (InTree(form_, target)) MotionEvent(x, y);
}

void FormInput::MotionEvent(int x, int y) {
  const ShiftState s = CurrentShift(buttons_);
  const bool moved = lastMouse_.x != x || lastMouse_.y != y;
  lastMouse_ = {x, y};
  Control* hit = HitTest(x, y);
  // While a pop-up is open, only controls inside it can be hovered.
  if (form_.CurrentPopup() && !(hit && hit->IsWithin(form_.CurrentPopup()))) hit = nullptr;
  SetHover(hit);
  // A captured control gets moves even outside its bounds, so drags keep working.
  Control* target = captured_ ? captured_ : hit;
  if (target && InTree(form_, target) && target->EffectivelyEnabled()) {
    const Rect wr = target->WindowRect();
    target->MouseMove(s, x - wr.x, y - wr.y);
  }
  ApplyCursor(hover_ ? hover_ : &form_);
  // A showing hint hides once the mouse really moves off its control; a motion event at the same
  // point leaves it.
  if (moved && form_.hints_.Showing() && form_.hints_.Target() != hover_) form_.hints_.Cancel();
}

void FormInput::WheelEvent(int dy) {
  // Wheel order: open pop-up, else hovered control, else the focused one, then up to the first
  // enabled ancestor.
  Control* target =
      form_.CurrentPopup() ? form_.CurrentPopup() : (hover_ ? hover_ : form_.ActiveControl());
  for (Control* c = target; c; c = c->Parent()) {
    if (c->EffectivelyEnabled()) {
      c->MouseWheel(dy);
      break;
    }
  }
}

void FormInput::SetHover(Control* c) {
  if (c == hover_) return;
  Control* old = hover_;
  hover_ = c;
  form_.hints_.Cancel();
  if (old) {
    old->Invalidate();
    old->MouseLeave();
  }
  // hover_ is checked again because MouseLeave and MouseEnter run handlers that can change it.
  if (c && hover_ == c) {
    c->Invalidate();
    c->MouseEnter();
    if (hover_ == c) form_.hints_.Start(c);
  }
}

void FormInput::KeyEvent(const SDL_Event& e, bool down) {
  KeyCode key = e.key.keysym.sym;
  const ShiftState s = ShiftOf(buttons_, e.key.keysym.mod);
  Control* target = form_.KeyTarget();
  if (!down) {
    // When the form's handler leaves key at zero, the release is consumed and the target does not
    // see it.
    if (form_.KeyPreview || !target) form_.Control::KeyUp(key, s);
    if (key && target && InTree(form_, target)) target->KeyUp(key, s);
    return;
  }
  form_.hints_.Cancel();
  if (form_.KeyPreview || !target) {
    form_.Control::KeyDown(key, s);
    if (!key) return;
  }
  // Read again because the form's KeyDown may have opened or closed a pop-up or moved the focus.
  target = form_.KeyTarget();
  if (target && InTree(form_, target)) {
    target->KeyDown(key, s);
    // A control that wants the key, or zeroes it, keeps Enter, Escape and Backspace: they still
    // arrive as key presses, and Tab, default and cancel handling is skipped.
    if (!key || target->WantsKey(key)) {
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER) DeliverKeyPress(kCharEnter);
      if (key == SDLK_ESCAPE) DeliverKeyPress(kCharEscape);
      if (key == SDLK_BACKSPACE) DeliverKeyPress(kCharBackspace);
      return;
    }
  }
  switch (key) {
    case SDLK_TAB:
      // Ctrl+Tab and Alt+Tab are left alone; Shift+Tab moves backward.
      if (!(s & (kCtrl | kAlt))) form_.SelectNext(!(s & kShift));
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      // Enter clicks the focused button first, then the default button; with neither it is
      // delivered as a character.
      if (auto* focusedButton = dynamic_cast<Button*>(form_.ActiveControl())) {
        focusedButton->Click();
        return;
      }
      if (Button* b = form_.FindButton(true)) {
        b->Click();
        return;
      }
      DeliverKeyPress(kCharEnter);
      return;
    }
    case SDLK_ESCAPE:
      if (Button* b = form_.FindButton(false)) {
        b->Click();
        return;
      }
      DeliverKeyPress(kCharEscape);
      return;
    case SDLK_BACKSPACE:
      DeliverKeyPress(kCharBackspace);
      return;
    default:
      return;
  }
}

void FormInput::DeliverKeyPress(std::string ch) {
  Control* target = form_.KeyTarget();
  if (form_.KeyPreview || !target) {
    form_.Control::KeyPress(ch);
    // If the form's KeyPress emptied the string, the character goes no further.
    if (ch.empty()) return;
  }
  target = form_.KeyTarget();
  if (target && InTree(form_, target)) target->KeyPress(ch);
}

void FormInput::TextEvent(const char* utf8) {
  const std::string text(utf8);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, e.g. 0xE2 starts 3 bytes, so each delivered string
    // holds one character; a stray continuation byte counts as one, and a sequence cut off by the
    // end is delivered as what remains.
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    len = std::min(len, text.size() - i);
    DeliverKeyPress(text.substr(i, len));
    i += len;
  }
}

}  // namespace meldora

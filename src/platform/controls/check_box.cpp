/*
 * Implements the check box and the radio group. Each paints itself from a small state (checked_ or
 * index_) and its caption. Both report changes made by the user or by the program through the base
 * Click and OnChange. Shared helpers draw the 13-pixel box, the round radio mark and a dotted
 * focus rectangle. The radio group lays its items out in columns through ItemRect, which painting
 * and mouse hit-testing both use.
 */
#include "platform/controls/check_box.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "platform/graphics.h"

namespace meldora {

namespace {

constexpr int kBox = 13;

void DrawBox(Bitmap& canvas, int x, int y, bool checked, bool enabled) {
  const Rect box{x, y, kBox, kBox};
  FillRect(canvas, box, enabled ? theme::kField : theme::kFace);
  DrawEdge(canvas, box, false);
  if (!checked) return;
  const Pixel mark = enabled ? theme::kText : theme::kDisabledText;
  // The tick is drawn three times, each one pixel lower, to make a stroke three pixels thick.
  for (int d = 0; d < 3; ++d) {
    DrawLine(canvas, x + 3, y + 5 + d, x + 5, y + 7 + d, mark);
    DrawLine(canvas, x + 5, y + 7 + d, x + 9, y + 3 + d, mark);
  }
}

void DrawRadio(Bitmap& canvas, int x, int y, bool checked, bool enabled) {
  FillEllipse(canvas, x, y, x + kBox, y + kBox, enabled ? theme::kField : theme::kFace);
  DrawEllipse(canvas, x, y, x + kBox, y + kBox, theme::kShadow);
  if (checked)
    FillEllipse(canvas, x + 4, y + 4, x + kBox - 4, y + kBox - 4,
                enabled ? theme::kText : theme::kDisabledText);
}

// Every second pixel of the border is set, which gives a dotted rectangle.
void DrawFocus(Bitmap& canvas, const Rect& r) {
  for (int x = r.x; x < r.Right(); x += 2) {
    canvas.Set(x, r.y, theme::kText);
    canvas.Set(x, r.Bottom() - 1, theme::kText);
  }
  for (int y = r.y; y < r.Bottom(); y += 2) {
    canvas.Set(r.x, y, theme::kText);
    canvas.Set(r.Right() - 1, y, theme::kText);
  }
}

}  // namespace

CheckBox::CheckBox(Control* parent, std::string caption)
    : Control(parent), caption_(std::move(caption)) {
  TabStop = true;
  SetSize(97, 17);
}

void CheckBox::SetChecked(bool on) {
  // Setting the same state again does nothing, so no click or change is reported.
  if (on == checked_) return;
  checked_ = on;
  Invalidate();
  // Control::Click is called rather than Click, because CheckBox::Click calls SetChecked and would
  // toggle again.
  Control::Click();
  if (OnChange) OnChange();
}

void CheckBox::SetCaption(std::string c) {
  caption_ = std::move(c);
  Invalidate();
}

void CheckBox::Click() {
  SetChecked(!checked_);
}

void CheckBox::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  if (key == SDLK_SPACE) {
    key = 0;
    Click();
  }
}

void CheckBox::Paint(Bitmap& canvas) {
  // A transparent check box is painted onto what lies beneath it, so it is not filled.
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Color());
  const int y = (canvas.Height() - kBox) / 2;
  DrawBox(canvas, 0, y, checked_, EffectivelyEnabled());
  const Rect text{kBox + 4, 0, canvas.Width() - kBox - 4, canvas.Height()};
  DrawTextInRect(canvas, text, Font(), caption_,
                 EffectivelyEnabled() ? FontColor() : theme::kDisabledText, -1);
  if (Focused() && !caption_.empty()) {
    // The focus mark fits the caption but never runs past the text area.
    const int w = std::min(text.w, MeasureText(Font(), caption_).w + 2);
    DrawFocus(canvas, {text.x - 1, 0, w + 1, canvas.Height()});
  }
  if (OnPaint) OnPaint(canvas);
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(Control* parent, std::string caption)
    : Control(parent), caption_(std::move(caption)) {
  TabStop = true;
  SetSize(185, 105);
}

void RadioGroup::SetCaption(std::string c) {
  caption_ = std::move(c);
  Invalidate();
}

void RadioGroup::SetItemIndex(int i) {
  // Any index out of range, for example 7 with three items, becomes -1, meaning no choice.
  if (i < -1 || i >= static_cast<int>(Items.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  Invalidate();
  // The base Click is called directly because RadioGroup::Click is empty.
  Control::Click();
  if (OnChange) OnChange();
}

Rect RadioGroup::ItemRect(int i) const {
  const int n = static_cast<int>(Items.size());
  if (i < 0 || i >= n) return {};
  const int cols = std::max(1, Columns);
  // Items fill the columns top to bottom. With 5 items and 2 columns there are 3 rows, so item 3
  // starts column 1. At width 185, colW = (185 - 16) / 2 = 84 and item 3 sits at x = 92.
  const int rows = (n + cols - 1) / cols;
  const int top = MeasureText(Font(), "Ag").h + 2;
  const int inner = Height() - top - 4;
  const int rowH = std::max(1, inner / std::max(1, rows));
  const int colW = (Width() - 16) / cols;
  return {8 + (i / rows) * colW, top + (i % rows) * rowH, colW, rowH};
}

void RadioGroup::Paint(Bitmap& canvas) {
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Color());
  const int th = MeasureText(Font(), "Ag").h;
  // The frame starts half a text height down so its top line runs through the caption. A sunken
  // edge inside a raised one gives an etched line.
  const Rect frame{0, th / 2, canvas.Width(), canvas.Height() - th / 2};
  DrawEdge(canvas, frame, false);
  if (frame.w > 2 && frame.h > 2)
    DrawEdge(canvas, {frame.x + 1, frame.y + 1, frame.w - 2, frame.h - 2}, true);
  if (!caption_.empty()) {
    const int w = MeasureText(Font(), caption_).w;
    // The caption's background covers the frame line behind the text.
    FillRect(canvas, {7, 0, w + 2, th}, Color());
    DrawText(canvas, 8, 0, Font(), caption_,
             EffectivelyEnabled() ? FontColor() : theme::kDisabledText);
  }
  for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
    const Rect r = ItemRect(i);
    DrawRadio(canvas, r.x, r.y + (r.h - kBox) / 2, i == index_, EffectivelyEnabled());
    const Rect text{r.x + kBox + 4, r.y, r.w - kBox - 4, r.h};
    DrawTextInRect(canvas, text, Font(), Items[i],
                   EffectivelyEnabled() ? FontColor() : theme::kDisabledText, -1);
    // With no choice made, the focus mark sits on the first item.
    if (Focused() && i == std::max(index_, 0))
      DrawFocus(canvas, {text.x - 1, text.y + (text.h - th) / 2,
                         std::min(text.w, MeasureText(Font(), Items[i]).w + 2), th});
  }
  if (OnPaint) OnPaint(canvas);
}

void RadioGroup::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  if (b != MouseButton::Left) return;
  for (int i = 0; i < static_cast<int>(Items.size()); ++i)
    if (ItemRect(i).Contains(x, y)) SetItemIndex(i);
}

// The arrow keys are kept from window navigation so that they can move the choice.
bool RadioGroup::WantsKey(KeyCode key) const {
  return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

void RadioGroup::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  const int n = static_cast<int>(Items.size());
  if (n == 0) return;
  // From no choice (-1), Down or Right picks item 0 and Up or Left also picks item 0. At the ends
  // the index stays, so no change is reported.
  if (key == SDLK_DOWN || key == SDLK_RIGHT) SetItemIndex(std::min(n - 1, index_ + 1));
  if (key == SDLK_UP || key == SDLK_LEFT) SetItemIndex(std::max(0, index_ - 1));
}

}  // namespace meldora

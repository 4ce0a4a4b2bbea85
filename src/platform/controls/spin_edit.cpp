/*
 * Builds a numeric field on Edit: the text is the value, read with Value and written with
 * SetValue. Typing is filtered to digits and a leading minus. Arrow keys, the buttons drawn at the
 * right and the wheel all step the current value by Increment and write it back. Losing the focus
 * rewrites any text that is not the plain form of its value.
 */
#include "platform/controls/spin_edit.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>

#include "platform/graphics.h"

namespace meldora {

SpinEdit::SpinEdit(Control* parent) : Edit(parent, "0") {
  MaxLength = 11;
  SetSize(121, 22);
}

int SpinEdit::Value() const {
  const std::string& t = Text();
  long long v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Empty text, a lone minus and text with trailing characters all count as MinValue.
  if (ec != std::errc() || end != t.data() + t.size()) return MinValue;
  // The range applies only when MaxValue is above MinValue. For example, with 0 .. 100 the text
  // 150 reads as 100.
  if (MaxValue > MinValue) v = std::clamp<long long>(v, MinValue, MaxValue);
  return static_cast<int>(v);
}

void SpinEdit::SetValue(int v) {
  if (MaxValue > MinValue) v = std::clamp(v, MinValue, MaxValue);
  SetText(std::to_string(v));
  // The caret goes to the end of the new text.
  SetCaretPos(Text().size());
}

Rect SpinEdit::ButtonsRect() const {
  return {Width() - 2 - 15, 2, 15, Height() - 4};
}

Rect SpinEdit::TextArea() const {
  return {3, 2, Width() - 6 - 15, Height() - 4};
}

void SpinEdit::FilterChar(std::string& ch) {
  // Single control characters pass on to Edit::FilterChar. Any other string longer than one byte,
  // except a minus, is dropped.
  const bool control = ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20;
  const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
  // A minus is allowed only when the range reaches below zero, only at the start and only once.
  const bool minus =
      ch == "-" && MinValue < 0 && CaretPos() == 0 && Text().find('-') == std::string::npos;
  if (!control && !digit && !minus) {
    ch.clear();
    return;
  }
  Edit::FilterChar(ch);
}

bool SpinEdit::WantsKey(KeyCode key) const {
  return key == SDLK_UP || key == SDLK_DOWN || Edit::WantsKey(key);
}

void SpinEdit::KeyDown(KeyCode& key, ShiftState s) {
  if (key == SDLK_UP || key == SDLK_DOWN) {
    // Up and Down go to Control::KeyDown, not Edit::KeyDown, so Edit's own handling of these keys
    // does not run. Text that is no number steps from MinValue.
    Control::KeyDown(key, s);
    if (key == SDLK_UP) SetValue(Value() + Increment);
    if (key == SDLK_DOWN) SetValue(Value() - Increment);
    return;
  }
  Edit::KeyDown(key, s);
}

void SpinEdit::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  const Rect r = ButtonsRect();
  if (b == MouseButton::Left && r.Contains(x, y)) {
    Control::MouseDown(b, s, x, y);
    // The upper half of the buttons steps up. With Height 22 the buttons span y 2 .. 19, and y
    // below 11 counts as up.
    SetValue(Value() + (y < r.y + r.h / 2 ? Increment : -Increment));
    return;
  }
  Edit::MouseDown(b, s, x, y);
}

void SpinEdit::MouseWheel(int dy) {
  SetValue(Value() + dy * Increment);
}

void SpinEdit::FocusChanged(bool focused) {
  // For example, 007 becomes 7 and 150 becomes 100 when the focus leaves. Text already in plain
  // form is left alone.
  if (!focused && Text() != std::to_string(Value())) SetValue(Value());
}

void SpinEdit::Paint(Bitmap& canvas) {
  Edit::Paint(canvas);
  const Rect r = ButtonsRect();
  const Rect up{r.x, r.y, r.w, r.h / 2}, down{r.x, r.y + r.h / 2, r.w, r.h - r.h / 2};
  for (const Rect& b : {up, down}) {
    FillRect(canvas, b, theme::kFace);
    DrawEdge(canvas, b, true);
  }
  const int cx = r.x + r.w / 2;
  for (int i = 0; i < 3; ++i) {
    DrawLine(canvas, cx - i, up.y + up.h / 2 - 1 + i, cx + i, up.y + up.h / 2 - 1 + i,
             theme::kText);
    DrawLine(canvas, cx - i, down.y + down.h / 2 + 1 - i, cx + i, down.y + down.h / 2 + 1 - i,
             theme::kText);
  }
}

}  // namespace meldora

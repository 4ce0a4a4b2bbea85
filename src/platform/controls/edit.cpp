/*
 * Implements the one-line text field. text_ holds UTF-8 bytes while caret_ counts characters, so
 * each edit turns the caret into a byte offset with utf8::Offset before touching the string. Typed
 * characters arrive through KeyPress and pasted text through Insert, and both apply FilterChar and
 * the MaxLength check; caret movement and Delete come through KeyDown for the keys WantsKey
 * claims. SetText, Insert, KeyPress and Delete all end in Changed, which repaints and fires
 * OnChange, and Paint works out the horizontal scroll from the caret each time it draws.
 */
#include "platform/controls/edit.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/utf8.h"

namespace meldora {

Edit::Edit(Control* parent, std::string text) : Control(parent), text_(std::move(text)) {
  TabStop = true;
  Cursor = CursorKind::Edit;
  SetColor(theme::kField);
  SetSize(121, 21);
  // The caret starts after the last character, counted in characters rather than bytes.
  caret_ = utf8::Length(text_);
}

void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A shorter text pulls the caret back to its new end, so the caret never points past the text.
  caret_ = std::min(caret_, utf8::Length(text_));
  Changed();
}

void Edit::SetCaretPos(std::size_t pos) {
  // An out-of-range position lands at the end of the text instead of failing.
  caret_ = std::min(pos, utf8::Length(text_));
  Invalidate();
}

void Edit::Changed() {
  Invalidate();
  if (OnChange) OnChange();
}

std::string Edit::Shown() const {
  if (PasswordChar.empty()) return text_;
  std::string s;
  // The mask is repeated once per character, not per byte, so a two-byte character still shows as
  // one PasswordChar.
  for (std::size_t i = 0, n = utf8::Length(text_); i < n; ++i) s += PasswordChar;
  return s;
}

Rect Edit::TextArea() const {
  // Insets of 3 px at the sides and 2 px at the top and bottom keep the text inside the double
  // sunken edge; a 121x21 field gives a 115x17 text area.
  return {3, 2, Width() - 6, Height() - 4};
}

// These keys are claimed for KeyDown; Ctrl+V and Ctrl+C are not listed here.
bool Edit::WantsKey(KeyCode key) const {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_DELETE:
      return true;
    default:
      return false;
  }
}

void Edit::Insert(const std::string& text) {
  std::size_t i = 0;
  bool changed = false;
  while (i < text.size()) {
    // Steps one whole UTF-8 character at a time: the offset of one character into the rest of the
    // text gives that character's byte length.
    const std::size_t next = i + utf8::Offset(std::string_view(text).substr(i), 1);
    std::string ch = text.substr(i, next - i);
    i = next;
    // Control characters, such as pasted newlines or tabs, are dropped rather than inserted.
    if (static_cast<unsigned char>(ch[0]) < 0x20) continue;
    FilterChar(ch);
    if (ch.empty()) continue;
    // Reaching the limit ends the whole paste, not just this character: with MaxLength 5 and the
    // text "abc", pasting "defg" inserts only "de".
    if (MaxLength && utf8::Length(text_) + utf8::Length(ch) > MaxLength) break;
    text_.insert(utf8::Offset(text_, caret_), ch);
    caret_ += utf8::Length(ch);
    changed = true;
  }
  // OnChange fires once per paste, not once per character.
  if (changed) Changed();
}

void Edit::FilterChar(std::string& ch) {
  if (OnKeyPress) OnKeyPress(ch);
}

void Edit::KeyPress(std::string& ch) {
  FilterChar(ch);
  // The filter runs first, so OnKeyPress also sees Backspace, Enter and Escape in a read-only
  // field; a cleared character or ReadOnly ends here.
  if (ch.empty() || ReadOnly) return;
  if (ch == kCharBackspace) {
    if (caret_ == 0) return;
    // Byte range of the character before the caret, so a multi-byte character is erased whole.
    const std::size_t from = utf8::Offset(text_, caret_ - 1), to = utf8::Offset(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    Changed();
    return;
  }
  if (static_cast<unsigned char>(ch[0]) < 0x20) return;  // Enter, Escape and other controls
  // A character that would pass MaxLength is refused. Because SetText may leave the text over the
  // limit, such a text accepts no typing until it is shortened.
  if (MaxLength && utf8::Length(text_) + utf8::Length(ch) > MaxLength) return;
  text_.insert(utf8::Offset(text_, caret_), ch);
  caret_ += utf8::Length(ch);
  Changed();
}

void Edit::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  const std::size_t n = utf8::Length(text_);
  switch (key) {
    case SDLK_LEFT:
      if (caret_ > 0) --caret_;
      break;
    case SDLK_RIGHT:
      if (caret_ < n) ++caret_;
      break;
    case SDLK_HOME:
      caret_ = 0;
      break;
    case SDLK_END:
      caret_ = n;
      break;
    case SDLK_DELETE:
      // Delete removes the character after the caret and leaves the caret where it is.
      if (!ReadOnly && caret_ < n) {
        const std::size_t from = utf8::Offset(text_, caret_), to = utf8::Offset(text_, caret_ + 1);
        text_.erase(from, to - from);
        Changed();
      }
      break;
    case SDLK_v:
      // The paste goes through Insert, so each character meets the filter and the limit. It
      // returns here because Insert already repaints when anything changed.
      if ((s & kCtrl) && !ReadOnly) Insert(GetClipboardText());
      return;
    case SDLK_c:
      // The whole text is copied, since there is no selection; copying is refused while a password
      // character masks the text.
      if ((s & kCtrl) && PasswordChar.empty()) SetClipboardText(text_);
      return;
    default:
      return;
  }
  // Only caret moves and Delete reach this point; every other case returns early.
  Invalidate();
}

void Edit::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  const std::string shown = Shown();
  // The click position in pixels from the start of the shown text, with the scrolled-out part
  // added back.
  const int target = x - TextArea().x + scroll_;
  std::size_t best = 0;
  for (std::size_t i = 1, n = utf8::Length(shown); i <= n; ++i) {
    const int w = MeasureText(Font(), utf8::Prefix(shown, i)).w;
    const int prev = MeasureText(Font(), utf8::Prefix(shown, i - 1)).w;
    // The caret goes after character i once the click is at or past that character's midpoint: if
    // it spans 10 to 16 px, a click at 13 px or more places the caret after it.
    if (target >= (prev + w) / 2) best = i;
  }
  caret_ = best;
  Invalidate();
}

void Edit::Paint(Bitmap& canvas) {
  // A disabled field is filled with the face colour instead of its own.
  FillRect(canvas, canvas.Bounds(), EffectivelyEnabled() ? Color() : theme::kFace);
  DrawEdge(canvas, canvas.Bounds(), false);
  if (canvas.Width() > 2 && canvas.Height() > 2)
    DrawEdge(canvas, {1, 1, canvas.Width() - 2, canvas.Height() - 2}, false);
  const Rect area = TextArea();
  const std::string shown = Shown();
  const int caretX = MeasureText(Font(), utf8::Prefix(shown, caret_)).w;
  // Keep the caret in view.
  if (caretX - scroll_ > area.w - 1) scroll_ = caretX - area.w + 1;
  // Scrolls back left when the caret has moved before the visible part.
  if (caretX - scroll_ < 0) scroll_ = caretX;
  const int lineH = MeasureText(Font(), "Ag").h;
  // "Ag" gives a line height that covers ascenders and descenders, and the text is centred
  // vertically on it.
  const int y = area.y + (area.h - lineH) / 2;
  canvas.SetClip(area);
  DrawText(canvas, area.x - scroll_, y, Font(), shown,
           EffectivelyEnabled() ? FontColor() : theme::kDisabledText);
  // The caret is drawn only when the field has the focus and is editable, using the same scroll
  // offset as the text.
  if (Focused() && !ReadOnly)
    DrawLine(canvas, area.x + caretX - scroll_, y, area.x + caretX - scroll_, y + lineH - 1,
             FontColor());
  canvas.ResetClip();
  // OnPaint runs after the clip is reset, so it may draw anywhere on the canvas.
  if (OnPaint) OnPaint(canvas);
}

}  // namespace meldora

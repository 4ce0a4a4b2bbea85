#pragma once
// A one-line text field. Text arrives through SDL's text events, so any script can be typed;
// every character passes OnKeyPress first (clearing it refuses the character), including
// Backspace ("\b"), Enter ("\r") and Escape ("\x1b"). MaxLength limits the number of
// characters typed or pasted (0: no limit); with a password character every character shows
// as that one.
#include <string>

#include "platform/control.h"

namespace meldora {

class Edit : public Control {
 public:
  explicit Edit(Control* parent, std::string text = {});

  const std::string& Text() const { return text_; }
  // Sets the text as it is (a program may set more than MaxLength) and calls OnChange.
  void SetText(std::string text);
  std::size_t MaxLength = 0;
  std::string PasswordChar;  // empty: the text shows as it is
  bool ReadOnly = false;
  // The caret as a character index.
  std::size_t CaretPos() const { return caret_; }
  void SetCaretPos(std::size_t pos);

 protected:
  void Paint(Bitmap& canvas) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  void KeyPress(std::string& ch) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  bool WantsKey(KeyCode key) const override;
  // The text as shown (password characters applied).
  std::string Shown() const;
  // Inserts typed text at the caret, each character passing the filter and the limit.
  void Insert(const std::string& text);
  // Every typed or pasted character passes here; clearing it refuses it. The default asks
  // OnKeyPress.
  virtual void FilterChar(std::string& ch);
  // The area the text is drawn in (a spin edit keeps room for its buttons).
  virtual Rect TextArea() const;

 private:
  void Changed();
  std::string text_;
  std::size_t caret_ = 0;
  int scroll_ = 0;  // pixels of text scrolled out on the left
};

}  // namespace meldora

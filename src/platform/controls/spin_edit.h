#pragma once
// A number field with up and down buttons: digits (and a leading minus when MinValue is
// negative) may be typed; the buttons and the arrow keys step by Increment within MinValue ..
// MaxValue; the value is brought into range when the field loses the focus.
#include "platform/controls/edit.h"

namespace meldora {

class SpinEdit : public Edit {
 public:
  explicit SpinEdit(Control* parent);
  int MinValue = 0;
  int MaxValue = 100;
  int Increment = 1;
  // The number shown; text that is no number counts as MinValue.
  int Value() const;
  void SetValue(int v);

 protected:
  void Paint(Bitmap& canvas) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  void FilterChar(std::string& ch) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseWheel(int dy) override;
  void FocusChanged(bool focused) override;
  bool WantsKey(KeyCode key) const override;
  Rect TextArea() const override;

 private:
  Rect ButtonsRect() const;
};

}  // namespace meldora

#pragma once
// A check box with a caption. Clicking it or pressing Space toggles it;
// OnClick fires whenever the state changes, also when the program sets it.
#include <string>
#include <vector>

#include "platform/control.h"

namespace meldora {

class CheckBox : public Control {
 public:
  explicit CheckBox(Control* parent, std::string caption = {});
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  void Click() override;  // toggles

 protected:
  void Paint(Bitmap& canvas) override;
  void KeyDown(KeyCode& key, ShiftState s) override;

 private:
  std::string caption_;
  bool checked_ = false;
};

// A group of exclusive choices in a frame with a caption. OnClick fires when ItemIndex
// changes, whether by the user or by the program.
class RadioGroup : public Control {
 public:
  explicit RadioGroup(Control* parent, std::string caption = {});
  std::vector<std::string> Items;  // call Invalidate() after changing
  int ItemIndex() const { return index_; }
  void SetItemIndex(int i);
  int Columns = 1;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  // The rectangle of item i inside the group.
  Rect ItemRect(int i) const;
  void Click() override {}  // OnClick follows the choice, not the click

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  bool WantsKey(KeyCode key) const override;

 private:
  std::string caption_;
  int index_ = -1;
};

}  // namespace meldora

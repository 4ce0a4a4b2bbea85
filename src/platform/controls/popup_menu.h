#pragma once
// A pop-up menu: a list of items (enabled or disabled, checked, separators) that opens at a
// point of a window, by a right click on a control that names it or by Popup(). A disabled
// item is greyed and does nothing; a click outside or Escape closes the menu.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

namespace meldora {

class Form;

struct MenuItem {
  std::string Caption;  // "-" makes a separator
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  std::function<void()> OnClick;
  bool IsSeparator() const { return Caption == "-"; }
};

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  MenuItem& Add(std::string caption, std::function<void()> onClick = {});
  MenuItem& Item(std::size_t i) { return *items_.at(i); }
  std::size_t Count() const { return items_.size(); }
  // Called just before the menu opens, to update the items.
  std::function<void()> OnPopup;

  // Opens the menu with its top-left corner at (x, y) of the window (moved to stay inside).
  void Popup(Form& form, int x, int y);
  void Close();
  bool IsOpen() const;
  // The open menu's box, for tests (nothing when closed).
  Control* Box() const;

 private:
  class MenuBox;
  std::vector<std::unique_ptr<MenuItem>> items_;
  std::unique_ptr<MenuBox> box_;
};

}  // namespace meldora

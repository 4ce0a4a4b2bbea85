#pragma once
// A list of text items with one selected, scrolled with the wheel, the keys and a scroll bar.
// OnClick fires when the user selects an item (click or keys); OnDblClick on a double click.
// Items may be owner-drawn (OnDrawItem) at a fixed ItemHeight.
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/controls/scroll_bar.h"

namespace meldora {

// Draws item `index` into r of the canvas; selected when it is the chosen one.
using DrawItemHandler =
    std::function<void(Bitmap& canvas, int index, const Rect& r, bool selected)>;

class ListBox : public Control {
 public:
  explicit ListBox(Control* parent);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(std::string item);
  int ItemIndex() const { return index_; }
  // Selects an item from the program (no OnClick) and scrolls it into view.
  void SetItemIndex(int i);
  int ItemHeight = 16;
  int TopIndex() const { return top_; }
  void SetTopIndex(int i);
  DrawItemHandler OnDrawItem;
  void Click() override;

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseWheel(int dy) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  bool WantsKey(KeyCode key) const override;

 private:
  int VisibleRows() const;
  VScrollBar Bar() const;
  void Select(int i, bool byUser);
  std::vector<std::string> items_;
  int index_ = -1;
  int top_ = 0;
  bool clickedItem_ = false;
};

// A drop-down list: the chosen item shows in the box; a click or Alt+Down opens the list.
// OnChange fires when the user chooses another item (not when the program sets ItemIndex).
class ComboBox : public Control {
 public:
  explicit ComboBox(Control* parent);
  ~ComboBox() override;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(std::string item);
  int ItemIndex() const { return index_; }
  void SetItemIndex(int i);
  std::string Text() const { return index_ >= 0 ? items_[index_] : std::string(); }
  int ItemHeight = 16;
  int DropDownCount = 8;
  DrawItemHandler OnDrawItem;
  std::function<void()> OnDropDown, OnCloseUp;

  void DropDown();
  void CloseUp();
  bool DroppedDown() const;
  // The open list, for tests (nothing when closed).
  Control* DropList() const;

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseWheel(int dy) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  bool WantsKey(KeyCode key) const override;

 private:
  class DropBox;
  friend class DropBox;
  void DrawItem(Bitmap& canvas, int i, const Rect& r, bool selected);
  void Choose(int i);
  std::vector<std::string> items_;
  int index_ = -1;
  std::unique_ptr<DropBox> drop_;
};

}  // namespace meldora

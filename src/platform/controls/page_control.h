#pragma once
// Tabs with pages: a row of tabs along the top and one page (a container of controls) shown
// below them. Clicking a tab or Ctrl+Tab switches pages; OnChanging may refuse, OnChange
// follows a switch made by the user.
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

namespace meldora {

class TabSheet : public Control {
 public:
  TabSheet(Control* parent, std::string caption);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  bool TabVisible = true;

 private:
  std::string caption_;
};

class PageControl : public Control {
 public:
  explicit PageControl(Control* parent);
  // A new page at the end; its controls are created with it as their parent.
  TabSheet& AddPage(std::string caption);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet& Page(int i) { return *pages_.at(i); }
  int ActivePageIndex() const { return active_; }
  // Shows page i (from the program: no OnChanging, no OnChange).
  void SetActivePageIndex(int i);
  int TabHeight = 22;
  std::function<void(bool& allowChange)> OnChanging;
  // The tab of page i.
  Rect TabRect(int i) const;

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void KeyDown(KeyCode& key, ShiftState s) override;

 private:
  void LayoutPages();
  void UserSelect(int i);
  std::vector<TabSheet*> pages_;
  int active_ = -1;
};

}  // namespace meldora

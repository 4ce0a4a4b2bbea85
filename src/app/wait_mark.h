#pragma once
// The small progress mark the main window shows while a web request has been running for
// half a second: "Please, wait..." over a bar in which a block keeps moving, in the window's
// bottom-right corner. The window installs it as the indicator of every BusyWait.
#include <cstdint>

#include "platform/controls/panel.h"

namespace meldora {

class Form;

class WaitMark {
 public:
  explicit WaitMark(Form& window);
  ~WaitMark();
  WaitMark(const WaitMark&) = delete;
  WaitMark& operator=(const WaitMark&) = delete;

  // Shows the mark with its block where elapsedMs puts it, or hides it.
  void Update(bool visible, std::int64_t elapsedMs);
  bool Visible() const { return panel_->Visible(); }

 private:
  void Paint(Bitmap& canvas);
  Form& window_;
  Panel* panel_;
  std::int64_t elapsed_ = 0;
};

}  // namespace meldora

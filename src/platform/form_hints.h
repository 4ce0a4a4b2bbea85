#pragma once
// Hints: the small box with a control's hint text, shown after the mouse has rested on the
// control for a while and hidden again after a few seconds or when anything happens.
#include <memory>

#include "platform/event_loop.h"
#include "platform/theme.h"

namespace meldora {

class Control;
class Form;

// Hint settings shared by every window of the program.
struct HintSettings {
  Pixel color = theme::kHint;
  Pixel textColor = theme::kText;
  int pauseMs = 500;       // resting time before a hint shows
  int hidePauseMs = 2500;  // how long it stays
};
HintSettings& Hints();

class FormHints {
 public:
  explicit FormHints(Form& form) : form_(form) {}
  ~FormHints() { Release(); }
  FormHints(const FormHints&) = delete;
  FormHints& operator=(const FormHints&) = delete;

  // The mouse came to rest on c: its hint shows after the pause (not for a control without a
  // hint, nor while a pop-up is open).
  void Start(Control* c);
  // Hides the hint and forgets the control.
  void Cancel();
  Control* Target() const { return for_; }
  bool Showing() const;
  const Control* Box() const { return box_.get(); }
  // Frees the timer and the box (before the form goes).
  void Release();

 private:
  void Show();
  Form& form_;
  std::unique_ptr<Timer> timer_;
  Control* for_ = nullptr;
  std::unique_ptr<Control> box_;
};

}  // namespace meldora

#pragma once
// A balloon hint: a rounded box with a title and lines of text whose tail points at a place
// of the window. It closes by itself after HideAfterMs, or when clicked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

namespace meldora {

class Form;
class Timer;

class BalloonHint {
 public:
  BalloonHint();
  ~BalloonHint();
  std::string Title;
  std::vector<std::string> Lines;
  Pixel Color = Rgb(255, 255, 225);
  Pixel TitleColor = theme::kMaroon;
  Pixel TextColor = theme::kText;
  Pixel BorderColor = theme::kText;
  FontSpec Font;
  int HideAfterMs = 5000;  // 0: stays until hidden
  std::function<void()> OnClose;

  // Shows the balloon with its tail at (x, y) of the window: above the point when there is
  // room, else below.
  void ShowAt(Form& form, int x, int y);
  void Hide();
  bool IsShown() const;
  Control* Box() const;  // for tests (nothing when hidden)

 private:
  class BalloonBox;
  std::unique_ptr<BalloonBox> box_;
  std::unique_ptr<Timer> timer_;
};

}  // namespace meldora

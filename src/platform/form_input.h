#pragma once
// Routing a form's input to its controls: mouse presses, releases and moves go to the control
// under the mouse (or to the one that captured the press), the wheel to the hovered control,
// keys and typed text to the pop-up or the focused control (after the form when it previews
// keys), with Tab, Enter and Escape doing the window's navigation; hover, the cursor shape
// and the hint follow the mouse.
#include <string>

#include "platform/bitmap.h"
#include "platform/input.h"

union SDL_Event;

namespace meldora {

class Control;
class Form;

class FormInput {
 public:
  explicit FormInput(Form& form) : form_(form) {}
  FormInput(const FormInput&) = delete;
  FormInput& operator=(const FormInput&) = delete;

  void ButtonEvent(const SDL_Event& e, bool down);
  void MotionEvent(int x, int y);
  void WheelEvent(int dy);
  void KeyEvent(const SDL_Event& e, bool down);
  void TextEvent(const char* utf8);
  // The mouse left the window (or it was hidden): nothing is hovered.
  void Leave();
  void ReleaseCapture() { captured_ = nullptr; }
  // A control (with its children) is going away: forget it.
  void Forget(const Control* gone);

  Control* Hovered() const { return hover_; }
  bool PressedOn(const Control* c) const;
  Point LastMouse() const { return lastMouse_; }

 private:
  Control* HitTest(int x, int y);
  Control* HitTestIn(Control& c, int x, int y);
  void SetHover(Control* c);
  void DeliverKeyPress(std::string ch);

  Form& form_;
  Control* hover_ = nullptr;
  Control* captured_ = nullptr;
  MouseButton capturedButton_ = MouseButton::Left;
  unsigned buttons_ = 0;
  bool clickArmed_ = false;
  Point lastMouse_;
};

}  // namespace meldora

#pragma once
// The button base: a caption, the default and cancel roles of a dialog, a modal result, the
// focus mark, the pressed and hovered looks, and an owner-draw hook. The plain look painted
// here is the program's red button; richer buttons derive and replace DrawButton.
#include <string>

#include "platform/control.h"
#include "platform/form.h"

namespace meldora {

struct ButtonState {
  bool pressed = false;  // the left button is held on it
  bool focused = false;
  bool hot = false;  // the mouse is over it
  bool enabled = true;
};

class Button : public Control {
 public:
  explicit Button(Control* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  // Enter anywhere in the window clicks the default button; Escape clicks the cancel button.
  bool Default = false;
  bool Cancel = false;
  // Clicking sets this result on a modal form (None: it does not close the form).
  ModalResult Result = ModalResult::None;
  Pixel HoverColor = theme::kButtonHover;
  // The second press of a double click clicks again (otherwise it is only a double click).
  bool DoubleClickClicks = false;

  // Called after the standard drawing with the button's rectangle and state.
  std::function<void(Bitmap& canvas, const Rect& r, const ButtonState& state)> OnDrawButton;

  void Click() override;
  ButtonState State() const;

 protected:
  void Paint(Bitmap& canvas) override;
  virtual void DrawButton(Bitmap& canvas, const ButtonState& state);
  void KeyDown(KeyCode& key, ShiftState s) override;
  void DblClick() override;

 private:
  std::string caption_;
};

}  // namespace meldora

/*
 * Paints and drives the standard push button. Paint draws the plain look through the virtual
 * DrawButton, then calls the OnDrawButton and OnPaint hooks. Click, a double click and the Space
 * key all lead to Click, which can end a modal form with Result.
 */
#include "platform/controls/button.h"

#include <SDL_keycode.h>

#include "platform/graphics.h"

namespace meldora {

Button::Button(Control* parent, std::string caption)
    : Control(parent), caption_(std::move(caption)) {
  TabStop = true;
  SetFontColor(theme::kButtonText);
  SetSize(100, 30);
}

void Button::SetCaption(std::string c) {
  // An unchanged caption causes no repaint.
  if (c == caption_) return;
  caption_ = std::move(c);
  Invalidate();
}

ButtonState Button::State() const {
  return {Pressed(), Focused(), Hovered(), EffectivelyEnabled()};
}

void Button::Click() {
  Control::Click();
  // Only a set Result on a modal owner form closes it. The base Click runs first in every case.
  if (Result != ModalResult::None)
    if (Form* f = OwnerForm(); f && f->IsModal()) f->SetModalResult(Result);
}

void Button::Paint(Bitmap& canvas) {
  const ButtonState st = State();
  DrawButton(canvas, st);
  if (OnDrawButton) OnDrawButton(canvas, canvas.Bounds(), st);
  if (OnPaint) OnPaint(canvas);
}

void Button::DrawButton(Bitmap& canvas, const ButtonState& st) {
  const int w = canvas.Width(), h = canvas.Height();
  // The parent's colour fills the corners that lie outside the rounded face.
  FillRect(canvas, canvas.Bounds(), Parent() ? Parent()->Color() : Color());
  // When pressed, the face, text and focus ring all shift one pixel right and down.
  const int e = st.pressed ? 1 : 0;
  const int corner = std::min(10, h / 2);
  const Pixel face = st.enabled ? theme::kButton : theme::kShadow;
  FillRoundRect(canvas, e, e, w - 1 + e, h - 1 + e, corner, corner, face);
  // A lighter upper half gives the plain glassy look.
  const Rect upper{e + 2, e + 2, w - 5, (h - 4) / 2};
  // The clip limits the lighter second fill to the upper half of the face.
  canvas.SetClip(upper);
  FillRoundRect(canvas, e + 2, e + 2, w - 3 + e, h - 3 + e, corner, corner,
                st.enabled ? theme::kButtonLight : theme::kDisabledText);
  canvas.ResetClip();
  DrawRoundRect(canvas, e, e, w - 1 + e, h - 1 + e, corner, corner, theme::kButtonDark);
  Pixel text = FontColor();
  if (st.hot && st.enabled) text = HoverColor;
  // The disabled colour is applied last, so it wins over the hover colour.
  if (!st.enabled) text = Rgb(192, 192, 192);
  DrawTextCentred(canvas, {e, e, w - 1, h - 1}, Font(), caption_, text);
  // Small buttons get no focus ring, since the inset ring would not fit.
  if (st.focused && w > 12 && h > 8)
    DrawRoundRect(canvas, e + 4, e + 3, w - 5 + e, h - 4 + e, corner - 2, corner - 2,
                  theme::kFocus);
}

void Button::DblClick() {
  Control::DblClick();
  if (DoubleClickClicks) Click();
}

void Button::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  // The base KeyDown sees Space first. Setting the key to 0 after that goes with the click the
  // button performs.
  if (key == SDLK_SPACE) {
    key = 0;
    Click();
  }
}

}  // namespace meldora

/*
 * Implements the owner-drawn button. Most setters store a look property and repaint only when the
 * value really changes. Paint gathers those properties and the control's state into a ButtonLook
 * and a ButtonPaintState and hands them to the drawing routines. The mouse handlers make the
 * second press of a double click a click of its own. A shared salute hook runs before every
 * click's handler, and DressButton applies a window design's standard dress.
 */
#include "ui/button.h"

#include <algorithm>

#include "ui/program_pictures.h"

namespace meldora {

TQovCardsButton::TQovCardsButton(Control* parent, std::string caption)
    : Button(parent, std::move(caption)) {
  SetSize(100, 30);
  // Drawn over what lies beneath it: the caps' transparent corners show the window.
  SetTransparent(true);
}

void TQovCardsButton::SetColorSB(TColorSB s) {
  if (s == colorSB_) return;
  colorSB_ = s;
  Invalidate();
}

void TQovCardsButton::SetKLightSB(int k) {
  // Clamping comes first, so after a value of 100, setting 150 compares equal and repaints
  // nothing.
  k = std::clamp(k, 0, 100);
  if (k == kLightSB_) return;
  kLightSB_ = k;
  Invalidate();
}

void TQovCardsButton::SetHeightSB(THeightSB h) {
  // Unlike the other setters, this one always resizes and repaints, even when the preset has not
  // changed.
  heightSB_ = h;
  SetSize(Width(), HeightOf(h));
  Invalidate();
}

void TQovCardsButton::SetColorMouse(Pixel c) {
  if (c == colorMouse_) return;
  colorMouse_ = c;
  Invalidate();
}

void TQovCardsButton::SetLightFont(bool v) {
  if (v == lightFont_) return;
  lightFont_ = v;
  Invalidate();
}

void TQovCardsButton::SetGrayDis(bool v) {
  if (v == grayDis_) return;
  grayDis_ = v;
  Invalidate();
}

void TQovCardsButton::SetKontur(bool v) {
  if (v == kontur_) return;
  kontur_ = v;
  Invalidate();
}

void TQovCardsButton::SetSmooth(bool v) {
  if (v == smooth_) return;
  smooth_ = v;
  Invalidate();
}

void TQovCardsButton::SetNata(bool v) {
  if (v == nata_) return;
  nata_ = v;
  Invalidate();
}

void TQovCardsButton::SetGlyph(Bitmap glyph) {
  glyph_ = std::move(glyph);
  Invalidate();
}

void TQovCardsButton::SetLayout(GlyphLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TQovCardsButton::SetMargin(int m) {
  if (m == margin_) return;
  margin_ = m;
  Invalidate();
}

ButtonLook TQovCardsButton::Look() const {
  ButtonLook look;
  look.scheme = colorSB_;
  look.light = kLightSB_;
  look.newLook = nata_;
  look.smooth = smooth_;
  look.kontur = kontur_;
  look.lightFont = lightFont_;
  look.grayDis = grayDis_;
  look.caption = Caption();
  look.font = Font();
  look.fontColour = FontColor();
  look.colorMouse = colorMouse_;
  // An empty glyph is passed as null so nothing is drawn for it; otherwise the look points into
  // this button and holds only while the button and its glyph are unchanged.
  look.glyph = glyph_.Empty() ? nullptr : &glyph_;
  look.layout = layout_;
  look.margin = margin_;
  return look;
}

ButtonPaintState TQovCardsButton::PaintState() const {
  const ButtonState st = State();
  ButtonPaintState ps;
  ps.pressed = st.pressed;
  ps.disabled = !st.enabled;
  ps.focused = st.focused;
  ps.isFocused = isFocused_;
  ps.mouseInPos = mouseInPos_;
  return ps;
}

void TQovCardsButton::Paint(Bitmap& canvas) {
  const ButtonLook look = Look();
  const ButtonPaintState ps = PaintState();
  // The layers are the face, then the OnDrawButton handler over it, then the focus mark, then
  // OnPaint on top.
  DrawButtonFace(canvas, look, ps, ProgramPicture);
  if (OnDrawButton) OnDrawButton(canvas, canvas.Bounds(), State());
  DrawButtonFocus(canvas, look, ps);
  if (OnPaint) OnPaint(canvas);
}

void TQovCardsButton::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  // The press is stored in window coordinates by adding the button's offset: a press at 10,5 on a
  // button at 5,220 gives 15,225.
  pressPoint_ = {WindowRect().x + x, WindowRect().y + y};
  // The second press of a double click counts as a press of its own: its release clicks.
  if (b == MouseButton::Left) secondPress_ = (s & kDoubleClick) != 0;
  Button::MouseDown(b, s, x, y);
  Invalidate();
}

void TQovCardsButton::MouseUp(MouseButton b, ShiftState s, int x, int y) {
  // This is decided before the flag is cleared and before the base handler runs; a release outside
  // the button cancels the extra click.
  const bool clickNow = b == MouseButton::Left && secondPress_ && ClientRect().Contains(x, y);
  if (b == MouseButton::Left) secondPress_ = false;
  Invalidate();
  Button::MouseUp(b, s, x, y);
  // Last: the click may close the window and destroy the button.
  if (clickNow) Click();
}

void TQovCardsButton::Click() {
  // The hook runs only when set, and before the base Click, which runs the button's own handler.
  if (const auto& salute = ButtonClickSalute()) salute(*this);
  Button::Click();
}

std::function<void(TQovCardsButton&)>& ButtonClickSalute() {
  // A function-local static exists before any button is made, and all buttons share it.
  static std::function<void(TQovCardsButton&)> salute;
  return salute;
}

void TQovCardsButton::DblClick() {
  // Taken as a second press (see MouseDown), not as a double click.
}

void TQovCardsButton::MouseEnter() {
  // The flag changes before the base handler runs, so any repaint it causes already sees the new
  // state.
  mouseInPos_ = true;
  Invalidate();
  Button::MouseEnter();
}

void TQovCardsButton::MouseLeave() {
  mouseInPos_ = false;
  Invalidate();
  Button::MouseLeave();
}

void TQovCardsButton::FocusChanged(bool focused) {
  isFocused_ = focused;
  Invalidate();
  Button::FocusChanged(focused);
}

void DressButton(TQovCardsButton& b, bool purple, bool newButtons, Pixel greyCaption) {
  b.SetColorSB(purple ? TColorSB::DCards : TColorSB::DRed);
  b.SetFontColor(purple ? Rgb(200, 175, 50) : greyCaption);
  b.SetColorMouse(Rgb(255, 255, 0));
  b.SetLightFont(true);
  b.SetGrayDis(true);
  b.SetNata(newButtons);
}

}  // namespace meldora

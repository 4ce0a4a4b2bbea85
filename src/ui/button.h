#pragma once
// TQovCardsButton: the owner-drawn push button of every window. A rounded, glassy button
// drawn from three small pictures (left cap, right cap, middle) recoloured into one of eight
// colour schemes and optionally paled towards white; the caption changes colour while the
// mouse is over it; a focus mark, a pressed look (picture and caption one pixel right and
// down) and a disabled look (a silver caption with GrayDis). The new look (Nata) uses the "Q"
// picture set instead of the "R" one.
//
// Created like every control, with its parent:
//   auto& ok = form.Make<TQovCardsButton>(caption);
//   ok.SetBounds(5, 220, 300, 30);
//   ok.OnClick = [&] { ... };
// It draws over what lies beneath it (the window's colour or background picture shows in the
// rounded corners), so it suits pictured windows as well as plain ones.
#include <functional>
#include <string>

#include "platform/controls/button.h"
#include "ui/button_draw.h"
#include "ui/button_schemes.h"

namespace meldora {

class TQovCardsButton : public Button {
 public:
  explicit TQovCardsButton(Control* parent, std::string caption = {});

  // Colour scheme and light level (percent of paling towards white, limited to 0..100).
  TColorSB ColorSB() const { return colorSB_; }
  void SetColorSB(TColorSB s);
  int KLightSB() const { return kLightSB_; }
  void SetKLightSB(int k);
  // Height preset: setting it makes the button 30, 45 or 60 pixels high. Any other height
  // set through SetBounds is drawn with the caps resampled.
  THeightSB HeightSB() const { return heightSB_; }
  void SetHeightSB(THeightSB h);

  // Caption colour while the mouse is over the button; used when LightFont is set.
  Pixel ColorMouse() const { return colorMouse_; }
  void SetColorMouse(Pixel c);
  bool LightFont() const { return lightFont_; }
  void SetLightFont(bool v);
  // A disabled button writes its caption in silver instead of its font colour.
  bool GrayDis() const { return grayDis_; }
  void SetGrayDis(bool v);
  // Draw the focus mark.
  bool Kontur() const { return kontur_; }
  void SetKontur(bool v);
  // Resample the caps smoothly at heights other than 30, 45 and 60.
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool v);
  // The new look (the "New buttons" option).
  bool Nata() const { return nata_; }
  void SetNata(bool v);

  // A picture beside the caption: drawn with its alpha, or without alpha transparent in the
  // colour of its bottom-left pixel. Layout Top draws no glyph.
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(Bitmap glyph);
  GlyphLayout Layout() const { return layout_; }
  void SetLayout(GlyphLayout l);
  // -1 centres the caption; any other value sets it left-aligned beside the glyph.
  int Margin() const { return margin_; }
  void SetMargin(int m);

  // The button is the active button of its window.
  bool IsFocused() const { return isFocused_; }
  // The mouse is over the button.
  bool MouseInPos() const { return mouseInPos_; }
  // Where the mouse button went down on it last, in the window's client coordinates.
  Point PressPoint() const { return pressPoint_; }

  // The look and state the next painting uses (for tests and for drawing a button elsewhere).
  ButtonLook Look() const;
  ButtonPaintState PaintState() const;

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseUp(MouseButton b, ShiftState s, int x, int y) override;
  void DblClick() override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void FocusChanged(bool focused) override;

 private:
  TColorSB colorSB_ = TColorSB::DRed;
  int kLightSB_ = 0;
  THeightSB heightSB_ = THeightSB::D30;
  Pixel colorMouse_ = Rgb(255, 255, 0);
  bool lightFont_ = false;
  bool grayDis_ = false;
  bool kontur_ = true;
  bool smooth_ = true;
  bool nata_ = false;
  bool isFocused_ = false;
  Point pressPoint_;
  bool mouseInPos_ = false;
  bool secondPress_ = false;  // the press of a double click, which clicks again on release
  Bitmap glyph_;
  GlyphLayout layout_ = GlyphLayout::Left;
  int margin_ = -1;
};

// The dress of a window's buttons: in the grey designs DRed with the given caption colour
// (white as a rule, yellow in some windows); in the purple design DCards with captions in
// RGB(200, 175, 50). Both with the yellow hover colour, the silver caption of a disabled
// button, and the new look when the "New buttons" option is on.
void DressButton(TQovCardsButton& b, bool purple, bool newButtons,
                 Pixel greyCaption = Rgb(255, 255, 255));

// Called at the start of every owner-drawn button's click, before its handler: the main window
// plays the touch effect of the "Salute" options there. Empty: nothing happens.
std::function<void(TQovCardsButton& button)>& ButtonClickSalute();

}  // namespace meldora

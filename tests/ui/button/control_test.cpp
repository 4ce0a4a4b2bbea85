// The button in a window, driven with the mouse and the keyboard: hover, press, focus,
// disabled look, double click, and the properties that resize or repaint it.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/headless.h"
#include "ui/button.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

constexpr Pixel kBg = Rgb(0, 100, 0);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kYellow = Rgb(255, 255, 0);
constexpr Pixel kSilver = Rgb(192, 192, 192);
constexpr Pixel kOutline = Rgb(255, 200, 200);

int Count(const Bitmap& b, Pixel colour) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.Get(x, y) == colour;
  return n;
}

struct Window {
  HeadlessSession s;
  Form form{300, 200};
  TQovCardsButton& button;
  TQovCardsButton& other;
  int clicks = 0, enters = 0, leaves = 0;

  Window() : button(form.Make<TQovCardsButton>("Play")), other(form.Make<TQovCardsButton>("Exit")) {
    form.SetColor(kBg);
    form.Show();
    button.SetBounds(50, 50, 120, 30);
    button.SetFont({"Arial", 16, true});
    button.SetLightFont(true);
    button.OnClick = [this] { ++clicks; };
    button.OnMouseEnter = [this] { ++enters; };
    button.OnMouseLeave = [this] { ++leaves; };
    other.SetBounds(50, 120, 120, 30);
    s.Process();
  }
  int CentreX() const { return 110; }
  int CentreY() const { return 65; }
  void Hover() { s.MouseMove(form, CentreX(), CentreY()); }
  void Press() {
    Hover();
    s.MouseDown(form, CentreX(), CentreY());
  }
  Bitmap Pixels() { return s.ControlPixels(button); }
};

TEST(ButtonControl, LooksFollowMouseFocusAndEnabledState) {
  struct Case {
    const char* name;
    std::function<void(Window&)> act;
    Pixel caption;
    bool shifted;
    bool mark;
  };
  const Case cases[] = {
      {"at rest", [](Window&) {}, kWhite, false, false},
      {"hovered", [](Window& w) { w.Hover(); }, kYellow, false, false},
      {"held down (and focused by the press)", [](Window& w) { w.Press(); }, kYellow, true, true},
      {"held down, dragged off",
       [](Window& w) {
         w.Press();
         w.s.MouseMove(w.form, 10, 10);
       },
       kWhite, false, true},
      {"focused from the keyboard", [](Window& w) { w.button.SetFocus(); }, kWhite, false, true},
      {"focused, without Kontur",
       [](Window& w) {
         w.button.SetKontur(false);
         w.button.SetFocus();
       },
       kWhite, false, false},
      {"focus moved on",
       [](Window& w) {
         w.button.SetFocus();
         w.other.SetFocus();
       },
       kWhite, false, false},
      {"disabled with GrayDis, hovered",
       [](Window& w) {
         w.button.SetGrayDis(true);
         w.button.SetEnabled(false);
         w.Press();
       },
       kSilver, false, false},
      {"disabled without GrayDis", [](Window& w) { w.button.SetEnabled(false); }, kWhite, false,
       false},
  };
  for (const auto& c : cases) {
    Window w;
    c.act(w);
    const Bitmap px = w.Pixels();
    EXPECT_GT(Count(px, c.caption), 10) << c.name;
    for (Pixel other : {kWhite, kYellow, kSilver})
      if (other != c.caption) {
        EXPECT_EQ(Count(px, other), 0) << c.name;
      }
    // Pressed, the first row keeps the window's colour and the picture moves down.
    EXPECT_EQ(px.Get(60, 0) == kBg, c.shifted) << c.name;
    const int e = c.shifted ? 1 : 0;
    EXPECT_EQ(px.Get(60, 4 + e) == kOutline, c.mark) << c.name;
  }
}

TEST(ButtonControl, ClicksEnterAndLeave) {
  Window w;
  w.s.ClickControl(w.button);
  EXPECT_EQ(w.clicks, 1);
  EXPECT_EQ(w.enters, 1);
  EXPECT_TRUE(w.button.MouseInPos());

  // The second press of a double click is a press of its own.
  w.s.DoubleClick(w.form, w.CentreX(), w.CentreY());
  EXPECT_EQ(w.clicks, 3);

  // Released off the button, the second press clicks nothing.
  w.s.MouseDown(w.form, w.CentreX(), w.CentreY(), MouseButton::Left, 1);
  w.s.MouseUp(w.form, w.CentreX(), w.CentreY(), MouseButton::Left, 1);
  w.s.MouseDown(w.form, w.CentreX(), w.CentreY(), MouseButton::Left, 2);
  w.s.MouseMove(w.form, 10, 10);
  w.s.MouseUp(w.form, 10, 10, MouseButton::Left, 2);
  EXPECT_EQ(w.clicks, 4);
  EXPECT_EQ(w.leaves, 1);
  EXPECT_FALSE(w.button.MouseInPos());

  // Space clicks the focused button; a disabled one takes no clicks at all.
  w.button.SetFocus();
  w.s.PressKey(w.form, SDLK_SPACE);
  EXPECT_EQ(w.clicks, 5);
  w.button.SetEnabled(false);
  w.s.DoubleClick(w.form, w.CentreX(), w.CentreY());
  EXPECT_EQ(w.clicks, 5);
}

TEST(ButtonControl, PropertiesResizeAndRepaint) {
  Window w;
  EXPECT_EQ(w.button.Height(), 30);
  w.button.SetHeightSB(THeightSB::D60);
  EXPECT_EQ(w.button.Height(), 60);
  EXPECT_EQ(w.button.HeightSB(), THeightSB::D60);
  w.button.SetHeightSB(THeightSB::D45);
  EXPECT_EQ(w.button.Height(), 45);

  w.button.SetKLightSB(150);
  EXPECT_EQ(w.button.KLightSB(), 100);
  w.button.SetKLightSB(-5);
  EXPECT_EQ(w.button.KLightSB(), 0);

  // Every change of look shows at the next composition.
  const Bitmap before = w.Pixels();
  w.button.SetColorSB(TColorSB::DBlue);
  const Bitmap blue = w.Pixels();
  EXPECT_NE(blue, before);
  w.button.SetNata(true);
  EXPECT_NE(w.Pixels(), blue);

  // The window's colour shows in the rounded corners.
  EXPECT_EQ(w.Pixels().Get(0, 0), kBg);

  // Drawing after the standard look, before the focus mark.
  bool called = false;
  w.button.OnDrawButton = [&](Bitmap& canvas, const Rect& r, const ButtonState&) {
    called = r == Rect{0, 0, 120, 45};
  };
  w.button.Invalidate();
  w.Pixels();
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace meldora

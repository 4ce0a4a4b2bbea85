// Composition of a window from its controls' bitmaps, and the pacing of presents.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#if __has_include(<sanitizer/lsan_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only under AddressSanitizer when the leak-checker interface header exists; the lifetime test
// uses it to run an extra check.
#define MELDORA_LEAK_CHECK 1
#endif

#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/form_hooks.h"
#include "platform/graphics.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Green uses 160 rather than 255, so none of the three colours equals another.
constexpr Pixel kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kGreen = Rgb(0, 160, 0);

TEST(FormDrawing, ControlsAreComposedInOrderAndClippedByTheirParent) {
  HeadlessSession s;
  Form f(200, 100);
  f.SetColor(kGreen);
  f.Show();
  Panel& outer = f.Make<Panel>();
  outer.SetBevel(Bevel::None);
  outer.SetColor(kBlue);
  outer.SetBounds(10, 10, 50, 50);
  Panel& inner = outer.Make<Panel>();
  inner.SetBevel(Bevel::None);
  inner.SetColor(kRed);
  // The outer panel covers 10..59, and the inner one starts at 10+40 = 50 and would reach 79, but
  // it is clipped at 59.
  inner.SetBounds(40, 40, 30, 30);  // reaches out of its parent
  EXPECT_EQ(s.WindowPixel(f, 5, 5), kGreen);
  EXPECT_EQ(s.WindowPixel(f, 20, 20), kBlue);
  // Point 55,55 lies inside both panels, so the inner red is on top.
  EXPECT_EQ(s.WindowPixel(f, 55, 55), kRed);
  // Point 65,55 lies within the inner panel's own bounds but outside the outer panel.
  EXPECT_EQ(s.WindowPixel(f, 65, 55), kGreen) << "a child never shows outside its parent";
}

TEST(FormDrawing, MovingAndHidingRepaintWhatWasBeneath) {
  HeadlessSession s;
  Form f(200, 100);
  f.SetColor(kGreen);
  f.Show();
  Image& card = f.Make<Image>();
  card.SetBounds(10, 10, 71, 96);
  Bitmap face(71, 96, kRed);
  card.SetPicture(face);
  EXPECT_EQ(s.WindowPixel(f, 10, 10), kRed);
  card.SetPosition(11, 10);
  // Moved to x=11, the card no longer covers column 10, which must be repainted with the form
  // colour.
  EXPECT_EQ(s.WindowPixel(f, 10, 10), kGreen);
  // The 71-pixel card now spans 11..81, so 81 is its last column.
  EXPECT_EQ(s.WindowPixel(f, 81, 50), kRed);
  card.Hide();
  EXPECT_EQ(s.WindowPixel(f, 50, 50), kGreen);
}

TEST(FormDrawing, TransparentLabelAndAlphaImageShowWhatLiesBeneath) {
  HeadlessSession s;
  Form f(200, 100);
  f.Show();
  Image& back = f.Make<Image>();
  back.SetBounds(0, 0, 200, 100);
  FillRect(back.Canvas(), {0, 0, 200, 100}, kBlue);
  Label& label = f.Make<Label>("Wg");
  label.SetPosition(20, 20);
  label.SetFontColor(kRed);
  Bitmap glass(10, 10, Argb(0, 0, 0, 0));
  glass.SetHasAlpha(true);
  // The picture is fully transparent except for one opaque green pixel at 5,5.
  glass.Set(5, 5, Argb(255, 0, 160, 0));
  Image& over = f.Make<Image>();
  over.SetBounds(100, 50, 10, 10);
  over.SetPicture(glass);

  const Bitmap pixels = s.ControlPixels(label);
  ASSERT_GT(label.Width(), 5);
  int red = 0, blue = 0;
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      // Counting by the red channel also counts blended edge pixels of the glyphs.
      if (RedOf(pixels.Get(x, y)) > 128) ++red;
      if (pixels.Get(x, y) == kBlue) ++blue;
    }
  EXPECT_GT(red, 0) << "the text is drawn";
  EXPECT_GT(blue, 0) << "between the letters the image shows through";
  // At the image's top-left corner the transparent glass shows the blue image below it.
  EXPECT_EQ(s.WindowPixel(f, 100, 50), kBlue);
  EXPECT_EQ(s.WindowPixel(f, 105, 55), kGreen);

  // Drawing on the image beneath repaints the label over it.
  FillRect(back.Canvas(), {0, 0, 200, 100}, kGreen);
  const Bitmap again = s.ControlPixels(label);
  int green = 0;
  for (int y = 0; y < again.Height(); ++y)
    for (int x = 0; x < again.Width(); ++x) {
      // No blue may remain: every pixel of the label has been composed again over the new green
      // image.
      EXPECT_NE(again.Get(x, y), kBlue);
      if (again.Get(x, y) == kGreen) ++green;
    }
  EXPECT_GT(green, 0);
}

TEST(FormDrawing, PresentsAreCoalescedToOnePerRefresh) {
  HeadlessSession s;
  Form f(100, 100);
  f.Show();
  Panel& p = f.Make<Panel>();
  // Processing first lets the present from showing the form happen before the count is taken.
  s.Process();
  const int before = f.PresentCount();
  for (int i = 0; i < 10; ++i) {
    p.SetPosition(i, 0);
    f.Update();  // a blocking animation redraws several frames at the same moment
  }
  // At most one present may happen during the burst, however many updates are requested.
  EXPECT_LE(f.PresentCount() - before, 1);
  s.Advance(20);
  EXPECT_EQ(f.PresentCount() - before, 1) << "the last frame is presented once a refresh is due";
  // The presented frame shows the panel at its last position, x=9.
  EXPECT_EQ(s.WindowPixel(f, 9 + 20, 20), p.Color());
}

TEST(FormDrawing, NothingDirtyMeansNoWork) {
  HeadlessSession s;
  Form f(100, 100);
  f.Show();
  s.Advance(100);
  const int presents = f.PresentCount();
  s.Advance(1000);
  // A second without changes adds no presents.
  EXPECT_EQ(f.PresentCount(), presents);
}

// A form that fails once its window exists (as when no renderer can be had) frees the window
// and everything else it had built.
TEST(FormLifetime, AFormThatFailsHalfWayFreesItsWindow) {
  HeadlessSession s;
  std::uint32_t windowId = 0;
  FormHooksGuard hooks;
  // The hook runs after the window exists and throws, so the Form constructor is left halfway
  // through.
  hooks->windowCreated = [&](SDL_Window* w) {
    windowId = SDL_GetWindowID(w);
    throw std::runtime_error("no renderer");
  };
  EXPECT_THROW(Form(120, 80, "half-built"), std::runtime_error);
  // Makes sure the hook ran, so the check below tests a real window id.
  ASSERT_NE(windowId, 0u);
  EXPECT_EQ(SDL_GetWindowFromID(windowId), nullptr) << "the window was destroyed";
#ifdef MELDORA_LEAK_CHECK
  // A recoverable check reports leaks without ending the process.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak check found unreachable memory";
#endif
  // The hook is cleared so the next form builds normally.
  hooks->windowCreated = nullptr;
  Form whole(120, 80, "built");
  EXPECT_NE(SDL_GetWindowFromID(whole.WindowId()), nullptr);
}

}  // namespace
}  // namespace meldora

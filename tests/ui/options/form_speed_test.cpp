// The speed window in the three grey designs: its places, the track bar setting the speed at
// once, and the fall-back to the aristocratic design without the graphics library.
#include "ui/options/form_speed.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "options_fixture.h"
#include "phrases/phrases.h"
#include "ui/options/screen_area.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

TEST(SpeedWindow, PlacesInTheThreeGreyDesigns) {
  // One row per grey design: the grey number the form reports, the client height, and the top of
  // each control, which all move down together as the design's header grows.
  struct Case {
    AuxDesignItem design;
    int grey, height, panel, icon, label, track, numbers, button;
  } cases[] = {
      {AuxDesignItem::GrayConcise, 1, 260, 55, 70, 80, 120, 160, 205},
      {AuxDesignItem::GrayAristocratic, 2, 275, 70, 85, 95, 135, 175, 220},
      {AuxDesignItem::GrayRedRibbons, 3, 295, 95, 105, 115, 155, 195, 240},
  };
  TempFolder folder;
  WriteGraphicsLibrary();
  HeadlessSession s;
  for (const Case& c : cases) {
    // Failures name the grey number, since the three rows share one loop.
    SCOPED_TRACE(c.grey);
    Options options;
    SetAuxDesign(options, c.design);
    RecordingHost host(options);
    TFormSpeed form(options, host);
    EXPECT_EQ(form.GreyVariant(), c.grey);
    // No notice means the library was found and the chosen design was kept.
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(form.ClientWidth(), 310);
    EXPECT_EQ(form.ClientHeight(), c.height);
    EXPECT_EQ(form.Panel1.Bounds().x, 5);
    EXPECT_EQ(form.Panel1.Top(), c.panel);
    EXPECT_EQ(form.Panel1.Width(), 300);
    EXPECT_EQ(form.Image1.Bounds(), (Rect{10, c.icon, 64, 64}));
    EXPECT_EQ(form.Label0.Left(), 140);
    EXPECT_EQ(form.Label0.Top(), c.label);
    EXPECT_EQ(form.TrackBar1.Left(), 140);
    EXPECT_EQ(form.TrackBar1.Top(), c.track);
    // Speeds 1 to 6 sit at Numbers[0..5], 25 pixels apart: Numbers[0] at 145 and Numbers[5] at
    // 270.
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(form.Numbers[k]->Left(), 145 + 25 * k);
      EXPECT_EQ(form.Numbers[k]->Top(), c.numbers);
      // Each number stands under its thumb position.
      const int centre = form.Numbers[k]->Left() + form.Numbers[k]->Width() / 2;
      // Numbers[k] shows speed k + 1, so its centre is compared with the thumb of position k + 1,
      // within 4 pixels.
      EXPECT_NEAR(centre, form.TrackBar1.Left() + form.TrackBar1.ThumbX(k + 1), 4);
    }
    EXPECT_EQ(form.Button1.Bounds(), (Rect{5, c.button, 300, 30}));
    EXPECT_EQ(form.Caption(), "Choice of speed");
  }
}

TEST(SpeedWindow, TrackBarSetsTheSpeedAtOnce) {
  TempFolder folder;
  HeadlessSession s;
  Options options;
  RecordingHost host(options);
  TFormSpeed form(options, host);
  // Fresh Options put the thumb at speed 4.
  EXPECT_EQ(form.TrackBar1.Position(), 4);
  form.Show();
  // The window is processed before keys are sent, so the presses reach a shown window.
  s.Process();
  struct Step {
    KeyCode key;
    int speed;
  } steps[] = {{SDLK_LEFT, 3}, {SDLK_LEFT, 2}, {SDLK_LEFT, 1}, {SDLK_LEFT, 1}, {SDLK_RIGHT, 2}};
  // Arrow keys act on the focused control, so the track bar takes focus first.
  form.TrackBar1.SetFocus();
  for (const Step& st : steps) {
    s.PressKey(form, st.key);
    EXPECT_EQ(options.FlightSpeed, st.speed);
  }
  // A click on the thumb spot of position 6 jumps there and writes 6 at once.
  s.ClickControlAt(form.TrackBar1, form.TrackBar1.ThumbX(6), form.TrackBar1.Height() / 2);
  EXPECT_EQ(options.FlightSpeed, 6);
}

TEST(SpeedWindow, WithoutTheGraphicsLibraryTheAristocraticDesignStandsIn) {
  TempFolder folder;  // no library here
  HeadlessSession s;
  for (AuxDesignItem design :
       {AuxDesignItem::GrayConcise, AuxDesignItem::GrayRedRibbons, AuxDesignItem::Purple}) {
    Options options;
    SetAuxDesign(options, design);
    RecordingHost host(options);
    TFormSpeed form(options, host);
    EXPECT_EQ(form.GreyVariant(), 2);
    EXPECT_EQ(form.ClientHeight(), 275);
    // The fall-back is written back into the options, not only shown in the form.
    EXPECT_EQ(GetAuxDesign(options), AuxDesignItem::GrayAristocratic);
    // Each form reports the missing library once.
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0], "Can`t find the file QovCGraph1.dll");
  }
}

TEST(SpeedWindow, TheLabelFitsBesideTheIconInEveryLanguage) {
  TempFolder folder;
  HeadlessSession s;
  // The guard puts the language back even if an assertion stops the test.
  LanguageGuard restoreLanguage;
  Options options;
  RecordingHost host(options);
  TFormSpeed form(options, host);
  for (int language = 0; language < kLanguageCount; ++language) {
    SetLanguage(language);
    // A language change does not re-lay the form by itself, so the design is applied again for
    // each language.
    form.ApplyDesign();
    EXPECT_LE(form.Label0.Bounds().Right(), 300) << language;
    EXPECT_LE(form.Label0.Bounds().Bottom(), form.TrackBar1.Top()) << language;
    // The label may shrink to fit, but never below a 10-pixel font.
    EXPECT_GE(form.Label0.Font().height, 10) << language;
  }
  SetLanguage(0);
}

}  // namespace
}  // namespace meldora

namespace meldora {
namespace {

TEST(ScreenArea, TheMainWindowGoesWhereThePlacementSays) {
  testing::HeadlessSession s;
  Form main(760, 500, "Meldora");
  main.Show();
  s.Process();
  const Rect screen = DisplayBounds(&main);
  const Rect work = DisplayWorkArea(&main);
  EXPECT_FALSE(screen.Empty());
  EXPECT_EQ(work.Intersect(screen), work);
  // Size 2 is the preset that fills the work area in the placement tests.
  const WindowPlacement full = PlaceMainWindow(2, work, WindowFrame(main), main.ScreenPosition());
  ApplyPlacement(main, full);
  EXPECT_EQ(main.ClientWidth(), full.Client.w);
  EXPECT_EQ(main.ClientHeight(), full.Client.h);
  // Size 1 returns to the base 760 by 500 client.
  const WindowPlacement small = PlaceMainWindow(1, work, WindowFrame(main), main.ScreenPosition());
  ApplyPlacement(main, small);
  EXPECT_EQ(main.ClientWidth(), 760);
  EXPECT_EQ(main.ClientHeight(), 500);
}

}  // namespace
}  // namespace meldora

// The window designs: the shadowed title, capitals in every script, the cap header of the
// grey aristocratic design, and the fall-back to it when the graphics library is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "count_near.h"
#include "module_writer.h"
#include "phrases/phrases.h"
#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "platform/testing/headless.h"
#include "ui/windows/count_window.h"
#include "ui/windows/password_window.h"
#include "ui/windows/text_case.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Counts the pixels that SameColour reports equal to `colour` over the whole bitmap, with no
// tolerance. This suits colours drawn exactly, such as the title and its shadow, unlike CountNear.
int Count(const Bitmap& b, Pixel colour) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += SameColour(b.Get(x, y), colour);
  return n;
}

// Each channel is halved and rounded up, so 255 becomes 128, 1 stays 1, 2 becomes 1, 3 becomes 2
// and 128 becomes 64.
TEST(Design, ShadowIsTheColourHalvedAndLiesOnePixelRightAndDown) {
  struct Case {
    Pixel colour, shadow;
  } cases[] = {
      {Rgb(255, 255, 0), Rgb(128, 128, 0)},
      {Rgb(1, 2, 3), Rgb(1, 1, 2)},
      {Rgb(0, 0, 128), Rgb(0, 0, 64)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadowColour(c.colour), c.shadow);

  const FontSpec font{"Arial", 30, true};
  // The canvas is white, so yellow and its halved olive appear only where the text and its shadow
  // were drawn.
  Bitmap canvas(200, 50, Rgb(255, 255, 255));
  TextWithShadow("H", 0, 200, 'c', Rgb(255, 255, 0), canvas, 5, font);
  // Wherever the text lies, its shadow lies one pixel further right and further down.
  Rect text{200, 50, -1, -1}, shadow{200, 50, -1, -1};  // min x, min y, max x, max y
  auto grow = [](Rect& r, int x, int y) {
    r = {std::min(r.x, x), std::min(r.y, y), std::max(r.w, x), std::max(r.h, y)};
  };
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) {
      if (SameColour(canvas.Get(x, y), Rgb(255, 255, 0))) {
        grow(text, x, y);
      }
      if (SameColour(canvas.Get(x, y), Rgb(128, 128, 0))) {
        grow(shadow, x, y);
      }
    }
  // If no olive pixel was found, shadow.w is still -1; the assert stops the comparisons from
  // running on an empty box.
  ASSERT_GE(shadow.w, 0);
  // The text covers part of its own shadow, so only the shadow's far edges are compared exactly.
  // Its near edges need only lie further right and down.
  EXPECT_GT(shadow.x, text.x);
  EXPECT_GT(shadow.y, text.y);
  EXPECT_EQ(shadow.w, text.w + 1);
  EXPECT_EQ(shadow.h, text.h + 1);
  // Centred: as much room on the left of the text as on its right.
  EXPECT_LE(std::abs(text.x - (199 - text.w)), 3);
}

TEST(Design, CapitalsInEveryScript) {
  const std::pair<const char*, const char*> cases[] = {
      {"History of games", "HISTORY OF GAMES"},
      {"История игр", "ИСТОРИЯ ИГР"},
      {"Spielverlauf über ältere Spiele", "SPIELVERLAUF ÜBER ÄLTERE SPIELE"},
      {"Historie her: čřšžěů", "HISTORIE HER: ČŘŠŽĚŮ"},
      {"ÿ ё ω", "Ÿ Ё Ω"},
      {"游戏历史", "游戏历史"},
      {"x1 ÷ ß", "X1 ÷ ß"},
  };
  // Letters with capitals change in every script. Characters with none, such as CJK, digits and ÷,
  // pass through, and ß also stays as it is.
  for (const auto& [in, out] : cases) EXPECT_EQ(UpperCaseText(in), out) << in;
}

// Without the graphics library every design that needs it falls back to the caps, clears the
// purple flag and says which library is missing, once.
TEST(Design, MissingLibraryFallsBackToTheCapDesign) {
  struct Case {
    const char* name;
    bool purple;
    int grey;
    int notices;
  } cases[] = {
      {"aristocratic needs nothing", false, 2, 0},
      {"concise", false, 1, 1},
      {"ribbons", false, 3, 1},
      {"purple", true, 1, 1},
  };
  HeadlessSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.AuxPurple = c.purple;
    o.AuxGrey = c.grey;
    std::vector<std::string> notices;
    // The fourth callable receives notices; only their first line is kept.
    WindowEnv env{o,
                  [](std::string_view) {},
                  {},
                  [&](const std::string& l1, const std::string&) { notices.push_back(l1); }};
    HeaderLook look;
    look.concise = "Pw";
    look.ribbon = "GLenta280x090";
    look.ribbonTitle = "GFormPwL";
    look.purpleBackground = "GFormPw";
    // ChooseDesign rewrites the options it was given, so `o` is read back afterwards. Later
    // windows then start from the cap design.
    const DesignChoice d = ChooseDesign(look, env);
    EXPECT_FALSE(d.purple);
    EXPECT_EQ(d.variant, 2);
    EXPECT_FALSE(o.AuxPurple);
    EXPECT_EQ(o.AuxGrey, 2);
    ASSERT_EQ(static_cast<int>(notices.size()), c.notices);
    if (c.notices) {
      EXPECT_EQ(notices[0], "Can`t find the file QovCGraph1.dll");
    }
  }
}

TEST(Design, AristocraticWindowHasTheCapWithAYellowTitleAndRedButtons) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  Options o;
  WindowEnv env{o, [](std::string_view) {}};
  // The form gets default options here, so the header comes from the design those defaults choose.
  TCount values{"40", "20", "100", "25", "125", "1,50", "1,25"};
  TFormCount form(values, "Anna", env);
  form.Prepare();
  form.Show();
  s.Process();
  EXPECT_EQ(form.ClientHeight(), 525);
  EXPECT_TRUE(SameColour(form.Color(), theme::kFace));
  const Bitmap header = s.ControlPixels(form.Image0);
  EXPECT_EQ(header.Height(), 64);
  // These are exact matches: the title is pure yellow and the shadow is its ShadowColour (128,
  // 128, 0).
  EXPECT_GT(Count(header, Rgb(255, 255, 0)), 50);  // the title
  EXPECT_GT(Count(header, Rgb(128, 128, 0)), 10);  // its shadow
  // The cap picture is under the title: the header is not the window's plain colour.
  EXPECT_LT(Count(header, theme::kFace), header.Width() * header.Height() / 2);
  EXPECT_EQ(form.Button1.ColorSB(), TColorSB::DRed);
  EXPECT_TRUE(SameColour(form.Button1.FontColor(), Rgb(255, 255, 255)));
}

// Value() is taken without a check, so an encoding failure is not reported here.
Bytes Png(int w, int h, Pixel colour) {
  Bitmap b(w, h, colour);
  b.SetHasAlpha(true);
  return EncodePng(b).Value();
}

// A graphics library of a few pictures, in a folder the test works in for a while.
class WithLibrary : public ::testing::Test {
 protected:
  // The folder name carries the process id, so separate runs of the test binary do not share it.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("meldora_design_lib_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Bitmap back(310, 400, Rgb(0, 0, 200));
    // Each picture is one solid colour, so CountNear can find it after scaling. The JPEG is lossy,
    // which is why the checks below use a tolerance of 30.
    auto module = BuildResourceModule({{"RCDATA/Pw", Png(200, 40, Rgb(0, 200, 0))},
                                       {"RCDATA/GFormPwL", Png(100, 60, Rgb(200, 0, 200))},
                                       {"RCDATA/GFormPwEng", Png(310, 60, Rgb(0, 200, 200))},
                                       {"JPEG/GFormPw", EncodeJpeg(back, 95).Value()}});
    ASSERT_TRUE(module);
    // The module is written under the file name that the missing-library notice gives.
    ASSERT_EQ(WriteFileAtomically(dir_ / "QovCGraph1.dll", module.Value()), WriteStatus::Ok);
    std::filesystem::current_path(dir_);
    SetLibraryFolders({dir_});
  }
  // This undoes SetUp in reverse order. The working directory is restored before the folder it
  // pointed at is removed.
  void TearDown() override {
    SetLibraryFolders({});
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

using testing::CountNear;

// Zero notices means the library was found, and the options come back unchanged.
TEST_F(WithLibrary, ConciseRibbonAndPurpleDrawTheLibrarysPictures) {
  HeadlessSession s;
  const ClubLines club{};
  struct Case {
    const char* name;
    bool purple;
    int grey;
  } cases[] = {{"concise", false, 1}, {"ribbons", false, 3}, {"purple", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.AuxPurple = c.purple;
    o.AuxGrey = c.grey;
    int notices = 0;
    WindowEnv env{
        o, [](std::string_view) {}, {}, [&](const std::string&, const std::string&) { ++notices; }};
    TFormPassword form(club, 6, env);
    form.Prepare();
    form.Show();
    s.Process();
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(o.AuxPurple, c.purple);
    EXPECT_EQ(o.AuxGrey, c.grey);
    const Bitmap& w = s.Window(form);
    if (c.grey == 1) {
      EXPECT_EQ(form.Image0.Height(), 40);
      // The green concise picture is 200 x 40, so it must cover every pixel of the header image:
      // 8000.
      EXPECT_EQ(CountNear(s.ControlPixels(form.Image0), Rgb(0, 200, 0), 30), 200 * 40);
    } else if (!c.purple) {
      EXPECT_EQ(form.Image0.Height(), 90);  // the ribbon's height
      // The title picture is 100 x 60; at least 100 x 40 of its pixels must show within the
      // 90-pixel ribbon.
      EXPECT_GT(CountNear(s.ControlPixels(form.Image0), Rgb(200, 0, 200), 30), 100 * 40);
    } else {
      EXPECT_FALSE(form.Image0.Visible());
      EXPECT_EQ(form.ButtonOk.ColorSB(), TColorSB::DCards);
      // The title layer is 310 x 60 = 18600 pixels; at least 15000 must survive.
      EXPECT_GT(CountNear(w, Rgb(0, 200, 200), 30), 300 * 50);  // the title layer
      EXPECT_GT(CountNear(w, Rgb(0, 0, 200), 30), 5000);        // the background below it
    }
  }
}

TEST(Design, IconFramesCycleThroughTheStrip) {
  // Three 48 x 48 frames lie side by side. Each has a 28 x 28 coloured square 10 pixels in, and
  // every other pixel is zero with alpha on.
  Bitmap strip(48 * 3, 48, 0);
  strip.SetHasAlpha(true);
  const Pixel frames[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
  for (int k = 0; k < 3; ++k) FillRect(strip, Rect{48 * k + 10, 10, 28, 28}, frames[k]);
  Bitmap background(100, 100, Rgb(7, 7, 7));
  Bitmap canvas(100, 100, Rgb(0, 0, 0));
  int counter = 0;
  const int expected[] = {0, 1, 2, 0, 1};
  for (int step : expected) {
    // Each call draws the frame the counter names and then advances the counter, wrapping at the
    // frame count. With the counter at 3, frame 0 is drawn and the counter becomes 1.
    DrawIconFrame(canvas, 20, 30, strip, background, 3, counter);
    EXPECT_EQ(counter, step + 1);
    // Offset 24 lies inside the square (10 to 37), so the frame's colour shows.
    EXPECT_EQ(canvas.Get(20 + 24, 30 + 24), frames[step]);
    // Offset 2 lies in the frame's zero margin, so the background shows through there.
    EXPECT_EQ(canvas.Get(20 + 2, 30 + 2), Rgb(7, 7, 7));  // the background's piece around it
    EXPECT_EQ(canvas.Get(19, 29), Rgb(0, 0, 0));          // nothing outside the 48 x 48 square
  }
}

}  // namespace
}  // namespace meldora

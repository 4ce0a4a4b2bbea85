// The main menu's places at the window sizes, the clock digits, the flame frames and the
// colour variants of the caption pictures.
#include "app/menu_layout.h"

#include <gtest/gtest.h>

#include "storage/window_sizes.h"

namespace meldora {
namespace {

// Checks the pure menu geometry: each test builds a TableScale from a window preset and asks
// ComputeMenuLayout for the rectangles of the buttons, pictures, flames and clock at a given
// client size, then compares exact places or placement rules. The clock, flame and caption-colour
// helpers are checked on their own with fixed inputs. ScaleFor passes a 1920x1080 display to
// PresetFor.
TableScale ScaleFor(int size) {
  return TableScale::FromPreset(PresetFor(size, 1920, 1080));
}

TEST(MenuLayout, SmallWindow) {
  const MenuLayout m = ComputeMenuLayout(ScaleFor(1), 760, 500);
  EXPECT_EQ(m.RowHeight, 30);
  // Five club rows step by RowHeight (265 to 385); the sixth starts 10 further down, at 385 + 30 +
  // 10 = 425.
  const int tops[6] = {265, 295, 325, 355, 385, 425};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(m.Club[k].y, tops[k]) << "button " << k + 1;
  EXPECT_EQ(m.Club[0], (Rect{180, 265, 400, 30}));
  EXPECT_EQ(m.Club[5], (Rect{280, 425, 200, 30}));
  EXPECT_EQ(m.Header, (Rect{180, 225, 400, 30}));
  EXPECT_EQ(m.Caption, (Rect{180, 12, 400, 70}));
  EXPECT_EQ(m.Title, (Rect{230, 85, 300, 90}));
  EXPECT_EQ(m.Elite, (Rect{205, 183, 350, 40}));
  EXPECT_EQ(m.TopTen, (Rect{40, 225, 100, 30}));
  EXPECT_EQ(m.History, (Rect{40, 255, 100, 30}));
  EXPECT_EQ(m.Options, (Rect{620, 225, 100, 30}));
  EXPECT_EQ(m.Mode, (Rect{620, 255, 100, 30}));
  EXPECT_EQ(m.Exit, (Rect{330, 465, 100, 30}));
  EXPECT_EQ(m.Candles[0], (Rect{60, 30, 100, 200}));
  EXPECT_EQ(m.Candles[1], (Rect{600, 30, 100, 200}));
  EXPECT_EQ(m.Gifs[0], (Rect{7, 290, 160, 200}));
  EXPECT_EQ(m.Gifs[1], (Rect{592, 290, 160, 200}));
  EXPECT_EQ(m.Flames[0], (Rect{76, 45, 20, 30}));
  EXPECT_EQ(m.Flames[1], (Rect{101, 31, 20, 30}));
  EXPECT_EQ(m.Flames[5], (Rect{666, 45, 20, 30}));
  EXPECT_FALSE(m.ClockShown);

  // The fourth argument moves each candlestick 20 outward: 60 becomes 40 and 600 becomes 620.
  const MenuLayout holiday = ComputeMenuLayout(ScaleFor(1), 760, 500, true);
  EXPECT_EQ(holiday.Candles[0], (Rect{40, 30, 100, 200}));
  EXPECT_EQ(holiday.Candles[1], (Rect{620, 30, 100, 200}));
}

TEST(MenuLayout, LargeWindow) {
  const MenuLayout m = ComputeMenuLayout(ScaleFor(5), 1520, 1000);
  EXPECT_EQ(m.RowHeight, 60);
  EXPECT_EQ(m.Club[0], (Rect{360, 530, 800, 60}));
  EXPECT_EQ(m.Club[4].y, 530 + 4 * 60);
  // With the row height doubled to 60, the extra gap before the sixth button doubles to 20: 530 +
  // 5 * 60 + 20.
  EXPECT_EQ(m.Club[5], (Rect{560, 530 + 300 + 20, 400, 60}));
  EXPECT_EQ(m.Header, (Rect{360, 530 - 60 - 20, 800, 60}));
  EXPECT_EQ(m.Caption, (Rect{360, 24, 800, 140}));
  // Pictures of fixed size keep their centres on the doubled base centres.
  EXPECT_EQ(m.Gifs[0], (Rect{94, 680, 160, 200}));
  // Base centre 592 + 80 = 672, doubled to 1344, minus half the unscaled width 80 gives 1264; the
  // left picture works out the same way, (7 + 80) * 2 - 80 = 94.
  EXPECT_EQ(m.Gifs[1], (Rect{1184 + 80, 680, 160, 200}));
  EXPECT_EQ(m.Candles[0], (Rect{120 + 50, 60 + 100, 100, 200}));
  EXPECT_TRUE(m.ClockShown);
  // The clock stands under the left candlestick; the middle of the gap, 36 up, lies under
  // "Top Ten" and "History", so it takes the middle of the band between "History" (bottom 570)
  // and the animated picture (top 680).
  EXPECT_EQ(m.Clock, (Rect{170 - 7, 570 + (680 - 570 - 64) / 2, 115, 64}));
}

TEST(MenuLayout, ClockIsHiddenByNoButtonAndStaysAboveTheAnimatedPicture) {
  const std::pair<int, int> clients[] = {
      {1290, 850}, {1520, 1000}, {1900, 1000}, {1300, 1400}, {2500, 1360}};
  // Size 2 takes its preset from the client size under test; the other sizes get PresetFor with 0,
  // 0.
  for (int size : {4, 5, 2}) {
    for (auto [w, h] : clients) {
      const WindowPreset p = size == 2 ? PresetFor(2, w, h) : PresetFor(size, 0, 0);
      const MenuLayout m = ComputeMenuLayout(TableScale::FromPreset(p), p.Width, p.Height);
      // Layouts without a clock are skipped, so the checks below only test placement where the
      // clock is drawn.
      if (!m.ClockShown) continue;
      for (const Rect& b : {m.TopTen, m.History, m.Header, m.Club[0]})
        EXPECT_TRUE(m.Clock.Intersect(b).Empty()) << size << " " << p.Width << "x" << p.Height;
      EXPECT_LE(m.Clock.Bottom(), m.Gifs[0].y) << size << " " << p.Width << "x" << p.Height;
      EXPECT_GE(m.Clock.y, m.Candles[0].Bottom()) << size << " " << p.Width << "x" << p.Height;
    }
  }
}

TEST(MenuLayout, ClockOnlyOnLargeWindows) {
  EXPECT_FALSE(ComputeMenuLayout(ScaleFor(1), 760, 500).ClockShown);
  EXPECT_FALSE(ComputeMenuLayout(ScaleFor(3), 990, 650).ClockShown);
  EXPECT_TRUE(ComputeMenuLayout(ScaleFor(4), 1290, 850).ClockShown);
  auto full = [](int w, int h) {
    return ComputeMenuLayout(TableScale::FromPreset(PresetFor(2, w, h)), w, h).ClockShown;
  };
  // At full screen, 1900x850 stays hidden while 1291x851 shows the clock, so the height must pass
  // 850 as well as the width passing 1290.
  EXPECT_FALSE(full(1290, 850));
  EXPECT_FALSE(full(1900, 850));
  EXPECT_TRUE(full(1291, 851));
}

TEST(Clock, Digits) {
  using D = std::array<std::optional<int>, 4>;
  // A single-digit hour leaves the leading digit empty, while minutes always give two digits: 9:30
  // becomes {none, 9, 3, 0}.
  EXPECT_EQ(ClockDigits(12, 5), (D{1, 2, 0, 5}));
  EXPECT_EQ(ClockDigits(9, 30), (D{std::nullopt, 9, 3, 0}));
  EXPECT_EQ(ClockDigits(0, 0), (D{std::nullopt, 0, 0, 0}));
  EXPECT_EQ(ClockDigits(23, 59), (D{2, 3, 5, 9}));
}

TEST(Flames, FramesByPhase) {
  EXPECT_EQ(FlameFrames(0), (std::array<int, 6>{0, 1, 2, 2, 0, 3}));
  EXPECT_EQ(FlameFrames(3), (std::array<int, 6>{3, 4, 5, 5, 4, 1}));
  EXPECT_EQ(FlameFrames(5), (std::array<int, 6>{5, 0, 1, 3, 3, 2}));
  // Every flame uses every frame once in six phases.
  for (int k = 0; k < 6; ++k) {
    int seen = 0;
    // Each frame index 0 to 5 sets one bit, so 63 (all six low bits) means no frame was missed.
    for (int p = 0; p < 6; ++p) seen |= 1 << FlameFrames(p)[k];
    EXPECT_EQ(seen, 63) << "flame " << k;
  }
}

TEST(RecolourTitle, Variants) {
  const Pixel red = Argb(200, 200, 30, 10);
  struct Case {
    int colour;
    Pixel in, out;
  };
  // Alpha 200 passes through every variant; for example, variant 4 swaps red and green (200, 30
  // becomes 30, 200) and variant 6 swaps red and blue.
  const Case cases[] = {
      {1, red, red},
      {2, red, Argb(200, 200, 7 + 77, 7)},      // B' = round(0.7 * 10), G' = B' + round(0.4 * 193)
      {2, Rgb(10, 200, 30), Rgb(10, 200, 30)},  // not reddish: unchanged
      {3, red, Argb(200, 200, 200, 10)},
      {4, red, Argb(200, 30, 200, 10)},
      {5, red, Argb(200, 10, 200, 200)},
      {6, red, Argb(200, 10, 30, 200)},
      {7, red, Argb(200, 200, 30, 200)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecolourTitlePixel(c.in, c.colour), c.out) << "variant " << c.colour;
}

}  // namespace
}  // namespace meldora

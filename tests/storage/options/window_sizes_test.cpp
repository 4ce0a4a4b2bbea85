/*
 * Tests which window sizes a screen offers and what each size means. AvailableWindowSizes keeps
 * those of sizes 1 to 5 that fit the given screen. PresetFor gives a size's pixel dimensions and
 * scale factors, or fills the work area. SetWindowSize stores the choice and turns GIF saving off
 * for any size but 1.
 */
#include "storage/window_sizes.h"

#include <gtest/gtest.h>

#include "storage/options.h"

namespace meldora {
namespace {

TEST(WindowSizes, ScreenDecidesWhichSizesAreOffered) {
  EXPECT_EQ(AvailableWindowSizes(1280, 1024), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(AvailableWindowSizes(989, 2000), (std::vector<int>{1, 2}));
  EXPECT_EQ(AvailableWindowSizes(1290, 870), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(AvailableWindowSizes(1920, 1080), (std::vector<int>{1, 2, 3, 4, 5}));
  // Height alone decides here: 1019 drops size 5, whose preset is 1000 high, while 1080 keeps it.
  EXPECT_EQ(AvailableWindowSizes(1920, 1019), (std::vector<int>{1, 2, 3, 4}));
}

TEST(WindowSizes, PresetsAndScales) {
  struct Case {
    int size, w, h;
    double scale;
  };
  // Size 9 is not a size and falls back to size 1's preset; the fixed presets scale both axes and
  // the cards by the same factor.
  for (const Case& c : {Case{1, 760, 500, 1.0}, Case{3, 990, 650, 1.3}, Case{4, 1290, 850, 1.7},
                        Case{5, 1520, 1000, 2.0}, Case{9, 760, 500, 1.0}}) {
    WindowPreset p = PresetFor(c.size, 1000, 1000);
    EXPECT_EQ(p.Width, c.w);
    EXPECT_EQ(p.Height, c.h);
    EXPECT_DOUBLE_EQ(p.CardScale, c.scale);
    EXPECT_DOUBLE_EQ(p.ScaleX, c.scale);
    EXPECT_FALSE(p.FillsWorkArea);
  }
  // Size 2 fills the work area, with scales taken over the base 760 x 500: 1520/760 = 2.0 across
  // and 750/500 = 1.5 down. The cards take the smaller factor, 1.5.
  WindowPreset full = PresetFor(2, 1520, 750);
  EXPECT_TRUE(full.FillsWorkArea);
  EXPECT_DOUBLE_EQ(full.ScaleX, 2.0);
  EXPECT_DOUBLE_EQ(full.ScaleY, 1.5);
  EXPECT_DOUBLE_EQ(full.CardScale, 1.5);
  EXPECT_EQ(WindowSizeHint(4), "1290 x 850");
  // Size 2 has no fixed pixel size, so its hint is empty.
  EXPECT_EQ(WindowSizeHint(2), "");
}

TEST(WindowSizes, GifSavingOnlyInTheSmallWindow) {
  Options o;
  o.GifSave = true;
  SetWindowSize(o, 1);
  EXPECT_TRUE(o.GifSave);
  SetWindowSize(o, 3);
  EXPECT_EQ(o.WindowSize, 3);
  EXPECT_FALSE(o.GifSave);
}

}  // namespace
}  // namespace meldora

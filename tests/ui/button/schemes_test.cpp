// Recolouring into the schemes, paling, and which pictures and cap widths a height takes.
#include <gtest/gtest.h>

#include "ui/button_draw.h"
#include "ui/button_schemes.h"

namespace meldora {
namespace {

// light is the paling percentage towards white, from 0 to 100.
struct RecolourCase {
  const char* name;
  Pixel in;
  TColorSB scheme;
  int light;
  bool newLook;
  Pixel out;
};

TEST(ButtonSchemes, RecolourPixel) {
  const Pixel base = Rgb(200, 100, 50);
  const Pixel grey = Rgb(128, 128, 128);
  // Most schemes permute or scale the channels of the same base pixel (200, 100, 50). For example,
  // green swaps red and green, and old-look cards gives (0.7 × 200, 0, 200), which is (140, 0,
  // 200). Grey (128, 128, 128) under old-look cards gives 0.7 × 128 = 89.6, which rounds to 90.
  const RecolourCase cases[] = {
      {"red keeps", base, TColorSB::DRed, 0, false, base},
      {"green", base, TColorSB::DGreen, 0, false, Rgb(100, 200, 50)},
      {"blue", base, TColorSB::DBlue, 0, false, Rgb(50, 200, 200)},
      {"navy", base, TColorSB::DNavy, 0, false, Rgb(50, 100, 200)},
      {"yellow", base, TColorSB::DYellow, 0, false, Rgb(200, 200, 50)},
      {"violet", base, TColorSB::DViolet, 0, false, Rgb(200, 100, 200)},
      {"orange", base, TColorSB::DOrang, 0, false, Rgb(200, 101, 35)},
      {"orange leaves a pixel that is not mainly red", Rgb(100, 150, 20), TColorSB::DOrang, 0,
       false, Rgb(100, 150, 20)},
      {"cards, old look", base, TColorSB::DCards, 0, false, Rgb(140, 0, 200)},
      {"cards, new look, near red", base, TColorSB::DCards, 0, true, Rgb(120, 70, 200)},
      {"cards, new look, grey kept", grey, TColorSB::DCards, 0, true, grey},
      {"cards, new look, dark kept", Rgb(20, 20, 20), TColorSB::DCards, 0, true, Rgb(20, 20, 20)},
      {"cards, new look, pale highlight kept", Rgb(255, 200, 200), TColorSB::DCards, 0, true,
       Rgb(255, 200, 200)},
      {"cards, old look recolours grey too", grey, TColorSB::DCards, 0, false, Rgb(90, 0, 128)},
      // 0.7 x 15 = 10.5 and 0.7 x 5 = 3.5: halves go to the even neighbour.
      {"halves to even, down", Rgb(15, 0, 0), TColorSB::DCards, 0, false, Rgb(10, 0, 15)},
      {"halves to even, up", Rgb(5, 0, 0), TColorSB::DCards, 0, false, Rgb(4, 0, 5)},
      {"paling 50, dark red", Rgb(0x80, 0, 0), TColorSB::DRed, 50, false, Rgb(0xC0, 0x80, 0x80)},
      {"paling 50, bright red", Rgb(0xEE, 0, 0), TColorSB::DRed, 50, false, Rgb(0xF6, 0x80, 0x80)},
      {"paling 100 is white", Rgb(0x11, 0, 0), TColorSB::DGreen, 100, false, Rgb(255, 255, 255)},
      {"paling after the permutation", Rgb(0x80, 0, 0), TColorSB::DNavy, 50, false,
       Rgb(0x80, 0x80, 0xC0)},
      {"old look pales grey", grey, TColorSB::DRed, 50, false, Rgb(192, 192, 192)},
      {"new look does not pale grey", grey, TColorSB::DRed, 50, true, grey},
      {"new look pales near red", Rgb(254, 34, 34), TColorSB::DRed, 20, true, Rgb(254, 78, 78)},
      {"alpha kept", Argb(0x40, 200, 100, 50), TColorSB::DGreen, 0, false,
       Argb(0x40, 100, 200, 50)},
  };
  // Each failure is tagged with the case name.
  for (const auto& c : cases)
    EXPECT_EQ(RecolourPixel(c.in, c.scheme, c.light, c.newLook), c.out) << c.name;
}

TEST(ButtonSchemes, NewCardsLookRecoloursOnlyTheRedPixelsOfAPicture) {
  Bitmap pic(4, 1);
  pic.SetHasAlpha(true);
  pic.Set(0, 0, Rgb(128, 128, 128));
  pic.Set(1, 0, Rgb(40, 40, 40));
  pic.Set(2, 0, Argb(0x80, 254, 34, 34));
  pic.Set(3, 0, Rgb(255, 255, 255));
  // Of the four pixels, only the near-red one changes, and its alpha 0x80 is kept. Grey, dark and
  // white pixels pass through even though light is 30.
  RecolourPicture(pic, TColorSB::DCards, 30, true);
  EXPECT_EQ(pic.Get(0, 0), Rgb(128, 128, 128));
  EXPECT_EQ(pic.Get(1, 0), Rgb(40, 40, 40));
  // (round(0.6 x 254), round(0.7 x 34), 254) = (152, 24, 254), then 30 % towards white.
  EXPECT_EQ(pic.Get(2, 0), Argb(0x80, 183, 93, 254));
  EXPECT_EQ(pic.Get(3, 0), Rgb(255, 255, 255));
}

TEST(ButtonSchemes, GradientTablesHaveOneRowPerLineAndDarkRims) {
  for (int h : {30, 45, 60}) {
    const auto rows = GradientTable(h);
    // There is one entry per line except the last, which the face leaves as background.
    ASSERT_EQ(static_cast<int>(rows.size()), h - 1) << h;
    EXPECT_EQ(rows.front(), 0x800000u) << h;
    EXPECT_EQ(rows.back(), 0x800000u) << h;
  }
  // Height 40 has no table; there the face stretches the middle picture instead.
  EXPECT_TRUE(GradientTable(40).empty());
}

struct MetricsCase {
  int h;
  // preset is non-zero only for 30, 45 and 60. setHeight is the picture set used, capWidth is that
  // set's cap width, and drawnCap is the cap width after scaling to h.
  int preset, set, cap, drawn;
};

TEST(ButtonSchemes, HeightChoosesPictureSetAndCapWidth) {
  // In these cases heights up to 30 use the 29 set, 31 to 45 use the 44 set, and taller heights
  // use the 59 set.
  const MetricsCase cases[] = {
      {20, 0, 29, 8, 5},   {29, 0, 29, 8, 8},   {30, 1, 29, 8, 8},
      {31, 0, 44, 13, 9},  {40, 0, 44, 13, 12}, {45, 2, 44, 13, 13},
      {46, 0, 59, 17, 13}, {60, 3, 59, 17, 17}, {75, 0, 59, 17, 21},
  };
  for (const auto& c : cases) {
    const ButtonMetrics m = MetricsFor(c.h);
    EXPECT_EQ(m.preset, c.preset) << c.h;
    EXPECT_EQ(m.setHeight, c.set) << c.h;
    EXPECT_EQ(m.capWidth, c.cap) << c.h;
    EXPECT_EQ(m.drawnCap, c.drawn) << c.h;
  }
  // Names are a look letter (R for the old look, Q for the new), then the set height, an
  // underscore and the part.
  EXPECT_EQ(ButtonPictureName(44, false, 'L'), "R44_L");
  EXPECT_EQ(ButtonPictureName(29, true, '2'), "Q29_2");
}

}  // namespace
}  // namespace meldora

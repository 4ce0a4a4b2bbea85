// The bilinear picture resize.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::Noise;

// Two by two grey levels, alpha alike, enlarged to 4 x 4: each target pixel samples
// (x * 1 / 4, y * 1 / 4), so the last source row and column are never reached.
TEST(ResizePicture, BlendsTheFourPixelsAroundEachSample) {
  auto grey = [](int v) { return Argb(v, v, v, v); };
  Bitmap picture(2, 2);
  picture.SetHasAlpha(true);
  picture.Set(0, 0, grey(0));
  picture.Set(1, 0, grey(100));
  picture.Set(0, 1, grey(200));
  picture.Set(1, 1, grey(255));
  ASSERT_EQ(ResizePicture(picture, ColourFormat::RgbAlpha, 4, 4), "");
  const int want[4][4] = {
      {0, 25, 50, 75}, {50, 72, 94, 117}, {100, 119, 139, 158}, {150, 167, 183, 200}};
  ASSERT_EQ(picture.Dimensions(), (Size{4, 4}));
  EXPECT_TRUE(picture.HasAlpha());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.Get(x, y), grey(want[y][x])) << x << "," << y;
  }
}

TEST(ResizePicture, SizesFromTheCardAndButtonPictures) {
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{146, 198, 99, 134}, {146, 198, 71, 96}, {146, 198, 292, 396},
               {13, 44, 12, 39},    {2, 2, 2, 2},       {320, 40, 208, 26}};
  for (const auto& c : cases) {
    Bitmap flat(c.sw, c.sh, Rgb(12, 34, 56));
    ASSERT_EQ(ResizePicture(flat, ColourFormat::Rgb, c.dw, c.dh), "");
    EXPECT_EQ(flat, Bitmap(c.dw, c.dh, Rgb(12, 34, 56))) << c.sw << "x" << c.sh;
  }
  // A resize to the own size changes nothing (the sampling rule would shift it).
  Bitmap noise = Noise(30, 20);
  const Bitmap before = noise;
  ASSERT_EQ(ResizePicture(noise, ColourFormat::Rgb, 30, 20), "");
  EXPECT_EQ(noise, before);
}

TEST(ResizePicture, TinyPicturesAndTargetsAreLeftAlone) {
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{1, 9, 5, 5}, {9, 1, 5, 5}, {9, 9, 1, 5}, {9, 9, 5, 0}, {9, 9, -3, 5}};
  for (const auto& c : cases) {
    Bitmap picture = Noise(c.sw, c.sh);
    const Bitmap before = picture;
    EXPECT_EQ(ResizePicture(picture, ColourFormat::Rgb, c.dw, c.dh), "");
    EXPECT_EQ(picture, before);
  }
  // Left alone before the format is looked at.
  Bitmap tiny(1, 1);
  EXPECT_EQ(ResizePicture(tiny, ColourFormat::Gray, 5, 5), "");
}

TEST(ResizePicture, RefusesFormatsOtherThanRgbAndRgbAlpha) {
  for (const ColourFormat f :
       {ColourFormat::Gray, ColourFormat::GrayAlpha, ColourFormat::Palette}) {
    Bitmap picture = Noise(8, 8);
    const Bitmap before = picture;
    EXPECT_EQ(ResizePicture(picture, f, 4, 4),
              "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
    EXPECT_EQ(picture, before);
  }
}

}  // namespace
}  // namespace meldora

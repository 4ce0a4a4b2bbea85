// Spline36 resampling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::MirrorX;
using testing_art::MirrorY;
using testing_art::Noise;

int MaxChannelDifference(const Bitmap& a, const Bitmap& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int ca = (a.Get(x, y) >> shift) & 0xFF, cb = (b.Get(x, y) >> shift) & 0xFF;
        worst = std::max(worst, std::abs(ca - cb));
      }
    }
  }
  return worst;
}

struct Sizes {
  int sw, sh, dw, dh;
};
const Sizes kSizes[] = {{146, 198, 99, 134},  {146, 198, 71, 96}, {69, 94, 138, 188},
                        {146, 198, 292, 396}, {146, 198, 1, 1},   {1, 1, 5, 5},
                        {3, 200, 2, 2},       {2, 2, 3, 3},       {300, 2, 7, 9}};

TEST(ResampleSpline36, FlatPicturesStayFlatAtEverySize) {
  for (const bool alpha : {false, true}) {
    const Pixel colour = alpha ? Argb(100, 10, 200, 77) : Rgb(10, 200, 77);
    for (const auto& s : kSizes) {
      Bitmap src(s.sw, s.sh, colour);
      src.SetHasAlpha(alpha);
      const Bitmap out = ResampleSpline36(src, s.dw, s.dh);
      ASSERT_EQ(out.Dimensions(), (Size{s.dw, s.dh}));
      EXPECT_EQ(out.HasAlpha(), alpha);
      EXPECT_EQ(out, Bitmap(s.dw, s.dh, colour))
          << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh << " alpha " << alpha;
    }
  }
}

TEST(ResampleSpline36, SameSizeGivesTheSamePixels) {
  Bitmap src = Noise(69, 94);
  src.SetHasAlpha(true);
  EXPECT_EQ(ResampleSpline36(src, 69, 94), src);
}

TEST(ResampleSpline36, EmptyRequestsGiveAnEmptyBitmap) {
  EXPECT_TRUE(ResampleSpline36(Bitmap(4, 4), 0, 5).Empty());
  EXPECT_TRUE(ResampleSpline36(Bitmap(4, 4), 5, -1).Empty());
  EXPECT_TRUE(ResampleSpline36(Bitmap(), 5, 5).Empty());
}

// Pixel centres map onto pixel centres: resampling a mirrored picture gives the mirrored
// result. A half-pixel shift anywhere would break this on a sharp picture.
TEST(ResampleSpline36, MirroredPictureGivesTheMirroredResult) {
  const Bitmap src = Noise(146, 198, 7);
  for (const auto& s : {Sizes{146, 198, 99, 134}, Sizes{146, 198, 203, 301}}) {
    const Bitmap out = ResampleSpline36(src, s.dw, s.dh);
    EXPECT_LE(MaxChannelDifference(ResampleSpline36(MirrorX(src), s.dw, s.dh), MirrorX(out)), 1);
    EXPECT_LE(MaxChannelDifference(ResampleSpline36(MirrorY(src), s.dw, s.dh), MirrorY(out)), 1);
  }
}

// One row through the kernel, against values worked out by hand from the piecewise cubic
// (enlarging: the kernel's own width; shrinking: widened by the ratio).
TEST(ResampleSpline36, RowValuesFollowTheKernel) {
  struct Case {
    std::vector<int> src, want;
  } cases[] = {
      {{0, 0, 0, 255, 255, 255}, {0, 3, 5, 0, 0, 55, 200, 255, 255, 250, 252, 255}},
      {{0, 0, 0, 255, 255, 255, 0, 0, 0}, {0, 186, 186, 0}},
      {{10, 50, 200, 30, 90, 250, 0, 120}, {22, 135, 76, 160, 66}},
  };
  for (const auto& c : cases) {
    Bitmap src(int(c.src.size()), 1);
    for (std::size_t i = 0; i < c.src.size(); ++i) src.Set(int(i), 0, Rgb(c.src[i], 0, 255));
    const Bitmap out = ResampleSpline36(src, int(c.want.size()), 1);
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(out.Get(int(i), 0), Rgb(c.want[i], 0, 255)) << "pixel " << i;
    }
  }
}

// An opaque red disc on transparent black: filtering weighs colours by alpha, so the soft
// edge stays red instead of darkening towards the black of the invisible pixels.
TEST(ResampleSpline36, TransparentSurroundingsLendNoColour) {
  Bitmap src(146, 198, Argb(0, 0, 0, 0));
  src.SetHasAlpha(true);
  FillEllipse(src, 20, 30, 126, 168, Argb(255, 255, 0, 0));
  for (const auto& s : {Sizes{0, 0, 99, 134}, Sizes{0, 0, 300, 400}}) {
    const Bitmap out = ResampleSpline36(src, s.dw, s.dh);
    int soft = 0;
    for (int y = 0; y < out.Height(); ++y) {
      for (int x = 0; x < out.Width(); ++x) {
        const Pixel p = out.Get(x, y);
        if (AlphaOf(p) == 0) {
          ASSERT_EQ(p, 0u);
          continue;
        }
        soft += AlphaOf(p) < 255;
        ASSERT_GE(RedOf(p), 250) << x << "," << y << " alpha " << int(AlphaOf(p));
        ASSERT_LE(GreenOf(p) + BlueOf(p), 2) << x << "," << y;
      }
    }
    EXPECT_GT(soft, 0);  // the edge really is soft
  }
}

}  // namespace
}  // namespace meldora

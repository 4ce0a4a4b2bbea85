// Copies between bitmaps: raster operations, key colour, alpha blending, stretching.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::Art;
using testing_art::FromArt;
using testing_art::Noise;
using testing_art::ToArt;

constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kBlack = Rgb(0, 0, 0);

TEST(Blit, RasterOperationsCombineColoursAndKeepTheTargetsAlphaExceptCopy) {
  struct Case {
    RasterOp op;
    Pixel want;
  } cases[] = {{RasterOp::Copy, 0x80F00FAAu},
               {RasterOp::And, 0xFF100402u},
               {RasterOp::Or, 0xFFF23FFEu},
               {RasterOp::Xor, 0xFFE23BFCu}};
  const Bitmap src(1, 1, 0x80F00FAAu);
  for (const auto& c : cases) {
    Bitmap dst(3, 1, 0xFF123456u);
    Blit(dst, 1, 0, src, src.Bounds(), c.op);
    EXPECT_EQ(dst.Get(1, 0), c.want) << int(c.op);
    EXPECT_EQ(dst.Get(0, 0), 0xFF123456u);
    EXPECT_EQ(dst.Get(2, 0), 0xFF123456u);
  }
}

// A sprite drawn by AND with a mask and OR with an image: white mask pixels over a black
// image pixel let the background through; black mask pixels take the image.
TEST(Blit, MaskAndImageMakeATransparentSprite) {
  const Bitmap background = Noise(12, 10);
  Bitmap mask(8, 6, kWhite), image(8, 6, kBlack);
  FillRoundRect(mask, 0, 0, 8, 6, 3, 3, kBlack);
  FillRect(image, {1, 1, 6, 4}, Rgb(200, 10, 10));
  Bitmap bmp = background;
  Blit(bmp, 2, 3, mask, mask.Bounds(), RasterOp::And);
  Blit(bmp, 2, 3, image, image.Bounds(), RasterOp::Or);
  for (const Point corner : {Point{2, 3}, Point{9, 3}, Point{2, 8}, Point{9, 8}}) {
    EXPECT_EQ(bmp.Get(corner.x, corner.y), background.Get(corner.x, corner.y));
  }
  EXPECT_EQ(bmp.Get(3, 3), kBlack);                // the frame beside a corner
  EXPECT_EQ(bmp.Get(3, 4), Rgb(200, 10, 10));      // the picture
  EXPECT_EQ(bmp.Get(0, 0), background.Get(0, 0));  // outside the sprite
}

TEST(Blit, SourceOutsideItsBitmapAndTargetOutsideTheClipAreCut) {
  const Bitmap src = FromArt({"ab", "cd"}, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}});
  Bitmap dst(4, 4, 0);
  Blit(dst, 1, 1, src, {-1, -1, 4, 4});  // the source rectangle hangs over every edge
  EXPECT_EQ(dst.Get(2, 2), 1u);
  EXPECT_EQ(dst.Get(3, 3), 4u);
  EXPECT_EQ(dst.Get(1, 1), 0u);

  Bitmap clipped(4, 4, 0);
  clipped.SetClip({0, 0, 4, 1});
  Blit(clipped, -1, 0, src);  // left column off the bitmap, bottom row outside the clip
  EXPECT_EQ(clipped.Get(0, 0), 2u);
  EXPECT_EQ(clipped.Get(0, 1), 0u);
}

TEST(Blit, OverlappingAreasOfOneBitmapCopyAsIfThroughACopy) {
  Bitmap bmp = FromArt({"abcdef"}, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}, {'e', 5}, {'f', 6}});
  Blit(bmp, 2, 0, bmp, {0, 0, 4, 1});
  EXPECT_EQ(bmp, FromArt({"ababcd"}, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}));
}

TEST(Blit, KeyColourIsSkippedWhateverItsAlpha) {
  constexpr Pixel kKey = Rgb(1, 2, 3);
  const Bitmap src = FromArt({"kx", "xk"}, {{'k', kKey & 0x00FFFFFFu}, {'x', Rgb(9, 9, 9)}});
  Bitmap dst(2, 2, kWhite);
  BlitTransparent(dst, 0, 0, src, src.Bounds(), kKey);
  EXPECT_EQ(ToArt(dst, dst.Bounds(), kWhite), (Art{"#.", ".#"}));
  EXPECT_EQ(dst.Get(1, 0), Rgb(9, 9, 9));
}

// Rounded card corners through a key colour: a mask of the key colour with a black rounded
// rectangle is laid over the card (black transparent), then the card is drawn with the key
// transparent. The corners show what was below, the rounded rectangle shows the card.
TEST(BlitTransparent, KeyColourCornersRoundACard) {
  constexpr Pixel kKey = Rgb(1, 2, 3);
  const int w = 92, h = 124;
  Bitmap card(w, h, Rgb(200, 30, 30));
  Bitmap mask(w, h, kKey);
  FillRoundRect(mask, 0, 0, w, h, 10, 10, kBlack);
  BlitTransparent(card, 0, 0, mask, mask.Bounds(), kBlack);
  const Bitmap table = Noise(w + 20, h + 20);
  Bitmap bmp = table;
  BlitTransparent(bmp, 10, 10, card, card.Bounds(), card.Get(0, 0));
  const Region shape = Region::FromRoundRect(10, 10, 10 + w, 10 + h, 10, 10);
  for (int y = 0; y < bmp.Height(); ++y) {
    for (int x = 0; x < bmp.Width(); ++x) {
      ASSERT_EQ(bmp.Get(x, y), shape.Contains(x, y) ? Rgb(200, 30, 30) : table.Get(x, y))
          << x << "," << y;
    }
  }
  EXPECT_FALSE(shape.Contains(10, 10));  // the corners really are cut
}

int RoundedBlend(int s, int d, int a) {
  return ((s * a + d * (255 - a)) * 2 + 255) / 510;
}

TEST(BlitAlpha, EveryAlphaBlendsEveryChannelRoundedToNearest) {
  Bitmap src(256, 1);
  src.SetHasAlpha(true);
  for (const int s : {0, 1, 127, 128, 254, 255}) {
    for (const int d : {0, 77, 255}) {
      for (int a = 0; a < 256; ++a) src.Set(a, 0, Argb(a, s, 255 - s, s / 2));
      Bitmap dst(256, 1, Rgb(d, d, 255 - d));
      BlitAlpha(dst, 0, 0, src);
      for (int a = 0; a < 256; ++a) {
        const Pixel p = dst.Get(a, 0);
        ASSERT_EQ(p, Rgb(RoundedBlend(s, d, a), RoundedBlend(255 - s, d, a),
                         RoundedBlend(s / 2, 255 - d, a)))
            << "s " << s << " d " << d << " a " << a;
      }
    }
  }
}

TEST(BlitAlpha, TargetWithItsOwnAlphaWeighsBothAlphas) {
  Bitmap src(1, 1, Argb(128, 255, 0, 0));
  struct Case {
    Pixel dst, want;
  } cases[] = {
      {Argb(0, 0, 0, 0), Argb(128, 255, 0, 0)},        // onto nothing: the source as it is
      {Argb(128, 0, 0, 255), Argb(192, 170, 0, 85)},   // two halves make three quarters
      {Argb(255, 0, 0, 255), Argb(255, 128, 0, 127)},  // onto opaque: the plain blend
  };
  for (const auto& c : cases) {
    Bitmap dst(1, 1, c.dst);
    dst.SetHasAlpha(true);
    BlitAlpha(dst, 0, 0, src);
    EXPECT_EQ(dst.Get(0, 0), c.want) << std::hex << c.dst;
  }
}

TEST(BlitAlpha, HonoursTheClip) {
  Bitmap src(4, 4, Argb(255, 10, 20, 30));
  Bitmap dst(4, 4, kWhite);
  dst.SetClip({1, 1, 2, 2});
  BlitAlpha(dst, -1, -1, src);
  EXPECT_EQ(ToArt(dst, dst.Bounds(), Rgb(10, 20, 30)), (Art{"....", ".##.", ".##.", "...."}));
}

TEST(StretchBlit, EachTargetPixelTakesTheSourcePixelUnderItsCentre) {
  const testing_art::Legend legend{{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}, {'.', 0}};
  struct Case {
    Art src;
    Rect to;
    Art want;
  } cases[] = {
      {{"ab", "cd"}, {0, 0, 4, 4}, {"aabb", "aabb", "ccdd", "ccdd"}},
      {{"abcd"}, {0, 0, 2, 1}, {"bd"}},
      {{"abc"}, {0, 0, 7, 1}, {"aabbbcc"}},
      {{"ab"}, {1, 0, 3, 1}, {".abb"}},
  };
  for (const auto& c : cases) {
    const Bitmap src = FromArt(c.src, legend);
    Bitmap dst(c.want[0].size(), c.want.size(), 0);
    StretchBlit(dst, c.to, src, src.Bounds());
    EXPECT_EQ(dst, FromArt(c.want, legend)) << c.src[0] << " -> " << c.want[0];
  }
}

TEST(StretchBlit, ClippingDoesNotShiftTheMapping) {
  const testing_art::Legend legend{{'a', 1}, {'b', 2}, {'.', 0}};
  const Bitmap src = FromArt({"ab"}, legend);
  Bitmap dst(4, 1, 0);
  dst.SetClip({1, 0, 2, 1});
  StretchBlit(dst, {0, 0, 4, 1}, src, src.Bounds());
  EXPECT_EQ(dst, FromArt({".ab."}, legend));
  // A source rectangle beyond the source leaves those target pixels alone.
  Bitmap wide(4, 1, 0);
  StretchBlit(wide, {0, 0, 4, 1}, src, {0, 0, 4, 1});
  EXPECT_EQ(wide, FromArt({"ab.."}, legend));
}

TEST(StretchBlitAlpha, BlendsTheStretchedPixels) {
  Bitmap src(2, 1);
  src.SetHasAlpha(true);
  src.Set(0, 0, Argb(0, 255, 255, 255));
  src.Set(1, 0, Argb(128, 255, 0, 0));
  Bitmap dst(5, 2, Rgb(0, 0, 255));
  dst.SetClip({0, 0, 5, 1});
  StretchBlitAlpha(dst, {1, 0, 4, 2}, src, src.Bounds());
  EXPECT_EQ(dst.Get(0, 0), Rgb(0, 0, 255));  // outside the target rectangle
  EXPECT_EQ(dst.Get(2, 0), Rgb(0, 0, 255));  // a fully transparent source pixel
  EXPECT_EQ(dst.Get(3, 0), Rgb(128, 0, 127));
  EXPECT_EQ(dst.Get(4, 0), Rgb(128, 0, 127));
  EXPECT_EQ(dst.Get(4, 1), Rgb(0, 0, 255));  // outside the clip
}

}  // namespace
}  // namespace meldora

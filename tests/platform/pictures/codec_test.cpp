// Round trips through the PNG, JPEG and GIF writers and readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/pictures.h"

namespace meldora {
namespace {

// Builds a picture whose red rises with x and green with y from 0 to 255, with blue fixed at 96. w
// and h must each be at least 2, because w - 1 and h - 1 are divisors. For w = 7, column 3 gets
// red 3 * 255 / 6 = 127.
Bitmap Gradient(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.Set(x, y, Rgb(std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)), 96));
  return b;
}

// Returns the largest absolute difference among red, green and blue, ignoring alpha. For (10, 20,
// 30) against (14, 12, 30) it is 8.
int ChannelDistance(Pixel a, Pixel b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                   std::abs(BlueOf(a) - BlueOf(b))});
}

// True when the bytes hold what as one contiguous run anywhere in them.
bool Contains(const Bytes& bytes, std::string_view what) {
  return std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) != bytes.end();
}

TEST(Png, AlphaAndTextSurviveWriteAndRead) {
  // Alphas 0, 1, 128, 254 and 255 cover both ends and the middle, so exact equality after the
  // round trip shows that no alpha level is rounded or dropped.
  Bitmap b(5, 3, Argb(0, 0, 0, 0));
  b.Set(0, 0, Argb(255, 10, 20, 30));
  b.Set(1, 0, Argb(128, 200, 100, 50));
  b.Set(4, 2, Argb(1, 255, 255, 255));
  b.Set(2, 1, Argb(254, 0, 0, 255));
  b.SetHasAlpha(true);
  // The text pairs travel inside the PNG beside the pixels and are read back by key.
  auto png = EncodePng(b, {{"hotspot", "3,4"}, {"delay", "120"}});
  ASSERT_TRUE(png) << png.Error();

  auto back = DecodePngWithText(png.Value());
  ASSERT_TRUE(back) << back.Error();
  EXPECT_TRUE(back->bitmap.HasAlpha());
  EXPECT_EQ(back->bitmap, b);
  EXPECT_EQ(back->Text("hotspot"), "3,4");
  EXPECT_EQ(back->Text("delay"), "120");
  // A key that was never written reads as an empty string, not as an error.
  EXPECT_EQ(back->Text("absent"), "");
}

TEST(Png, OpaquePictureIsWrittenWithoutAlpha) {
  Bitmap b = Gradient(7, 4);
  auto png = EncodePng(b);
  ASSERT_TRUE(png) << png.Error();
  auto back = DecodePng(png.Value());
  ASSERT_TRUE(back) << back.Error();
  // The bitmap's alpha flag was never set, so the decoded picture must report no alpha either.
  EXPECT_FALSE(back->HasAlpha());
  EXPECT_EQ(back.Value(), b);
  EXPECT_EQ(SniffPictureFormat(png.Value()), PictureFormat::Png);
}

TEST(Jpeg, RoundTripStaysCloseAndQualityMatters) {
  const Bitmap b = Gradient(40, 30);
  // Quality 95 and quality 10 bracket the range. The low setting must give the smaller file, which
  // shows the value reaches the encoder.
  auto good = EncodeJpeg(b, 95);
  auto poor = EncodeJpeg(b, 10);
  ASSERT_TRUE(good) << good.Error();
  ASSERT_TRUE(poor) << poor.Error();
  EXPECT_LT(poor->size(), good->size());

  auto back = DecodeJpeg(good.Value());
  ASSERT_TRUE(back) << back.Error();
  ASSERT_EQ(back->Dimensions(), b.Dimensions());
  EXPECT_FALSE(back->HasAlpha());
  // JPEG is lossy, so the check bounds the error instead of demanding equality. No channel may be
  // off by more than 16, and the mean of each pixel's worst channel, divided as integers over 1200
  // pixels, may not exceed 3.
  long total = 0;
  int worst = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const int d = ChannelDistance(back->Get(x, y), b.Get(x, y));
      // The decoder marks each pixel fully opaque even though JPEG stores no alpha.
      EXPECT_EQ(AlphaOf(back->Get(x, y)), 0xFF);
      total += d;
      worst = std::max(worst, d);
    }
  EXPECT_LE(worst, 16);
  EXPECT_LE(total / (b.Width() * b.Height()), 3);
}

// Three frames with three delays: the second changes part of the first, the third repeats
// the second, so both the changed-rectangle and the nothing-changed frames are exercised.
TEST(Gif, AnimationKeepsFramesDelaysAndLoop) {
  Animation anim;
  anim.width = 9;
  anim.height = 6;
  anim.loop_count = 3;
  Bitmap first(9, 6, Rgb(0, 128, 0));
  first.Set(0, 0, Rgb(255, 0, 0));
  Bitmap second = first;
  second.Set(4, 2, Rgb(0, 0, 255));
  second.Set(8, 5, Rgb(255, 255, 0));
  // Each delay is a multiple of 10 ms, so it fits GIF's hundredths-of-a-second delay field without
  // rounding.
  anim.frames = {{first, 100}, {second, 250}, {second, 1500}};

  auto gif = EncodeGif(anim);
  ASSERT_TRUE(gif) << gif.Error();
  // The GIF89a header is needed for the extensions that carry delays and the loop count. The
  // NETSCAPE2.0 application block is where the loop count of 3 is stored.
  EXPECT_TRUE(std::equal(gif->begin(), gif->begin() + 6, std::string_view("GIF89a").begin()));
  EXPECT_TRUE(Contains(gif.Value(), "NETSCAPE2.0"));

  auto back = DecodeGif(gif.Value());
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back->width, 9);
  EXPECT_EQ(back->height, 6);
  EXPECT_EQ(back->loop_count, 3);
  ASSERT_EQ(back->frames.size(), 3u);
  const int delays[] = {100, 250, 1500};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back->frames[i].delay_ms, delays[i]) << "frame " << i;
    // Exact equality can hold because the frames use only four colours, far fewer than a GIF
    // palette holds, so none is quantised.
    EXPECT_EQ(back->frames[i].bitmap, anim.frames[i].bitmap) << "frame " << i;
    EXPECT_FALSE(back->frames[i].bitmap.HasAlpha());
  }
}

TEST(Gif, ManyColoursAreQuantisedClosely) {
  // The fields are width, height, loop count and frames. A 48 x 48 gradient has up to 2304
  // colours, more than a 256-entry GIF palette, which forces quantisation.
  Animation anim{48, 48, 0, {{Gradient(48, 48), 40}}};
  auto gif = EncodeGif(anim);
  ASSERT_TRUE(gif) << gif.Error();
  auto back = DecodeGif(gif.Value());
  ASSERT_TRUE(back) << back.Error();
  ASSERT_EQ(back->frames.size(), 1u);
  EXPECT_EQ(back->loop_count, 0);
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      worst = std::max(worst, ChannelDistance(back->frames[0].bitmap.Get(x, y),
                                              anim.frames[0].bitmap.Get(x, y)));
  // Quantisation may move any channel by at most 24.
  EXPECT_LE(worst, 24);
}

TEST(Gif, TransparencyRoundTripsFrameByFrame) {
  Bitmap a(4, 2, Rgb(200, 10, 10));
  // Pixel value 0 carries alpha 0, as the check on this pixel below expects.
  a.Set(1, 0, 0);  // transparent
  a.SetHasAlpha(true);
  Bitmap b(4, 2, Rgb(10, 10, 200));
  b.Set(3, 1, Argb(20, 1, 2, 3));  // nearly invisible counts as transparent
  b.SetHasAlpha(true);
  auto gif = EncodeGif({4, 2, 0, {{a, 50}, {b, 70}}});
  ASSERT_TRUE(gif) << gif.Error();
  auto back = DecodeGif(gif.Value());
  ASSERT_TRUE(back) << back.Error();
  ASSERT_EQ(back->frames.size(), 2u);
  const Bitmap& fa = back->frames[0].bitmap;
  const Bitmap& fb = back->frames[1].bitmap;
  EXPECT_TRUE(fa.HasAlpha());
  EXPECT_EQ(AlphaOf(fa.Get(1, 0)), 0);
  // Opaque pixels keep their exact colour.
  EXPECT_EQ(fa.Get(0, 0), Rgb(200, 10, 10));
  // The pixel transparent in the first frame is painted in the second, and the reverse.
  EXPECT_EQ(fb.Get(1, 0), Rgb(10, 10, 200));
  // The second frame's transparent pixel is not filled in from the first frame's red at the same
  // place.
  EXPECT_EQ(AlphaOf(fb.Get(3, 1)), 0);
}

TEST(Gif, WriterRefusesNothingToWrite) {
  // An animation with no frames and one with zero width are both refused.
  EXPECT_FALSE(EncodeGif({4, 4, 0, {}}));
  EXPECT_FALSE(EncodeGif({0, 4, 0, {{Bitmap(1, 1), 10}}}));
}

TEST(Picture, DecodePictureSniffsEachFormat) {
  const Bitmap b = Gradient(4, 4);
  auto png = EncodePng(b);
  auto jpeg = EncodeJpeg(b);
  auto gif = EncodeGif({4, 4, 0, {{b, 10}}});
  ASSERT_TRUE(png && jpeg && gif);
  EXPECT_EQ(SniffPictureFormat(jpeg.Value()), PictureFormat::Jpeg);
  EXPECT_EQ(SniffPictureFormat(gif.Value()), PictureFormat::Gif);
  // Pointers avoid copying the encoded buffers. DecodePicture must choose the decoder from the
  // bytes alone.
  for (const Bytes* bytes : {&png.Value(), &jpeg.Value(), &gif.Value()}) {
    auto pic = DecodePicture(*bytes);
    ASSERT_TRUE(pic) << pic.Error();
    EXPECT_EQ(pic->Dimensions(), (Size{4, 4}));
  }
  // Five bytes of text match no picture signature, so decoding fails with a message.
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  auto none = DecodePicture(text);
  EXPECT_FALSE(none);
  EXPECT_NE(none.Error(), "");
}

}  // namespace
}  // namespace meldora

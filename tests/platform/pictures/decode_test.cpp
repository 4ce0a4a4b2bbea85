// Decoding files this program did not write: BMP variants, GIF frame composition, and
// damaged or oversized input of every format.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "platform/pictures.h"

// The fixtures below name only the fields that differ from a plain 24-bit file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace meldora {
namespace {

// Appends the low 16 bits of v, low byte first, the order BMP fields use.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Appends 32 bits low byte first, written as two 16-bit halves.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Overwrites four bytes starting at at, low byte first. b must already hold at + 4 bytes.
void Put32At(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// ---------------------------------------------------------------- BMP

// The 3 x 2 picture every full-colour case encodes (odd width, so rows need padding).
const Pixel kColours[6] = {Rgb(255, 0, 0),     Rgb(0, 255, 0), Rgb(0, 0, 255),
                           Rgb(255, 255, 255), Rgb(0, 0, 0),   Rgb(10, 20, 30)};
// Lays kColours out row by row: indices 0 to 2 on the top row and 3 to 5 on the bottom row.
Bitmap Reference() {
  Bitmap b(3, 2);
  for (int i = 0; i < 6; ++i) b.Set(i % 3, i / 3, kColours[i]);
  return b;
}

// Describes one BMP to build. The defaults give a 40-byte info header, 24 bits per pixel,
// bottom-up rows, no compression and a 14-byte file header.
struct BmpFixture {
  // Info header size. 12 writes the core header with 16-bit fields. Above 40, the masks go inside
  // the header and the header is padded to this size.
  int header = 40;
  int bpp = 24;
  bool top_down = false;
  std::uint32_t compression = 0;
  // With a 40-byte header the masks follow it. With a larger header, up to four masks are written
  // into it, and missing ones are written as zero.
  std::vector<std::uint32_t> masks;  // R, G, B (, A)
  // Written as blue, green, red plus a zero byte, or as three bytes for the core header.
  std::vector<Pixel> palette;
  bool file_header = true;
  // The stored value of pixel (x, y); y counts from the top.
  std::function<std::uint32_t(int x, int y)> value;
  Bytes rle;  // instead of rows, when compression is run-length
};

// Builds the pixel rows first, then the info header and palette, then the optional file header in
// front. The file header's size and pixel offset come from the parts already built.
Bytes MakeBmp(const BmpFixture& s, int w = 3, int h = 2) {
  Bytes pixels;
  if (!s.rle.empty()) {
    pixels = s.rle;
  } else {
    // Each row is rounded up to a multiple of 4 bytes. Three pixels at 24 bits use 9 bytes and are
    // stored in 12; at 4 bits they use 2 bytes and are stored in 4.
    const int stride = ((w * s.bpp + 31) / 32) * 4;
    for (int r = 0; r < h; ++r) {
      // Rows are written bottom row first unless top_down is set, so by default r = 0 holds y = h
      // - 1.
      const int y = s.top_down ? r : h - 1 - r;
      Bytes row(stride, 0);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t v = s.value(x, y);
        // Below 8 bits, the leftmost pixel goes in the most significant bits. At 4 bits, x = 0
        // shifts by 4 into the high nibble and x = 1 shifts by 0 into the low nibble.
        if (s.bpp < 8) {
          const int bit = x * s.bpp;
          row[bit / 8] |= std::uint8_t(v << (8 - s.bpp - bit % 8));
        } else {
          // Wider pixels are stored low byte first.
          for (int k = 0; k < s.bpp / 8; ++k) row[x * s.bpp / 8 + k] = (v >> (8 * k)) & 0xFF;
        }
      }
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
  }
  Bytes dib;
  Put32(dib, s.header);
  // The core header has no compression, size or colour-count fields.
  if (s.header == 12) {
    Put16(dib, w);
    Put16(dib, h);
    Put16(dib, 1);
    Put16(dib, s.bpp);
  } else {
    Put32(dib, w);
    // A negative height, stored as its two's complement, marks a top-down file.
    Put32(dib, s.top_down ? std::uint32_t(-h) : h);
    Put16(dib, 1);
    Put16(dib, s.bpp);
    Put32(dib, s.compression);
    // The image size field holds the byte count of the pixel data or RLE stream, and the colour
    // count holds the palette length.
    Put32(dib, pixels.size());
    Put32(dib, 2835);
    Put32(dib, 2835);
    Put32(dib, s.palette.size());
    Put32(dib, 0);
    if (s.header > 40) {
      for (std::size_t i = 0; i < 4; ++i) Put32(dib, i < s.masks.size() ? s.masks[i] : 0);
      // Pads the header with zeros to its declared size, after the four masks.
      dib.resize(s.header, 0);
    } else {
      for (auto m : s.masks) Put32(dib, m);
    }
  }
  for (Pixel p : s.palette) {
    dib.push_back(BlueOf(p));
    dib.push_back(GreenOf(p));
    dib.push_back(RedOf(p));
    // Palette entries for the core header have no fourth byte.
    if (s.header != 12) dib.push_back(0);
  }
  Bytes out;
  if (s.file_header) {
    out = {'B', 'M'};
    // The total size and the pixel offset both count the masks and palette, because those are part
    // of dib here.
    Put32(out, 14 + dib.size() + pixels.size());
    Put32(out, 0);
    Put32(out, 14 + dib.size());
  }
  out.insert(out.end(), dib.begin(), dib.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// The stored 24- or 32-bit value of Reference's pixel. Red sits in bits 16 to 23, as the masks in
// OneBitAndAlphaMask show, so the bytes written are blue, green, red.
std::uint32_t Bgr(int x, int y) {
  const Pixel p = kColours[y * 3 + x];
  return RgbPart(p);
}

TEST(Bmp, VariantsDecodeToTheSamePicture) {
  const std::vector<Pixel> palette(kColours, kColours + 6);
  auto index = [](int x, int y) { return std::uint32_t(y * 3 + x); };
  // Packs into 5-6-5 bits. (10, 20, 30) becomes red 1, green 5, blue 3.
  auto rgb565 = [](int x, int y) {
    const Pixel p = kColours[y * 3 + x];
    return std::uint32_t((RedOf(p) >> 3) << 11 | (GreenOf(p) >> 2) << 5 | (BlueOf(p) >> 3));
  };
  // RLE8, bottom row first: a literal run of three, end of line, then three runs of one, end.
  const Bytes rle = {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1};
  struct Case {
    const char* label;
    BmpFixture fixture;
  } cases[] = {
      {"24-bit bottom-up", {.value = Bgr}},
      {"24-bit top-down", {.top_down = true, .value = Bgr}},
      {"24-bit without file header", {.file_header = false, .value = Bgr}},
      {"32-bit, reserved byte zero", {.bpp = 32, .value = Bgr}},
      {"16-bit 565 masks",
       {.bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .value = rgb565}},
      {"8-bit paletted", {.bpp = 8, .palette = palette, .value = index}},
      {"8-bit paletted top-down", {.bpp = 8, .top_down = true, .palette = palette, .value = index}},
      {"4-bit paletted", {.bpp = 4, .palette = palette, .value = index}},
      {"8-bit core header", {.header = 12, .bpp = 8, .palette = palette, .value = index}},
      {"8-bit run-length", {.bpp = 8, .compression = 1, .palette = palette, .rle = rle}},
  };
  // 16-bit 565 cannot hold (10, 20, 30) exactly.
  Bitmap expected565 = Reference();
  // Blue 30 keeps 3 of 31 steps and reads back as 25, red 10 keeps 1 step and reads back as 8, and
  // green 20 keeps 5 of 63 steps and reads back as 20.
  expected565.Set(2, 1, Rgb(8, 20, 25));
  for (const auto& c : cases) {
    auto bmp = DecodeBmp(MakeBmp(c.fixture));
    ASSERT_TRUE(bmp) << c.label << ": " << bmp.Error();
    EXPECT_FALSE(bmp->HasAlpha()) << c.label;
    // Only the 16-bit case expects the lossy colour. Every other variant must decode to Reference
    // exactly.
    EXPECT_EQ(bmp.Value(), c.fixture.bpp == 16 ? expected565 : Reference()) << c.label;
  }
}

TEST(Bmp, OneBitAndAlphaMask) {
  // An 11-pixel checkerboard fits in one 4-byte row per line, with 11 bits used. (0,0) has index
  // 0, black, while (10,1) and (9,0) have odd x + y, index 1, white.
  auto mono = DecodeBmp(MakeBmp({.bpp = 1,
                                 .palette = {Rgb(0, 0, 0), Rgb(255, 255, 255)},
                                 .value = [](int x, int y) { return std::uint32_t((x + y) % 2); }},
                                11, 2));
  ASSERT_TRUE(mono) << mono.Error();
  EXPECT_EQ(mono->Get(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(mono->Get(10, 1), Rgb(255, 255, 255));
  EXPECT_EQ(mono->Get(9, 0), Rgb(255, 255, 255));

  // A 124-byte header with the alpha mask in the top byte. Alpha is x * 100, so column 0 gets 0
  // and column 2 gets 200.
  auto alpha = DecodeBmp(
      MakeBmp({.header = 124,
               .bpp = 32,
               .compression = 3,
               .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
               .value = [](int x, int y) { return Bgr(x, y) | std::uint32_t(x * 100) << 24; }}));
  ASSERT_TRUE(alpha) << alpha.Error();
  EXPECT_TRUE(alpha->HasAlpha());
  // A pixel with alpha 0 keeps its colour, red here, instead of being cleared.
  EXPECT_EQ(alpha->Get(0, 0), Argb(0, 255, 0, 0));
  EXPECT_EQ(alpha->Get(2, 1), Argb(200, 10, 20, 30));
}

// ---------------------------------------------------------------- GIF composition

int WriteGifBytes(GifFileType* gif, const GifByteType* data, int len) {
  // giflib output callback. The user data passed to EGifOpen is the Bytes buffer, and returning
  // len reports every byte as written.
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + len);
  return len;
}

// A 4 x 4 animation as other programs write them: a background frame, a frame at an offset
// that is restored to the previous picture afterwards, an interlaced frame that reaches past
// the right edge and uses a transparent index, and no loop block.
Bytes ComposedGif() {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteGifBytes, &err);
  // Indices 0 to 3 are black, red, green and blue. The screen background is index 0.
  GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 4, 4, 2, 0, map);
  auto frame = [&](int disposal, int delay_cs, int transparent, int left, int top, int w, int h,
                   bool interlace, std::vector<GifPixelType> rows) {
    // The fields are disposal, user-input flag, delay in hundredths of a second and transparent
    // index.
    GraphicsControlBlock gcb{disposal, false, delay_cs, transparent};
    GifByteType ext[4];
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&gcb, ext)), ext);
    EGifPutImageDesc(gif, left, top, w, h, interlace, nullptr);
    if (interlace) {  // rows are handed over in the order of the four passes
      const int order[] = {
          0, 2, 1, 3};  // for h = 4: pass 1 row 0, pass 2 none, pass 3 row 2, pass 4 rows 1, 3
      // rows stays in top-to-bottom order and is handed over in pass order, so the decoder must
      // undo the interlace.
      for (int r : order) EGifPutLine(gif, &rows[r * w], w);
    } else {
      for (int r = 0; r < h; ++r) EGifPutLine(gif, &rows[r * w], w);
    }
  };
  // Frame 1 fills the screen with index 1, red, and is left in place.
  frame(DISPOSE_DO_NOT, 10, NO_TRANSPARENT_COLOR, 0, 0, 4, 4, false,
        std::vector<GifPixelType>(16, 1));
  // Frame 2 paints a 2 x 2 green square at (1, 1) and is then undone, so frame 3 draws over frame
  // 1.
  frame(DISPOSE_PREVIOUS, 20, NO_TRANSPARENT_COLOR, 1, 1, 2, 2, false, {2, 2, 2, 2});
  // Frame 3 starts at x = 2 and is 4 wide, so its columns 4 and 5 fall off the screen. Index 0 is
  // transparent, so frame 1's red shows wherever index 0 appears.
  frame(DISPOSE_DO_NOT, 30, 0, 2, 0, 4, 4, true, {3, 0, 3, 0, 0, 3, 0, 3, 3, 0, 3, 0, 0, 3, 0, 3});
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
  return out;
}

TEST(Gif, FramesAreComposedWithDisposalTransparencyAndInterlace) {
  auto anim = DecodeGif(ComposedGif());
  ASSERT_TRUE(anim) << anim.Error();
  // No NETSCAPE block was written, and that reads back as loop count 0.
  EXPECT_EQ(anim->loop_count, 0);
  ASSERT_EQ(anim->frames.size(), 3u);
  const Pixel R = Rgb(255, 0, 0), G = Rgb(0, 255, 0), B = Rgb(0, 0, 255);
  EXPECT_EQ(anim->frames[0].bitmap, Bitmap(4, 4, R));
  // Each decoded frame is the whole composed screen, so frame 2's untouched corner still shows
  // frame 1's red.
  EXPECT_EQ(anim->frames[1].bitmap.Get(1, 1), G);
  EXPECT_EQ(anim->frames[1].bitmap.Get(2, 2), G);
  EXPECT_EQ(anim->frames[1].bitmap.Get(0, 0), R);
  // The second frame was restored: only the third frame's opaque pixels cover the first.
  const Bitmap& third = anim->frames[2].bitmap;
  // Frame 3's row 0 is 3, 0, 3, 0 from x = 2, giving blue at x = 2 and transparency at x = 3. Row
  // 1 is 0, 3, 0, 3, giving blue at x = 3.
  const char* expected[] = {"RRBR", "RRRB", "RRBR", "RRRB"};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(third.Get(x, y), expected[y][x] == 'B' ? B : R) << x << "," << y;
  // 30 hundredths of a second become 300 ms.
  EXPECT_EQ(anim->frames[2].delay_ms, 300);
  // Transparent pixels were filled from the frame beneath, so the composed frame is opaque.
  EXPECT_FALSE(third.HasAlpha());
}

// ---------------------------------------------------------------- damaged and hostile input

Bytes PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  // Builds the PNG signature and a lone IHDR chunk with the given width and height, bit depth 8
  // and colour type 6. There is no IDAT, so a decoder must judge the size from the header alone.
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes chunk = {'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) chunk.push_back((v >> (8 * i)) & 0xFF);
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  // Put32 writes low byte first, so setting its last byte gives the big-endian length 0, 0, 0, 13.
  // That is 4 bytes of width, 4 of height and 5 of settings.
  Put32(b, 0);
  b.back() = 13;  // big-endian length 13
  b.insert(b.end(), chunk.begin(), chunk.end());
  // The CRC covers the chunk type and data, so the chunk is well formed and only its size can be
  // refused.
  const std::uint32_t crc = crc32(0, chunk.data(), chunk.size());
  for (int i = 3; i >= 0; --i) b.push_back((crc >> (8 * i)) & 0xFF);
  return b;
}

Bytes Truncated(Bytes b, std::size_t keep) {
  // Asking to keep more than the size returns the bytes unchanged.
  b.resize(std::min(keep, b.size()));
  return b;
}

TEST(Pictures, DamagedOrHugeInputGivesAnError) {
  Bitmap small(16, 16, Rgb(1, 2, 3));
  small.Set(5, 5, Rgb(200, 100, 0));
  const Bytes png = EncodePng(small).Value();
  const Bytes jpeg = EncodeJpeg(small).Value();
  const Bytes gif = EncodeGif({16, 16, 0, {{small, 10}}}).Value();
  const Bytes bmp = MakeBmp({.value = Bgr});

  Bytes jpeg_huge = jpeg;  // the frame header's height and width, patched to 60000
  // Finds the first FF C0 frame marker. After its two length bytes and one precision byte, height
  // sits at i + 5 and width at i + 7, each big-endian.
  for (std::size_t i = 0; i + 8 < jpeg_huge.size(); ++i)
    if (jpeg_huge[i] == 0xFF && jpeg_huge[i + 1] == 0xC0) {
      jpeg_huge[i + 5] = jpeg_huge[i + 7] = 0xEA;
      jpeg_huge[i + 6] = jpeg_huge[i + 8] = 0x60;
      break;
    }
  Bytes png_bad_crc = png;
  // Flips one byte in the middle of the file, which a decoder that checks the data must notice.
  png_bad_crc[png.size() / 2] ^= 0x55;
  Bytes bmp_huge = bmp;
  // In MakeBmp's layout, width is at offset 18 and height at 22, after the 14-byte file header and
  // the 4-byte header size. The bit count is at 28.
  Put32At(bmp_huge, 18, 20000);
  Put32At(bmp_huge, 22, 20000);
  Bytes bmp_bad_depth = bmp;
  bmp_bad_depth[28] = 7;
  Bytes gif_huge = gif;
  // The screen width is the two bytes after the 6-byte signature, low byte first.
  gif_huge[6] = 0x20;  // screen width 20000
  gif_huge[7] = 0x4E;

  using Decoder = std::function<std::string(const Bytes&)>;
  // Turns a result into its error text, or an empty string on success, so each case must both fail
  // and explain why.
  auto error_of = [](auto result) { return result ? std::string() : result.Error(); };
  const Decoder png_dec = [&](const Bytes& b) { return error_of(DecodePng(b)); };
  const Decoder jpeg_dec = [&](const Bytes& b) { return error_of(DecodeJpeg(b)); };
  const Decoder bmp_dec = [&](const Bytes& b) { return error_of(DecodeBmp(b)); };
  const Decoder gif_dec = [&](const Bytes& b) { return error_of(DecodeGif(b)); };
  // A valid GIF signature followed by only four bytes, too few for the 7-byte screen descriptor.
  const Bytes garbage = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0x00, 0x13, 0x37};
  // At 30 bytes a BMP holds its file header and only 16 of the 40 info header bytes. Dropping its
  // last 3 bytes removes only the top row's padding, which must still count as cut. Twelve bytes
  // of GIF end inside the screen descriptor.
  struct Case {
    const char* label;
    Decoder decode;
    Bytes input;
  } cases[] = {
      {"png empty", png_dec, {}},
      {"png signature only", png_dec, Truncated(png, 8)},
      {"png cut in half", png_dec, Truncated(png, png.size() / 2)},
      {"png damaged data", png_dec, png_bad_crc},
      {"png too wide", png_dec, PngHeaderOnly(20000, 10)},
      {"png too many pixels", png_dec, PngHeaderOnly(10000, 10000)},
      {"png zero size", png_dec, PngHeaderOnly(0, 10)},
      {"jpeg empty", jpeg_dec, {}},
      {"jpeg header cut", jpeg_dec, Truncated(jpeg, 40)},
      {"jpeg too large", jpeg_dec, jpeg_huge},
      {"jpeg is a png", jpeg_dec, png},
      {"bmp empty", bmp_dec, {}},
      {"bmp header cut", bmp_dec, Truncated(bmp, 30)},
      {"bmp pixels cut", bmp_dec, Truncated(bmp, bmp.size() - 3)},
      {"bmp too large", bmp_dec, bmp_huge},
      {"bmp bad depth", bmp_dec, bmp_bad_depth},
      {"bmp paletted without palette", bmp_dec,
       MakeBmp({.bpp = 8, .value = [](int, int) { return 0u; }})},
      {"gif empty", gif_dec, {}},
      {"gif header cut", gif_dec, Truncated(gif, 12)},
      {"gif no frame yet", gif_dec, Truncated(gif, gif.size() / 2)},
      {"gif garbage", gif_dec, garbage},
      {"gif too large", gif_dec, gif_huge},
  };
  for (const auto& c : cases) EXPECT_NE(c.decode(c.input), "") << c.label;
}

}  // namespace
}  // namespace meldora

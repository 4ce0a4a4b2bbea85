// BMP and bare device-independent bitmaps, read by hand: the format is a header, an optional
// palette or channel masks, and rows padded to four bytes.
#include <bit>
#include <cstring>
#include <new>

#include "platform/pictures.h"

namespace meldora {
namespace {

// The values the header's compression field may hold that Decode accepts; any other value is
// refused.
enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// Little-endian reads with no bounds check of their own, since ByteView indexing does not check.
std::uint32_t U16(ByteView b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
std::uint32_t U32(ByteView b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

// One channel mask: where its bits sit and how to widen them to eight.
struct Channel {
  // The bits of a 16- or 32-bit pixel value that belong to this channel; 0 means the channel is
  // absent.
  std::uint32_t mask = 0;
  // The position of the mask's lowest set bit; shifting by it moves the channel's bits down to bit
  // 0.
  int shift = 0;
  // The largest value the mask's bits can hold. For example, mask 0x7C00 gives shift 10 and five
  // bits, so max is 31.
  std::uint64_t max = 0;
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      max = (std::uint64_t(1) << std::popcount(m)) - 1;
    }
  }
  std::uint8_t Get(std::uint32_t v) const {
    if (!mask) return 0;
    // Scales 0..max to 0..255, rounding to nearest. With max 31, the value 31 gives (7905 + 15) /
    // 31 = 255 and 16 gives 4095 / 31 = 132. A zero mask returns early, which avoids dividing by
    // zero.
    return std::uint8_t(((std::uint64_t(v & mask) >> shift) * 255 + max / 2) / max);
  }
};

// What Decode learns from the header, passed to DecodeRows or DecodeRle.
struct BmpLayout {
  int width = 0, height = 0;  // height positive; top_down says the row order
  bool top_down = false;
  int bpp = 0;
  std::uint32_t compression = kRgb;
  Channel r, g, b, a;
  std::vector<Pixel> palette;
  // The byte offset of the first stored pixel row within the whole input.
  std::size_t pixels_at = 0;
};

using Result = CodecResult<Bitmap>;

Result Fail(const char* why) {
  return Result::Fail(std::string("BMP: ") + why);
}

// Run-length coded 8- or 4-bit rows. Missing pixels stay palette colour 0; the data may end
// early, as damaged files do.
void DecodeRle(ByteView data, const BmpLayout& L, Bitmap& bmp) {
  // An index beyond the palette gives black rather than a palette colour.
  auto colour = [&](std::size_t i) { return i < L.palette.size() ? L.palette[i] : Rgb(0, 0, 0); };
  int x = 0, row = 0;
  std::size_t i = L.pixels_at;
  // Writes only inside the picture but always advances x, so a run that crosses the right edge is
  // clipped. Rows count from the bottom unless the picture is top-down.
  auto put = [&](std::size_t index) {
    if (x < L.width && row < L.height)
      bmp.Set(x, L.top_down ? row : L.height - 1 - row, colour(index));
    ++x;
  };
  // Each step needs a whole two-byte pair; decoding also stops once every row has been passed.
  while (i + 1 < data.size() && row < L.height) {
    const std::uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      // For 4 bits the two nibbles alternate, high nibble first: count 5 with value 0x12 gives the
      // indices 1, 2, 1, 2, 1.
      for (int k = 0; k < count && x < L.width; ++k)
        put(L.bpp == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0F));
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      // The skip's two offset bytes must both be present.
      if (i + 1 >= data.size()) break;
      x += data[i];
      row += data[i + 1];
      i += 2;
    } else {  // a literal run, padded to an even byte count
      const std::size_t n = value;
      // For 4 bits, n = 5 pixels take 3 bytes; the next line skips one more byte so the run ends
      // on an even offset.
      const std::size_t bytes = L.bpp == 8 ? n : (n + 1) / 2;
      if (i + bytes > data.size()) break;
      for (std::size_t k = 0; k < n; ++k)
        put(L.bpp == 8 ? data[i + k]
                       : (k % 2 == 0 ? data[i + k / 2] >> 4 : data[i + k / 2] & 0x0F));
      i += bytes + (bytes & 1);
    }
  }
}

Result DecodeRows(ByteView data, const BmpLayout& L) {
  // Rows are padded to whole 32-bit words. For example, a width of 3 at 24 bits is 72 bits, which
  // rounds up to 3 words, or 12 bytes.
  const std::uint64_t stride = ((std::uint64_t(L.width) * L.bpp + 31) / 32) * 4;
  // Computed in 64 bits and compared against what remains after pixels_at, so neither side can
  // wrap.
  if (L.pixels_at > data.size() || stride * L.height > data.size() - L.pixels_at)
    return Fail("the pixel data is truncated");
  Bitmap bmp(L.width, L.height);
  const bool paletted = L.bpp <= 8;
  if (paletted && L.palette.empty()) return Fail("a paletted picture without a palette");
  for (int row = 0; row < L.height; ++row) {
    const std::uint8_t* p = data.data() + L.pixels_at + stride * row;
    Pixel* out = bmp.Row(L.top_down ? row : L.height - 1 - row);
    for (int x = 0; x < L.width; ++x) {
      if (paletted) {
        // Pixels are packed from the most significant bit down. At 4 bits, x = 3 reads byte 1 with
        // shift 0 (the low nibble); at 1 bit, x = 0 uses shift 7.
        const int per_byte = 8 / L.bpp;
        const int shift = 8 - L.bpp * (x % per_byte + 1);
        const std::size_t index = (p[x / per_byte] >> shift) & ((1 << L.bpp) - 1);
        out[x] = index < L.palette.size() ? L.palette[index] : Rgb(0, 0, 0);
      } else if (L.bpp == 24) {
        // Each 24-bit pixel is stored as blue, green, red.
        out[x] = Rgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
      } else {
        // The offset is taken relative to the whole input because U16 and U32 index `data`.
        const std::uint32_t v =
            L.bpp == 16 ? U16(data, p - data.data() + 2 * x) : U32(data, p - data.data() + 4 * x);
        // Without an alpha mask the pixel is fully opaque.
        out[x] = Argb(L.a.mask ? L.a.Get(v) : 0xFF, L.r.Get(v), L.g.Get(v), L.b.Get(v));
      }
    }
  }
  if (L.a.mask) {
    // Many writers leave the alpha bytes zero: such a picture is opaque, not invisible.
    bool any = false;
    for (std::size_t i = 0, n = std::size_t(L.width) * L.height; i < n && !any; ++i)
      any = AlphaOf(bmp.Data()[i]) != 0;
    if (any) {
      bmp.SetHasAlpha(true);
    } else {
      // Sets every pixel's alpha to 0xFF.
      for (std::size_t i = 0, n = std::size_t(L.width) * L.height; i < n; ++i)
        bmp.Data()[i] |= 0xFF000000u;
    }
  }
  return bmp;
}

Result Decode(ByteView data) {
  std::size_t dib = 0;
  std::size_t file_offset = 0;
  // The 14-byte file header holds the pixel offset at byte 10. The 26-byte minimum covers the file
  // header plus the smallest (12-byte) header.
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (data.size() < 14 + 12) return Fail("the header is truncated");
    dib = 14;
    file_offset = U32(data, 10);
  }
  if (data.size() < dib + 4) return Fail("the header is truncated");
  const std::uint32_t header = U32(data, dib);
  const bool core = header == 12;
  if (!core && header != 40 && header != 52 && header != 56 && header != 64 && header != 108 &&
      header != 124)
    return Fail("not a BMP picture");
  // Every header field read below lies within the stated header size, so this one check covers
  // them all.
  if (data.size() < dib + header) return Fail("the header is truncated");

  BmpLayout L;
  std::int64_t height = 0;
  std::uint32_t colours_used = 0;
  // The 12-byte header has unsigned 16-bit sizes, so its height is never negative and its rows are
  // always bottom-up.
  if (core) {
    L.width = int(U16(data, dib + 4));
    height = U16(data, dib + 6);
    L.bpp = int(U16(data, dib + 10));
  } else {
    L.width = std::int32_t(U32(data, dib + 4));
    // Height is signed here; a negative value means the rows are stored top-down.
    height = std::int32_t(U32(data, dib + 8));
    L.bpp = int(U16(data, dib + 14));
    L.compression = U32(data, dib + 16);
    colours_used = U32(data, dib + 32);
  }
  L.top_down = height < 0;
  // Height is held in 64 bits, so negating the most negative 32-bit value cannot overflow.
  height = height < 0 ? -height : height;
  if (L.width <= 0 || height <= 0) return Fail("the picture has no pixels");
  // Sizes are checked before any bitmap is allocated.
  if (L.width > kMaxPictureSide || height > kMaxPictureSide ||
      std::int64_t(L.width) * height > kMaxPicturePixels)
    return Fail("the picture is too large");
  L.height = int(height);

  switch (L.bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return Fail("unsupported bits per pixel");
  }
  const bool rle = L.compression == kRle8 || L.compression == kRle4;
  if (L.compression == kRle8 && L.bpp != 8) return Fail("run-length coding needs 8 bits per pixel");
  if (L.compression == kRle4 && L.bpp != 4) return Fail("run-length coding needs 4 bits per pixel");
  const bool fields = L.compression == kBitfields || L.compression == kAlphaBitfields;
  if (!rle && !fields && L.compression != kRgb) return Fail("unsupported compression");
  if (fields && L.bpp != 16 && L.bpp != 32)
    return Fail("channel masks need 16 or 32 bits per pixel");

  std::size_t after_header = dib + header;
  if (fields) {
    std::size_t masks_at = dib + 40;
    const std::size_t mask_count = L.compression == kAlphaBitfields ? 4 : 3;
    // In the 40-byte header the masks follow the header, so the palette and pixels come after
    // them. Larger headers hold the masks inside themselves, at offset 40.
    if (header == 40) after_header += 4 * mask_count;  // the masks follow the short header
    if (data.size() < masks_at + 4 * mask_count) return Fail("the channel masks are truncated");
    L.r = Channel(U32(data, masks_at));
    L.g = Channel(U32(data, masks_at + 4));
    L.b = Channel(U32(data, masks_at + 8));
    if (mask_count == 4 || header >= 56) L.a = Channel(U32(data, masks_at + 12));
  } else if (L.bpp == 16) {
    L.r = Channel(0x7C00);
    L.g = Channel(0x03E0);
    L.b = Channel(0x001F);
  } else if (L.bpp == 32) {
    L.r = Channel(0x00FF0000);
    L.g = Channel(0x0000FF00);
    L.b = Channel(0x000000FF);
    if (header >= 56 && U32(data, dib + 52) == 0xFF000000u) L.a = Channel(0xFF000000u);
  }

  // The file header says where the pixels start; trust it over the palette size, which old
  // writers state loosely.
  const bool offset_known = file_offset >= after_header && file_offset < data.size();
  if (L.bpp <= 8) {
    // For example, 8 bits with colours_used 0 gives 256 entries, and colours_used 300 is capped at
    // 256. A known pixel offset leaving 64 bytes for 4-byte entries caps the count at 16.
    std::size_t count = colours_used ? colours_used : (std::size_t(1) << L.bpp);
    count = std::min<std::size_t>(count, std::size_t(1) << L.bpp);
    const std::size_t entry = core ? 3 : 4;
    if (offset_known) count = std::min<std::size_t>(count, (file_offset - after_header) / entry);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = after_header + i * entry;
      // Entries are stored blue, green, red. The palette stops at the end of the input, so it may
      // hold fewer than `count` colours.
      if (at + 3 > data.size()) break;
      L.palette.push_back(Rgb(data[at + 2], data[at + 1], data[at]));
    }
    after_header += count * entry;
  }
  L.pixels_at = offset_known ? file_offset : after_header;

  if (rle) {
    if (L.palette.empty()) return Fail("a paletted picture without a palette");
    if (L.pixels_at >= data.size()) return Fail("the pixel data is truncated");
    // Two bytes stand for at most 255 pixels (more only with skips, which real files use
    // sparingly): a file far too short for its size is damaged.
    if (std::int64_t(L.width) * L.height > std::int64_t(data.size() - L.pixels_at) * 4096)
      return Fail("the pixel data is truncated");
    // Filled with palette colour 0 first, so pixels the coded data skips or never reaches keep
    // that colour.
    Bitmap bmp(L.width, L.height, L.palette[0]);
    DecodeRle(data, L, bmp);
    return bmp;
  }
  return DecodeRows(data, L);
}

}  // namespace

CodecResult<Bitmap> DecodeBmp(ByteView bytes) {
  // Allocation failures from the bitmap or palette become an error result rather than an
  // exception.
  try {
    return Decode(bytes);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
}

}  // namespace meldora

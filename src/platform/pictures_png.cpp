// PNG through libpng. libpng reports errors by longjmp, so every libpng call runs inside a
// C-style function whose state lives in a struct owned by the caller: nothing with a
// destructor is skipped by the jump, and the caller cleans up in one place.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/pictures.h"

namespace meldora {
namespace {

// Shared between RunPngRead and its callbacks through libpng's io pointer, and owned by
// DecodePngWithText so cleanup happens after any jump.
struct PngReadState {
  ByteView input;
  std::size_t pos = 0;
  // Its 200 bytes match the size OnPngError passes to snprintf, because this buffer is the error
  // pointer.
  char error[200] = {};
  Bitmap bitmap;
  std::vector<std::uint8_t> rows;  // RGBA, one row after another
  std::vector<png_bytep> row_pointers;
  std::vector<PngText> texts;
  bool alpha = false;
};

// The error pointer is the error buffer given at png_create_read_struct or
// png_create_write_struct. png_longjmp does not return.
void OnPngError(png_structp png, png_const_charp msg) {
  auto* error = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(error, 200, "%s", msg ? msg : "unknown error");
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Raises png_error instead of reading past the end, which jumps back to RunPngRead's setjmp.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (length > st->input.size() - st->pos) png_error(png, "the picture ends too early");
  std::memcpy(out, st->input.data() + st->pos, length);
  st->pos += length;
}

// Called for the info before and after the image data, so texts from both places are collected.
// iTXt entries (compression above zero) keep their length in itxt_length.
void CollectTexts(png_structp png, png_infop info, PngReadState* st) {
  png_textp text = nullptr;
  int count = 0;
  if (png_get_text(png, info, &text, &count) <= 0 || !text) return;
  for (int i = 0; i < count; ++i) {
    PngText t;
    t.key = text[i].key ? text[i].key : "";
    std::size_t len = text[i].compression > 0 ? text[i].itxt_length : text[i].text_length;
    if (text[i].text) t.value.assign(text[i].text, len);
    st->texts.push_back(std::move(t));
  }
}

// Returns false on a libpng error (the text is in st->error). Throws only bad_alloc, from our
// own vectors, never through a libpng frame.
bool RunPngRead(png_structp png, png_infop info, png_infop end_info, PngReadState* st) {
  // A libpng error lands here and returns false with st->error filled.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, st, ReadFromMemory);
  // libpng itself then rejects larger dimensions while reading the header.
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  // Caps each ancillary chunk libpng allocates at 8 MiB.
  png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (width == 0 || height == 0 || width > png_uint_32(kMaxPictureSide) ||
      height > png_uint_32(kMaxPictureSide) || std::int64_t(width) * height > kMaxPicturePixels) {
    png_error(png, "the picture is too large");
  }
  // Deflate packs at most about 1032 bytes into one, so a file too short for its stated size
  // is refused before its pixels are allocated.
  const std::uint64_t raw = std::uint64_t(height) * (png_get_rowbytes(png, info) + 1);
  if (raw > std::uint64_t(st->input.size()) * 1100) png_error(png, "the picture ends too early");
  // Taken before the transforms, which add a filler alpha to every picture.
  st->alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);

  // The transforms below turn every colour type and depth into 8-bit RGBA rows.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run every interlace pass into full rows.
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Checks that the transforms really produced 4 bytes per pixel before the buffer is sized on
  // that assumption.
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
    png_error(png, "unexpected row layout");

  // The allocations below may throw bad_alloc straight out of this frame: no libpng frame is
  // in between, and the caller catches it.
  st->rows.assign(std::size_t(width) * height * 4, 0);
  st->row_pointers.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    st->row_pointers[y] = &st->rows[std::size_t(y) * width * 4];
  png_read_image(png, st->row_pointers.data());
  png_read_end(png, end_info);
  CollectTexts(png, info, st);
  CollectTexts(png, end_info, st);

  st->bitmap.Resize(int(width), int(height));
  const std::uint8_t* p = st->rows.data();
  Pixel* out = st->bitmap.Data();
  for (std::size_t i = 0, n = std::size_t(width) * height; i < n; ++i, p += 4)
    out[i] = Argb(st->alpha ? p[3] : 0xFF, p[0], p[1], p[2]);
  st->bitmap.SetHasAlpha(st->alpha);
  return true;
}

// Owned by EncodePng. The rows, row pointers and texts are prepared before any libpng call.
struct PngWriteState {
  Bytes output;
  char error[200] = {};
  bool out_of_memory = false;
  std::vector<std::uint8_t> rows;
  std::vector<png_bytep> row_pointers;
  std::vector<png_text> texts;
};

// The exception is caught here and only a flag is set, so png_error jumps from outside the catch
// and nothing throws through libpng.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* st = static_cast<PngWriteState*>(png_get_io_ptr(png));
  try {
    st->output.insert(st->output.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    st->out_of_memory = true;
  }
  if (st->out_of_memory) png_error(png, "out of memory");
}
void FlushMemory(png_structp) {}

// Expects st->row_pointers and st->texts filled by EncodePng. A libpng error returns false with
// st->error filled.
bool RunPngWrite(png_structp png, png_infop info, const Bitmap& bmp, PngWriteState* st) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, st, WriteToMemory, FlushMemory);
  const bool alpha = bmp.HasAlpha();
  // 8-bit RGB or RGBA, chosen from HasAlpha as EncodePng's channel count is.
  png_set_IHDR(png, info, png_uint_32(bmp.Width()), png_uint_32(bmp.Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!st->texts.empty()) png_set_text(png, info, st->texts.data(), int(st->texts.size()));
  png_write_info(png, info);
  png_write_image(png, st->row_pointers.data());
  png_write_end(png, info);
  return true;
}

// libpng allocates a text chunk's stated length before reading it, so a few damaged bytes
// could ask for gigabytes. Every chunk must fit in the bytes that follow it.
bool ChunksFit(ByteView b) {
  // Chunks start after the 8-byte signature. Each one is a big-endian 4-byte length, a 4-byte
  // type, the data and a 4-byte CRC, so it needs length + 12 bytes.
  std::size_t pos = 8;
  while (pos + 8 <= b.size()) {
    const std::uint64_t length =
        (std::uint64_t(b[pos]) << 24) | (b[pos + 1] << 16) | (b[pos + 2] << 8) | b[pos + 3];
    // For example, IHDR's length 13 needs 25 bytes from pos. The 64-bit length keeps the sum from
    // wrapping.
    if (length + 12 > b.size() - pos) return false;
    const bool end = std::memcmp(&b[pos + 4], "IEND", 4) == 0;
    pos += std::size_t(length) + 12;
    // Nothing after IEND is checked, and neither is a tail shorter than 8 bytes.
    if (end) break;
  }
  return true;
}

}  // namespace

// Returns the first entry with that key. A missing key gives the same empty string as an empty
// value.
std::string PngPicture::Text(std::string_view key) const {
  for (const auto& t : texts)
    if (t.key == key) return t.value;
  return {};
}

CodecResult<PngPicture> DecodePngWithText(ByteView bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return CodecResult<PngPicture>::Fail("not a PNG picture");
  // Checked before libpng sees the bytes, so no chunk's stated length exceeds the bytes that
  // follow it.
  if (!ChunksFit(bytes)) return CodecResult<PngPicture>::Fail("PNG: the picture ends too early");
  PngReadState st;
  st.input = bytes;
  // st.error becomes the error pointer that OnPngError writes to.
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, st.error, OnPngError, OnPngWarning);
  if (!png) return CodecResult<PngPicture>::Fail("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  png_infop end_info = png_create_info_struct(png);
  bool ok = false;
  std::string failure;
  if (!info || !end_info) {
    failure = "out of memory";
  } else {
    try {
      ok = RunPngRead(png, info, end_info, &st);
      if (!ok) failure = st.error;
    } catch (const std::bad_alloc&) {
      failure = "out of memory";
    }
  }
  // Accepts null info pointers, so it also runs when an info struct could not be created.
  png_destroy_read_struct(&png, info ? &info : nullptr, end_info ? &end_info : nullptr);
  if (!ok) return CodecResult<PngPicture>::Fail("PNG: " + failure);
  return PngPicture{std::move(st.bitmap), std::move(st.texts)};
}

// The same decode with the texts dropped.
CodecResult<Bitmap> DecodePng(ByteView bytes) {
  auto r = DecodePngWithText(bytes);
  if (!r) return CodecResult<Bitmap>::Fail(r.Error());
  return std::move(r->bitmap);
}

// Packs the pixels into byte rows before creating the libpng struct, so an allocation failure is a
// plain return.
CodecResult<Bytes> EncodePng(const Bitmap& bmp, const std::vector<PngText>& texts) {
  if (bmp.Empty()) return CodecResult<Bytes>::Fail("PNG: the picture is empty");
  PngWriteState st;
  try {
    const int channels = bmp.HasAlpha() ? 4 : 3;
    const std::size_t stride = std::size_t(bmp.Width()) * channels;
    st.rows.resize(stride * bmp.Height());
    st.row_pointers.resize(bmp.Height());
    for (int y = 0; y < bmp.Height(); ++y) {
      std::uint8_t* out = &st.rows[stride * y];
      st.row_pointers[y] = out;
      const Pixel* in = bmp.Row(y);
      for (int x = 0; x < bmp.Width(); ++x) {
        *out++ = RedOf(in[x]);
        *out++ = GreenOf(in[x]);
        *out++ = BlueOf(in[x]);
        if (channels == 4) *out++ = AlphaOf(in[x]);
      }
    }
    for (const auto& t : texts) {
      // PNG keywords are 1 to 79 bytes.
      if (t.key.empty() || t.key.size() > 79) return CodecResult<Bytes>::Fail("PNG: bad text key");
      png_text pt{};
      pt.compression = PNG_TEXT_COMPRESSION_NONE;
      // Points into the caller's strings, which live until EncodePng returns.
      pt.key = const_cast<char*>(t.key.c_str());
      pt.text = const_cast<char*>(t.value.c_str());
      pt.text_length = t.value.size();
      st.texts.push_back(pt);
    }
  } catch (const std::bad_alloc&) {
    return CodecResult<Bytes>::Fail("PNG: out of memory");
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, st.error, OnPngError, OnPngWarning);
  if (!png) return CodecResult<Bytes>::Fail("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  // A missing info struct skips writing and is reported as out of memory.
  bool ok = info && RunPngWrite(png, info, bmp, &st);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok)
    return CodecResult<Bytes>::Fail(std::string("PNG: ") + (info ? st.error : "out of memory"));
  return std::move(st.output);
}

}  // namespace meldora

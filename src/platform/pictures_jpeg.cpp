// JPEG through libjpeg(-turbo). Its fatal errors leave by longjmp from error_exit; as with
// PNG, the jumping function keeps its state in a caller-owned struct.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/pictures.h"

namespace meldora {
namespace {

// A progressive file may repeat scans without end; real pictures use a dozen or so.
constexpr int kMaxScans = 500;

// mgr is the first member, so the library's pointer to it converts back to the whole struct. jump
// is the landing point, and text holds the message for the caller.
struct JpegError {
  jpeg_error_mgr mgr;  // first, so the library's pointer converts back
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX] = {};
};

// Formats the library's message into text, then jumps back to the setjmp in RunJpegRead or
// RunJpegWrite. It never returns to libjpeg.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->text);
  std::longjmp(err->jump, 1);
}
void OnJpegMessage(j_common_ptr, int) {}  // warnings about damaged data: decode what there is

// libjpeg calls this periodically while decoding. It aborts through the same jump once the scan
// number passes kMaxScans.
void OnJpegProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
      auto* err = reinterpret_cast<JpegError*>(cinfo->err);
      std::snprintf(err->text, sizeof err->text, "too many scans");
      std::longjmp(err->jump, 1);
    }
  }
}

// Kept on the heap by the caller, so nothing with a destructor lives in the frame that longjmp
// leaves. created tells the caller whether jpeg_destroy_decompress is needed.
struct JpegReadState {
  jpeg_decompress_struct cinfo{};
  JpegError err;
  jpeg_progress_mgr progress{};
  std::vector<std::uint8_t> row;
  Bitmap bitmap;
  bool created = false;
};

bool RunJpegRead(ByteView bytes, JpegReadState* st) {
  jpeg_decompress_struct& cinfo = st->cinfo;
  cinfo.err = jpeg_std_error(&st->err.mgr);
  st->err.mgr.error_exit = OnJpegError;
  st->err.mgr.emit_message = OnJpegMessage;
  // The landing point is set before the first libjpeg call that can fail. A jump returns false
  // with err.text filled.
  if (setjmp(st->err.jump)) return false;
  jpeg_create_decompress(&cinfo);
  st->created = true;
  st->progress.progress_monitor = OnJpegProgress;
  cinfo.progress = &st->progress;
  // The decoder reads straight from the caller's bytes, which must outlive the decode.
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  // TRUE makes a file with only tables and no image an error.
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      cinfo.image_width > unsigned(kMaxPictureSide) ||
      cinfo.image_height > unsigned(kMaxPictureSide) ||
      std::int64_t(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels) {
    std::snprintf(st->err.text, sizeof st->err.text, "the picture is too large");
    return false;
  }
  // Even a picture of one flat colour needs some bits per 8 x 8 block: a file far too short
  // for its stated size is damaged, and is refused before its pixels are allocated.
  if (std::uint64_t(cinfo.image_width) * cinfo.image_height > std::uint64_t(bytes.size()) * 1000) {
    std::snprintf(st->err.text, sizeof st->err.text, "the picture ends too early");
    return false;
  }
  // CMYK and YCCK files are read as CMYK and converted below. Everything else is requested as RGB.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is known only after jpeg_start_decompress.
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  const int comps = cinfo.output_components;
  if ((cmyk && comps != 4) || (!cmyk && comps != 3)) {
    std::snprintf(st->err.text, sizeof st->err.text, "unsupported colour layout");
    return false;
  }
  // One row of samples, reused for every scanline.
  st->row.resize(std::size_t(w) * comps);
  st->bitmap.Resize(w, h);
  // Reads one scanline at a time straight into the bitmap's row. A short read ends the loop.
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    JSAMPROW rowp = st->row.data();
    if (jpeg_read_scanlines(&cinfo, &rowp, 1) != 1) break;
    Pixel* out = st->bitmap.Row(y);
    const std::uint8_t* p = st->row.data();
    for (int x = 0; x < w; ++x, p += comps) {
      // For example, samples 255, 0, 0, 128 give red 128.
      if (cmyk) {
        // Adobe writes CMYK inverted, so each channel times K gives the colour.
        out[x] = Rgb(std::uint8_t(p[0] * p[3] / 255), std::uint8_t(p[1] * p[3] / 255),
                     std::uint8_t(p[2] * p[3] / 255));
      } else {
        out[x] = Rgb(p[0], p[1], p[2]);
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

// jpeg_mem_dest allocates out and sets out_size. The caller copies the bytes and releases them
// with free.
struct JpegWriteState {
  jpeg_compress_struct cinfo{};
  JpegError err;
  std::vector<std::uint8_t> row;
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  bool created = false;
};

// st->row must already hold Width() * 3 bytes; EncodeJpeg sizes it before calling.
bool RunJpegWrite(const Bitmap& bmp, int quality, JpegWriteState* st) {
  jpeg_compress_struct& cinfo = st->cinfo;
  cinfo.err = jpeg_std_error(&st->err.mgr);
  st->err.mgr.error_exit = OnJpegError;
  st->err.mgr.emit_message = OnJpegMessage;
  if (setjmp(st->err.jump)) return false;
  jpeg_create_compress(&cinfo);
  st->created = true;
  jpeg_mem_dest(&cinfo, &st->out, &st->out_size);
  cinfo.image_width = JDIMENSION(bmp.Width());
  cinfo.image_height = JDIMENSION(bmp.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Quality is clamped to libjpeg's 1 to 100.
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Each bitmap row is packed into RGB bytes and written as one scanline.
  while (cinfo.next_scanline < cinfo.image_height) {
    const Pixel* in = bmp.Row(int(cinfo.next_scanline));
    std::uint8_t* p = st->row.data();
    for (int x = 0; x < bmp.Width(); ++x) {
      *p++ = RedOf(in[x]);
      *p++ = GreenOf(in[x]);
      *p++ = BlueOf(in[x]);
    }
    JSAMPROW rowp = st->row.data();
    jpeg_write_scanlines(&cinfo, &rowp, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

CodecResult<Bitmap> DecodeJpeg(ByteView bytes) {
  // FF D8 is the JPEG start-of-image marker.
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8)
    return CodecResult<Bitmap>::Fail("not a JPEG picture");
  auto st = std::make_unique<JpegReadState>();
  bool ok = false;
  std::string failure;
  try {
    ok = RunJpegRead(bytes, st.get());
    if (!ok) failure = st->err.text;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  }
  // Cleanup happens here, outside the jumping function, only when the decompressor was created.
  if (st->created) jpeg_destroy_decompress(&st->cinfo);
  if (!ok) return CodecResult<Bitmap>::Fail("JPEG: " + failure);
  return std::move(st->bitmap);
}

CodecResult<Bytes> EncodeJpeg(const Bitmap& bmp, int quality) {
  if (bmp.Empty()) return CodecResult<Bytes>::Fail("JPEG: the picture is empty");
  // The limit is the largest dimension libjpeg accepts.
  if (bmp.Width() > 65500 || bmp.Height() > 65500)
    return CodecResult<Bytes>::Fail("JPEG: the picture is too large");
  auto st = std::make_unique<JpegWriteState>();
  bool ok = false;
  std::string failure;
  try {
    // Sized here, inside the try, so an allocation failure is caught instead of happening in a
    // frame that longjmp can leave.
    st->row.resize(std::size_t(bmp.Width()) * 3);
    ok = RunJpegWrite(bmp, quality, st.get());
    if (!ok) failure = st->err.text;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  }
  if (st->created) jpeg_destroy_compress(&st->cinfo);
  Bytes result;
  // Bytes are copied only on success. free runs on both paths, and free(nullptr) does nothing.
  if (ok) result.assign(st->out, st->out + st->out_size);
  std::free(st->out);
  if (!ok) return CodecResult<Bytes>::Fail("JPEG: " + failure);
  return result;
}

}  // namespace meldora

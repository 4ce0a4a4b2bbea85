#pragma once
// Reading and writing pictures: PNG (with alpha and text chunks), JPEG, BMP and GIF (every
// frame of an animation with its delay; animated GIF89a written with a loop block).
//
// Every decoder takes the file's bytes and returns either a bitmap or an error text. Damaged,
// truncated or hostile input never crashes and never throws; pictures larger than
// kMaxPictureSide on a side or kMaxPicturePixels in all are refused before anything is
// allocated for them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/bitmap.h"

namespace meldora {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 64 * 1024 * 1024;
// An animation may hold many frames, but not more decoded pixels than this in all.
inline constexpr std::int64_t kMaxAnimationPixels = 128 * 1024 * 1024;

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// A value, or the text of why there is none.
template <class T>
class CodecResult {
 public:
  CodecResult(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  static CodecResult Fail(std::string error) { return CodecResult(ErrorText{std::move(error)}); }

  bool Ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<T>(state_); }
  const T& Value() const { return std::get<T>(state_); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // Empty when Ok().
  const std::string& Error() const {
    static const std::string none;
    return Ok() ? none : std::get<ErrorText>(state_).text;
  }

 private:
  struct ErrorText {
    std::string text;
  };
  explicit CodecResult(ErrorText e) : state_(std::move(e)) {}
  std::variant<T, ErrorText> state_;
};

// The formats told apart by their first bytes.
enum class PictureFormat { Unknown, Png, Jpeg, Bmp, Gif };
PictureFormat SniffPictureFormat(ByteView bytes);

// ---- PNG ----
struct PngText {
  std::string key;
  std::string value;
  friend bool operator==(const PngText&, const PngText&) = default;
};
struct PngPicture {
  Bitmap bitmap;               // HasAlpha() when the file has an alpha channel or transparency
  std::vector<PngText> texts;  // tEXt, zTXt and iTXt chunks in file order
  // The value of the first text chunk with this key, or empty.
  std::string Text(std::string_view key) const;
};
CodecResult<PngPicture> DecodePngWithText(ByteView bytes);
CodecResult<Bitmap> DecodePng(ByteView bytes);
// Writes RGBA when bmp.HasAlpha(), else RGB; texts become tEXt chunks (Latin-1 keys).
CodecResult<Bytes> EncodePng(const Bitmap& bmp, const std::vector<PngText>& texts = {});

// ---- JPEG ----
CodecResult<Bitmap> DecodeJpeg(ByteView bytes);  // always opaque
// quality 1..100 (clamped); alpha is dropped.
CodecResult<Bytes> EncodeJpeg(const Bitmap& bmp, int quality = 90);

// ---- BMP ----
// A .bmp file, or a bare device-independent bitmap (the header without the file header, as
// bitmap resources were stored). 1, 4, 8 (paletted, also run-length coded), 16, 24 and
// 32 bits per pixel, bottom-up or top-down. 32-bit pictures carry alpha only when their
// header gives an alpha mask.
CodecResult<Bitmap> DecodeBmp(ByteView bytes);

// ---- GIF ----
struct AnimationFrame {
  Bitmap bitmap;     // the whole picture as shown while this frame is on screen
  int delay_ms = 0;  // display time; GIF stores hundredths of a second
};
struct Animation {
  int width = 0, height = 0;
  int loop_count = 0;  // 0 = forever (also when the file has no loop block)
  std::vector<AnimationFrame> frames;
};
// All frames composited to full-size bitmaps (disposal methods and transparency applied).
// Transparent pixels get alpha 0 and the frames HasAlpha() when the file uses transparency.
CodecResult<Animation> DecodeGif(ByteView bytes);
// Writes a GIF89a with a NETSCAPE2.0 loop block and each frame's delay (rounded to
// hundredths). Frames smaller or larger than the animation are placed at the top-left and
// clipped. Colours: exact when all frames together use at most 256, else a median-cut
// palette shared by all frames. Pixels with alpha below 128 become transparent when a frame
// HasAlpha().
CodecResult<Bytes> EncodeGif(const Animation& animation);

// ---- Any format ----
// Sniffs the format; a GIF gives its first frame.
CodecResult<Bitmap> DecodePicture(ByteView bytes);

// Reads and decodes a picture file (refusing files over 256 MB).
CodecResult<Bitmap> LoadPictureFile(const std::filesystem::path& path);

}  // namespace meldora

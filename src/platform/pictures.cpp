// Format sniffing and the file helpers shared by every picture codec.
#include "platform/pictures.h"

#include <cstring>

#include "platform/file_io.h"

namespace meldora {

namespace {
// Equals 256 * 1024 * 1024 bytes. LoadPictureFile passes it to ReadWholeFile as the limit, and any
// failed read becomes the error "cannot read <path>".
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;
}

// Each test first checks that enough bytes exist, so short or empty input falls through to Unknown
// without reading past the end. The tests run in a fixed order, so the first signature that
// matches decides the format.
PictureFormat SniffPictureFormat(ByteView b) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return PictureFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureFormat::Jpeg;
  if (b.size() >= 6 &&
      (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
    return PictureFormat::Gif;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return PictureFormat::Bmp;
  // A bare device-independent bitmap starts with its header size.
  if (b.size() >= 4 && b[1] == 0 && b[2] == 0 && b[3] == 0 &&
      (b[0] == 12 || b[0] == 40 || b[0] == 52 || b[0] == 56 || b[0] == 64 || b[0] == 108 ||
       b[0] == 124))
    return PictureFormat::Bmp;
  return PictureFormat::Unknown;
}

CodecResult<Bitmap> DecodePicture(ByteView bytes) {
  switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Png:
      return DecodePng(bytes);
    case PictureFormat::Jpeg:
      return DecodeJpeg(bytes);
    case PictureFormat::Bmp:
      return DecodeBmp(bytes);
    // The first composited frame stands for the whole animation. When decoding fails, the GIF
    // decoder's error text is passed on unchanged.
    case PictureFormat::Gif: {
      auto anim = DecodeGif(bytes);
      if (!anim) return CodecResult<Bitmap>::Fail(anim.Error());
      return std::move(anim->frames.front().bitmap);
    }
    case PictureFormat::Unknown:
      break;
  }
  // Reached only for Unknown; every known format returns from inside the switch.
  return CodecResult<Bitmap>::Fail("not a picture of a known format");
}

CodecResult<Bitmap> LoadPictureFile(const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return CodecResult<Bitmap>::Fail("cannot read " + path.string());
  return DecodePicture(
      ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace meldora

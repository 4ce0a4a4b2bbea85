// Format sniffing and the file helpers shared by every picture codec.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

#include "platform/pictures.h"

namespace meldora {

namespace {
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;
}

PictureFormat SniffPictureFormat(ByteView b) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return PictureFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureFormat::Jpeg;
  if (b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
    return PictureFormat::Gif;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return PictureFormat::Bmp;
  // A bare device-independent bitmap starts with its header size.
  if (b.size() >= 4 && b[1] == 0 && b[2] == 0 && b[3] == 0 &&
      (b[0] == 12 || b[0] == 40 || b[0] == 52 || b[0] == 56 || b[0] == 64 || b[0] == 108 || b[0] == 124))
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
    case PictureFormat::Gif: {
      auto anim = DecodeGif(bytes);
      if (!anim) return CodecResult<Bitmap>::Fail(anim.Error());
      return std::move(anim->frames.front().bitmap);
    }
    case PictureFormat::Unknown:
      break;
  }
  return CodecResult<Bitmap>::Fail("not a picture of a known format");
}

CodecResult<Bytes> ReadPictureFileBytes(const std::filesystem::path& path) {
  using Result = CodecResult<Bytes>;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Result::Fail("cannot read " + path.string() + ": " + ec.message());
  if (size > kMaxFileBytes) return Result::Fail("the file " + path.string() + " is too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result::Fail("cannot open " + path.string());
  try {
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != std::streamsize(bytes.size())) return Result::Fail("cannot read " + path.string());
    return bytes;
  } catch (const std::bad_alloc&) {
    return Result::Fail("out of memory reading " + path.string());
  }
}

std::string WriteFileAtomically(const std::filesystem::path& path, ByteView bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return "cannot write " + path.string();
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return "cannot write " + path.string() + ": " + ec.message();
  }
  return {};
}

CodecResult<Bitmap> LoadPictureFile(const std::filesystem::path& path) {
  auto bytes = ReadPictureFileBytes(path);
  if (!bytes) return CodecResult<Bitmap>::Fail(bytes.Error());
  return DecodePicture(bytes.Value());
}

}  // namespace meldora

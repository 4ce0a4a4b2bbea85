/*
 * Reads the files the resource module is built from and checks their contents without the
 * program's own loaders. The manifest and the ZIP archive come in as byte vectors. DetectFormat
 * sniffs each file's leading bytes and gates ReadPictureInfo, DecodeBmp, ReadWav and MidiSeconds.
 * Those readers walk the fixed header fields or the chunk chains of PNG, BMP, JPEG, GIF, RIFF WAVE
 * and Standard MIDI data with the shared endian helpers. PNG pixels are decoded through libpng's
 * simplified API, and 24-bit BMP pixels by hand, into the same top-down RGBA layout. No state is
 * kept between calls.
 */
#include "resource_files.h"

#include <png.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace meldora::testing {
namespace {

// Reads a big-endian value at offset at with no bounds check, so callers first make sure at + 3
// lies inside d. For example, bytes 00 00 01 00 give 256.
std::uint32_t Be32(const Bytes& d, std::size_t at) {
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) |
         (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}
std::uint16_t Be16(const Bytes& d, std::size_t at) {
  return std::uint16_t((d[at] << 8) | d[at + 1]);
}
// Little-endian counterpart, used for the BMP, GIF and WAV header fields.
std::uint32_t Le32(const Bytes& d, std::size_t at) {
  return d[at] | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
         (std::uint32_t(d[at + 3]) << 24);
}
std::uint16_t Le16(const Bytes& d, std::size_t at) {
  return std::uint16_t(d[at] | (d[at + 1] << 8));
}
// Because magic is a C string, only the bytes before its first zero are compared. A buffer shorter
// than magic never matches.
bool StartsWith(const Bytes& d, const char* magic) {
  std::size_t n = std::strlen(magic);
  return d.size() >= n && std::memcmp(d.data(), magic, n) == 0;
}

}  // namespace

// A file that cannot be opened yields an empty vector, because the first getline already fails.
// Columns are kind, name, width, height, alpha and format, separated by tabs. A "-" keeps width or
// height at -1, and any other value must parse as an integer or std::stoi throws. Alpha is set
// only by the exact text "yes".
std::vector<ManifestEntry> ReadManifest() {
  std::vector<ManifestEntry> out;
  std::ifstream in(std::string(MELDORA_SOURCE_DIR) + "/resources/manifest.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestEntry e;
    std::string w, h, a;
    std::getline(fields, e.kind, '\t');
    std::getline(fields, e.name, '\t');
    std::getline(fields, w, '\t');
    std::getline(fields, h, '\t');
    std::getline(fields, a, '\t');
    std::getline(fields, e.format, '\t');
    if (w != "-") e.width = std::stoi(w);
    if (h != "-") e.height = std::stoi(h);
    e.alpha = a == "yes";
    out.push_back(e);
  }
  return out;
}

// Every entry that cannot be fully read is skipped without notice. That covers a failed stat, an
// unknown size, a directory name ending in '/', an entry that will not open, and a short read. An
// archive that will not open gives an empty map.
std::map<std::string, Bytes> ReadArchive(const std::string& path) {
  std::map<std::string, Bytes> out;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return out;
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) continue;
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;
    Bytes data(st.size);
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    if (!file) continue;
    // zip_fread is not called for an empty buffer, so a zero-length file reads as 0 bytes and is
    // still stored.
    zip_int64_t got = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    if (got == zip_int64_t(data.size())) out[name] = std::move(data);
  }
  zip_close(archive);
  return out;
}

// The checks run in a fixed order and the first match wins. Data that matches none of them is
// Unknown.
FileFormat DetectFormat(const Bytes& d) {
  if (StartsWith(d, "\x89PNG\r\n\x1a\n")) return FileFormat::Png;
  if (StartsWith(d, "BM")) return FileFormat::Bmp;
  if (d.size() > 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return FileFormat::Jpeg;
  if (StartsWith(d, "GIF89a") || StartsWith(d, "GIF87a")) return FileFormat::Gif;
  // The size test keeps the comparison at offset 8 inside the buffer.
  if (d.size() > 12 && StartsWith(d, "RIFF") && std::memcmp(d.data() + 8, "WAVE", 4) == 0)
    return FileFormat::Wav;
  if (StartsWith(d, "MThd")) return FileFormat::Midi;
  return FileFormat::Unknown;
}

// Unknown and any value outside the listed cases fall out of the switch and get "unknown".
const char* FormatName(FileFormat format) {
  switch (format) {
    case FileFormat::Png:
      return "png";
    case FileFormat::Bmp:
      return "bmp";
    case FileFormat::Jpeg:
      return "jpeg";
    case FileFormat::Gif:
      return "gif";
    case FileFormat::Wav:
      return "wav";
    case FileFormat::Midi:
      return "midi";
    case FileFormat::Unknown:
      break;
  }
  return "unknown";
}

std::optional<PictureInfo> ReadPictureInfo(const Bytes& d) {
  PictureInfo info;
  switch (DetectFormat(d)) {
    case FileFormat::Png:
      // IHDR must be the first chunk, right after the 8-byte signature and its 4-byte length.
      // Width sits at 16, height at 20 and colour type at 25. The 33 bytes are the signature plus
      // the 25-byte IHDR chunk.
      if (d.size() < 33 || std::memcmp(d.data() + 12, "IHDR", 4) != 0) return std::nullopt;
      info.width = int(Be32(d, 16));
      info.height = int(Be32(d, 20));
      info.alpha = d[25] == 6 || d[25] == 4;  // colour type RGBA or grey + alpha
      return info;
    case FileFormat::Bmp:
      // A negative BMP height marks top-down rows, so its magnitude is the row count. Alpha stays
      // false for BMP, GIF and JPEG.
      if (d.size() < 26) return std::nullopt;
      info.width = int(std::int32_t(Le32(d, 18)));
      info.height = std::abs(int(std::int32_t(Le32(d, 22))));
      return info;
    case FileFormat::Gif:
      if (d.size() < 10) return std::nullopt;
      // The GIF logical screen size follows the 6-byte signature.
      info.width = Le16(d, 6);
      info.height = Le16(d, 8);
      return info;
    case FileFormat::Jpeg: {
      // Segments are walked from just after the start marker. Each length counts itself but not
      // the marker pair, so 2 + length advances to the next segment; an APP0 of length 16 at
      // offset 2 leads to offset 20.
      std::size_t at = 2;
      while (at + 9 < d.size()) {
        // A segment that does not start with 0xFF ends the scan with nothing.
        if (d[at] != 0xFF) return std::nullopt;
        std::uint8_t marker = d[at + 1];
        std::uint16_t length = Be16(d, at + 2);
        // Frame headers are the markers 0xC0 to 0xCF except 0xC4, 0xC8 and 0xCC. In a frame header
        // the height is at +5 and the width at +7, and the loop bound keeps both readable.
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
          info.height = Be16(d, at + 5);
          info.width = Be16(d, at + 7);
          return info;
        }
        at += 2 + length;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Chunks start after the signature and take 12 + length bytes: length, type, data and CRC. The
// walk stops at IEND, or at a chunk that would run past the end. A keyword with no zero separator
// is dropped, and a repeated keyword keeps its last text.
std::map<std::string, std::string> PngText(const Bytes& d) {
  std::map<std::string, std::string> out;
  std::size_t at = 8;
  while (at + 12 <= d.size()) {
    std::uint32_t length = Be32(d, at);
    if (at + 12 + length > d.size()) break;
    std::string type(reinterpret_cast<const char*>(d.data() + at + 4), 4);
    if (type == "tEXt") {
      std::string body(reinterpret_cast<const char*>(d.data() + at + 8), length);
      auto zero = body.find('\0');
      if (zero != std::string::npos) out[body.substr(0, zero)] = body.substr(zero + 1);
    }
    if (type == "IEND") break;
    at += 12 + length;
  }
  return out;
}

// R ends up in the high byte: a pixel (0x12, 0x34, 0x56) gives 0x123456. Coordinates are not
// checked against width and height.
std::uint32_t Pixels::Rgb(int x, int y) const {
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}
std::uint8_t Pixels::Alpha(int x, int y) const {
  return rgba[(std::size_t(y) * width + x) * 4 + 3];
}

std::optional<Pixels> DecodePng(const Bytes& d) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, d.data(), d.size())) return std::nullopt;
  // Setting the format before finishing makes libpng convert any colour type to 8-bit RGBA. A row
  // stride of 0 asks for packed top-down rows, the layout Rgb and Alpha index.
  image.format = PNG_FORMAT_RGBA;
  Pixels px;
  px.width = int(image.width);
  px.height = int(image.height);
  px.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return px;
}

std::optional<Pixels> DecodeBmp(const Bytes& d) {
  // 54 bytes are the 14-byte file header plus the 40-byte info header.
  if (DetectFormat(d) != FileFormat::Bmp || d.size() < 54) return std::nullopt;
  std::uint32_t offset = Le32(d, 10);
  int width = int(std::int32_t(Le32(d, 18)));
  int height = int(std::int32_t(Le32(d, 22)));
  // Only 24 bits per pixel with compression 0 are accepted.
  if (Le16(d, 28) != 24 || Le32(d, 30) != 0 || width <= 0 || height == 0) return std::nullopt;
  bool bottom_up = height > 0;
  height = std::abs(height);
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes a stride of 16.
  std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  if (offset + stride * height > d.size()) return std::nullopt;
  Pixels px;
  px.width = width;
  px.height = height;
  px.rgba.resize(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // A positive height stores the bottom row first, so output row y reads stored row height - 1 -
    // y.
    const std::uint8_t* row = d.data() + offset + stride * (bottom_up ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &px.rgba[(std::size_t(y) * width + x) * 4];
      // Stored pixels are in BGR order, so they are swapped here into RGB.
      p[0] = row[x * 3 + 2];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3];
      p[3] = 255;
    }
  }
  return px;
}

std::optional<WavInfo> ReadWav(const Bytes& d) {
  if (DetectFormat(d) != FileFormat::Wav) return std::nullopt;
  WavInfo info;
  // Chunk walk starts after the 12-byte RIFF/WAVE header. Any chunk running past the end fails the
  // whole read.
  std::size_t at = 12;
  bool have_format = false;
  while (at + 8 <= d.size()) {
    std::string id(reinterpret_cast<const char*>(d.data() + at), 4);
    std::uint32_t size = Le32(d, at + 4);
    if (at + 8 + size > d.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      if (Le16(d, at + 8) != 1) return std::nullopt;  // PCM only
      info.channels = Le16(d, at + 10);
      info.rate = int(Le32(d, at + 12));
      info.bits = Le16(d, at + 22);
      have_format = true;
    } else if (id == "data" && have_format && info.bits == 16 && info.channels > 0 &&
               info.rate > 0) {
      std::size_t samples = size / 2;
      for (std::size_t i = 0; i < samples; ++i) {
        int v = std::int16_t(Le16(d, at + 8 + i * 2));
        info.peak = std::max(info.peak, std::abs(v));
      }
      // For example, 88200 data bytes in stereo at 22050 Hz give 44100 samples, which is 1.0
      // second.
      info.seconds = double(samples) / info.channels / info.rate;
      return info;
    }
    // Chunks of odd size are followed by one pad byte.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> MidiSeconds(const Bytes& d) {
  // The header chunk must have length 6.
  if (DetectFormat(d) != FileFormat::Midi || d.size() < 14 || Be32(d, 4) != 6) return std::nullopt;
  int tracks = Be16(d, 10);
  int division = Be16(d, 12);
  // A division with the top bit set is a time-code division, and it is refused, as is zero.
  if (division <= 0 || division & 0x8000) return std::nullopt;
  // Collect tempo changes (tick, microseconds per quarter) and the last tick of every track.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos;
  std::uint64_t end = 0;
  std::size_t at = 14;
  for (int t = 0; t < tracks; ++t) {
    if (at + 8 > d.size() || std::memcmp(d.data() + at, "MTrk", 4) != 0) return std::nullopt;
    // The cursor is reset to this end after the events, so the next track starts at its declared
    // position.
    std::size_t stop = at + 8 + Be32(d, at + 4);
    if (stop > d.size()) return std::nullopt;
    at += 8;
    std::uint64_t tick = 0;
    std::uint8_t status = 0;
    // Reads a variable-length number of at most four 7-bit groups, where a set high bit means more
    // follow. Five groups, or running past the track end, fail.
    auto vlq = [&](std::uint32_t& value) {
      value = 0;
      for (int i = 0; i < 4; ++i) {
        if (at >= stop) return false;
        std::uint8_t b = d[at++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    while (at < stop) {
      std::uint32_t delta;
      if (!vlq(delta)) return std::nullopt;
      tick += delta;
      if (at >= stop) return std::nullopt;
      std::uint8_t b = d[at];
      if (b == 0xFF) {
        if (at + 2 > stop) return std::nullopt;
        std::uint8_t type = d[at + 1];
        at += 2;
        std::uint32_t length;
        if (!vlq(length) || at + length > stop) return std::nullopt;
        // Records a tempo meta event of exactly three bytes, in microseconds per quarter note.
        if (type == 0x51 && length == 3)
          tempos.emplace_back(tick, (d[at] << 16) | (d[at + 1] << 8) | d[at + 2]);
        at += length;
      } else if (b == 0xF0 || b == 0xF7) {
        ++at;
        std::uint32_t length;
        if (!vlq(length) || at + length > stop) return std::nullopt;
        at += length;
      } else {
        // A data byte reuses the last status (running status). Without any earlier status the
        // track is refused.
        if (b & 0x80) {
          status = b;
          ++at;
        }
        if (!status) return std::nullopt;
        int kind = status >> 4;
        // Program change (0xC) and channel pressure (0xD) carry one data byte; other channel
        // messages carry two.
        at += (kind == 0xC || kind == 0xD) ? 1 : 2;
      }
    }
    end = std::max(end, tick);
    at = stop;
  }
  // Tempos from every track are merged in tick order.
  std::sort(tempos.begin(), tempos.end());
  double seconds = 0;
  std::uint64_t last = 0;
  // Until the first change the tempo is 500000 microseconds per quarter. With division 480 and a
  // last tick of 960, that gives 1.0 s. A change to 250000 at tick 480 gives 0.5 + 0.25 = 0.75 s
  // instead.
  std::uint32_t tempo = 500000;
  for (auto [tick, value] : tempos) {
    // Tempo changes after the last event of every track are ignored.
    if (tick > end) break;
    seconds += double(tick - last) * tempo / 1e6 / division;
    last = tick;
    tempo = value;
  }
  seconds += double(end - last) * tempo / 1e6 / division;
  return seconds;
}

}  // namespace meldora::testing

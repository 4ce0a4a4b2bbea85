#pragma once
// Small readers for the files of the resource module, enough to check them: the entries of the
// ZIP archive, the headers of PNG, BMP, JPEG and GIF pictures, PNG text chunks and pixels, WAV
// samples and the length of a MIDI song.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace meldora::testing {

using Bytes = std::vector<std::uint8_t>;

// One line of resources/manifest.tsv.
struct ManifestEntry {
  std::string kind, name, format;
  int width = -1, height = -1;  // -1: not a picture
  bool alpha = false;           // a PNG with an alpha channel is required
};
// The entries of the manifest in the source tree, in file order.
std::vector<ManifestEntry> ReadManifest();

// Every entry of a ZIP archive by its full name ("BITMAP/Ch02"); empty when it cannot be read.
std::map<std::string, Bytes> ReadArchive(const std::string& path);

enum class FileFormat { Unknown, Png, Bmp, Jpeg, Gif, Wav, Midi };
FileFormat DetectFormat(const Bytes& data);
const char* FormatName(FileFormat format);  // "png", "bmp", ... as the manifest writes them

struct PictureInfo {
  int width = 0;
  int height = 0;
  bool alpha = false;  // a PNG with an alpha channel
};
// Width, height and alpha from a picture's header; nothing for a damaged or unknown picture.
std::optional<PictureInfo> ReadPictureInfo(const Bytes& data);

// The tEXt chunks of a PNG.
std::map<std::string, std::string> PngText(const Bytes& data);

// Decoded pixels, 8-bit RGBA, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint32_t Rgb(int x, int y) const;  // 0xRRGGBB
  std::uint8_t Alpha(int x, int y) const;
};
std::optional<Pixels> DecodePng(const Bytes& data);
std::optional<Pixels> DecodeBmp(const Bytes& data);  // 24-bit uncompressed

struct WavInfo {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  double seconds = 0;
  int peak = 0;  // largest sample magnitude (16-bit)
};
std::optional<WavInfo> ReadWav(const Bytes& data);

// The playing time of a Standard MIDI File in seconds, following its tempo changes.
std::optional<double> MidiSeconds(const Bytes& data);

}  // namespace meldora::testing

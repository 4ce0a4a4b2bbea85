/*
 * Helpers for end-to-end tests: a fixture owning a temporary directory removed on destruction plus
 * a shared output folder, file reading, the first window size's layouts, screenshot saving and
 * sampling, and signing up a new player by driving the program's windows.
 */
#include "e2e_support.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/file_io.h"
#include "platform/pictures.h"

namespace meldora::e2e {

EndToEndTest::EndToEndTest(const std::string& stem) {
  // mkdtemp replaces the X's in place, so the pattern must be a writable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  dir_ = ::mkdtemp(pattern.data());
  out_ = std::filesystem::path(MELDORA_BINARY_DIR) / "tests" / "e2e_output";
  std::filesystem::create_directories(out_);
}

EndToEndTest::~EndToEndTest() {
  std::error_code ec;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(dir_, ec);
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

FirstSize FirstSizeLayouts() {
  const WindowPreset preset = PresetFor(1, 1280, 1024);
  const TableScale scale = TableScale::FromPreset(preset);
  return {preset, scale, ComputeMenuLayout(scale, preset.Width, preset.Height),
          LayoutTable(scale, 96)};
}

void SavePng(const Bitmap& shot, const std::filesystem::path& file) {
  Bitmap b = shot;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.Set(x, y, (b.Get(x, y) & 0x00F0F0F0) | 0xFF000000);
  auto png = EncodePng(b);
  ASSERT_TRUE(png);
  ASSERT_TRUE(WriteFileAtomically(file, png.Value()) == WriteStatus::Ok);
}

std::vector<Pixel> Region(const Bitmap& b, const Rect& r) {
  std::vector<Pixel> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(b.Get(x, y) & 0xFFFFFF);
  return out;
}

double GreenShare(const Bitmap& b) {
  int green = 0, all = 0;
  // Samples every fourth pixel each way; green means g above r and b by over 30, so (40, 100, 50)
  // counts.
  for (int y = 0; y < b.Height(); y += 4)
    for (int x = 0; x < b.Width(); x += 4, ++all) {
      const Pixel p = b.Get(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
      green += g > r + 30 && g > bl + 30;
    }
  return all ? double(green) / all : 0.0;
}

bool SignUpNewPlayer(testing::XvfbSession& x, const std::string& window, const Rect& newPlayer,
                     const std::function<bool()>& beforeEachClick, const std::string& name,
                     const std::string& password) {
  std::string welcome;
  // Each try runs the hook first and gives up if it fails, then clicks newPlayer's centre and
  // waits up to 5 s for a Welcome! window.
  const bool shown = WaitFor([&] {
    if (beforeEachClick && !beforeEachClick()) return false;
    if (!x.Click(window, newPlayer.x + newPlayer.w / 2, newPlayer.y + newPlayer.h / 2))
      return false;
    welcome = x.WaitForWindow("Welcome!", std::chrono::seconds(5));
    return !welcome.empty();
  });
  // The chain stops at the first failing step: name, Tab, password, Tab, password again, Return.
  return shown && x.Type(welcome, name) && x.Key(welcome, "Tab") && x.Type(welcome, password) &&
         x.Key(welcome, "Tab") && x.Type(welcome, password) && x.Key(welcome, "Return");
}

}  // namespace meldora::e2e

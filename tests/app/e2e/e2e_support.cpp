#include "e2e_support.h"

#include <fstream>
#include <sstream>

namespace meldora::e2e {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Pixel> Region(const Bitmap& b, const Rect& r) {
  std::vector<Pixel> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(b.Get(x, y) & 0xFFFFFF);
  return out;
}

double GreenShare(const Bitmap& b) {
  int green = 0, all = 0;
  for (int y = 0; y < b.Height(); y += 4)
    for (int x = 0; x < b.Width(); x += 4, ++all) {
      const Pixel p = b.Get(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
      green += g > r + 30 && g > bl + 30;
    }
  return all ? double(green) / all : 0.0;
}

}  // namespace meldora::e2e

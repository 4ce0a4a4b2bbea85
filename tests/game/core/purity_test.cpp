// The game core stays pure: no SDL, no platform header but the pure text helpers (code page
// 1251, blanks of fixed-width fields).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace meldora {
namespace {

TEST(GameCorePurity, IncludesNoSdlAndNoPlatformHeaderButText) {
  const std::filesystem::path dir = std::filesystem::path(MELDORA_SOURCE_DIR) / "src" / "game";
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string header = m[1];
      EXPECT_EQ(header.find("SDL"), std::string::npos) << entry.path() << ": " << header;
      if (header.rfind("platform/", 0) == 0) {
        EXPECT_TRUE(header == "platform/text.h" || header == "platform/text_fields.h") << entry.path() << ": " << header;
      }
      for (const char* os : {"unistd.h", "sys/", "thread", "socket"}) {
        EXPECT_EQ(header.find(os), std::string::npos) << entry.path() << ": " << header;
      }
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace meldora

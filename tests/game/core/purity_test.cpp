// The game core and the storage layer stay pure: no SDL, no platform header but the pure
// helpers of the text library (code page 1251, blanks of fixed-width fields, and for storage
// whole files in and out). The game core also reaches no operating-system service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace meldora {
namespace {

struct PureLayer {
  const char* folder;
  std::vector<std::string> platformHeaders;  // the only platform/ headers it may include
  bool osHeadersAllowed;
};

TEST(GameCorePurity, IncludesNoSdlAndNoPlatformHeaderButText) {
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  const PureLayer layers[] = {
      {"game", {"platform/text.h", "platform/text_fields.h"}, false},
      {"storage", {"platform/text.h", "platform/text_fields.h", "platform/file_io.h"}, true},
  };
  for (const PureLayer& layer : layers) {
    SCOPED_TRACE(layer.folder);
    const std::filesystem::path dir =
        std::filesystem::path(MELDORA_SOURCE_DIR) / "src" / layer.folder;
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
          EXPECT_NE(std::find(layer.platformHeaders.begin(), layer.platformHeaders.end(), header),
                    layer.platformHeaders.end())
              << entry.path() << ": " << header;
        }
        if (layer.osHeadersAllowed) continue;
        for (const char* os : {"unistd.h", "sys/", "thread", "socket"}) {
          EXPECT_EQ(header.find(os), std::string::npos) << entry.path() << ": " << header;
        }
      }
    }
    EXPECT_GT(files, 10);
  }
}

}  // namespace
}  // namespace meldora

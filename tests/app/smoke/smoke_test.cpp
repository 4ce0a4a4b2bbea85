// The executable, run headless: it opens its window on the dummy video driver, draws it
// and quits by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/pictures.h"

namespace meldora {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

ProgramRun RunMeldora(const std::string& args) {
  ProgramRun run;
  std::string command = std::string("'") + MELDORA_EXECUTABLE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Executable, PrintsItsVersion) {
  ProgramRun run = RunMeldora("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("meldora ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find_first_of("0123456789"), std::string::npos) << run.out;
}

TEST(Executable, RefusesUnknownArguments) {
  EXPECT_EQ(RunMeldora("--frames").status, 2);
  EXPECT_EQ(RunMeldora("--frames x").status, 2);
  EXPECT_EQ(RunMeldora("--no-such-option").status, 2);
}

TEST(Executable, RunsHeadlessAndWritesItsWindow) {
  std::filesystem::path shot = std::filesystem::current_path() / "meldora_smoke.png";
  std::filesystem::remove(shot);
  ProgramRun run = RunMeldora("--frames 3 --screenshot '" + shot.string() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  std::ifstream in(shot, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = DecodePng(bytes);
  ASSERT_TRUE(decoded) << decoded.Error();
  const Bitmap& bmp = decoded.Value();
  ASSERT_EQ(bmp.Dimensions(), (Size{760, 500}));
  // Something was drawn: a picture of many colours, not an empty window.
  std::set<Pixel> colours;
  for (int y = 0; y < bmp.Height(); y += 2)
    for (int x = 0; x < bmp.Width(); x += 2) colours.insert(RgbPart(bmp.Get(x, y)));
  EXPECT_GT(colours.size(), 16u);
  std::filesystem::remove(shot);
}

}  // namespace
}  // namespace meldora

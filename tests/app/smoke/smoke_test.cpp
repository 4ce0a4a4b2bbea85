// The executable, run headless: it opens its window on the dummy video driver, presents
// the test picture and quits by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

int CountInRows(const Bitmap& bmp, int top, int bottom, Pixel colour) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < bmp.Width(); ++x) n += bmp.Get(x, y) == colour;
  return n;
}

TEST(Executable, PresentsTheTestPictureHeadless) {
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

  const Pixel felt = Rgb(0, 100, 0), inverted = Rgb(255, 155, 255);
  struct Probe {
    int x, y;
    Pixel colour;
    const char* what;
  };
  const Probe probes[] = {
      {5, 5, felt, "background"},
      {55, 68, Rgb(255, 255, 255), "inside the card"},
      {55, 20, Rgb(0, 0, 0), "the card's top edge"},
      {90, 68, Rgb(0, 0, 0), "the card's right edge"},
      {91, 68, felt, "right of the card (right edge exclusive)"},
      {20, 20, felt, "the card's rounded corner"},
      {190, 30, inverted, "the inverted rounded rectangle"},
      {150, 50, felt, "the hole in the region"},
      {290, 80, inverted, "the rectangle joined to the region"},
      {290, 30, felt, "outside the region"},
      {328, 28, Rgb(200, 30, 30), "the picture from the program's resources"},
      {320, 20, felt, "the picture's transparent border"},
  };
  for (const auto& p : probes) EXPECT_EQ(bmp.Get(p.x, p.y), p.colour) << p.what;

  // A line of yellow text in each of the four faces, then white CJK text.
  for (int line = 0; line < 4; ++line)
    EXPECT_GT(CountInRows(bmp, 140 + 40 * line, 164 + 40 * line, Rgb(255, 255, 0)), 100) << "line " << line;
  EXPECT_GT(CountInRows(bmp, 300, 324, Rgb(255, 255, 255)), 50);
  std::filesystem::remove(shot);
}

}  // namespace
}  // namespace meldora

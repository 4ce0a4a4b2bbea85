// The executable, run headless: it opens its window on the dummy video driver in a folder
// with the club files, shows the title screen (or the menu), writes a screenshot and quits
// by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../support/free_port.h"
#include "../../support/temp_folder.h"
#include "platform/pictures.h"
#include "storage/club_shipped.h"

namespace meldora {
namespace {

// status keeps -1 when popen fails or when the child does not exit normally, so it never matches a
// real exit code from 0 to 255.
struct ProgramRun {
  int status = -1;
  std::string out;
};

// environment: assignments put before the program ("NAME=value ...").
ProgramRun RunMeldora(const std::string& args, const std::string& environment = "") {
  ProgramRun run;
  // env applies the assignments to the child alone. The executable path is single-quoted, but args
  // go in unquoted so the shell splits them, which is why callers quote paths themselves. 2>&1
  // merges stderr into the captured text.
  std::string command =
      "env " + environment + " '" + std::string(MELDORA_EXECUTABLE) + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status; a child killed by a signal fails WIFEXITED and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Executable, PrintsItsVersion) {
  ProgramRun run = RunMeldora("--version");
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 returns 0 only when the output starts with "meldora ".
  EXPECT_EQ(run.out.rfind("meldora ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find_first_of("0123456789"), std::string::npos) << run.out;
}

TEST(Executable, RefusesUnknownArguments) {
  // Status 2 is expected for a missing or non-numeric --frames value, an unknown option, a
  // --services without a value, and a base whose scheme is not http; the last must also name the
  // option.
  EXPECT_EQ(RunMeldora("--frames").status, 2);
  EXPECT_EQ(RunMeldora("--frames x").status, 2);
  EXPECT_EQ(RunMeldora("--no-such-option").status, 2);
  EXPECT_EQ(RunMeldora("--services").status, 2);
  ProgramRun bad = RunMeldora("--services ftp://club.example/");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("--services"), std::string::npos) << bad.out;
}

TEST(Executable, HelpListsEveryInterface) {
  ProgramRun run = RunMeldora("--help");
  EXPECT_EQ(run.status, 0);
  // Every option and environment variable listed must appear somewhere in the help text.
  for (const char* item :
       {"--version", "--frames", "--menu", "--screenshot", "--dir", "--services",
        "MELDORA_SERVICES", "XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    EXPECT_NE(run.out.find(item), std::string::npos) << item << "\n" << run.out;
}

// A folder of its own with the club files.
class ProgramFolder : public testing::TempFolder {
 public:
  // Both club files are shipped into the temporary folder, the .net one with the flag set.
  ProgramFolder() : TempFolder("meldora-smoke") {
    ShipClubFile(path() / "Tavlo4.clb", false);
    ShipClubFile(path() / "Tavlo4.net", true);
  }
};

Bitmap Screenshot(const ProgramFolder& folder, const std::string& extra) {
  const std::filesystem::path shot = folder.path() / "shot.png";
  // --frames 3 makes the program quit by itself, and extra is spliced in before --screenshot.
  ProgramRun run = RunMeldora("--dir '" + folder.path().string() + "' --frames 3 " + extra +
                              " --screenshot '" + shot.string() + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  std::ifstream in(shot, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = DecodePng(bytes);
  EXPECT_TRUE(decoded) << decoded.Error();
  // On a failed decode an empty Bitmap comes back, so the caller's ASSERT on the dimensions fails
  // instead of reading pixels.
  return decoded ? decoded.Value() : Bitmap();
}

TEST(Executable, ShowsTheTitleScreenHeadless) {
  ProgramFolder folder;
  const Bitmap bmp = Screenshot(folder, "");
  // ASSERT stops the test here, so the pixel reads below never run on a bitmap of another size.
  ASSERT_EQ(bmp.Dimensions(), (Size{760, 500}));
  EXPECT_EQ(bmp.Get(5, 5), Rgb(0, 0, 0));
  EXPECT_EQ(bmp.Get(130, 50), Rgb(255, 255, 255));
  EXPECT_EQ(bmp.Get(140, 300), Rgb(192, 192, 192));
  // The options are written at start and again at the end.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Tavlo4.ini"));
}

TEST(Executable, ReachesTheMenuWithTheServicesDown) {
  // The test starts no listener on this port, so every request to this base finds the services
  // down.
  const std::string base = "http://127.0.0.1:" + std::to_string(testing::FreePort()) + "/";
  // In the first pass the base comes through --services while the environment holds an invalid
  // value. In the second pass there is no option and the base comes through MELDORA_SERVICES
  // alone.
  for (const std::string& how : {"--services " + base, std::string()}) {
    ProgramFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    ProgramRun run =
        RunMeldora("--dir '" + folder.path().string() + "' --menu --frames 3 " + how +
                       " --screenshot '" + shot.string() + "'",
                   how.empty() ? "MELDORA_SERVICES=" + base : "MELDORA_SERVICES=nonsense");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The run's base never reaches the options file.
    std::ifstream in(folder.path() / "Tavlo4.ini", std::ios::binary);
    const std::string options((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_FALSE(options.empty());
    // The options file must have been written, and the base string must not appear in it.
    EXPECT_EQ(options.find(base), std::string::npos);
  }
  // A bad value in the environment is reported and ignored.
  ProgramFolder folder;
  ProgramRun run =
      RunMeldora("--dir '" + folder.path().string() + "' --frames 1", "MELDORA_SERVICES=nonsense");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("MELDORA_SERVICES"), std::string::npos) << run.out;
}

TEST(Executable, ShowsTheMenuHeadless) {
  ProgramFolder folder;
  const Bitmap bmp = Screenshot(folder, "--menu");
  ASSERT_EQ(bmp.Dimensions(), (Size{760, 500}));
  EXPECT_NE(bmp.Get(5, 5), Rgb(0, 0, 0)) << "the table background instead of the title's black";
}

}  // namespace
}  // namespace meldora

// The choice of the table's background picture, and the fall-back a missing library reports
// without touching the player's options.
#include "ui/table_background.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/card_families.h"

namespace meldora {
namespace {

TEST(TableBackground, PictureNameFollowsBackgroundColourAndSize) {
  struct Case {
    int background, colour, windowSize;
    const char* name;
  } cases[] = {
      {2, 0, 1, "FonG"},      {2, 0, 3, "FonGB"},    {1, 0, 1, "Fon01Gr"},  {2, 1, 1, "Fon02Re"},
      {10, 6, 2, "Fon10FiB"}, {99, 9, 1, "Fon10Fi"}, {0, -1, 1, "Fon01Gr"},
  };
  // The cases show that window size 2 or 3 adds a trailing B that size 1 lacks, that background 99
  // with colour 9 names the same stem as 10 with 6, and that 0 with -1 names the same as 1 with 0.
  for (const Case& c : cases) {
    EXPECT_EQ(BackgroundPictureName(c.background, c.colour, c.windowSize), c.name)
        << c.background << " " << c.colour << " " << c.windowSize;
  }
}

TEST(TableBackground, MissingLibrariesAreReportedAndTheOptionsStayAsTheyWere) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / "meldora-no-libraries";
  std::filesystem::create_directories(empty);
  const auto cwd = std::filesystem::current_path();
  // With the current folder switched to this empty one, the loader finds neither library there.
  std::filesystem::current_path(empty);
  Options o;
  o.Background = 5;
  o.BackgroundColour = 3;
  o.TableDesign = 1;
  // A copy taken before loading, so the check below proves the load itself changes no option.
  const Options before = o;
  const WindowPreset preset{};
  const LoadedBackground loaded = LoadBackgroundPicture(o, true, preset, ProgramResources());
  // Restored before the checks, so a failing expectation still leaves the folder as other tests
  // expect.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(o, before);
  EXPECT_EQ(loaded.Missing, (std::vector<std::string>{kLibraryGraphics, kLibraryBackgrounds}));
  EXPECT_TRUE(loaded.PurpleFellBack);
  EXPECT_TRUE(loaded.BackgroundFellBack);
  EXPECT_EQ(loaded.Picture.Width(), preset.Width);
  EXPECT_EQ(loaded.Picture.Height(), preset.Height);
  // The fallback goes into a copy only; it resets the design, background and colour to their first
  // choices.
  Options applied = o;
  ApplyBackgroundFallback(loaded, applied);
  EXPECT_EQ(applied.TableDesign, 0);
  EXPECT_EQ(applied.Background, 2);
  EXPECT_EQ(applied.BackgroundColour, 0);
}

}  // namespace
}  // namespace meldora

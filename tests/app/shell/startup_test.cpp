// Start-up: options read (or defaults), the title screen, the club files checked before
// anything else is prepared, the options saved again and the music file written.
#include "shell_fixture.h"

#include "phrases/phrases.h"
#include "storage/club_file.h"
#include "storage/options_file.h"

namespace meldora {
namespace {

using StartupTest = ShellTest;

TEST_F(StartupTest, MissingOptionsFileStartsWithDefaultsOnTheTitleScreen) {
  ShipClubs();
  MainWindow& w = Start();
  ASSERT_TRUE(started_);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(w.TitleScreenOn());
  EXPECT_FALSE(w.MenuScreenOn());
  EXPECT_FALSE(w.GameActive());
  EXPECT_EQ(w.Caption(), "Meldora");
  EXPECT_EQ(w.ClientWidth(), 760);
  EXPECT_EQ(w.ClientHeight(), 500);
  // A new installation: the defaults, not yet counted by the statistics service (there is no
  // network here) and not yet liked.
  Options expected = DefaultOptions("Mr.X");
  expected.StatsReported = false;
  expected.StatsSent = false;
  EXPECT_EQ(w.Opts(), expected);
  EXPECT_EQ(CurrentLanguage(), 0);
  // The options are saved again at start; the song waits in the temporary folder.
  EXPECT_EQ(ReadFile(paths_.OptionsFile()), FormatOptions(expected));
  EXPECT_TRUE(std::filesystem::exists(paths_.MusicFile()));
  // The title picture is on the window: black corners, the silver panel.
  EXPECT_EQ(session_.WindowPixel(w, 5, 5), Rgb(0, 0, 0));
  EXPECT_EQ(session_.WindowPixel(w, 140, 300), Rgb(192, 192, 192));
  // The game's entries of the pop-up menu are off; radio and chat stay off.
  for (PopupItem item : {PopupItem::GeneralScore, PopupItem::ExitToMenu, PopupItem::ChangeName, PopupItem::Radio,
                         PopupItem::Chat})
    EXPECT_FALSE(w.PopupEntry(item).Enabled);
}

TEST_F(StartupTest, OptionsFileIsApplied) {
  ShipClubs();
  Options o = DefaultOptions("Mr.X");
  o.Language = 2;
  o.ClubColumn = 2;
  o.FontLarge = "Arial";
  o.ScaleLarge = 120;
  WriteFile(paths_.OptionsFile(), FormatOptions(o));
  MainWindow& w = Start();
  ASSERT_TRUE(started_);
  EXPECT_EQ(w.Opts().Language, 2);
  EXPECT_EQ(CurrentLanguage(), 2);
  EXPECT_EQ(w.Opts().ClubColumn, 2);
  // Font names go back to their defaults at every start; the scales stay.
  EXPECT_EQ(w.Opts().FontLarge, "Comic Sans MS");
  EXPECT_EQ(w.Opts().ScaleLarge, 120);
  SetLanguage(0);
}

// A digit of the top ten changed by hand.
std::string Tampered(const std::string& bytes) {
  std::string b = bytes;
  const std::size_t line6 = 5 * (59 + 2);
  const std::size_t digit = b.find_first_of("0123456789", line6);
  b[digit] = b[digit] == '9' ? '8' : static_cast<char>(b[digit] + 1);
  return b;
}

TEST_F(StartupTest, AMissingOrDamagedClubFileClosesTheProgram) {
  struct Case {
    const char* what;
    bool damageLocal, removeNet, damageNet;
    int phrase;
    bool local;
  };
  const Case cases[] = {
      {"local file damaged", true, false, false, 92, true},
      {"network file missing", false, true, false, 93, false},
      {"network file damaged", false, false, true, 92, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    window_.reset();
    ShipClubs();
    if (c.damageLocal) WriteFile(paths_.ClubLocal(), Tampered(ReadFile(paths_.ClubLocal())));
    if (c.removeNet) std::filesystem::remove(paths_.ClubNet());
    if (c.damageNet) WriteFile(paths_.ClubNet(), Tampered(ReadFile(paths_.ClubNet())));
    // The user's options file stays as it was.
    Options o = DefaultOptions("Mr.X");
    o.WindowSize = 3;
    const std::string optionsBytes = FormatOptions(o);
    WriteFile(paths_.OptionsFile(), optionsBytes);

    MainWindow& w = Start();
    EXPECT_FALSE(started_);
    const std::filesystem::path path = c.local ? paths_.ClubLocal() : paths_.ClubNet();
    const std::string expected = std::string(c.phrase == 92 ? "The incorrect file" : "Can`t find the file") +
                                 " \"" + path.string() + "\"!";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], expected);
    EXPECT_FALSE(w.IsShown());
    EXPECT_EQ(ReadFile(paths_.OptionsFile()), optionsBytes);
    // Leaving the title is no longer possible.
    w.LeaveTitle();
    EXPECT_FALSE(w.MenuScreenOn());
    std::filesystem::remove(paths_.ClubLocal());
    std::filesystem::remove(paths_.ClubNet());
  }
}

TEST_F(StartupTest, TheTitleScreenAnimatesOnTheMainLoop) {
  ShipClubs();
  MainWindow& w = Start();
  const auto colours = w.Title().Colours();
  const Point suit = w.Title().SuitPositions()[0];
  session_.Advance(20 * 12);
  EXPECT_NE(w.Title().Colours(), colours);
  EXPECT_GT(w.Title().SuitPositions()[0].x, suit.x);
  EXPECT_EQ(w.Timer1().Interval(), 20);
  EXPECT_TRUE(w.TitleScreenOn());
}

}  // namespace
}  // namespace meldora

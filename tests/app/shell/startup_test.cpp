// Start-up: options read (or defaults), the title screen, the club files checked before
// anything else is prepared, the options saved again and the music file written.
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "phrases/phrases.h"
#include "platform/resources.h"
#include "shell_fixture.h"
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
  for (PopupItem item : {PopupItem::GeneralScore, PopupItem::ExitToMenu, PopupItem::ChangeName,
                         PopupItem::Radio, PopupItem::Chat})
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
    const std::string expected =
        std::string(c.phrase == 92 ? "The incorrect file" : "Can`t find the file") + " \"" +
        path.string() + "\"!";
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

// Every pair of states of the two club files: the local file is checked first, then the
// network file; bad attributes are a warning after which the check goes on, a missing or
// damaged file is named with its own message and closes the program.
TEST_F(StartupTest, EveryPairOfClubFileStates) {
  enum State { Ok, BadAttributes, Missing, Damaged };
  static constexpr const char* kNames[] = {"ok", "bad attributes", "missing", "damaged"};
  auto message = [](State s, const std::filesystem::path& p) -> std::string {
    switch (s) {
      case BadAttributes:
        return "The file \"" + p.string() +
               "\" has incorrect attributes!\n\rThe work of the program will be incorrect!";
      case Missing:
        return "Can`t find the file \"" + p.string() + "\"!";
      case Damaged:
        return "The incorrect file \"" + p.string() + "\"!";
      case Ok:
        break;
    }
    return {};
  };
  for (State local : {Ok, BadAttributes, Missing, Damaged}) {
    for (State net : {Ok, BadAttributes, Missing, Damaged}) {
      SCOPED_TRACE(std::string("local ") + kNames[local] + ", network " + kNames[net]);
      errors.clear();
      window_.reset();
      for (const auto& p : {paths_.ClubLocal(), paths_.ClubNet()}) {
        if (std::filesystem::exists(p))
          std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                       std::filesystem::perm_options::add);
        std::filesystem::remove(p);
      }
      ShipClubs();
      auto prepare = [&](State s, const std::filesystem::path& p) {
        if (s == Missing) std::filesystem::remove(p);
        if (s == Damaged) WriteFile(p, Tampered(ReadFile(p)));
        if (s == BadAttributes)
          std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                       std::filesystem::perm_options::remove);
      };
      prepare(local, paths_.ClubLocal());
      prepare(net, paths_.ClubNet());
      std::vector<std::string> expected;
      if (local != Ok) expected.push_back(message(local, paths_.ClubLocal()));
      const bool localFatal = local == Missing || local == Damaged;
      if (!localFatal && net != Ok) expected.push_back(message(net, paths_.ClubNet()));
      const bool closes = localFatal || net == Missing || net == Damaged;
      MainWindow& w = Start();
      EXPECT_EQ(errors, expected);
      EXPECT_EQ(started_, !closes);
      EXPECT_EQ(w.IsShown(), !closes);
    }
  }
  for (const auto& p : {paths_.ClubLocal(), paths_.ClubNet()})
    if (std::filesystem::exists(p))
      std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
}

// The song is written afresh at every start, whatever was left in the temporary folder; when
// the file there cannot be replaced it goes to a folder of the user's own.
TEST_F(StartupTest, EveryStartWritesItsSong) {
  const auto song = ProgramResources().Read(ResourceKind::RawData, "MidiSong");
  ASSERT_TRUE(song);
  const std::string songBytes(song->begin(), song->end());
  const std::filesystem::path ownFolder =
      paths_.TempDir / ("meldora-" + std::to_string(::getuid()));
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::filesystem::path expected;
  } cases[] = {
      {"nothing there", [] {}, paths_.MusicFile()},
      {"a killed run's file", [this] { WriteFile(paths_.MusicFile(), "MThd stale"); },
       paths_.MusicFile()},
      {"an empty file", [this] { WriteFile(paths_.MusicFile(), ""); }, paths_.MusicFile()},
      {"something that cannot be replaced",
       [this] { std::filesystem::create_directories(paths_.MusicFile() / "x"); },
       ownFolder / paths_.MusicFile().filename()},
  };
  ShipClubs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.reset();
    errors.clear();
    c.leave();
    MainWindow& w = Start();
    ASSERT_TRUE(started_);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(w.MusicPath(), c.expected);
    EXPECT_EQ(ReadFile(c.expected), songBytes);
    window_.reset();
    EXPECT_FALSE(std::filesystem::exists(c.expected)) << "the run removes what it wrote";
    std::filesystem::remove_all(paths_.MusicFile());
  }
}

TEST(AppPaths, TheMusicGoesToTheUsersOwnTemporaryFolder) {
  const std::filesystem::path here = std::filesystem::temp_directory_path();
  const std::string runtime = (here / "meldora-runtime-test").string(),
                    tmp = (here / "meldora-tmp-test").string();
  std::filesystem::create_directories(runtime);
  std::filesystem::create_directories(tmp);
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto oldRuntime = keep("XDG_RUNTIME_DIR"), oldTmp = keep("TMPDIR");
  struct Case {
    const char* runtime;
    const char* tmp;
    std::string expected;
  } cases[] = {
      {runtime.c_str(), tmp.c_str(), runtime}, {nullptr, tmp.c_str(), tmp}, {"", tmp.c_str(), tmp},
      {"/no/such/folder", tmp.c_str(), tmp},   {nullptr, nullptr, "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.runtime ? c.runtime : "-") + " " + (c.tmp ? c.tmp : "-"));
    if (c.runtime)
      ::setenv("XDG_RUNTIME_DIR", c.runtime, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    if (c.tmp)
      ::setenv("TMPDIR", c.tmp, 1);
    else
      ::unsetenv("TMPDIR");
    EXPECT_EQ(PathsForProgram("/opt/meldora").MusicFile(),
              std::filesystem::path(c.expected) / "temp62_25.mid");
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      ::setenv(name, v->c_str(), 1);
    else
      ::unsetenv(name);
  };
  restore("XDG_RUNTIME_DIR", oldRuntime);
  restore("TMPDIR", oldTmp);
  std::filesystem::remove_all(runtime);
  std::filesystem::remove_all(tmp);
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

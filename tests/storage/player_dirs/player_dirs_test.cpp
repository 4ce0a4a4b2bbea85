// Where the player's files live: a build or portable copy keeps them beside the program, an
// installed game (its folder read-only or without the game's files) in the XDG folders, --dir
// overrides both; and the first start in the XDG folders creates them and copies the shipped
// club files without touching the install folder.
#include "storage/player_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "storage/club_file.h"
#include "temp_dir.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Facts for an installed game: the program and its data in separate system folders, with the
// writable and game-files flags left at their defaults.
PlayerDirFacts Installed() {
  PlayerDirFacts f;
  f.ExecutableDir = "/usr/games";
  f.InstalledDataDir = "/usr/share/meldora";
  f.Home = "/home/ann";
  return f;
}

// Facts for a build: a writable program folder that holds the game files and help, so the player's
// files stay beside the program.
PlayerDirFacts Build() {
  PlayerDirFacts f;
  f.ExecutableDir = "/src/meldora/build/bin";
  f.ExecutableDirWritable = true;
  f.ExecutableDirHoldsGameFiles = true;
  f.ExecutableDirHasHelp = true;
  f.Home = "/home/ann";
  return f;
}

TEST(PlayerDirs, WhereEachKindOfStartKeepsTheFiles) {
  struct Case {
    const char* what;
    PlayerDirFacts facts;
    PlayerDirMode mode;
    const char *config, *data, *userFile, *download;
  };
  // Each variant changes one fact of a base case to show which fact moves the choice of folders.
  PlayerDirFacts readOnlyPortable = Build();
  readOnlyPortable.ExecutableDirWritable = false;
  PlayerDirFacts freshPrefix = Installed();
  freshPrefix.ExecutableDirWritable = true;  // a prefix of one's own, but no game files in it
  PlayerDirFacts xdgSet = Installed();
  xdgSet.XdgConfigHome = "/cfg";
  xdgSet.XdgDataHome = "/data/";
  PlayerDirFacts xdgRelative = Installed();
  xdgRelative.XdgConfigHome = "cfg";
  xdgRelative.XdgDataHome = "data";
  PlayerDirFacts dirOption = Build();
  dirOption.DirOption = "/tmp/club/";
  PlayerDirFacts dirOptionInstalled = Installed();
  dirOptionInstalled.DirOption = "/tmp/club";
  PlayerDirFacts inRoot = Build();
  inRoot.ExecutableDir = "/";
  PlayerDirFacts noHome = Installed();
  noHome.Home.clear();
  noHome.XdgConfigHome = "/cfg";

  // With --dir, the user file and downloads go to the parent of the given folder, and a trailing
  // slash stays in the config and data paths. In a build, downloads go to the folder above bin,
  // and in the root folder the parent of / is / itself.
  const std::vector<Case> cases = {
      {"a build", Build(), PlayerDirMode::Portable, "/src/meldora/build/bin",
       "/src/meldora/build/bin", "/src/meldora/build/QovUser.qov", "/src/meldora/build"},
      {"an installed game", Installed(), PlayerDirMode::Xdg, "/home/ann/.config/meldora",
       "/home/ann/.local/share/meldora", "/home/ann/.local/share/meldora/QovUser.qov",
       "/home/ann/.local/share/meldora"},
      {"a portable copy on a read-only medium", readOnlyPortable, PlayerDirMode::Xdg,
       "/home/ann/.config/meldora", "/home/ann/.local/share/meldora",
       "/home/ann/.local/share/meldora/QovUser.qov", "/home/ann/.local/share/meldora"},
      {"a writable prefix without game files", freshPrefix, PlayerDirMode::Xdg,
       "/home/ann/.config/meldora", "/home/ann/.local/share/meldora",
       "/home/ann/.local/share/meldora/QovUser.qov", "/home/ann/.local/share/meldora"},
      {"XDG folders set", xdgSet, PlayerDirMode::Xdg, "/cfg/meldora", "/data/meldora",
       "/data/meldora/QovUser.qov", "/data/meldora"},
      {"relative XDG folders are ignored", xdgRelative, PlayerDirMode::Xdg,
       "/home/ann/.config/meldora", "/home/ann/.local/share/meldora",
       "/home/ann/.local/share/meldora/QovUser.qov", "/home/ann/.local/share/meldora"},
      {"--dir beside a build", dirOption, PlayerDirMode::DirOption, "/tmp/club/", "/tmp/club/",
       "/tmp/QovUser.qov", "/tmp"},
      {"--dir for an installed game", dirOptionInstalled, PlayerDirMode::DirOption, "/tmp/club",
       "/tmp/club", "/tmp/QovUser.qov", "/tmp"},
      {"a program in the root folder", inRoot, PlayerDirMode::Portable, "/", "/", "/QovUser.qov",
       "/"},
      {"no home, XDG config set", noHome, PlayerDirMode::Xdg, "/cfg/meldora", "/cfg/meldora",
       "/cfg/meldora/QovUser.qov", "/cfg/meldora"},
  };
  // In every case the history and recording folders sit under the data folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlayerDirs d = ResolvePlayerDirs(c.facts);
    EXPECT_EQ(d.Mode, c.mode);
    EXPECT_EQ(d.ConfigDir, fs::path(c.config));
    EXPECT_EQ(d.DataDir, fs::path(c.data));
    EXPECT_EQ(d.UserFile, fs::path(c.userFile));
    EXPECT_EQ(d.DownloadDir, fs::path(c.download));
    EXPECT_EQ(d.HistoryDir(), fs::path(c.data) / "History");
    EXPECT_EQ(d.RecordingsDir(), fs::path(c.data) / "GIFGame");
  }
}

TEST(PlayerDirs, LibrariesHelpAndShippedClubs) {
  // An installed game searches the program folder, then the installed data folder, then the
  // player's data folder, for libraries.
  const PlayerDirs installed = ResolvePlayerDirs(Installed());
  EXPECT_EQ(installed.LibraryDirs, (std::vector<fs::path>{"/usr/games", "/usr/share/meldora",
                                                          "/home/ann/.local/share/meldora"}));
  EXPECT_EQ(installed.HelpDir, fs::path("/usr/share/meldora/help"));
  EXPECT_EQ(installed.ShippedClubDir, fs::path("/usr/share/meldora/clubs"));

  // A build: beside the program, then the folder above it (where downloads go); no data folder.
  const PlayerDirs build = ResolvePlayerDirs(Build());
  EXPECT_EQ(build.LibraryDirs,
            (std::vector<fs::path>{"/src/meldora/build/bin", "/src/meldora/build"}));
  EXPECT_EQ(build.HelpDir, fs::path("/src/meldora/build/bin/help"));
  // A build has no installed data folder, so there is nothing to copy clubs from.
  EXPECT_TRUE(build.ShippedClubDir.empty());
}

// Every file under a folder with its bytes and mode, to see that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto perms = std::to_string(int(e.status().permissions()));
    out[e.path().lexically_relative(root).string()] =
        perms + ":" + (e.is_regular_file() ? ReadBytes(e.path()) : std::string("<dir>"));
  }
  return out;
}

// Builds an install prefix inside a temp folder with a program and two shipped club files, then
// removes write permission, so any write into the prefix fails.
class FirstStart : public ::testing::Test {
 protected:
  FirstStart() {
    fs::create_directories(prefix_ / "games");
    fs::create_directories(prefix_ / "share/meldora/clubs");
    WriteBytes(prefix_ / "games/meldora", "program");
    WriteBytes(prefix_ / "share/meldora/clubs/Tavlo4.clb", "shipped local club\r\n");
    WriteBytes(prefix_ / "share/meldora/clubs/Tavlo4.net", "shipped LAN club\r\n");
    for (const auto& e : fs::recursive_directory_iterator(prefix_))
      fs::permissions(e.path(),
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    // The loop covers only entries below the prefix, so the prefix folder itself loses owner write
    // here.
    fs::permissions(prefix_, fs::perms::owner_write, fs::perm_options::remove);
    facts_.ExecutableDir = prefix_ / "games";
    // Writability is checked with access() instead of being set, so the fact matches what this
    // process can actually do.
    facts_.ExecutableDirWritable = ::access(facts_.ExecutableDir.c_str(), W_OK) == 0;
    facts_.InstalledDataDir = prefix_ / "share/meldora";
    facts_.Home = (tmp_ / "home").string();
    // Taken after the permission change, so the final comparison covers both bytes and modes.
    before_ = Snapshot(prefix_);
  }
  // Write permission is given back, because removing files needs write access to their folder and
  // TempDir has to delete the tree.
  ~FirstStart() override {
    for (const auto& e : fs::recursive_directory_iterator(prefix_))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(prefix_, fs::perms::owner_write, fs::perm_options::add);
  }
  TempDir tmp_;
  fs::path prefix_ = tmp_ / "prefix";
  PlayerDirFacts facts_;
  std::map<std::string, std::string> before_;
};

TEST_F(FirstStart, ReadOnlyInstallFolderSendsTheFilesHomeAndCopiesTheShippedClubsOnce) {
  const PlayerDirs d = ResolvePlayerDirs(facts_);
  ASSERT_EQ(d.Mode, PlayerDirMode::Xdg);
  // An empty problem list means success. The first prepare creates the config and data folders and
  // copies both shipped clubs.
  EXPECT_TRUE(PreparePlayerDirs(d).empty());
  EXPECT_TRUE(fs::is_directory(tmp_ / "home/.config/meldora"));
  EXPECT_EQ(ReadBytes(tmp_ / "home/.local/share/meldora/Tavlo4.clb"), "shipped local club\r\n");
  EXPECT_EQ(ReadBytes(tmp_ / "home/.local/share/meldora/Tavlo4.net"), "shipped LAN club\r\n");

  // The player's club is never replaced; a deleted one comes back.
  WriteBytes(tmp_ / "home/.local/share/meldora/Tavlo4.clb", "the player's club");
  fs::remove(tmp_ / "home/.local/share/meldora/Tavlo4.net");
  EXPECT_TRUE(PreparePlayerDirs(d).empty());
  EXPECT_EQ(ReadBytes(tmp_ / "home/.local/share/meldora/Tavlo4.clb"), "the player's club");
  EXPECT_EQ(ReadBytes(tmp_ / "home/.local/share/meldora/Tavlo4.net"), "shipped LAN club\r\n");

  // Nothing under the install prefix changed, in bytes or in modes.
  EXPECT_EQ(Snapshot(prefix_), before_);
}

TEST_F(FirstStart, WithoutInstalledClubFilesTheProgramWritesItsOwn) {
  // With no installed data folder there is nothing to copy, so the two club files the program
  // writes must pass the club check.
  facts_.InstalledDataDir.clear();
  const PlayerDirs d = ResolvePlayerDirs(facts_);
  EXPECT_TRUE(PreparePlayerDirs(d).empty());
  EXPECT_EQ(CheckClubFile(d.DataDir / kClubFileLocal).Status, ClubCheckStatus::Ok);
  EXPECT_EQ(CheckClubFile(d.DataDir / kClubFileNet).Status, ClubCheckStatus::Ok);
}

TEST_F(FirstStart, FoldersThatCannotBeMadeAreReported) {
  // A plain file where the home folder belongs makes the folders impossible to create, and
  // PreparePlayerDirs reports this in its list without throwing.
  WriteBytes(tmp_ / "home", "a file where the home folder should be");
  const PlayerDirs d = ResolvePlayerDirs(facts_);
  const auto problems = PreparePlayerDirs(d);
  EXPECT_FALSE(problems.empty());
}

TEST_F(FirstStart, PortableAndDirFoldersAreLeftAsTheyAre) {
  // In --dir mode prepare creates nothing, not even the given folder.
  facts_.DirOption = tmp_ / "club";
  EXPECT_TRUE(PreparePlayerDirs(ResolvePlayerDirs(facts_)).empty());
  EXPECT_FALSE(fs::exists(tmp_ / "club"));
}

}  // namespace
}  // namespace meldora

#pragma once
// Where the player's files live, decided once at start-up by one rule.
//
// - `--dir DIR`: every file of the player is in DIR (and the user file and downloads one
//   folder above it, as beside a program's folder).
// - A build or a portable copy: when the executable's folder is writable and already holds
//   the game's files (the options file or a club file), everything stays there as it always
//   did; the user file and downloaded libraries go one folder above it.
// - Otherwise (an installed game): the options file in $XDG_CONFIG_HOME/meldora, and the club
//   files, "History", "GIFGame", the user file "QovUser.qov" and downloaded libraries in
//   $XDG_DATA_HOME/meldora (defaults ~/.config/meldora and ~/.local/share/meldora). An unset,
//   empty or relative XDG variable counts as absent.
//
// The resource libraries are looked for beside the executable, then in the installed data
// folder (share/meldora), then in the player's download folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/account_file.h"  // kUserFileName

namespace meldora {

inline constexpr const char* kRecordingsFolder = "GIFGame";

// Everything the rule looks at, gathered by PlayerDirFactsOfThisProcess or given by a test.
struct PlayerDirFacts {
  std::filesystem::path ExecutableDir;
  bool ExecutableDirWritable = false;
  bool ExecutableDirHoldsGameFiles = false;  // the options file or a club file is there
  bool ExecutableDirHasHelp = false;         // a "help" folder is beside the executable
  std::filesystem::path InstalledDataDir;    // <prefix>/share/meldora, found from the executable
  std::string Home;                          // $HOME (or the password database's home)
  std::string XdgConfigHome;                 // $XDG_CONFIG_HOME as set, may be empty
  std::string XdgDataHome;                   // $XDG_DATA_HOME as set, may be empty
  std::optional<std::filesystem::path> DirOption;  // --dir DIR
};

enum class PlayerDirMode { DirOption, Portable, Xdg };

struct PlayerDirs {
  PlayerDirMode Mode = PlayerDirMode::Portable;
  std::filesystem::path ConfigDir;       // the options file
  std::filesystem::path DataDir;         // club files, "History", "GIFGame"
  std::filesystem::path UserFile;        // the account's "QovUser.qov"
  std::filesystem::path DownloadDir;     // where a downloaded resource library is saved
  std::filesystem::path HelpDir;         // the help manual ("index.html" in it)
  std::filesystem::path ShippedClubDir;  // the installed club files, copied when absent
  // Folders searched for a resource library, in order, without repeats.
  std::vector<std::filesystem::path> LibraryDirs;

  std::filesystem::path HistoryDir() const;
  std::filesystem::path RecordingsDir() const { return DataDir / kRecordingsFolder; }
  // True when the folders are the player's own XDG folders, created and filled on first start.
  bool InHome() const { return Mode == PlayerDirMode::Xdg; }
};

// The rule itself: pure, no file system access.
PlayerDirs ResolvePlayerDirs(const PlayerDirFacts& facts);

// The facts of the running program: its folder (from /proc/self/exe), whether that folder is
// writable and holds the game's files, the environment. `dataFromExecutable` is the installed
// data folder relative to the executable's folder ("../share/meldora").
PlayerDirFacts PlayerDirFactsOfThisProcess(const std::filesystem::path& dataFromExecutable,
                                           std::optional<std::filesystem::path> dirOption);

// Creates the player's folders when they live in the home folder, and copies the shipped club
// files there when absent (from ShippedClubDir, else written as the program ships them).
// Folders of a build, a portable copy or --dir are left as they are. Returns the paths that
// could not be created or written (empty when all is well).
std::vector<std::filesystem::path> PreparePlayerDirs(const PlayerDirs& dirs);

}  // namespace meldora

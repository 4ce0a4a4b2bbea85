/*
 * Decides where the player's files live and prepares them. PlayerDirFactsOfThisProcess gathers the
 * executable's folder, whether it is writable and what it holds, the home folder and the XDG
 * variables. ResolvePlayerDirs turns those facts into a PlayerDirs without touching the file
 * system, so a test can feed it any facts. PreparePlayerDirs then creates the folders and fills in
 * missing club files, but only in the XDG mode. Callers gather the facts first, then resolve, then
 * prepare.
 */
#include "storage/player_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/file_io.h"
#include "storage/club_file.h"
#include "storage/club_shipped.h"
#include "storage/history.h"
#include "storage/options_file.h"

namespace meldora {

namespace fs = std::filesystem;

namespace {

// The folder that holds `folder`; a root folder is its own.
fs::path FolderAbove(const fs::path& folder) {
  fs::path n = folder.lexically_normal();
  // A path ending in a separator, as "/games/meldora/", normalises with an empty filename;
  // dropping that empty part makes parent_path below give "/games" rather than the folder itself.
  if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
  fs::path up = n.parent_path();
  // A single relative folder such as "meldora" has an empty parent, so the current folder "." is
  // returned for it.
  return up.empty() ? fs::path(".") : up;
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
fs::path XdgBase(const std::string& variable, const std::string& home, const char* fallback) {
  // An empty or relative value, as "config", is ignored as if the variable were unset.
  if (!variable.empty() && fs::path(variable).is_absolute()) return fs::path(variable);
  return fs::path(home) / fallback;
}

// Appends the normalised folder unless an equal path is already listed, which keeps first-found
// order; an empty folder is skipped, so an absent installed data folder adds nothing.
void AddOnce(std::vector<fs::path>& list, const fs::path& folder) {
  if (folder.empty()) return;
  const fs::path n = folder.lexically_normal();
  if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// $HOME comes first; when it is unset or empty, the password database entry of the current user is
// used; empty when neither gives one.
std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

fs::path PlayerDirs::HistoryDir() const {
  return DataDir / kHistoryFolder;
}

PlayerDirs ResolvePlayerDirs(const PlayerDirFacts& facts) {
  PlayerDirs d;
  const fs::path exe = facts.ExecutableDir.lexically_normal();
  // The order of the branches is the rule's precedence: --dir, then a portable copy, then XDG,
  // then the executable's folder as the last resort.
  if (facts.DirOption) {
    d.Mode = PlayerDirMode::DirOption;
    d.ConfigDir = d.DataDir = facts.DirOption->lexically_normal();
  } else if (facts.ExecutableDirWritable && facts.ExecutableDirHoldsGameFiles) {
    d.Mode = PlayerDirMode::Portable;
    d.ConfigDir = d.DataDir = exe;
  } else if (!facts.Home.empty() || fs::path(facts.XdgConfigHome).is_absolute()) {
    d.Mode = PlayerDirMode::Xdg;
    d.ConfigDir = XdgBase(facts.XdgConfigHome, facts.Home, ".config") / "meldora";
    d.DataDir = XdgBase(facts.XdgDataHome, facts.Home, ".local/share") / "meldora";
    // Without a home folder the data fallback would be the relative ".local/share", so unless
    // XDG_DATA_HOME is absolute, the data shares the config folder.
    if (facts.Home.empty() && !fs::path(facts.XdgDataHome).is_absolute()) d.DataDir = d.ConfigDir;
  } else {
    // No home folder at all: the executable's folder is the only place left.
    d.Mode = PlayerDirMode::Portable;
    d.ConfigDir = d.DataDir = exe;
  }
  if (d.Mode == PlayerDirMode::Xdg) {
    d.UserFile = d.DataDir / kUserFileName;
    d.DownloadDir = d.DataDir;
  } else {
    // The folder above the program's folder is shared by the whole family of programs.
    d.UserFile = FolderAbove(d.DataDir) / kUserFileName;
    d.DownloadDir = FolderAbove(d.DataDir);
  }
  // Help comes from beside the executable when a help folder is there or no installed data folder
  // was found; otherwise it comes from the installed data folder.
  d.HelpDir =
      (facts.ExecutableDirHasHelp || facts.InstalledDataDir.empty() ? exe
                                                                    : facts.InstalledDataDir) /
      "help";
  if (!facts.InstalledDataDir.empty())
    d.ShippedClubDir = facts.InstalledDataDir.lexically_normal() / "clubs";
  // Search order is the executable's folder, the installed data folder, then downloads; AddOnce
  // lists a folder that appears twice only once.
  AddOnce(d.LibraryDirs, exe);
  AddOnce(d.LibraryDirs, facts.InstalledDataDir);
  AddOnce(d.LibraryDirs, d.DownloadDir);
  return d;
}

PlayerDirFacts PlayerDirFactsOfThisProcess(const fs::path& dataFromExecutable,
                                           std::optional<fs::path> dirOption) {
  PlayerDirFacts f;
  std::error_code ec;
  // On Linux /proc/self/exe names the running binary; when it cannot be read, the current folder
  // stands in for the executable's folder.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  f.ExecutableDir = (!ec && exe.has_parent_path()) ? exe.parent_path() : fs::current_path(ec);
  f.ExecutableDirWritable = ::access(f.ExecutableDir.c_str(), W_OK) == 0;
  // Any one of the options file or the two club files marks the folder as holding the game's
  // files; the || keeps a true found on an earlier name.
  for (const char* name : {kOptionsFileName, kClubFileLocal, kClubFileNet})
    f.ExecutableDirHoldsGameFiles =
        f.ExecutableDirHoldsGameFiles || fs::is_regular_file(f.ExecutableDir / name, ec);
  f.ExecutableDirHasHelp = fs::is_directory(f.ExecutableDir / "help", ec);
  // The installed data folder is recorded only when the path relative to the executable exists as
  // a folder.
  if (!dataFromExecutable.empty()) {
    const fs::path data = (f.ExecutableDir / dataFromExecutable).lexically_normal();
    if (fs::is_directory(data, ec)) f.InstalledDataDir = data;
  }
  f.Home = HomeFolder();
  f.XdgConfigHome = Env("XDG_CONFIG_HOME");
  f.XdgDataHome = Env("XDG_DATA_HOME");
  // A relative --dir is made absolute against the current folder; if that reports an error, the
  // option is kept as given.
  if (dirOption) f.DirOption = fs::absolute(*dirOption, ec);
  if (ec) f.DirOption = dirOption;
  return f;
}

std::vector<fs::path> PreparePlayerDirs(const PlayerDirs& dirs) {
  std::vector<fs::path> problems;
  // Nothing is created for a build, a portable copy or --dir.
  if (!dirs.InHome()) return problems;
  for (const fs::path& folder : {dirs.ConfigDir, dirs.DataDir}) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder is reported when creating it gives an error or the path is still not a folder
    // afterwards, as when a file has that name.
    if (ec || !fs::is_directory(folder, ec)) problems.push_back(folder);
  }
  for (bool lan : {false, true}) {
    const char* name = lan ? kClubFileNet : kClubFileLocal;
    const fs::path target = dirs.DataDir / name;
    std::error_code ec;
    // An existing club file is never overwritten; when its existence cannot be checked, it is also
    // left alone and not reported.
    if (fs::exists(target, ec) || ec) continue;
    bool copied = false;
    if (!dirs.ShippedClubDir.empty()) {
      const std::string shipped = ReadWholeFile(dirs.ShippedClubDir / name).value_or("");
      // An empty or unreadable shipped file counts as not copied, so the built-in copy is written
      // instead.
      copied = !shipped.empty() && WriteFileAtomically(target, shipped) == WriteStatus::Ok;
    }
    // A club file is reported only when both the copy and ShipClubFile fail.
    if (!copied && ShipClubFile(target, lan) == ShipStatus::Failed) problems.push_back(target);
  }
  return problems;
}

}  // namespace meldora

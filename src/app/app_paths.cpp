/*
 * Derives each program file from the folders in AppPaths, falling back to the data folder when a
 * more specific folder is empty. The folders come either from an executable's folder or from the
 * player's resolved folders.
 */
#include "app/app_paths.h"

#include <cstdlib>
#include <string>

#include "storage/account_file.h"
#include "storage/club_file.h"
#include "storage/options_file.h"

namespace meldora {

namespace fs = std::filesystem;

fs::path AppPaths::OptionsFile() const {
  return (ConfigDir.empty() ? AppDir : ConfigDir) / kOptionsFileName;
}
fs::path AppPaths::ClubLocal() const {
  return AppDir / kClubFileLocal;
}
fs::path AppPaths::ClubNet() const {
  return AppDir / kClubFileNet;
}
fs::path AppPaths::UserFile() const {
  return UserFilePath.empty() ? UserFileFor(AppDir) : UserFilePath;
}
fs::path AppPaths::HelpFile() const {
  // With HelpDir empty and AppDir /opt/g this gives /opt/g/help/index.html.
  return (HelpDir.empty() ? AppDir / "help" : HelpDir) / "index.html";
}
fs::path AppPaths::MusicFile() const {
  // With kGameId 62 the name is "temp62_25.mid".
  return TempDir / ("temp" + std::to_string(kGameId) + "_25.mid");
}

AppPaths PathsForProgram(const fs::path& appDir) {
  AppPaths p;
  p.AppDir = appDir;
  p.TempDir = "/tmp";
  // The user's own folders first, so that no other user's file stands in the way.
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(name);
    std::error_code ec;
    // Unset, empty or non-folder values are skipped; the error code keeps is_directory from
    // throwing.
    if (dir && *dir && fs::is_directory(dir, ec)) {
      p.TempDir = dir;
      break;
    }
  }
  return p;
}

AppPaths PathsForPlayer(const PlayerDirs& dirs) {
  // Starts from the program paths so the temporary folder is chosen in the same way.
  AppPaths p = PathsForProgram(dirs.DataDir);
  p.ConfigDir = dirs.ConfigDir;
  p.HelpDir = dirs.HelpDir;
  p.UserFilePath = dirs.UserFile;
  p.DownloadDir = dirs.DownloadDir;
  return p;
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // The Linux link to the running executable; when it fails, current_path with an error code
  // returns an empty path instead of throwing.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return fs::current_path(ec);
}

}  // namespace meldora

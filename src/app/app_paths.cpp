#include "app/app_paths.h"

#include <cstdlib>
#include <string>

#include "storage/club_file.h"
#include "storage/options_file.h"

namespace meldora {

namespace fs = std::filesystem;

fs::path AppPaths::OptionsFile() const { return AppDir / kOptionsFileName; }
fs::path AppPaths::ClubLocal() const { return AppDir / kClubFileLocal; }
fs::path AppPaths::ClubNet() const { return AppDir / kClubFileNet; }
fs::path AppPaths::HelpFile() const { return AppDir / "help" / "index.html"; }
fs::path AppPaths::MusicFile() const { return TempDir / ("temp" + std::to_string(kGameId) + "_25.mid"); }

AppPaths PathsForProgram(const fs::path& appDir) {
  AppPaths p;
  p.AppDir = appDir;
  p.TempDir = "/tmp";
  // The user's own folders first, so that no other user's file stands in the way.
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(name);
    std::error_code ec;
    if (dir && *dir && fs::is_directory(dir, ec)) {
      p.TempDir = dir;
      break;
    }
  }
  return p;
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return fs::current_path(ec);
}

}  // namespace meldora

#pragma once
// The files of the program: the player's files in the folders of ResolvePlayerDirs (the
// program's own folder in a build or a portable copy), the music file in the user's
// temporary folder.
#include <filesystem>

#include "storage/player_dirs.h"

namespace meldora {

inline constexpr int kGameId = 62;

struct AppPaths {
  std::filesystem::path AppDir;        // the player's data folder: club files, "History"
  std::filesystem::path ConfigDir;     // the options file; AppDir when empty
  std::filesystem::path HelpDir;       // the help manual; AppDir / "help" when empty
  std::filesystem::path TempDir;       // the user's temporary folder
  std::filesystem::path UserFilePath;  // the account's user file; beside AppDir's folder when empty
  std::filesystem::path DownloadDir;   // downloaded resource libraries; above AppDir when empty
  std::filesystem::path OptionsFile() const;
  std::filesystem::path ClubLocal() const;
  std::filesystem::path ClubNet() const;
  // The program's help: a small HTML manual in "help" beside the program.
  std::filesystem::path HelpFile() const;
  // The account's user file "QovUser.qov": in the folder that holds the program's folder, or
  // in the player's data folder for an installed game.
  std::filesystem::path UserFile() const;
  // "temp" + game id + "_25.mid" in the temporary folder.
  std::filesystem::path MusicFile() const;
};

// The paths for an executable's folder; the temporary folder is the user's own
// (XDG_RUNTIME_DIR, else TMPDIR, where they name a folder), else /tmp.
AppPaths PathsForProgram(const std::filesystem::path& appDir);
// The paths for the player's folders.
AppPaths PathsForPlayer(const PlayerDirs& dirs);

// The folder of the running executable (from /proc/self/exe), else the current folder.
std::filesystem::path ExecutableFolder();

}  // namespace meldora

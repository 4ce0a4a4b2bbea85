#pragma once
// The files of the program: all in its own folder except the music file, which goes to the
// user's temporary folder.
#include <filesystem>

namespace meldora {

inline constexpr int kGameId = 62;

struct AppPaths {
  std::filesystem::path AppDir;   // the executable's folder
  std::filesystem::path TempDir;  // the user's temporary folder
  std::filesystem::path OptionsFile() const;
  std::filesystem::path ClubLocal() const;
  std::filesystem::path ClubNet() const;
  // The program's help: a small HTML manual in "help" beside the program.
  std::filesystem::path HelpFile() const;
  // "temp" + game id + "_25.mid" in the temporary folder.
  std::filesystem::path MusicFile() const;
};

// The paths for an executable's folder; the temporary folder is the user's own
// (XDG_RUNTIME_DIR, else TMPDIR, where they name a folder), else /tmp.
AppPaths PathsForProgram(const std::filesystem::path& appDir);

// The folder of the running executable (from /proc/self/exe), else the current folder.
std::filesystem::path ExecutableFolder();

}  // namespace meldora

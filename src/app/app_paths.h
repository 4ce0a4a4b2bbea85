#pragma once
// The files of the program: all in its own folder except the music file, which goes to the
// system's temporary folder.
#include <filesystem>

namespace meldora {

inline constexpr int kGameId = 62;

struct AppPaths {
  std::filesystem::path AppDir;   // the executable's folder
  std::filesystem::path TempDir;  // the system's temporary folder
  std::filesystem::path OptionsFile() const;
  std::filesystem::path ClubLocal() const;
  std::filesystem::path ClubNet() const;
  // The program's help: a small HTML manual in "help" beside the program.
  std::filesystem::path HelpFile() const;
  // The account's user file "QovUser.qov", in the folder that holds the program's folder.
  std::filesystem::path UserFile() const;
  // "temp" + game id + "_25.mid" in the temporary folder.
  std::filesystem::path MusicFile() const;
};

// The paths for an executable's folder; the temporary folder from TMPDIR, else /tmp.
AppPaths PathsForProgram(const std::filesystem::path& appDir);

// The folder of the running executable (from /proc/self/exe), else the current folder.
std::filesystem::path ExecutableFolder();

}  // namespace meldora

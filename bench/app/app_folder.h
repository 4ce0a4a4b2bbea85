/*
 * Sets up a throw-away program folder for the benchmarks and a set of app services that show
 * nothing. AppFolder creates a unique directory under the system temp path, writes the shipped
 * club files into it as the local and net club files, and deletes the whole tree when it is
 * destroyed. QuietServices leaves audio off, turns every dialog and sound into a no-op, and
 * answers every question as if confirmed.
 */
#pragma once
// A throw-away program folder with the shipped club files, and quiet services.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app_paths.h"
#include "app/app_services.h"
#include "storage/club_shipped.h"

namespace meldora {

struct AppFolder {
  AppPaths paths;
  AppFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "meldora-bench-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so the pattern must stay writable; string::data()
    // gives a writable buffer.
    paths.AppDir = ::mkdtemp(pattern.data());
    // TempDir is the same directory as AppDir, so removing AppDir in the destructor also clears
    // anything written as a temp file.
    paths.TempDir = paths.AppDir;
    ShipClubFile(paths.ClubLocal(), false);
    ShipClubFile(paths.ClubNet(), true);
  }
  ~AppFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(paths.AppDir, ec);
  }
};

inline AppServices QuietServices() {
  AppServices s;
  s.Audio = false;
  s.ShowError = s.ShowMessage = [](const std::string&) {};
  // Confirming every question and reporting help as opened means no dialog can stop a benchmark
  // path.
  s.AskYesNo = [](const std::string&) { return true; };
  s.ShowNotice = [](const std::string&, const std::string&, const std::string&) {};
  s.ShowAbout = [](const std::string&, const std::string&) {};
  s.OpenHelp = [](const std::filesystem::path&) { return true; };
  s.Now = [] { return CurrentLocalTime(); };
  s.PlaySound = [](std::string_view, bool, bool) {};
  return s;
}

}  // namespace meldora

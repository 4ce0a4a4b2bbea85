#pragma once
// Fetching a missing resource library from the download server into the player's download
// folder. The file arrives under a temporary name beside its place, is checked to be a
// library the game can open, and only then takes its name: an error page, a cut transfer or a
// full disk never leaves a file that would pass for the library (and disable its download
// button for good).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "web/web_client.h"

namespace meldora {

enum class LibraryDownload { Ok, Failed, NotALibrary, CannotWrite };

LibraryDownload DownloadLibraryInto(
    WebClient& web, const std::filesystem::path& folder, const std::string& file,
    const std::function<void(std::int64_t done, std::int64_t total)>& progress = {});

}  // namespace meldora

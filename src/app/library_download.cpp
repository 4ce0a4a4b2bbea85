/*
 * Downloads a library into a hidden ".download" file beside its target, opens that file as a
 * resource module to prove it holds at least one resource, and only then renames it onto the
 * target name. Each failing step removes the partial file and returns its own status. A failure to
 * create the folder is not checked here; it shows up as a failed download or rename.
 */
#include "app/library_download.h"

#include <system_error>

#include "platform/log.h"
#include "platform/resources.h"

namespace meldora {

LibraryDownload DownloadLibraryInto(
    WebClient& web, const std::filesystem::path& folder, const std::string& file,
    const std::function<void(std::int64_t, std::int64_t)>& progress) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path target = folder / file;
  const fs::path part = folder / ("." + file + ".download");
  if (!web.WebDownloadLibrary(file, part, progress)) {
    fs::remove(part, ec);
    return LibraryDownload::Failed;
  }
  {
    // The block closes the module before the file is renamed.
    auto module = ResourceModule::OpenFile(part);
    if (!module || module->Count() == 0) {
      LogProblem("download of " + file + ": not a resource library" +
                 (module ? std::string() : ": " + module.Error()));
      fs::remove(part, ec);
      return LibraryDownload::NotALibrary;
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    LogProblem("download of " + file + ": " + ec.message());
    fs::remove(part, ec);
    return LibraryDownload::CannotWrite;
  }
  return LibraryDownload::Ok;
}

}  // namespace meldora

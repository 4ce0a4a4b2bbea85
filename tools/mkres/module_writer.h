#pragma once
// Builds a resource module (a ZIP archive, see platform/resources.h) from named entries. The
// output depends only on the entries: they are sorted by name and carry a fixed time stamp
// and fixed attributes, so an unchanged folder packs to the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pictures.h"

namespace meldora {

struct ModuleEntry {
  std::string name;  // "<KIND>/<Name>"
  Bytes data;
};

// The time stamp is taken as UTC only if the process runs with TZ=UTC (libzip converts
// through local time); meldora-mkres sets it.
CodecResult<Bytes> BuildResourceModule(std::vector<ModuleEntry> entries);

// Collects <folder>/<KIND>/<Name> files as entries. Files anywhere else are listed in
// *skipped (relative paths) and left out; hidden files are left out silently.
CodecResult<std::vector<ModuleEntry>> CollectModuleFolder(const std::filesystem::path& folder,
                                                          std::vector<std::string>* skipped);

}  // namespace meldora

// meldora-mkres OUT FOLDER: packs FOLDER/<KIND>/<Name> files into the resource module OUT.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "module_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: meldora-mkres OUT.zip FOLDER\n");
    return 2;
  }
  // libzip stores time stamps in local time; pack the same bytes in every time zone.
  setenv("TZ", "UTC", 1);
  // tzset applies the new TZ to this process's later local-time conversions, including the one
  // libzip makes for the fixed time stamp.
  tzset();
  std::vector<std::string> skipped;
  auto entries = meldora::CollectModuleFolder(argv[2], &skipped);
  if (!entries) {
    std::fprintf(stderr, "meldora-mkres: %s\n", entries.Error().c_str());
    return 1;
  }
  for (const auto& s : skipped)
    std::fprintf(stderr, "meldora-mkres: warning: %s is not <KIND>/<Name>; left out\n", s.c_str());
  auto module = meldora::BuildResourceModule(std::move(entries.Value()));
  if (!module) {
    std::fprintf(stderr, "meldora-mkres: %s\n", module.Error().c_str());
    return 1;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::path temp = out;
  // The module is written to OUT.part and then renamed, so OUT is replaced only after every byte
  // has been flushed.
  temp += ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(module->data()), std::streamsize(module->size()));
    // flush also reports an earlier failed write, because the stream's failed state persists.
    if (!f.flush()) {
      std::fprintf(stderr, "meldora-mkres: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    std::fprintf(stderr, "meldora-mkres: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
    // Removing the .part file is best effort: ec is reused, its result is ignored, and the exit
    // status is 1 either way.
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}

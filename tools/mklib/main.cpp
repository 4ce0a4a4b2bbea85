// meldora-mklib OUT FOLDER [FACES]: builds a resource library. FOLDER holds <KIND>/<Name> files
// packed as they are; FACES holds card faces as the player is to see them, which go in as
// RCDATA entries prepared for the ellipse the loader inverts on every library face (69 x 94:
// a normal face; 146 or 126 wide: a large wide or narrow face).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "module_writer.h"
#include "platform/file_io.h"
#include "platform/pictures.h"
#include "ui/face_inversion.h"

namespace {

bool AddFaces(const std::filesystem::path& folder, std::vector<meldora::ModuleEntry>& entries) {
  using namespace meldora;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    if (!item.is_regular_file()) continue;
    const std::string name = item.path().filename().string();
    auto bytes = ReadWholeFile(item.path());
    if (!bytes) {
      std::fprintf(stderr, "meldora-mklib: cannot read %s\n", item.path().c_str());
      return false;
    }
    auto picture = DecodePng(
        ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!picture) {
      std::fprintf(stderr, "meldora-mklib: %s: %s\n", name.c_str(), picture.Error().c_str());
      return false;
    }
    Bitmap& face = picture.Value();
    const bool normal = face.Width() == 69 && face.Height() == 94;
    const bool wide = face.Width() == 146 && face.Height() == 198;
    const bool narrow = face.Width() == 126 && face.Height() == 198;
    if (!normal && !wide && !narrow) {
      std::fprintf(stderr, "meldora-mklib: %s: a face of %d x %d\n", name.c_str(), face.Width(),
                   face.Height());
      return false;
    }
    InvertFaceEllipse(face, normal, wide);
    auto png = EncodePng(face);
    if (!png) {
      std::fprintf(stderr, "meldora-mklib: %s: %s\n", name.c_str(), png.Error().c_str());
      return false;
    }
    entries.push_back({"RCDATA/" + name, std::move(png.Value())});
  }
  if (ec) {
    std::fprintf(stderr, "meldora-mklib: %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: meldora-mklib OUT.dll FOLDER [FACES]\n");
    return 2;
  }
  setenv("TZ", "UTC", 1);  // the same bytes in every time zone
  tzset();
  std::vector<std::string> skipped;
  auto entries = meldora::CollectModuleFolder(argv[2], &skipped);
  if (!entries) {
    std::fprintf(stderr, "meldora-mklib: %s\n", entries.Error().c_str());
    return 1;
  }
  for (const auto& s : skipped)
    std::fprintf(stderr, "meldora-mklib: warning: %s is not <KIND>/<Name>; left out\n", s.c_str());
  if (argc == 4 && !AddFaces(argv[3], entries.Value())) return 1;
  auto module = meldora::BuildResourceModule(std::move(entries.Value()));
  if (!module) {
    std::fprintf(stderr, "meldora-mklib: %s\n", module.Error().c_str());
    return 1;
  }
  if (meldora::WriteFileAtomically(argv[1], module.Value()) != meldora::WriteStatus::Ok) {
    std::fprintf(stderr, "meldora-mklib: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

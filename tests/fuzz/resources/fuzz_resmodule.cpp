// Any bytes opened as a resource module; every resource it lists is read and, when it is
// small, decoded as the picture its kind says.
#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  auto module = ResourceModule::OpenStatic({data, size});
  if (!module) return 0;
  for (auto kind : {ResourceKind::RawData, ResourceKind::Bitmap, ResourceKind::Jpeg,
                    ResourceKind::Gif, ResourceKind::Cursor, ResourceKind::AniCursor}) {
    for (const auto& name : module->Names(kind)) {
      if (!module->Contains(kind, name)) __builtin_trap();
      auto bytes = module->Read(kind, name);
      if (bytes && bytes->size() <= 65536) {
        if (kind == ResourceKind::Cursor || kind == ResourceKind::AniCursor)
          (void)module->LoadCursor(kind, name);
        else
          (void)module->LoadPicture(kind, name);
      }
    }
  }
  return 0;
}

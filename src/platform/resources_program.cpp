// The program's own resource module, linked into the executable as a blob between two symbols
// (resources/blob.S.in). Executables that call ProgramResources() link meldora_resources_blob.
#include <cstdio>

#include "platform/log.h"
#include "platform/resources.h"

extern "C" const unsigned char meldora_resource_module_begin[];
extern "C" const unsigned char meldora_resource_module_end[];

namespace meldora {

const ResourceModule& ProgramResources() {
  static const ResourceModule module = [] {
    const ByteView blob(meldora_resource_module_begin,
                        std::size_t(meldora_resource_module_end - meldora_resource_module_begin));
    auto opened = ResourceModule::OpenStatic(blob, "the program's own resources");
    if (!opened) {
      LogProblem("the program's own resources cannot be read: " + opened.Error());
      return ResourceModule();
    }
    return std::move(opened.Value());
  }();
  return module;
}

}  // namespace meldora

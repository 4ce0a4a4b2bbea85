// Any bytes through the PNG reader, and what it reads back through the writer.
#include "platform/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto png = meldora::DecodePngWithText({data, size});
  if (png && png->bitmap.Width() * std::int64_t(png->bitmap.Height()) <= 4096) {
    auto again = meldora::EncodePng(png->bitmap, {});
    if (!again) __builtin_trap();
  }
  return 0;
}

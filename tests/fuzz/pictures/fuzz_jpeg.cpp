// Any bytes through the JPEG reader.
#include "platform/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto jpeg = meldora::DecodeJpeg({data, size});
  if (jpeg && (jpeg->Width() <= 0 || jpeg->Height() <= 0)) __builtin_trap();
  return 0;
}

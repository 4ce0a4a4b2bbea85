// Any bytes through the BMP reader.
#include "platform/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bmp = meldora::DecodeBmp({data, size});
  if (bmp && (bmp->Width() <= 0 || bmp->Height() <= 0)) __builtin_trap();
  return 0;
}

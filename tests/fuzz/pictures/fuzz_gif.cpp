// Any bytes through the GIF reader; small animations it accepts go through the writer too.
#include "platform/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto gif = meldora::DecodeGif({data, size});
  if (!gif) return 0;
  for (const auto& f : gif->frames)
    if (f.bitmap.Width() != gif->width || f.bitmap.Height() != gif->height) __builtin_trap();
  if (std::int64_t(gif->width) * gif->height * std::int64_t(gif->frames.size()) <= 16384) {
    if (!meldora::EncodeGif(gif.Value())) __builtin_trap();
  }
  return 0;
}

// The options reader on arbitrary bytes: no crash, and whatever it reads writes back as a
// 35-line file that reads to the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/file_bytes.h"
#include "storage/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int errors = 0;
  Options o = ParseOptions(bytes, "Mr.X", [&](const OptionsConversionError&) { ++errors; });
  if (errors > 1) std::abort();
  const std::string file = FormatOptions(o);
  if (SplitLines(file).size() != 35) std::abort();
  if (!(ParseOptions(file, "Mr.X") == o)) std::abort();
  return 0;
}

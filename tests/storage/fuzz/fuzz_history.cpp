// The history validator and the grid of the history window on arbitrary bytes: no crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  meldora::HistoryCheck c = CheckHistoryBytes(bytes);
  if (c.DataLines < 0) std::abort();
  (void)HistoryGridRows(bytes);
  return 0;
}

// The configuration document on arbitrary bytes: no crash, and every address it yields is a
// web address.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/service_addresses.h"
#include "web/web_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  std::string doc(reinterpret_cast<const char*>(data), size);
  ServiceConfigResult r = ReadServiceConfig(doc, doc);
  if (r.Records && !IsWebAddress(*r.Records)) std::abort();
  if (r.Stats && !IsWebAddress(*r.Stats)) std::abort();
  if (doc.find("WTGamesPause") != std::string::npos && r.Settings.WorldTopTenOn) std::abort();
  return 0;
}

#include "platform/log.h"

#include <cstdio>
#include <string>

namespace meldora {

void LogProblem(std::string_view what) {
  std::string line = "meldora: ";
  line += what;
  line += '\n';
  // One write, so that lines from different threads never interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace meldora

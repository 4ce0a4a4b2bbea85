#pragma once
// The program's one way to report a problem it recovers from (a picture that cannot be read, a
// file that cannot be written): a line "meldora: <what>" on standard error.
#include <string_view>

namespace meldora {

void LogProblem(std::string_view what);

}  // namespace meldora

#pragma once
// Splitting text files into lines and joining them (whole files are read by platform/file_io.h).
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

// Splits text into lines. A line ends at LF, CR LF or a lone CR; a last line without an end
// counts, an empty tail after the last line end does not.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace meldora

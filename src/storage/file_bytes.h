#pragma once
// Reading a whole file and splitting text files into lines.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

// The bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Splits text into lines. A line ends at LF, CR LF or a lone CR; a last line without an end
// counts, an empty tail after the last line end does not.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace meldora

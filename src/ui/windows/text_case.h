#pragma once
// Capitals of interface text, for the titles written on the window caps.
#include <string>
#include <string_view>

namespace meldora {

// The text with its letters in capitals: Latin (with the accented letters of the Latin-1 and
// Latin Extended-A blocks), Greek and Cyrillic; every other character stays as it is.
std::string UpperCaseText(std::string_view utf8);

}  // namespace meldora

#pragma once
// What the options window's units share: its width and the phrase helper of its captions.
#include <string>

#include "phrases/phrases.h"

namespace meldora::options_detail {

inline constexpr int kClientWidth = 600;

inline std::string P(int row) {
  return std::string(Phrase(row));
}

}  // namespace meldora::options_detail

/*
 * Greedy word wrapping by measured width, and a downward search for the largest font height whose
 * wrapped text fits a box; FittingHeight wraps again at each trial height.
 */
#include "ui/options/text_fit.h"

#include <algorithm>

namespace meldora {

std::string WrapToWidth(std::string_view text, const FontSpec& font, int width) {
  std::string out, line;
  std::size_t i = 0;
  // The <= bound lets the last word, after the final blank or the whole text when there is none,
  // be handled; the loop ends once i passes the end.
  while (i <= text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view word = text.substr(i, j - i);
    const std::string trial = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && TextWidth(font, trial) > width) {
      out += line + "\n";
      line = std::string(word);
    } else {
      line = trial;
    }
    i = j + 1;
  }
  return out + line;
}

int FittingHeight(std::string_view text, FontSpec font, int width, int maxHeight, int minHeight) {
  for (int h = font.height; h > minHeight; --h) {
    font.height = h;
    const std::string wrapped = WrapToWidth(text, font, width);
    int lines = 1, widest = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= wrapped.size(); ++k)
      if (k == wrapped.size() || wrapped[k] == '\n') {
        widest =
            std::max(widest, TextWidth(font, std::string_view(wrapped).substr(start, k - start)));
        start = k + 1;
        if (k < wrapped.size()) ++lines;
      }
    // The text fits when line count times height is within maxHeight and no line, an overlong word
    // included, is wider. Box 38: two lines fit at 19, three at 12. minHeight itself is never
    // measured.
    if (lines * h <= maxHeight && widest <= width) return h;
  }
  return minHeight;
}

}  // namespace meldora

#pragma once
// Fitting a label's text into a given box: broken into lines at blanks, and the largest font
// height at which it fits.
#include <string>
#include <string_view>

#include "platform/fonts.h"

namespace meldora {

// The text broken into lines at blanks ("\n" between them) so that each line fits `width`
// where it can; a single word wider than that stays whole on its line.
std::string WrapToWidth(std::string_view text, const FontSpec& font, int width);
// The largest font height from `height` down to `minHeight` at which the wrapped text fits in
// width x maxHeight (minHeight when none does).
int FittingHeight(std::string_view text, FontSpec font, int width, int maxHeight, int minHeight);

}  // namespace meldora

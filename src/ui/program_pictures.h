#pragma once
// The program's own pictures (its RCDATA PNGs), one cache for the whole run: each is decoded
// once, and fitted once to each size asked for. The table, the menu, the buttons and the
// program's windows all draw from it. The user-interface thread is the only caller.
#include <string_view>

#include "platform/bitmap.h"

namespace meldora {

// The picture as the program holds it; null when it holds none by that name.
const Bitmap* ProgramPicture(std::string_view name);

// The picture fitted to width x height (as it is when it already has that size, or when
// either is 0). A picture the program lacks is an empty bitmap, and a line in the log the
// first time it is asked for this way.
const Bitmap& FittedProgramPicture(std::string_view name, int width, int height);

}  // namespace meldora

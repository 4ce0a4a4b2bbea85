#pragma once
// The table's background: which picture the options choose, and loading it at the window's
// size. The loader leaves the player's options alone; it reports the fall-back the caller
// applies when a picture library is missing.
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/resources.h"
#include "storage/options.h"
#include "storage/window_sizes.h"

namespace meldora {

// True for the background every copy of the game holds itself (picture 2 in green).
bool IsBuiltInBackground(int background, int colour);

// The name of the background picture: "FonG" for the built-in one, else "Fon<NN><colour>";
// with "B" after it for every window size but the smallest.
std::string BackgroundPictureName(int background, int colour, int windowSize);

struct LoadedBackground {
  Bitmap Picture;                    // always of the window's size
  std::vector<std::string> Missing;  // libraries that were needed and not found, in order
  bool PurpleFellBack = false;       // the purple design's library is missing: grey designs
  bool BackgroundFellBack = false;   // the backgrounds library is missing: the built-in one
};

// Loads the background for `options` (the purple picture when `purple`), scaled to the preset.
// A picture that cannot be had is replaced by green; a missing library by the fall-back it
// reports.
LoadedBackground LoadBackgroundPicture(const Options& options, bool purple,
                                       const WindowPreset& preset,
                                       const ResourceModule& programModule);

// Applies the fall-back a load reported to the player's options.
void ApplyBackgroundFallback(const LoadedBackground& loaded, Options& options);

}  // namespace meldora

#pragma once
// The colours of the owner-drawn button: the eight colour schemes into which the red base
// pictures are recoloured, the paling towards white, the gradient tables of the middle at the
// exact heights 30, 45 and 60, and the colours of the focus marks. Pure: no drawing context.
#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace meldora {

enum class TColorSB { DRed, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang, DCards };
enum class THeightSB { D30, D45, D60 };

// The button height a preset stands for (30, 45, 60).
int HeightOf(THeightSB preset);

// Nearest integer to num / den (den > 0), halves to even.
constexpr long long RoundDiv(long long num, long long den) {
  long long q = num / den, r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return q;
}

// One colour of a base picture in scheme `scheme`, paled by `light` percent (0..100) towards
// white. The new look (`newLook`) keeps greys and dark pixels (those far from pure red) as
// they are. Alpha is kept.
Pixel RecolourPixel(Pixel p, TColorSB scheme, int light, bool newLook);
// Every pixel of a picture; nothing changes in the red scheme without paling.
void RecolourPicture(Bitmap& picture, TColorSB scheme, int light, bool newLook);

// The middle's colours at an exact height (30, 45 or 60) as 0xRRGGBB, one per line from the
// top, h - 1 of them; empty for any other height.
std::span<const std::uint32_t> GradientTable(int height);

// The colour of the focus mark: the outline of the old look, the dots of the new.
Pixel FocusOutlineColour(TColorSB scheme);
Pixel FocusDotColour(TColorSB scheme);

}  // namespace meldora

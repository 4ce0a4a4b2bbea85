#pragma once
// The ellipse inverted on every face of a resource library when it is loaded (the library
// pictures are made for it). The loader applies it; the tool that builds the libraries applies
// it too, beforehand, so that the loaded face is the picture the artist drew.
#include "platform/bitmap.h"
#include "platform/graphics.h"

namespace meldora {

// The inverted area of a face picture: the ellipse (10, 10)-(84, 59) on a normal picture,
// (10, 10)-(188, 136) on a wide large one, (10, 10)-(188, 116) on a narrow large one, clipped
// to the picture.
inline Region FaceInversionArea(const Bitmap& picture, bool normal, bool wide) {
  const Region ellipse = normal ? Region::FromEllipse(10, 10, 84, 59)
                                : Region::FromEllipse(10, 10, 188, wide ? 136 : 116);
  return ellipse.Intersect(Region::FromRect(picture.Bounds()));
}

// Complements the colours of that area (alpha is kept); applying it twice restores the picture.
inline void InvertFaceEllipse(Bitmap& picture, bool normal, bool wide) {
  InvertRegion(picture, FaceInversionArea(picture, normal, wide));
}

}  // namespace meldora

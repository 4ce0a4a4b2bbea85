/*
 * The control's canvas is the image itself: Clear empties it to a transparent bitmap of the
 * control's size, and SetPicture copies a picture onto it.
 */
#include "platform/controls/image.h"

#include "platform/graphics.h"

namespace meldora {

Image::Image(Control* parent) : Control(parent) {
  Clear();
}

void Image::Clear() {
  Bitmap& c = Canvas();
  c.Resize(std::max(0, Width()), std::max(0, Height()), 0);
  c.SetHasAlpha(true);
}

void Image::SetPicture(const Bitmap& picture) {
  Bitmap& c = Canvas();
  if (c.Width() != Width() || c.Height() != Height()) c.Resize(Width(), Height(), 0);
  if (picture.HasAlpha()) FillRect(c, c.Bounds(), 0);  // what the picture leaves out stays clear
  if (Stretch)
    StretchBlit(c, c.Bounds(), picture, picture.Bounds());
  else
    Blit(c, 0, 0, picture);
  // The canvas's alpha flag follows the last picture, so an opaque picture makes the whole canvas
  // opaque.
  c.SetHasAlpha(picture.HasAlpha());
}

void Image::SetPictureAutoSize(const Bitmap& picture) {
  SetSize(picture.Width(), picture.Height());
  SetPicture(picture);
}

}  // namespace meldora

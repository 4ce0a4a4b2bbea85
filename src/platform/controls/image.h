#pragma once
// An image control: a bitmap that keeps what is drawn on it (its canvas) or the picture it was
// given. A picture with alpha is blended over what lies beneath; an empty image shows nothing.
#include "platform/control.h"

namespace meldora {

class Image : public Control {
 public:
  explicit Image(Control* parent);
  // Copies the picture to the top-left corner (or stretched over the control with Stretch).
  void SetPicture(const Bitmap& picture);
  // Sizes the control to the picture as well.
  void SetPictureAutoSize(const Bitmap& picture);
  bool Stretch = false;
  // Drops the picture: the image shows nothing until drawn on again.
  void Clear();

 protected:
  bool PaintsItself() const override { return false; }
};

}  // namespace meldora

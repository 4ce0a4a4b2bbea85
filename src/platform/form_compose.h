#pragma once
// Composing a form's window: the parts of the window that changed (dirty rectangles, merged
// while that does not grow the area much), every control's bitmap repainted when stale, and
// the dirty parts put together from the controls' bitmaps into one back buffer.
#include <vector>

#include "platform/bitmap.h"

namespace meldora {

class Control;

class FormComposer {
 public:
  const Bitmap& Back() const { return back_; }
  // A new window size: the back buffer is cleared to `color` and all of it is dirty.
  void Resize(int w, int h, Pixel color);
  // Marks part of the window (clipped to it) for composition.
  void AddDirty(const Rect& r);
  void InvalidateAll();
  // Repaints every stale control of root's tree, composes the dirty parts of the window and
  // returns them (nothing when nothing was dirty).
  std::vector<Rect> Compose(Control& root);

 private:
  void PaintControls(Control& c);
  void ComposeRect(Control& root, const Rect& r);
  void ComposeControl(Control& c, const Rect& clip);

  Bitmap back_;
  std::vector<Rect> dirty_;
};

}  // namespace meldora

#pragma once
// The plain vertical scroll bar that lists and grids draw along their right edge: an arrow at
// each end and a thumb between. Positions count items (rows), not pixels.
#include "platform/bitmap.h"

namespace meldora {

struct VScrollBar {
  static constexpr int kWidth = 16;
  Rect area;        // where the bar is drawn
  int total = 0;    // items in all
  int visible = 0;  // items that fit
  int pos = 0;      // first item shown

  bool Needed() const { return total > visible && visible > 0; }
  int MaxPos() const { return total > visible ? total - visible : 0; }
  void Draw(Bitmap& canvas) const;
  // The first item to show after a click at y inside the bar.
  int PosAfterClick(int y) const;
};

}  // namespace meldora

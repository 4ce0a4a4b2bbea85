/*
 * Draws the vertical scroll bar and turns a click on it into a new first row. Both use the same
 * arrow and thumb geometry.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/control.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

void DrawArrow(Bitmap& canvas, const Rect& r, bool up) {
  FillRect(canvas, r, theme::kFace);
  DrawEdge(canvas, r, true);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    DrawLine(canvas, cx - i, y, cx + i, y, theme::kText);
  }
}

}  // namespace

void VScrollBar::Draw(Bitmap& canvas) const {
  if (area.Empty()) return;
  FillRect(canvas, area, Rgb(224, 224, 224));
  // Arrows are 16 pixels tall, or half the bar when the bar is shorter than 32.
  const int arrow = std::min(kWidth, area.h / 2);
  DrawArrow(canvas, {area.x, area.y, area.w, arrow}, true);
  DrawArrow(canvas, {area.x, area.Bottom() - arrow, area.w, arrow}, false);
  if (!Needed()) return;
  const int track = area.h - 2 * arrow;
  // The thumb is proportional to visible/total but at least 8 pixels. For example, h 100 leaves a
  // 68-pixel track, and 10 of 40 rows gives a 17-pixel thumb. At pos 15 of MaxPos 30 it sits 16 +
  // 51 * 15 / 30 = 41 pixels down.
  const int thumbH = std::max(8, track * visible / std::max(1, total));
  const int thumbY = area.y + arrow + (track - thumbH) * pos / std::max(1, MaxPos());
  const Rect thumb{area.x, thumbY, area.w, thumbH};
  FillRect(canvas, thumb, theme::kFace);
  DrawEdge(canvas, thumb, true);
}

int VScrollBar::PosAfterClick(int y) const {
  const int arrow = std::min(kWidth, area.h / 2);
  int p = pos;
  if (y < area.y + arrow)
    p = pos - 1;
  else if (y >= area.Bottom() - arrow)
    p = pos + 1;
  else {
    const int track = area.h - 2 * arrow;
    const int thumbH = std::max(8, track * visible / std::max(1, total));
    const int thumbY = area.y + arrow + (track - thumbH) * pos / std::max(1, MaxPos());
    // A click in the track above or below the thumb pages by one screenful. A click on the thumb
    // leaves pos as it is.
    if (y < thumbY)
      p = pos - visible;
    else if (y >= thumbY + thumbH)
      p = pos + visible;
  }
  // The result is kept within 0 .. MaxPos, so an arrow at the end already reached does nothing.
  return std::clamp(p, 0, MaxPos());
}

}  // namespace meldora

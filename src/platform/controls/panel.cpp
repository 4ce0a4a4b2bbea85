/*
 * Paints a bevelled panel: an optional fill, an outer and an inner edge, a centred caption and
 * then the OnPaint hook.
 */
#include "platform/controls/panel.h"

#include "platform/graphics.h"

namespace meldora {

Panel::Panel(Control* parent) : Control(parent) {
  SetSize(185, 41);
}

void Panel::SetBevel(Bevel outer, Bevel inner) {
  outer_ = outer;
  inner_ = inner;
  Invalidate();
}

void Panel::SetCaption(std::string c) {
  caption_ = std::move(c);
  Invalidate();
}

void Panel::Paint(Bitmap& canvas) {
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Color());
  Rect r = canvas.Bounds();
  if (outer_ != Bevel::None) {
    DrawEdge(canvas, r, outer_ == Bevel::Raised);
    // The inner bevel is drawn one pixel inside the outer one. With no outer bevel, it takes the
    // outer edge's place.
    r = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  }
  if (inner_ != Bevel::None) DrawEdge(canvas, r, inner_ == Bevel::Raised);
  if (!caption_.empty()) DrawTextCentred(canvas, canvas.Bounds(), Font(), caption_, FontColor());
  if (OnPaint) OnPaint(canvas);
}

}  // namespace meldora

/*
 * Keeps a back buffer the size of the window and a list of dirty rectangles, and rebuilds only
 * those rectangles from the controls' bitmaps. Compose first walks the tree repainting each
 * visible, opaque control whose bitmap is stale. Then, for each dirty rectangle, it copies the
 * root's bitmap and layers every visible child, clipped to its own window rectangle and to its
 * parent's composed area, so later children land on top of earlier ones. Transparent controls are
 * painted during composition, onto a copy of what lies beneath them.
 */
#include "platform/form_compose.h"

#include <algorithm>

#include "platform/control.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

// More rectangles than this are composed as one that covers them all.
constexpr std::size_t kMaxDirtyRects = 24;

}  // namespace

void FormComposer::Resize(int w, int h, Pixel color) {
  back_.Resize(w, h, color);
  InvalidateAll();
}

void FormComposer::AddDirty(const Rect& r) {
  const Rect c = r.Intersect({0, 0, back_.Width(), back_.Height()});
  if (c.Empty()) return;
  for (Rect& d : dirty_) {
    if (!d.Intersect(c).Empty()) {
      // Overlapping rectangles are merged when that does not grow the area much.
      const Rect u = d.Union(c);
      // Merge only when the union's area is no larger than the two areas added: d {0,0,10,10} and
      // c {5,0,10,10} give u {0,0,15,10}, 150 ≤ 200, so d grows; with c {9,9,10,10}, u is 19×19 =
      // 361 > 200, so c is kept apart.
      if (static_cast<long>(u.w) * u.h <=
          static_cast<long>(d.w) * d.h + static_cast<long>(c.w) * c.h) {
        d = u;
        return;
      }
    }
  }
  dirty_.push_back(c);
  // Past 24 rectangles the list collapses into their bounding box, so one pass may recompose area
  // that did not change.
  if (dirty_.size() > kMaxDirtyRects) {
    Rect all;
    for (const Rect& d : dirty_) all = all.Union(d);
    dirty_.assign(1, all);
  }
}

void FormComposer::InvalidateAll() {
  dirty_.assign(1, Rect{0, 0, back_.Width(), back_.Height()});
}

std::vector<Rect> FormComposer::Compose(Control& root) {
  // After a resize the root's bitmap no longer matches the back buffer, so the root is forced to
  // repaint and PaintControls resizes its bitmap.
  if (root.bitmap_.Width() != back_.Width() || root.bitmap_.Height() != back_.Height())
    root.needsPaint_ = true;
  PaintControls(root);
  if (dirty_.empty()) return {};
  // The list is taken before composing, so any AddDirty made while composing is kept for the next
  // pass.
  auto rects = std::move(dirty_);
  dirty_.clear();
  for (const Rect& r : rects) ComposeRect(root, r);
  return rects;
}

void FormComposer::PaintControls(Control& c) {
  if (!c.visible_) return;
  // Transparent controls are skipped here because ComposeControl paints them; a control that does
  // not paint itself keeps a bitmap filled with its colour.
  if (c.needsPaint_ && !c.transparent_) {
    if (c.bitmap_.Width() != c.bounds_.w || c.bitmap_.Height() != c.bounds_.h)
      c.bitmap_.Resize(std::max(0, c.bounds_.w), std::max(0, c.bounds_.h), c.color_);
    if (c.PaintsItself()) {
      c.bitmap_.ResetClip();
      c.Paint(c.bitmap_);
      c.bitmap_.ResetClip();
    }
    c.needsPaint_ = false;
  }
  for (std::size_t i = 0; i < c.children_.size(); ++i) PaintControls(*c.children_[i]);
}

void FormComposer::ComposeControl(Control& c, const Rect& clip) {
  if (!c.visible_) return;
  const Rect wr = c.WindowRect();
  const Rect area = wr.Intersect(clip);
  if (area.Empty()) return;
  back_.SetClip(area);
  if (c.transparent_) {
    // Painted over what lies beneath, inside the part being composed.
    if (c.bitmap_.Width() != wr.w || c.bitmap_.Height() != wr.h) c.bitmap_.Resize(wr.w, wr.h);
    c.bitmap_.ResetClip();
    Blit(c.bitmap_, 0, 0, back_, wr);
    // The bitmap first receives the composed pixels beneath the control, then Paint draws only
    // inside the part being composed (in the control's own coordinates); copying it back stays
    // inside area because of the back buffer's clip.
    c.bitmap_.SetClip({area.x - wr.x, area.y - wr.y, area.w, area.h});
    c.Paint(c.bitmap_);
    c.bitmap_.ResetClip();
    c.needsPaint_ = false;
    Blit(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  } else if (c.bitmap_.HasAlpha()) {
    BlitAlpha(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  } else {
    Blit(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  }
  // Children are clipped to area, not to the dirty rectangle, so no child draws outside its
  // parent.
  for (std::size_t i = 0; i < c.children_.size(); ++i) ComposeControl(*c.children_[i], area);
}

void FormComposer::ComposeRect(Control& root, const Rect& r) {
  back_.SetClip(r);
  Blit(back_, 0, 0, root.bitmap_, root.bitmap_.Bounds());
  for (std::size_t i = 0; i < root.children_.size(); ++i) ComposeControl(*root.children_[i], r);
  back_.ResetClip();
}

}  // namespace meldora

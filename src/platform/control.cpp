/*
 * Base of every control, forming a tree whose root is normally the form. Bounds are relative to
 * the parent, and window coordinates are built by walking up the tree. Visibility, enabled state,
 * focus, hover and press are likewise found by walking up to the owning form. Every change of look
 * reports a dirty rectangle in window coordinates to that form through AddDirty. Hiding, disabling
 * or detaching a control also calls ControlGone. Each event method forwards to its optional
 * callback, and drawing helpers for text and edges close the file.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

Control::Control(Control* parent) : parent_(parent) {
  if (parent_) {
    // BringToFront moves a control to the end of this list.
    parent_->children_.push_back(this);
    // The parent's font is copied once, at construction; a later SetFont on the parent does not
    // reach existing children.
    font_ = parent_->font_;
  }
}

Control::~Control() {
  // Children that are members of a form class may outlive their container; cut them loose.
  owned_.clear();
  // Children are left alive but cut loose, so their own Detach no longer touches this control's
  // list.
  for (Control* c : children_) c->parent_ = nullptr;
  children_.clear();
  // Runs while parent_ is still set, so OwnerForm can still find the form.
  Detach();
}

void Control::Detach() {
  if (Form* f = OwnerForm(); f && f != this) {
    f->ControlGone(this);
    // The area the control covered is marked for redrawing.
    if (visible_) f->AddDirty(VisibleWindowRect());
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  }
}

Form* Control::OwnerForm() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the root is not a form, for example a detached subtree.
  return dynamic_cast<Form*>(c);
}

void Control::BringToFront() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
  InvalidateWindowRect(VisibleWindowRect());
}

Rect Control::WindowRect() const {
  Rect r = bounds_;
  if (!parent_) return {0, 0, r.w, r.h};
  // The root's offset is not added: a button at (5,5) in a panel at (10,20) on the form gets
  // (15,25).
  for (const Control* p = parent_; p && p->parent_; p = p->parent_) {
    r.x += p->bounds_.x;
    r.y += p->bounds_.y;
  }
  return r;
}

Rect Control::VisibleWindowRect() const {
  Rect r = WindowRect();
  // Clipped to each ancestor in turn; the root contributes {0,0,w,h}.
  for (const Control* p = parent_; p; p = p->parent_) r = r.Intersect(p->WindowRect());
  return r;
}

void Control::SetBounds(const Rect& r) {
  if (r == bounds_) return;
  const bool resized = r.w != bounds_.w || r.h != bounds_.h;
  // Taken before bounds_ changes, so the old area is redrawn as well as the new one.
  const Rect before = VisibleWindowRect();
  bounds_ = r;
  if (resized) {
    // A self-painting control gets a fresh canvas to repaint. An image keeps its pixels at the top
    // left; new space is filled with 0 when it has alpha, else with color_.
    if (PaintsItself()) {
      bitmap_.Resize(std::max(0, r.w), std::max(0, r.h), color_);
    } else {
      // An image keeps what was drawn on it.
      Bitmap grown(std::max(0, r.w), std::max(0, r.h), bitmap_.HasAlpha() ? 0 : color_);
      grown.SetHasAlpha(bitmap_.HasAlpha());
      Blit(grown, 0, 0, bitmap_);
      bitmap_ = std::move(grown);
    }
    needsPaint_ = true;
  }
  if (Showing()) {
    InvalidateWindowRect(before);
    InvalidateWindowRect(VisibleWindowRect());
  }
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  if (!v) {
    if (Form* f = OwnerForm(); f && f != this) {
      // The area is dirtied before the flag changes; with no owning form, the general path below
      // hides the control.
      InvalidateWindowRect(VisibleWindowRect());
      visible_ = false;
      f->ControlGone(this);
      return;
    }
  }
  visible_ = v;
  InvalidateWindowRect(VisibleWindowRect());
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void Control::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // Only disabling tells the form; enabling does not.
  if (!e)
    if (Form* f = OwnerForm(); f && f != this) f->ControlGone(this);
  Invalidate();
  // Only direct children are invalidated, since their look follows their parent's enabled state.
  for (Control* c : children_) c->Invalidate();
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::Focused() const {
  // OwnerForm is not const; this call only reads.
  const Form* f = const_cast<Control*>(this)->OwnerForm();
  return f && f->ActiveControl() == this;
}

bool Control::CanFocus() const {
  // Needs TabStop and every ancestor both visible and enabled.
  return TabStop && Showing() && EffectivelyEnabled();
}

void Control::SetFocus() {
  if (Form* f = OwnerForm()) f->FocusControl(this);
}

void Control::SetColor(Pixel c) {
  if (c == color_) return;
  color_ = c;
  Invalidate();
}

void Control::SetFont(const FontSpec& f) {
  if (f == font_) return;
  font_ = f;
  Invalidate();
}

void Control::SetFontColor(Pixel c) {
  if (c == fontColor_) return;
  fontColor_ = c;
  Invalidate();
}

void Control::SetTransparent(bool t) {
  if (t == transparent_) return;
  transparent_ = t;
  Invalidate();
}

Bitmap& Control::Canvas() {
  // If the bounds changed since the last draw, the canvas is reallocated and its old content is
  // lost.
  if (bitmap_.Width() != bounds_.w || bitmap_.Height() != bounds_.h)
    bitmap_.Resize(std::max(0, bounds_.w), std::max(0, bounds_.h), color_);
  // Whoever draws on the canvas wants it shown.
  InvalidateWindowRect(VisibleWindowRect());
  return bitmap_;
}

void Control::Invalidate() {
  needsPaint_ = true;
  // needsPaint_ is set even while hidden, so the control paints when it is shown again.
  if (Showing()) InvalidateWindowRect(VisibleWindowRect());
}

void Control::Repaint() {
  Invalidate();
  if (Form* f = OwnerForm()) f->Update();
}

void Control::InvalidateWindowRect(const Rect& r) {
  // Empty rectangles, such as those of zero-size or fully clipped controls, add nothing.
  if (r.Empty()) return;
  if (Form* f = OwnerForm()) f->AddDirty(r);
}

bool Control::Hovered() const {
  const Form* f = const_cast<Control*>(this)->OwnerForm();
  return f && f->input_.Hovered() == this;
}

bool Control::Pressed() const {
  const Form* f = const_cast<Control*>(this)->OwnerForm();
  return f && f->input_.PressedOn(this);
}

void Control::Paint(Bitmap& canvas) {
  // A transparent control leaves whatever the canvas already holds.
  if (!transparent_) FillRect(canvas, canvas.Bounds(), color_);
  if (OnPaint) OnPaint(canvas);
}

void Control::Click() {
  if (OnClick) OnClick();
}

void Control::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(b, s, x, y);
}

void Control::MouseUp(MouseButton b, ShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(b, s, x, y);
}

void Control::MouseMove(ShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(s, x, y);
}

void Control::DblClick() {
  if (OnDblClick) OnDblClick();
}

void Control::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}

void Control::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}

void Control::KeyDown(KeyCode& key, ShiftState s) {
  if (OnKeyDown) OnKeyDown(key, s);
}

void Control::KeyUp(KeyCode& key, ShiftState s) {
  if (OnKeyUp) OnKeyUp(key, s);
}

void Control::KeyPress(std::string& ch) {
  if (OnKeyPress) OnKeyPress(ch);
}

// ---- drawing helpers ----

void DrawTextInRect(Bitmap& canvas, const Rect& r, const FontSpec& font, std::string_view text,
                    Pixel colour, int align) {
  if (text.empty() || r.Empty()) return;
  const Size sz = MeasureText(font, text);
  int x = r.x;
  // align 0 centres, a positive value aligns right and a negative one aligns left. Example: r.w
  // 100 and text width 40 give x = r.x + 30.
  if (align == 0) x = r.x + (r.w - sz.w) / 2;
  if (align > 0) x = r.Right() - sz.w;
  const int y = r.y + (r.h - sz.h) / 2;
  const Rect saved = canvas.Clip();
  // The clip is narrowed to r so longer text is cut off, and the saved clip is restored
  // afterwards.
  canvas.SetClip(saved.Intersect(r));
  if (!canvas.Clip().Empty()) DrawText(canvas, x, y, font, text, colour);
  canvas.SetClip(saved);
}

void DrawTextCentred(Bitmap& canvas, const Rect& r, const FontSpec& font, std::string_view text,
                     Pixel colour) {
  DrawTextInRect(canvas, r, font, text, colour, 0);
}

void DrawEdge(Bitmap& canvas, const Rect& r, bool raised) {
  // Narrower or lower rectangles cannot show two edges, so nothing is drawn.
  if (r.w < 2 || r.h < 2) return;
  // Raised puts light on the top and left and shadow on the bottom and right; sunken swaps them.
  const Pixel tl = raised ? theme::kLight : theme::kShadow;
  const Pixel br = raised ? theme::kShadow : theme::kLight;
  DrawLine(canvas, r.x, r.y, r.Right() - 1, r.y, tl);
  DrawLine(canvas, r.x, r.y, r.x, r.Bottom() - 1, tl);
  DrawLine(canvas, r.x, r.Bottom() - 1, r.Right() - 1, r.Bottom() - 1, br);
  DrawLine(canvas, r.Right() - 1, r.y, r.Right() - 1, r.Bottom() - 1, br);
}

}  // namespace meldora

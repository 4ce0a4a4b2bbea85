#pragma once
// The base of every control: a rectangle in its parent, a bitmap of its own that it paints
// itself into, children, visibility, enabled state, focus, hint, cursor and the event
// handlers (OnClick, OnMouseDown, OnKeyPress, ...).
//
// A control's bitmap is painted lazily: Invalidate() marks it, and before the window is next
// composed Paint() redraws it. A transparent control (a label) is painted over whatever lies
// beneath it each time its area is composed.
//
// Controls are created with their parent: either as members of a form class (the parent
// pointer is not owning), or owned by the parent through Make<T>(...).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/cursor_kind.h"
#include "platform/fonts.h"
#include "platform/input.h"
#include "platform/theme.h"

namespace meldora {

class Form;
class PopupMenu;

class Control {
 public:
  explicit Control(Control* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // ---- the tree ----
  Control* Parent() const { return parent_; }
  // Whether this control is ancestor itself or lies anywhere below it.
  bool IsWithin(const Control* ancestor) const {
    for (const Control* c = this; c; c = c->parent_)
      if (c == ancestor) return true;
    return false;
  }
  Form* OwnerForm();
  const std::vector<Control*>& Children() const { return children_; }
  template <class T, class... A>
  T& Make(A&&... args) {
    auto p = std::make_unique<T>(this, std::forward<A>(args)...);
    T& ref = *p;
    owned_.push_back(std::move(p));
    return ref;
  }
  void BringToFront();
  std::string Name;  // for diagnostics and tests

  // ---- geometry, relative to the parent's top-left corner ----
  const Rect& Bounds() const { return bounds_; }
  void SetBounds(const Rect& r);
  void SetBounds(int x, int y, int w, int h) { SetBounds(Rect{x, y, w, h}); }
  void SetPosition(int x, int y) { SetBounds(x, y, bounds_.w, bounds_.h); }
  void SetSize(int w, int h) { SetBounds(bounds_.x, bounds_.y, w, h); }
  int Left() const { return bounds_.x; }
  int Top() const { return bounds_.y; }
  int Width() const { return bounds_.w; }
  int Height() const { return bounds_.h; }
  Rect ClientRect() const { return {0, 0, bounds_.w, bounds_.h}; }
  // The control's rectangle in the window's client coordinates.
  Rect WindowRect() const;
  // The part of the window in which the control shows (clipped by its ancestors).
  Rect VisibleWindowRect() const;

  // ---- state ----
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Shown on screen: this and every ancestor visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled itself and every ancestor enabled.
  bool EffectivelyEnabled() const;

  bool TabStop = false;
  int TabOrder = 0;
  bool Focused() const;
  bool CanFocus() const;
  void SetFocus();

  std::string Hint;
  bool ShowHint = true;
  CursorKind Cursor = CursorKind::Default;
  PopupMenu* PopupMenuRef = nullptr;  // opened by a right click on the control
  bool NoPopupMenu = false;  // a right click here never opens an enclosing control's pop-up menu

  Pixel Color() const { return color_; }
  void SetColor(Pixel c);
  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& f);
  Pixel FontColor() const { return fontColor_; }
  void SetFontColor(Pixel c);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t);

  // ---- drawing ----
  // The control's own bitmap, as it was last painted. Drawing on an image's canvas shows at
  // the next repaint of the window.
  Bitmap& Canvas();
  const Bitmap& CanvasView() const { return bitmap_; }
  // Paint() runs again before the window is next composed.
  void Invalidate();
  // Invalidates and puts the window on screen now (for code that blocks the loop).
  void Repaint();

  // ---- events ----
  std::function<void()> OnClick, OnDblClick, OnChange, OnMouseEnter, OnMouseLeave, OnEnter, OnExit;
  std::function<void(MouseButton, ShiftState, int x, int y)> OnMouseDown, OnMouseUp;
  std::function<void(ShiftState, int x, int y)> OnMouseMove;
  std::function<void(KeyCode&key, ShiftState)> OnKeyDown, OnKeyUp;
  // One typed character (UTF-8), or kCharBackspace, kCharEnter, kCharEscape; clearing it
  // refuses the character.
  std::function<void(std::string& ch)> OnKeyPress;
  // Called after the control's standard painting, to draw on top of it.
  std::function<void(Bitmap& canvas)> OnPaint;

  // Simulates a click: what the control does when clicked (a button also ends a modal form).
  virtual void Click();

 protected:
  friend class Form;
  friend class FormComposer;
  friend class FormInput;
  // Paints the whole control into canvas (its own bitmap, or for a transparent control a
  // bitmap holding what lies beneath). The default fills the colour and calls OnPaint.
  virtual void Paint(Bitmap& canvas);
  // Whether Paint() draws on its bitmap; an image keeps what its user drew instead.
  virtual bool PaintsItself() const { return true; }
  virtual void MouseDown(MouseButton b, ShiftState s, int x, int y);
  virtual void MouseUp(MouseButton b, ShiftState s, int x, int y);
  virtual void MouseMove(ShiftState s, int x, int y);
  virtual void MouseWheel(int dy) {}
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void KeyDown(KeyCode& key, ShiftState s);
  virtual void KeyUp(KeyCode& key, ShiftState s);
  virtual void KeyPress(std::string& ch);
  virtual void FocusChanged(bool focused) {}
  // Keys the control uses itself, which the window must not take for navigation or for the
  // default and cancel buttons.
  virtual bool WantsKey(KeyCode key) const { return false; }
  // Marks part of the window for composition.
  void InvalidateWindowRect(const Rect& windowRect);
  bool Hovered() const;
  bool Pressed() const;  // the left button went down on this control and is still held

 private:
  void Detach();
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::vector<std::unique_ptr<Control>> owned_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool transparent_ = false;
  bool needsPaint_ = true;
  Pixel color_ = theme::kWindow;
  Pixel fontColor_ = theme::kText;
  FontSpec font_;
  Bitmap bitmap_;
};

// Draws text centred in r (both ways), clipped to r.
void DrawTextCentred(Bitmap& canvas, const Rect& r, const FontSpec& font, std::string_view text,
                     Pixel colour);
// Draws text vertically centred in r, starting at r.x (left) or ending at r.Right() (right).
void DrawTextInRect(Bitmap& canvas, const Rect& r, const FontSpec& font, std::string_view text,
                    Pixel colour, int align /* -1 left, 0 centre, 1 right */);
// A raised or sunken three-dimensional edge inside r.
void DrawEdge(Bitmap& canvas, const Rect& r, bool raised);

}  // namespace meldora

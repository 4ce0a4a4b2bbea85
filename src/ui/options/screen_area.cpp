/*
 * Reads display geometry through SDL for the display a form's window is on, with fallbacks at each
 * step. Without a window, or when SDL fails, display 0 is used; unreadable bounds give 760 x 500
 * at the origin. An unknown usable area gives the full bounds, and unreported borders give zero
 * insets.
 */
#include "ui/options/screen_area.h"

#include <SDL.h>

namespace meldora {
namespace {

int DisplayOf(const Form* near) {
  if (near && near->Window()) {
    const int d = SDL_GetWindowDisplayIndex(near->Window());
    if (d >= 0) return d;
  }
  return 0;
}

}  // namespace

Rect DisplayBounds(const Form* near) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(DisplayOf(near), &r) == 0 && r.w > 0 && r.h > 0)
    return {r.x, r.y, r.w, r.h};
  return {0, 0, 760, 500};
}

Rect DisplayWorkArea(const Form* near) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(DisplayOf(near), &r) == 0 && r.w > 0 && r.h > 0)
    return {r.x, r.y, r.w, r.h};
  return DisplayBounds(near);
}

FrameInsets WindowFrame(const Form& form) {
  FrameInsets f;
  // SDL fills top, left, bottom, right in that order; on a failed call the insets are reset to
  // zero rather than kept partly filled.
  if (form.Window() &&
      SDL_GetWindowBordersSize(form.Window(), &f.Top, &f.Left, &f.Bottom, &f.Right) != 0)
    f = FrameInsets{};
  return f;
}

void ApplyPlacement(Form& form, const WindowPlacement& placement) {
  form.SetClientSize(placement.Client.w, placement.Client.h);
  form.SetScreenPosition(placement.Client.x, placement.Client.y);
}

}  // namespace meldora

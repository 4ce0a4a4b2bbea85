#pragma once
// The screen as the size list and the full-screen size see it: the display's full size, its
// work area (without panels and docks) and the decoration a window manager puts around a
// window, for the display a window stands on (the first display without a window).
#include "platform/bitmap.h"
#include "platform/form.h"
#include "ui/options/window_apply.h"

namespace meldora {

Rect DisplayBounds(const Form* near = nullptr);
// The work area; the full display where the driver does not know one.
Rect DisplayWorkArea(const Form* near = nullptr);
// The decoration around the window's client area; zero where the driver does not report it.
FrameInsets WindowFrame(const Form& form);

// Puts the window where a placement says (client position and size).
void ApplyPlacement(Form& form, const WindowPlacement& placement);

}  // namespace meldora

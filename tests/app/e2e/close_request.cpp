// Kept apart from the tests: Xlib's macros clash with ordinary C++ names.
#include "close_request.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace meldora {

bool SendCloseRequest(const std::string& display, const std::string& window) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  // The id is read as a decimal number; text that is no number gives 0.
  e.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW is the standard close request.
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // True only means the event was sent, not that the window closed.
  const bool sent = XSendEvent(d, e.xclient.window, False, NoEventMask, &e) != 0;
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}

}  // namespace meldora

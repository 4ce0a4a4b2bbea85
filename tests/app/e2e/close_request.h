#pragma once
#include <string>

namespace meldora {

// Asks a window on the X display to close, as a window manager's close button does
// (WM_DELETE_WINDOW). window is the decimal id xdotool reports.
bool SendCloseRequest(const std::string& display, const std::string& window);

}  // namespace meldora

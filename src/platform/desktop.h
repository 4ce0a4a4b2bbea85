#pragma once
// The desktop's services: the clipboard and opening a web or mail address with the desktop's
// own handler.
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

// Clipboard text (UTF-8). Where the video driver has no clipboard (headless runs) the text is
// kept inside the program, so copy and paste still work within it.
void SetClipboardText(std::string_view text);
std::string GetClipboardText();

// Starts argv[0] (looked up in PATH) with the arguments argv[1...], twice removed, so that it
// is never our child to wait for and the program does not stop while it starts. Returns false
// when argv is empty or the program could not be started.
bool LaunchDetached(const std::vector<std::string>& argv);

// Opens a web address ("http://...", "https://...", "www....") or a mail address
// ("name@host" or "mailto:...") with the desktop's handler, without waiting for it. Returns
// false when the address is empty, not of those kinds, or the handler could not be started.
bool OpenAddress(std::string_view address);
// The program run as "<handler> <address>"; "xdg-open" unless changed (tests use a script).
void SetAddressHandler(std::string program);
// The address as it is handed to the handler ("mailto:" added to a bare mail address, "http://"
// to a bare "www." address); empty when it is refused.
std::string NormaliseAddress(std::string_view address);

}  // namespace meldora

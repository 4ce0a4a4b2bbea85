/*
 * Clipboard text goes to SDL while its video subsystem is up and is always kept in a process-local
 * string as well. Addresses are normalised and then handed to a handler program started through a
 * double fork. OpenAddress chains NormaliseAddress and LaunchDetached and takes the handler name
 * from a function-local static that SetAddressHandler replaces.
 */
#include "platform/desktop.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace meldora {

namespace {

std::string& LocalClipboard() {
  static std::string text;
  return text;
}

std::string& Handler() {
  static std::string program = "xdg-open";
  return program;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

void SetClipboardText(std::string_view text) {
  LocalClipboard() = std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(LocalClipboard().c_str());
}

// A non-empty SDL clipboard wins; an empty or unavailable one falls back to the last text set
// within this process.
std::string GetClipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    if (t) {
      std::string s(t);
      SDL_free(t);
      if (!s.empty()) return s;
    }
  }
  return LocalClipboard();
}

void SetAddressHandler(std::string program) {
  Handler() = std::move(program);
}

std::string NormaliseAddress(std::string_view address) {
  // Surrounding blanks are dropped; control characters inside refuse the address.
  while (!address.empty() && std::isspace(static_cast<unsigned char>(address.front())))
    address.remove_prefix(1);
  while (!address.empty() && std::isspace(static_cast<unsigned char>(address.back())))
    address.remove_suffix(1);
  if (address.empty()) return {};
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return {};
  if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://") ||
      StartsWithNoCase(address, "mailto:"))
    return std::string(address);
  if (StartsWithNoCase(address, "www.")) return "http://" + std::string(address);
  // A bare mail address needs an '@' with text on both sides and no blank, slash or colon
  // anywhere, so "ann@host" becomes "mailto:ann@host" while "@host" or "a@b/c" is refused.
  const auto at = address.find('@');
  if (at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
      address.find_first_of(" /:") == std::string_view::npos)
    return "mailto:" + std::string(address);
  return {};
}

bool LaunchDetached(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  // Everything the child needs is made before fork: after it, only exec and _exit.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child starts a new session, forks again and exits at once, so the grandchild is not this
    // program's child and the waitpid below waits only for the short-lived middle process.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      _exit(127);
    }
    // Exit status 0 tells the parent the grandchild was forked; a failing execvp in the grandchild
    // is not seen here.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenAddress(std::string_view address) {
  const std::string target = NormaliseAddress(address);
  if (target.empty()) return false;
  return LaunchDetached({Handler(), target});
}

}  // namespace meldora

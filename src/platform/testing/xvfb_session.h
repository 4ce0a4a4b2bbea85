#pragma once
// End-to-end tests with a real window: a private X server (Xvfb) on a display of its own, the
// program started on it, clicks and typing through xdotool, and screenshots of a window taken
// with xwd and read back as a bitmap. Every process started here is ended with the session.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace meldora::testing {

class XvfbSession {
 public:
  // Starts Xvfb with one screen of the given size; Ok() tells whether it answers.
  explicit XvfbSession(int width = 1280, int height = 1024);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool Ok() const { return display_ >= 0; }
  // Why the server could not be started.
  const std::string& Problem() const { return problem_; }
  std::string Display() const {
    std::string d(1, ':');
    d.append(std::to_string(display_));
    return d;
  }

  // Starts a program on the display (software rendering, no sound); its standard output and
  // errors go to outputFile when given. False when it cannot be started.
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& args = {},
             const std::filesystem::path& outputFile = {});
  // True while the program started last is running.
  bool ProgramRunning();

  // Runs a command on the display and returns its standard output (nothing when it failed).
  std::optional<std::string> Run(const std::vector<std::string>& argv);

  // Waits until a visible window whose name is exactly `name` exists; its id, or empty.
  std::string WaitForWindow(const std::string& name, std::chrono::milliseconds giveUpAfter);
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::optional<Geometry> WindowGeometry(const std::string& window);
  // Clicks at (x, y) of the window's client area.
  bool Click(const std::string& window, int x, int y, int button = 1);
  // Gives the window the keyboard focus and types the text.
  bool Type(const std::string& window, const std::string& text);
  // Presses a key by its X name ("Return", "Tab", ...).
  bool Key(const std::string& window, const std::string& keyName);
  // Saves the window's picture as an XWD file and returns it as a bitmap.
  std::optional<Bitmap> Screenshot(const std::string& window, const std::filesystem::path& saveAs);

 private:
  pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd, bool withDisplay);
  int display_ = -1;
  std::string problem_;
  pid_t server_ = -1;
  pid_t program_ = -1;
};

// Reads an XWD picture (as written by xwd) of 24 or 32 bits per pixel.
std::optional<Bitmap> DecodeXwd(const std::vector<std::uint8_t>& bytes);

}  // namespace meldora::testing

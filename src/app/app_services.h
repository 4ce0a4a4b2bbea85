#pragma once
// What the main window asks of the world outside it: the modal messages, opening the help,
// the time of day, sounds and music. The defaults use the real services; tests put their
// own in place to answer questions and to see what was shown.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "web/http_client.h"

namespace meldora {

class Form;

struct LocalTime {
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

struct AppServices {
  // An error box with OK (club file failures).
  std::function<void(const std::string& text)> ShowError;
  // A message with OK (the help's excuse, short information).
  std::function<void(const std::string& text)> ShowMessage;
  // A question with Yes and No; true for Yes.
  std::function<bool(const std::string& text)> AskYesNo;
  // The modal notice "Attention" with two lines and, when not empty, a link.
  std::function<void(const std::string& line1, const std::string& line2, const std::string& link)>
      ShowNotice;
  // The About window.
  std::function<void(const std::string& caption, const std::string& text)> ShowAbout;
  // Opens the help file in the desktop's browser; false when it could not be started.
  std::function<bool(const std::filesystem::path& file)> OpenHelp;
  // The local time of day for the clock.
  std::function<LocalTime()> Now;
  // Plays a sound cue of the program's resources (honouring soundOn).
  std::function<void(std::string_view cue, bool wait, bool soundOn)> PlaySound;
  // Opens the audio device and plays the background music (off in headless tests).
  bool Audio = true;
  // The HTTP client of every web request. None: there is no network, every request fails at
  // once (headless tests that do not test the web).
  std::shared_ptr<HttpClient> Http;
};

// The real services; message boxes open over `owner`.
AppServices DefaultServices(Form& owner);

// The real HTTP client: libcurl, the window kept painted with the wait cursor and, after half
// a second, the progress mark while a request runs.
std::shared_ptr<HttpClient> MakeWebHttpClient();

// Starts "xdg-open <file>" detached from the program.
bool OpenFileWithDesktop(const std::filesystem::path& file);

// The time of day now.
LocalTime CurrentLocalTime();

}  // namespace meldora

// Clipboard text and opening addresses with the desktop's handler.
#include "platform/desktop.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/controls/edit.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Passes a string with multi-byte UTF-8 characters through the clipboard and compares it byte for
// byte with what comes back.
TEST(Clipboard, TextRoundTripsAndEditsCopyAndPaste) {
  HeadlessSession s;
  SetClipboardText("\xD0\x9A\xD0\xBB\xD1\x83\xD0\xB1 club");
  EXPECT_EQ(GetClipboardText(), "\xD0\x9A\xD0\xBB\xD1\x83\xD0\xB1 club");

  Form f(300, 100);
  f.Show();
  Edit& from = f.Make<Edit>("nick");
  Edit& to = f.Make<Edit>();
  to.SetPosition(0, 40);
  // With the limit of 5 and the filter that drops "c", pasting "nick" leaves "nik", and the second
  // paste of "nik" is cut to fit: "nik" + "ni" gives "nikni".
  to.MaxLength = 5;
  to.OnKeyPress = [](std::string& ch) {
    if (ch == "c") ch.clear();
  };
  from.SetFocus();
  s.PressKey(f, SDLK_c, kCtrl);
  EXPECT_EQ(GetClipboardText(), "nick");
  to.SetFocus();
  s.PressKey(f, SDLK_v, kCtrl);
  s.PressKey(f, SDLK_v, kCtrl);
  EXPECT_EQ(to.Text(), "nikni") << "pasted text passes the filter and the limit";

  // Once a password character is set, Ctrl+C leaves the clipboard as it was, so it still holds the
  // "nick" copied above.
  from.PasswordChar = "#";
  from.SetFocus();
  s.PressKey(f, SDLK_c, kCtrl);
  EXPECT_EQ(GetClipboardText(), "nick") << "a password is never copied";
}

// Each row pairs an input with what the desktop handler receives; an empty output means the input
// is refused, as with a lone "@", a missing domain, a file address, a leading dash or an embedded
// newline.
TEST(Addresses, WhatIsHandedToTheDesktop) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://example.org/game", "http://example.org/game"},
      {"  https://example.org  ", "https://example.org"},
      {"www.example.org", "http://www.example.org"},
      {"player@example.org", "mailto:player@example.org"},
      {"mailto:club@example.org", "mailto:club@example.org"},
      {"", ""},
      {"@example.org", ""},
      {"player@", ""},
      {"file:///etc/passwd", ""},
      {"--help", ""},
      {"http://example.org/\nrm", ""},
  };
  // Streaming c.in names the failing row in the test output.
  for (const Case& c : cases) EXPECT_EQ(NormaliseAddress(c.in), c.out) << c.in;
}

TEST(Addresses, TheHandlerGetsTheAddressAndTheProgramDoesNotWait) {
  // The process id keeps concurrent runs from sharing the directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("meldora_open_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "opener.sh";
  const auto out = dir / "opened.txt";
  {
    std::ofstream sh(script);
    // The script writes its first argument to a scratch file and then renames it to opened.txt, so
    // once opened.txt exists it already holds the whole address.
    sh << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "partial").string() << "'\nmv '"
       << (dir / "partial").string() << "' '" << out.string() << "'\n";
  }
  // owner_all makes the script executable for the handler to launch.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  SetAddressHandler(script.string());
  // The handler gets the normalised form, so the script should receive the mailto: address.
  ASSERT_TRUE(OpenAddress("player@example.org"));
  // An input that does not normalise is refused without starting the handler.
  EXPECT_FALSE(OpenAddress("not an address"));
  // The handler runs on its own; wait for its result to appear.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 10 ms for up to 30 s, because OpenAddress returns before the handler has run.
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string got;
  std::getline(in, got);
  EXPECT_EQ(got, "mailto:player@example.org");
  // Points the handler at xdg-open again before the script's directory is deleted, so later tests
  // in the process do not run a removed script.
  SetAddressHandler("xdg-open");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace meldora

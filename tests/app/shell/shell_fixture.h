/*
 * Every test calls ShipClubs before Start or ToMenu, because the window checks both club files
 * while it starts. Services routes each dialog, sound, help request and clock reading of the
 * window into the public vectors and `now`, so a test acts, calls session_.Process, then inspects
 * them, steering AskYesNo through `answer` beforehand.
 */
#pragma once
// A main window on the headless session, in a folder of its own with the shipped club files,
// its messages and questions captured instead of shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "phrases/phrases.h"
#include "platform/testing/headless.h"
#include "storage/club_shipped.h"
#include "ui/windows/password_window.h"

namespace meldora {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    // mkdtemp rewrites the trailing XXXXXX in pattern's own buffer, so each fixture gets a fresh
    // folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "meldora-app-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    paths_.AppDir = dir_;
    paths_.TempDir = dir_ / "tmp";
    std::filesystem::create_directories(paths_.TempDir);
  }
  ~ShellTest() override {
    // The window goes first so that its teardown, which removes the song it wrote, runs while the
    // folder still exists; the error_code keeps a failed removal from throwing out of the
    // destructor.
    window_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void ShipClubs() {
    ShipClubFile(paths_.ClubLocal(), false);
    ShipClubFile(paths_.ClubNet(), true);
  }

  AppServices Services() {
    AppServices s;
    s.Audio = false;
    s.ShowError = [this](const std::string& t) { errors.push_back(t); };
    s.ShowMessage = [this](const std::string& t) { messages.push_back(t); };
    s.AskYesNo = [this](const std::string& t) {
      questions.push_back(t);
      // The reply is read at each call, so a test can refuse once and accept on the next attempt.
      return answer;
    };
    s.ShowNotice = [this](const std::string& a, const std::string& b, const std::string&) {
      // The third argument is dropped; tests compare the "caption|text" pair, for example by its
      // "Options|" prefix.
      notices.push_back(a + "|" + b);
    };
    s.ShowAbout = [this](const std::string& caption, const std::string& t) {
      messages.push_back(caption + "|" + t);
    };
    s.OpenHelp = [this](const std::filesystem::path& p) {
      helpOpened.push_back(p);
      return true;
    };
    s.Now = [this] { return now; };
    s.PlaySound = [this](std::string_view cue, bool, bool) { sounds.emplace_back(cue); };
    return s;
  }

  // Creates the window, shows it and runs its first paint.
  MainWindow& Start() {
    // Any earlier window is replaced, which is why looping tests also reset window_ before writing
    // new files.
    window_ = std::make_unique<MainWindow>(paths_, session_.Clock(), Services());
    window_->Show();
    // started_ stays false when the first paint fails, as with a missing or damaged club file.
    started_ = window_->FirstPaint();
    session_.Process();
    return *window_;
  }

  MainWindow& ToMenu() {
    MainWindow& w = Start();
    session_.ClickControl(w.Image1());
    session_.Process();
    return w;
  }

  // Types a new player into the password window: the name, the password and its repeat.
  void TypeNewPlayer(TFormPassword& p, std::string_view name, std::string_view password) {
    session_.ClickControl(p.EditName);
    session_.Type(p, name);
    session_.ClickControl(p.EditPassword);
    session_.Type(p, password);
    session_.ClickControl(p.EditRepeat);
    session_.Type(p, password);
  }

  void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  meldora::testing::HeadlessSession session_;
  meldora::LanguageGuard restoreLanguage_;
  std::filesystem::path dir_;
  AppPaths paths_;
  std::unique_ptr<MainWindow> window_;
  bool started_ = false;

  std::vector<std::string> errors, messages, questions, notices, sounds;
  std::vector<std::filesystem::path> helpOpened;
  bool answer = true;
  // 12:05:00.700 lies in the second half of a second, so the clock's colon is drawn until a test
  // changes this.
  LocalTime now{12, 5, 0, 700};
};

}  // namespace meldora

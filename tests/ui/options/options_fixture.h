#pragma once
// A main window stand-in for the options window's tests: it records every effect the options
// window asks for and carries out the size change the way the main window does (placement,
// client size, card cell), and a temporary folder as the program's folder, with or without a
// stand-in graphics library.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/testing/headless.h"
#include "storage/options.h"
#include "ui/card_images.h"
#include "ui/options/form_options.h"
#include "ui/options/options_host.h"
#include "ui/options/window_apply.h"

namespace meldora {

class RecordingHost : public OptionsHost {
 public:
  explicit RecordingHost(Options& options);
  std::vector<std::string> calls;
  std::vector<std::string> notices;
  Rect screen{0, 0, 1920, 1080};
  Rect workArea{0, 0, 1920, 1040};
  bool backgroundLibrary = true;  // whether reloading a background succeeds
  Form main{760, 500, "Meldora"};
  CardImages cards;
  WindowPlacement placement;

  bool Called(const std::string& name) const;
  int Count(const std::string& name) const;

  void ApplyLanguage() override { calls.push_back("ApplyLanguage"); }
  void ApplyWindowSize() override;
  void ApplyFonts() override { calls.push_back("ApplyFonts"); }
  void MusicChanged() override { calls.push_back("MusicChanged"); }
  void GifAnimationChanged() override { calls.push_back("GifAnimationChanged"); }
  void CursorsChanged() override { calls.push_back("CursorsChanged"); }
  void ButtonsChanged() override { calls.push_back("ButtonsChanged"); }
  void ClubFileChanged() override { calls.push_back("ClubFileChanged"); }
  bool CardFacesChanged() override;
  bool CardBacksChanged() override;
  bool BackgroundChanged() override;
  void DesignsChanged() override { calls.push_back("DesignsChanged"); }
  // A download writes a file of that name into the current folder (the program's) when
  // downloadSucceeds, after reporting half and all of 1000 bytes.
  bool downloadSucceeds = false;
  bool DownloadLibrary(const std::string& file,
                       const std::function<void(std::int64_t, std::int64_t)>& progress) override;
  void ShowNotice(const std::string& line) override { notices.push_back(line); }
  Rect ScreenSize() override { return screen; }
  Rect ScreenWorkArea() override { return workArea; }

 private:
  Options& options_;
};

// Runs the test in a fresh temporary folder (the program's folder, where libraries are looked
// for) and goes back when it ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path old_, path_;
};

// Writes a stand-in for the interface graphics library into the current folder: the concise
// header pictures and the ribbon title pictures of the options and speed windows in English.
void WriteGraphicsLibrary();

// Shows the tab of a page by clicking it.
void ShowPage(testing::HeadlessSession& s, TFormOptions& form, OptionsPage page);
// Chooses item i of a combo box as the user does: open it, move there with the keys, Enter.
void ChooseItem(testing::HeadlessSession& s, Form& form, ComboBox& combo, int i);

}  // namespace meldora

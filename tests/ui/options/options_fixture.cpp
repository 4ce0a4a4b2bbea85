/*
 * RecordingHost answers the options window by pushing each call's name onto calls and each message
 * onto notices. A size change also places the Form main inside workArea and reloads the card faces
 * at the preset's scale, and faces, backs and background reloads act on its CardImages or options.
 * TempFolder makes a unique temporary folder the current one and the only library folder for a
 * test's lifetime, then undoes both. WriteGraphicsLibrary renders title pictures into a resource
 * module under kLibraryGraphics there. ShowPage and ChooseItem drive the window only by headless
 * clicks and key presses.
 */
#include "options_fixture.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "module_writer.h"
#include "platform/file_io.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "ui/card_families.h"
#include "ui/windows/window_design.h"

namespace meldora {

RecordingHost::RecordingHost(Options& options) : options_(options) {
  // Card-image notices land in the same list as ShowNotice, so tests check a single list.
  cards.SetNotice([this](const std::string& line) { notices.push_back(line); });
  // The scale stays 1.0 until a size change sets the preset's.
  cards.SetCardScale(1.0);
}

bool RecordingHost::Called(const std::string& name) const {
  return std::find(calls.begin(), calls.end(), name) != calls.end();
}

int RecordingHost::Count(const std::string& name) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void RecordingHost::ApplyWindowSize() {
  calls.push_back("ApplyWindowSize");
  // Placement uses the host's workArea field and empty frame insets, not the real display.
  placement = PlaceMainWindow(options_.WindowSize, workArea, {}, main.ScreenPosition());
  main.SetClientSize(placement.Client.w, placement.Client.h);
  // The new scale is set before the faces are reloaded, so they load at the new size.
  cards.SetCardScale(placement.Preset.CardScale);
  cards.LoadFaces(options_);
}

bool RecordingHost::CardFacesChanged() {
  calls.push_back("CardFacesChanged");
  return cards.LoadFaces(options_);
}

bool RecordingHost::CardBacksChanged() {
  calls.push_back("CardBacksChanged");
  return cards.LoadBacks(options_);
}

bool RecordingHost::BackgroundChanged() {
  calls.push_back("BackgroundChanged");
  // A reload succeeds when the library flag is set, or when the options already hold background 2
  // with colour 0; either way no notice is added.
  if (backgroundLibrary || (options_.Background == 2 && options_.BackgroundColour == 0))
    return true;
  notices.push_back("Can`t find the file QovBackG03.dll");
  // Otherwise the options fall back to background 2, colour 0, and the call reports failure.
  options_.Background = 2;
  options_.BackgroundColour = 0;
  return false;
}

bool RecordingHost::DownloadLibrary(
    const std::string& file, const std::function<void(std::int64_t, std::int64_t)>& progress) {
  calls.push_back("DownloadLibrary " + file);
  // Half of 1000 is always reported, so a failed download still shows progress before returning
  // false.
  if (progress) progress(500, 1000);
  if (!downloadSucceeds) return false;
  if (progress) progress(1000, 1000);
  // The file goes into the current folder, which is the TempFolder while a test runs.
  std::ofstream(file) << "library";
  return true;
}

TempFolder::TempFolder() {
  // The process id and the counter keep folders apart across parallel test processes and within
  // one.
  static std::atomic<int> counter{0};
  old_ = std::filesystem::current_path();
  path_ = std::filesystem::temp_directory_path() /
          ("meldora-options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Anything left at that path by an earlier run is cleared first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
  SetLibraryFolders({path_});
}

TempFolder::~TempFolder() {
  // Library lookup is reset before leaving the folder, the reverse of the constructor's order.
  SetLibraryFolders({});
  std::filesystem::current_path(old_);
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {

Bytes TitlePicture(int w, int h, const std::string& text, int size, bool plate) {
  Bitmap b(w, h, 0);
  b.SetHasAlpha(true);
  // Only the header pictures get the rounded plate; the ribbon titles are text alone.
  if (plate) FillRoundRect(b, 4, 4, w - 4, h - 4, 14, 14, Rgb(40, 60, 110));
  // Text is centred vertically: a height of 50 and a size of 30 give a top of 10.
  TextWithShadow(text, 0, w, 'c', Rgb(240, 220, 120), b, (h - size) / 2,
                 FontSpec{"DejaVu Serif", size, true});
  return EncodePng(b).Value();
}

}  // namespace

void WriteGraphicsLibrary() {
  std::vector<ModuleEntry> entries{
      {"RCDATA/SpeedEng", TitlePicture(300, 50, "SPEED", 30, true)},
      {"RCDATA/GFormSpeedEng", TitlePicture(320, 70, "Speed", 30, false)},
      {"RCDATA/OptionsEng", TitlePicture(300, 52, "OPTIONS", 30, true)},
      {"RCDATA/GFormOptEng", TitlePicture(300, 70, "Options", 30, false)},
  };
  auto bytes = BuildResourceModule(std::move(entries));
  // A failed ASSERT returns from this function only, so callers keep running.
  ASSERT_TRUE(bytes.Ok()) << bytes.Error();
  ASSERT_EQ(WriteFileAtomically(kLibraryGraphics, bytes.Value()), WriteStatus::Ok);
}

void ShowPage(testing::HeadlessSession& s, TFormOptions& form, OptionsPage page) {
  const Rect tab = form.Pages.TabRect(static_cast<int>(page));
  // Clicks the middle of the tab's rectangle.
  s.ClickControlAt(form.Pages, tab.x + tab.w / 2, tab.y + tab.h / 2);
  ASSERT_EQ(form.Pages.ActivePageIndex(), static_cast<int>(page));
}

void ChooseItem(testing::HeadlessSession& s, Form& form, ComboBox& combo, int i) {
  s.ClickControl(combo);
  ASSERT_TRUE(combo.DroppedDown()) << combo.Name;
  // Home goes to the first item, then Down i times: for i = 2, Home, Down, Down, Enter.
  s.PressKey(form, SDLK_HOME);
  for (int k = 0; k < i; ++k) s.PressKey(form, SDLK_DOWN);
  s.PressKey(form, SDLK_RETURN);
  ASSERT_FALSE(combo.DroppedDown()) << combo.Name;
}

}  // namespace meldora

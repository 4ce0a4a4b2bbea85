#pragma once
// The main window's side of the options window and the speed window: what a change made there
// means for the main window (labels, size, pictures, fonts, buttons, music, club list), and the
// hooks that open the two windows from the menu's "Options" button and the pop-up's "Speed".
#include <string>

#include "app/main_window.h"
#include "ui/options/options_host.h"

namespace meldora {

class OptionsBridge : public OptionsHost {
 public:
  explicit OptionsBridge(MainWindow& window) : w_(window) {}

  // The options window, modal over the main window; the menu is repainted as it was left.
  void OpenOptions();
  // The speed window, modal over the main window.
  void OpenSpeed();

  void ApplyLanguage() override;
  void ApplyWindowSize() override;
  void ApplyFonts() override;
  void MusicChanged() override;
  void GifAnimationChanged() override;
  void CursorsChanged() override;
  void ButtonsChanged() override;
  void ClubFileChanged() override;
  bool CardFacesChanged() override;
  bool CardBacksChanged() override;
  bool BackgroundChanged() override;
  void DesignsChanged() override;
  bool DownloadLibrary(const std::string& file,
                       const std::function<void(std::int64_t, std::int64_t)>& progress) override;
  void ShowNotice(const std::string& line) override;
  Rect ScreenSize() override;
  Rect ScreenWorkArea() override;

 private:
  // The whole menu again, when the menu is what the window shows.
  void RepaintMenu();

  MainWindow& w_;
};

// Sets Hooks.OptionsWindow and Hooks.Speed of the window to a bridge that lives as long as
// the hooks do.
void InstallOptionsBridge(MainWindow& window);

}  // namespace meldora

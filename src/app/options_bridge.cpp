#include "app/options_bridge.h"

#include <memory>

#include "app/library_download.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/cursor.h"
#include "platform/sound.h"
#include "ui/button.h"
#include "ui/options/form_options.h"
#include "ui/options/form_speed.h"
#include "ui/options/screen_area.h"

namespace meldora {
namespace {

// Every owner-drawn button under a control, at any depth.
template <typename F>
void ForEachCardsButton(Control& root, F&& f) {
  for (Control* c : root.Children()) {
    if (auto* b = dynamic_cast<TQovCardsButton*>(c)) f(*b);
    ForEachCardsButton(*c, f);
  }
}

// The words of the message boxes' buttons in the language of the moment.
void ApplyDialogWords() {
  DialogTexts& t = DialogCaptions();
  t.ok = std::string(Phrase(kPhraseOk));
  t.cancel = std::string(Phrase(kPhraseCancel));
  t.yes = std::string(Phrase(kPhraseYes));
  t.no = std::string(Phrase(kPhraseNo));
}

}  // namespace

void OptionsBridge::OpenOptions() {
  TFormOptions form(w_.Opts(), *this);
  form.Execute(&w_);
}

void OptionsBridge::OpenSpeed() {
  TFormSpeed form(w_.Opts(), *this);
  form.Execute(&w_);
}

void OptionsBridge::RepaintMenu() {
  if (w_.MenuScreenOn()) w_.PaintMainMenu(false);
}

void OptionsBridge::ApplyLanguage() {
  w_.SetCaption(std::string(ProductTitle()));
  ApplyDialogWords();
  // The pop-up menu takes its captions as it opens; an open one follows at once.
  if (w_.Popup().OnPopup) w_.Popup().OnPopup();
  // The menu's captions and its language pictures (caption, "Elite") come with the repaint.
  RepaintMenu();
}

void OptionsBridge::ApplyWindowSize() {
  // The menu's paint places the window for the size, reloads the card images at the new card
  // scale, the background at the new client size, and the fonts.
  if (w_.MenuScreenOn()) {
    w_.PaintMainMenu(false);
    return;
  }
  // Elsewhere (the options window is reached from the menu only) the pictures still follow.
  w_.Table().ApplyWindowSize(w_.Preset());
}

void OptionsBridge::ApplyFonts() {
  // The table's own buttons take their fonts from the table's size step; the menu's come with
  // its repaint.
  w_.Table().ApplyWindowSize(w_.Preset());
  RepaintMenu();
}

void OptionsBridge::MusicChanged() {
  if (!w_.Services().Audio || !MusicOpen()) return;
  if (!w_.Opts().MusicOn) {
    StopMusic();
  } else if (w_.TitleScreenOn() || w_.MenuScreenOn()) {
    RestartMusic();
  }
}

void OptionsBridge::GifAnimationChanged() {
  if (!w_.MenuScreenOn()) return;
  for (int k = 0; k < 2; ++k) {
    AnimatedImage& gif = w_.Menu().Gif(k);
    if (!w_.Opts().GifAnimation)
      gif.Stop();
    else if (!gif.Running())
      gif.Start();
  }
}

void OptionsBridge::CursorsChanged() {
  // The shape shown now is drawn again from the cursor set just chosen.
  SetCursorShape(CurrentCursorShape());
}

void OptionsBridge::ButtonsChanged() {
  const bool nata = w_.Opts().NewButtons;
  ForEachCardsButton(w_, [nata](TQovCardsButton& b) {
    b.SetNata(nata);
    b.Invalidate();
  });
  RepaintMenu();
}

void OptionsBridge::ClubFileChanged() {
  if (!w_.MenuScreenOn()) return;
  // The repaint fills the club list from the file of the new mode and swaps the "Elite"
  // picture for the network one.
  w_.PaintMainMenu(false);
}

bool OptionsBridge::CardFacesChanged() {
  return w_.Images().LoadFaces(w_.Opts());
}

bool OptionsBridge::CardBacksChanged() {
  return w_.Images().LoadBacks(w_.Opts());
}

bool OptionsBridge::BackgroundChanged() {
  const bool ok = w_.Table().LoadBackground(w_.Opts().MainMenuDesign == 1);
  RepaintMenu();
  return ok;
}

void OptionsBridge::DesignsChanged() {
  w_.Table().LoadBackground(w_.Opts().MainMenuDesign == 1);
  RepaintMenu();
}

bool OptionsBridge::DownloadLibrary(
    const std::string& file, const std::function<void(std::int64_t, std::int64_t)>& progress) {
  const AppPaths& paths = w_.Paths();
  const std::filesystem::path folder =
      paths.DownloadDir.empty() ? paths.AppDir.parent_path() : paths.DownloadDir;
  return DownloadLibraryInto(w_.Web(), folder, file, progress) == LibraryDownload::Ok;
}

void OptionsBridge::ShowNotice(const std::string& line) {
  if (w_.Services().ShowNotice) w_.Services().ShowNotice(line, "", "");
}

Rect OptionsBridge::ScreenSize() {
  return DisplayBounds(&w_);
}

Rect OptionsBridge::ScreenWorkArea() {
  return DisplayWorkArea(&w_);
}

void InstallOptionsBridge(MainWindow& window) {
  auto bridge = std::make_shared<OptionsBridge>(window);
  window.Hooks.OptionsWindow = [bridge] { bridge->OpenOptions(); };
  window.Hooks.Speed = [bridge] { bridge->OpenSpeed(); };
}

}  // namespace meldora

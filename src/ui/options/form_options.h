#pragma once
// The options window: modal, no cancel, every change takes effect at once. It edits the main
// window's Options directly and calls the OptionsHost for what the change means outside it.
// The tab shown last is shown again at the next opening, until the program ends.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/check_box.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/controls/spin_edit.h"
#include "platform/form.h"
#include "storage/options.h"
#include "ui/button.h"
#include "ui/card_images.h"
#include "ui/options/options_host.h"

namespace meldora {

// The libraries of the download buttons, button n = entry n - 1.
inline constexpr std::array<const char*, 9> kDownloadLibraries{
    "QovCards06A.dll", "QovCards06B.dll", "QovBackG03.dll",  "QovCalendar01.dll", "QovRadio.rad",
    "QovRadio02.dll",  "QovCVoice3.dll",  "QovCards06C.dll", "QovCGraph1.dll"};

// The page indices of the tabs.
enum class OptionsPage {
  General,
  Multimedia,
  Cards,
  Decks,
  Background,
  Fonts,
  Design,
  SaveGames,
  Libraries
};

// What the options window keeps until the program ends: the tab shown last, shown again when
// the window opens next.
struct OptionsWindowMemory {
  int LastPage = 0;
};
// The memory of this run of the program.
OptionsWindowMemory& OptionsMemory();

// Puts back the memory it found (tests hold one, so that no test leaves a tab behind for the
// next); the given tab is shown first meanwhile.
class OptionsMemoryGuard {
 public:
  explicit OptionsMemoryGuard(int lastPage = 0) : saved_(OptionsMemory()) {
    OptionsMemory().LastPage = lastPage;
  }
  ~OptionsMemoryGuard() { OptionsMemory() = saved_; }
  OptionsMemoryGuard(const OptionsMemoryGuard&) = delete;
  OptionsMemoryGuard& operator=(const OptionsMemoryGuard&) = delete;

 private:
  OptionsWindowMemory saved_;
};

class TFormOptions : public Form {
 public:
  TFormOptions(Options& options, OptionsHost& host);
  ~TFormOptions() override;

  // Lays out, labels and fills the window, then shows it modally on the tab shown last.
  ModalResult Execute(Form* owner);
  // The layout of the current design, the captions of the current language and every control
  // set from the options (Execute calls it; tests call it to show the window without a modal
  // loop).
  void Prepare();
  // The grey variant shown, 1..3; 0 in the purple design.
  int GreyVariant() const { return grey_; }
  // The sizes the size list offers, item by item.
  const std::vector<int>& SizeItems() const { return sizeItems_; }

  // ---- controls, named as the program's own ----
  Image& Image0;     // header
  Panel& Panel1;     // bevel under the header
  Image& ImageIcon;  // the window's icon in the header
  PageControl& Pages;
  TQovCardsButton& Button1;  // "Ok"

  // General
  ComboBox* ComboBoxLan = nullptr;
  ComboBox* ComboBoxWSize = nullptr;
  TQovCardsButton* Button3 = nullptr;  // "Speed=n"
  TQovCardsButton* Button4 = nullptr;  // "Passport" (hidden until the passport window exists)
  CheckBox* CheckBoxNet = nullptr;
  CheckBox* CheckBoxCur = nullptr;
  CheckBox* CheckBoxBut = nullptr;
  RadioGroup* RadioGroup3 = nullptr;  // aces
  // Multimedia
  CheckBox* CheckBox1 = nullptr;  // sound
  CheckBox* CheckBox2 = nullptr;  // music
  CheckBox* CheckBox3 = nullptr;  // GIF animation
  CheckBox* CheckBox4 = nullptr;  // flying cards
  RadioGroup* RGRadio = nullptr;
  // Cards
  ComboBox* ComboBox1 = nullptr;
  Image* Image1 = nullptr;  // the four-card preview
  // Decks
  ComboBox* ComboBox2 = nullptr;
  RadioGroup* RadioGroup2 = nullptr;
  // Background
  Label* LabelBG = nullptr;
  ComboBox* ComboBoxBG1 = nullptr;
  ComboBox* ComboBoxBG2 = nullptr;
  // Fonts
  ComboBox* ComboBoxFont = nullptr;
  ComboBox* FontComboBox1 = nullptr;
  Label* LabelScale = nullptr;
  SpinEdit* SpinEdit1 = nullptr;
  TQovCardsButton* Button2 = nullptr;  // "Default"
  Label* LabelFontWarning = nullptr;
  // Design
  Label* LabelD1 = nullptr;
  Label* LabelD2 = nullptr;
  Label* LabelD3 = nullptr;
  ComboBox* ComboBoxD1 = nullptr;
  ComboBox* ComboBoxD2 = nullptr;
  ComboBox* ComboBoxD3 = nullptr;
  Label* LabelSalute = nullptr;
  CheckBox* CheckBoxD1 = nullptr;
  CheckBox* CheckBoxD2 = nullptr;
  // Save games
  CheckBox* CheckBoxSG1 = nullptr;
  ComboBox* ComboBoxSG1 = nullptr;
  Label* LabelSG1 = nullptr;
  SpinEdit* SpinEditSG1 = nullptr;
  // Download buttons: n = 1..9 on the "DLL" tab; the other tabs repeat the ones they need.
  std::array<TQovCardsButton*, 9> DownloadButtons{};
  std::vector<std::pair<TQovCardsButton*, int>> PageDownloadButtons;  // button, library n
  // The progress bar under each download button, shown while its file is being fetched.
  std::map<const TQovCardsButton*, Image*> DownloadProgress;

  // Every owner-drawn button of the window.
  std::vector<TQovCardsButton*> AllButtons() const;

 private:
  void Build();
  void BuildGeneral(TabSheet& p);
  void BuildMultimedia(TabSheet& p);
  void BuildCards(TabSheet& p);
  void BuildDecks(TabSheet& p);
  void BuildBackground(TabSheet& p);
  void BuildFonts(TabSheet& p);
  void BuildDesign(TabSheet& p);
  void BuildSaveGames(TabSheet& p);
  void BuildLibraries(TabSheet& p);
  TQovCardsButton& MakeDownloadButton(Control& parent, int library, Rect r);
  // Fetches library n (1..9): the progress under the button, "WToMenK" on success, "WWrongs"
  // on failure, then the buttons again.
  void Download(const TQovCardsButton& button, int library);

  void ApplyDesign();
  void Relabel();
  void SyncControls();
  void DressButtons();
  void ApplyControlFonts();
  void RefreshOwnFonts();
  void UpdateLibraryButtons();
  void UpdateGifControls();
  void UpdateBackModification();
  void UpdateFontControls();
  void DrawPreview();
  void OpenSpeed();

  void LanguageChosen();
  void WindowSizeChosen();
  void FacesChosen();
  void BacksChosen();
  void BackgroundChosen();
  void FontChosen();
  void DesignChosen();

  Options& options_;
  OptionsHost& host_;
  int grey_ = 2;
  bool syncing_ = false;
  std::vector<int> sizeItems_;
  std::array<Bitmap, 10> flags_;
  std::unique_ptr<CardImages> previewImages_;
};

}  // namespace meldora

// The options window's controls follow the options: values, enabled states, font list,
// library buttons, the card preview; Prepare and Execute.
#include <algorithm>
#include <optional>
#include <type_traits>

#include "phrases/phrase_lists.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "ui/card_drawer.h"
#include "ui/card_families.h"
#include "ui/options/form_options.h"
#include "ui/options/text_fit.h"
#include "ui/options/window_apply.h"
#include "ui/table_fonts.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

// The faces the font list offers: the fonts installed on this machine and the default names,
// read once per run; a face from the options file that is not among them is added in front.
const std::vector<std::string>& FontFaces() {
  // As a function-local static, the list is built on the first call only; fonts installed later
  // are not seen until the next run.
  static const std::vector<std::string> faces = FontFaceList(InstalledFontFamilies());
  return faces;
}

}  // namespace

// syncing_ stays true while every control is set from options_. It is lowered before the three
// Update calls, each of which raises and lowers it around its own settings.
void TFormOptions::SyncControls() {
  syncing_ = true;
  // Clamping turns a stored language outside the list into its nearest end, for example 7 with
  // three languages selects item 2.
  ComboBoxLan->SetItemIndex(std::clamp(options_.Language, 0, kLanguageCount - 1));
  // sizeItems_ holds the sizes offered on this screen and must be filled first (Prepare does
  // that). A size not offered selects item 0, for example WindowSize 4 with {1, 2, 3}.
  const auto size = std::find(sizeItems_.begin(), sizeItems_.end(), options_.WindowSize);
  ComboBoxWSize->SetItemIndex(size == sizeItems_.end() ? 0 : int(size - sizeItems_.begin()));
  ComboBoxWSize->Hint = WindowSizeHint(options_.WindowSize);
  CheckBoxNet->SetChecked(options_.Multiplayer);
  CheckBoxCur->SetChecked(options_.RedCursor);
  CheckBoxBut->SetChecked(options_.NewButtons);
  Button3->SetCaption(SpeedCaption(options_.FlightSpeed));
  // Only an ace value of exactly 11 selects the second item; every other stored value shows the
  // first.
  RadioGroup3->SetItemIndex(options_.AceValue == 11 ? 1 : 0);
  CheckBox1->SetChecked(options_.SoundOn);
  CheckBox2->SetChecked(options_.MusicOn);
  CheckBox3->SetChecked(options_.GifAnimation);
  CheckBox4->SetChecked(options_.FlyingCards);
  // Item 0 is the server list, so the flag maps inverted: true gives 0, false gives 1.
  RGRadio->SetItemIndex(options_.RadioListFromServer ? 0 : 1);
  ComboBox1->SetItemIndex(std::clamp(options_.CardFaces, 0, kFaceFamilies - 1));
  ComboBox2->SetItemIndex(std::clamp(options_.CardBacks, 0, kBackFamilies - 1));
  // The background list is offset by one from the option: the clamped background b selects item b
  // - 1, while the colour list uses the value as it is.
  ComboBoxBG1->SetItemIndex(
      std::clamp(options_.Background, kBackgroundRange.Min, kBackgroundRange.Max) - 1);
  ComboBoxBG2->SetItemIndex(std::clamp(options_.BackgroundColour, kBackgroundColourRange.Min,
                                       kBackgroundColourRange.Max));
  // Both lists go disabled together, only when menu and table design are both 1.
  ComboBoxBG1->SetEnabled(BackgroundListsEnabled(options_));
  ComboBoxBG2->SetEnabled(BackgroundListsEnabled(options_));
  // The font slot survives a sync; only an unselected list falls back to slot 0, which
  // UpdateFontControls then reads.
  if (ComboBoxFont->ItemIndex() < 0) ComboBoxFont->SetItemIndex(0);
  ComboBoxD1->SetItemIndex(options_.MainMenuDesign == 1 ? 1 : 0);
  ComboBoxD2->SetItemIndex(options_.TableDesign == 1 ? 1 : 0);
  // The enum value is used as the item index, so its order must match the items of the list.
  ComboBoxD3->SetItemIndex(static_cast<int>(GetAuxDesign(options_)));
  CheckBoxD1->SetChecked(options_.SaluteButtons);
  CheckBoxD2->SetChecked(options_.SaluteCards);
  CheckBoxSG1->SetChecked(options_.GifSave);
  ComboBoxSG1->SetItemIndex(options_.GifCapture == 2 ? 1 : 0);
  SpinEditSG1->SetValue(options_.GifDelay);
  syncing_ = false;
  // These run after syncing_ is lowered because each sets it itself. They read CardBacks and
  // BackFixed, the font slot chosen above, and WindowSize and GifSave.
  UpdateBackModification();
  UpdateFontControls();
  UpdateGifControls();
}

// Fonts come first because Relabel wraps texts with the control fonts; SyncControls then sets the
// values again on the relabelled controls.
void TFormOptions::RefreshOwnFonts() {
  ApplyControlFonts();
  Relabel();  // the wrapped texts follow the new font
  SyncControls();
}

void TFormOptions::DressButtons() {
  // After every button gets the NewButtons look, the library buttons are dressed again, so their
  // enabled state and light come from UpdateLibraryButtons.
  for (TQovCardsButton* b : AllButtons()) DressButton(*b, false, options_.NewButtons);
  UpdateLibraryButtons();
}

void TFormOptions::UpdateLibraryButtons() {
  auto dress = [](TQovCardsButton& b, int n) {
    // Button n stands for kDownloadLibraries[n - 1]. It is enabled only while that library is
    // missing, with light 0, and gets light 50 once the library is present.
    const bool missing = !LibraryPresent(kDownloadLibraries[n - 1]);
    b.SetEnabled(missing);
    b.SetKLightSB(missing ? 0 : 50);
  };
  for (int n = 1; n <= 9; ++n) dress(*DownloadButtons[n - 1], n);
  // PageDownloadButtons pairs further buttons with a library number, so one library can be served
  // by more than one button.
  for (const auto& [b, n] : PageDownloadButtons) dress(*b, n);
  const bool graphics = LibraryPresent(kLibraryGraphics);
  syncing_ = true;
  // Without the graphics library both salute options are cleared in options_ itself, not only on
  // screen; syncing_ covers the check-box changes.
  if (!graphics) {
    options_.SaluteButtons = options_.SaluteCards = false;
    CheckBoxD1->SetChecked(false);
    CheckBoxD2->SetChecked(false);
  }
  syncing_ = false;
  CheckBoxD1->SetEnabled(graphics);
  CheckBoxD2->SetEnabled(graphics);
}

void TFormOptions::UpdateGifControls() {
  // GIF saving is offered only at window size 1, while its settings follow GifSave even when this
  // check box is disabled.
  CheckBoxSG1->SetEnabled(options_.WindowSize == 1);
  ComboBoxSG1->SetEnabled(options_.GifSave);
  SpinEditSG1->SetEnabled(options_.GifSave);
  LabelSG1->SetEnabled(options_.GifSave);
}

void TFormOptions::UpdateBackModification() {
  // Backs 8..11 force item 2; other families show 1 when BackFixed is set and 0 otherwise.
  // Invalidate repaints the group after the change.
  const BackModification m = BackModificationFor(options_.CardBacks, options_.BackFixed);
  syncing_ = true;
  RadioGroup2->SetItemIndex(m.ItemIndex);
  syncing_ = false;
  RadioGroup2->Invalidate();
}

void TFormOptions::UpdateFontControls() {
  // An unselected list (index -1) reads slot 0.
  const int slot = std::max(0, ComboBoxFont->ItemIndex());
  // The list is copied so that a stored face that is not installed can be put in front for this
  // list only: with {Arial, Serif} and "Foo", the list is {Foo, Arial, Serif} at index 0.
  std::vector<std::string> faces = FontFaces();
  const std::string& face = FontFace(options_, slot);
  auto same = [&](const std::string& f) { return f == face; };
  if (std::none_of(faces.begin(), faces.end(), same)) faces.insert(faces.begin(), face);
  syncing_ = true;
  FontComboBox1->SetItems(faces);
  // After the insertion above the face is always in the list, so the index never points past its
  // end.
  FontComboBox1->SetItemIndex(int(std::find_if(faces.begin(), faces.end(), same) - faces.begin()));
  SpinEdit1->SetValue(FontScale(options_, slot));
  syncing_ = false;
}

void TFormOptions::DrawPreview() {
  // The preview image set is created once per window at scale 1.0 and reused. Its faces are
  // reloaded on each call from a copy, so whatever LoadFaces does to the Options it is given stays
  // off options_.
  if (!previewImages_) {
    previewImages_ = std::make_unique<CardImages>();
    previewImages_->SetCardScale(1.0);
  }
  Options copy = options_;
  previewImages_->LoadFaces(copy);
  CardDrawer drawer(*previewImages_);
  Bitmap canvas(260, 96, theme::kFace);
  const char* cards[4] = {"Jh", "Qd", "Kc", "As"};
  // Cards go 63 pixels apart at x = 0, 63, 126 and 189 on the 260 x 96 canvas.
  for (int i = 0; i < 4; ++i) drawer.DrawCard(63 * i, 0, CardFromAscii(cards[i]), canvas);
  Image1->SetPicture(canvas);
}

// The size list is built first because SyncControls looks WindowSize up in it. Design and fonts
// come before Relabel and the sync, and the remembered page is clamped, so page 9 with 5 pages
// opens page 4.
void TFormOptions::Prepare() {
  sizeItems_ = SizeListFor(host_.ScreenSize());
  ApplyDesign();
  ApplyControlFonts();
  Relabel();
  SyncControls();
  DressButtons();
  DrawPreview();
  Pages.SetActivePageIndex(std::clamp(OptionsMemory().LastPage, 0, Pages.PageCount() - 1));
}

// Each Execute prepares again, so a reused window shows the current options.
ModalResult TFormOptions::Execute(Form* owner) {
  Prepare();
  return ShowModal(owner);
}

}  // namespace meldora

// The options window: what each choice changes at once.
#include <algorithm>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/cursor.h"
#include "ui/card_families.h"
#include "ui/options/form_options.h"
#include "ui/options/form_speed.h"
#include "ui/options/window_apply.h"

namespace meldora {

void TFormOptions::LanguageChosen() {
  const int language = ComboBoxLan->ItemIndex();
  if (language < 0 || language >= kLanguageCount || !SetLanguage(language)) return;
  options_.Language = language;
  ApplyDesign();  // the header carries the title of the new language
  Relabel();
  SyncControls();
  host_.ApplyLanguage();
}

void TFormOptions::WindowSizeChosen() {
  const int i = ComboBoxWSize->ItemIndex();
  if (i < 0 || i >= static_cast<int>(sizeItems_.size())) return;
  SetWindowSize(options_, sizeItems_[i]);
  host_.ApplyWindowSize();
  SyncControls();  // a face or back family may have fallen back while reloading
  DrawPreview();
}

void TFormOptions::FacesChosen() {
  const int family = ComboBox1->ItemIndex();
  if (family < 0) return;
  options_.CardFaces = family;
  host_.CardFacesChanged();  // a missing library sets the family back to 0
  SyncControls();
  DrawPreview();
}

void TFormOptions::BacksChosen() {
  const int family = ComboBox2->ItemIndex();
  if (family < 0) return;
  options_.CardBacks = family;
  // The random families offer only "Random", which clears "Always one".
  if (BackModificationFor(family, options_.BackFixed).ItemIndex == 2) options_.BackFixed = false;
  host_.CardBacksChanged();  // a missing library sets the family back to 0
  SyncControls();
  DrawPreview();
}

void TFormOptions::BackgroundChosen() {
  options_.Background =
      std::clamp(ComboBoxBG1->ItemIndex() + 1, kBackgroundRange.Min, kBackgroundRange.Max);
  options_.BackgroundColour = std::clamp(ComboBoxBG2->ItemIndex(), 0, 6);
  if (options_.MainMenuDesign == 0) host_.BackgroundChanged();  // a failure leaves 2 and 0
  SyncControls();
}

void TFormOptions::FontChosen() {
  const int slot = std::max(0, ComboBoxFont->ItemIndex());
  const std::string face = FontComboBox1->Text();
  if (face.empty()) return;
  FontFace(options_, slot) = face;
  RefreshOwnFonts();
  host_.ApplyFonts();
}

void TFormOptions::DesignChosen() {
  const int menu = options_.MainMenuDesign, table = options_.TableDesign;
  const AuxDesignItem aux = GetAuxDesign(options_);
  options_.MainMenuDesign = std::max(0, ComboBoxD1->ItemIndex());
  options_.TableDesign = std::max(0, ComboBoxD2->ItemIndex());
  SetAuxDesign(options_, static_cast<AuxDesignItem>(std::clamp(ComboBoxD3->ItemIndex(), 0, 3)));
  if (DesignsNeedGraphicsLibrary(options_) && !LibraryPresent(kLibraryGraphics)) {
    ResetDesigns(options_);
    host_.ShowNotice(std::string(Phrase(kPhraseCantFindFile)) + " " + kLibraryGraphics);
  }
  if (options_.MainMenuDesign != menu || options_.TableDesign != table) host_.DesignsChanged();
  if (GetAuxDesign(options_) != aux) ApplyDesign();  // this window shows the new design at once
  SyncControls();
}

void TFormOptions::OpenSpeed() {
  TFormSpeed speed(options_, host_);
  speed.Execute(this);
  Button3->SetCaption(SpeedCaption(options_.FlightSpeed));
}

}  // namespace meldora

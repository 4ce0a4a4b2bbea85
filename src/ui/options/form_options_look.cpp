// The options window's look: its places in each design, the fonts of its controls and their
// captions in the current language.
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
#include "ui/options/form_options_detail.h"
#include "ui/options/text_fit.h"
#include "ui/options/window_apply.h"
#include "ui/table_fonts.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

using options_detail::kClientWidth;
using options_detail::P;

// Client height, header height and header place for grey variants 1, 2, 3 and purple (whose
// title layer covers the top of the window).
struct OptionsGeometry {
  int ClientHeight, HeaderHeight, HeaderLeft, HeaderWidth;
};
// Entries 0..2 are grey variants 1..3 and entry 3 is purple. Variant 2, for example, gives a
// 375-high window whose 64-high header starts at x 150 and is 300 wide.
constexpr OptionsGeometry kOptionsGeometry[4] = {
    {360, 55, 55, 490},
    {375, 64, 150, 300},
    {410, 90, 150, 300},
    {400, 90, 150, 300},
};

// The header description that ApplyDesign passes to both ChooseDesign and DressWindow.
HeaderLook OptionsLook() {
  HeaderLook h;
  h.capWidth = 300;
  h.titleRow = kPhraseOptions;
  h.concise = "Options";
  h.conciseLanguage = true;
  h.conciseX = 95;
  h.ribbon = "GLenta280x090";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormOpt";
  h.ribbonTitleLanguage = true;
  h.ribbonTitleX = -5;
  h.ribbonTitleY = -7;
  h.purpleBackground = "GFormOpt";
  return h;
}

// "\n\r" pairs of the phrase table as the labels' line breaks.
std::string Lines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every '\r' is dropped, not only the ones in pairs: "a\n\rb" becomes "a\nb".
    if (text[i] == '\r') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

void TFormOptions::ApplyDesign() {
  WindowEnv env(options_, {}, {}, [this](const std::string& line1, const std::string& line2) {
    // Shows one notice line, joining the two lines with a space, or just the first line when the
    // second is empty.
    host_.ShowNotice(line2.empty() ? line1 : line1 + " " + line2);
  });
  const HeaderLook look = OptionsLook();
  const DesignChoice design = ChooseDesign(look, env);
  grey_ = design.purple ? 0 : design.variant;
  // variant is taken as 1..3 here; purple uses entry 3 whatever its variant.
  const OptionsGeometry& g = kOptionsGeometry[design.purple ? 3 : design.variant - 1];
  SetClientSize(kClientWidth, g.ClientHeight);
  Image0.SetBounds(g.HeaderLeft, 0, g.HeaderWidth, g.HeaderHeight);
  // A 48-pixel icon centred in the header, with its top clamped at 0: a 64-high header puts it at
  // y 8.
  ImageIcon.SetBounds(10, std::max(0, (g.HeaderHeight - 48) / 2), 48, 48);
  if (const Bitmap* logo = ProgramPicture("Logo")) ImageIcon.SetPicture(*logo);
  Panel1.SetBounds(5, g.HeaderHeight + 1, kClientWidth - 10, 4);
  Panel1.SetColor(theme::kFace);
  const int pagesTop = g.HeaderHeight + 7;
  // Leaves 42 pixels at the bottom for Button1. In variant 2, pagesTop is 71 and the page control
  // is 375 - 71 - 42 = 262 high, and the button sits at y 339.
  Pages.SetBounds(5, pagesTop, kClientWidth - 10, g.ClientHeight - pagesTop - 42);
  Pages.SetColor(theme::kFace);
  for (int i = 0; i < Pages.PageCount(); ++i) {
    // The pages follow the page control's new size.
    Pages.Page(i).SetBounds(2, Pages.TabHeight + 2, Pages.Width() - 4,
                            Pages.Height() - Pages.TabHeight - 4);
    Pages.Page(i).SetColor(theme::kFace);
    // Only check boxes, radio groups and labels take the face colour. Combo boxes, spin edits,
    // images and buttons keep their own.
    for (Control* c : Pages.Page(i).Children())
      if (dynamic_cast<CheckBox*>(c) || dynamic_cast<RadioGroup*>(c) || dynamic_cast<Label*>(c))
        c->SetColor(theme::kFace);
  }
  Button1.SetBounds(5, g.ClientHeight - 36, kClientWidth - 10, 30);
  DesignParts parts;
  parts.header = &Image0;
  parts.bevel = &Panel1;
  parts.icon = &ImageIcon;
  parts.buttons = {&Button1};
  // Runs after every bound is set, because it dresses the header, bevel, icon and button in their
  // new places.
  DressWindow(*this, parts, look, design, env);
  InvalidateAll();
}

void TFormOptions::ApplyControlFonts() {
  const FontSpec text{options_.FontLarge, FontSize(15, "serif", options_), false};
  const FontSpec list{options_.FontLarge, FontSize(14, "serif", options_), false};
  const FontSpec button{options_.FontLarge, FontSize(18, "decor", options_), true};
  const FontSpec small{options_.FontLarge, FontSize(14, "decor", options_), true};
  // Every font uses the FontLarge face; only the size and the last flag change between them.
  Pages.SetFont({options_.FontLarge, FontSize(13, "serif", options_), false});
  for (int i = 0; i < Pages.PageCount(); ++i)
    for (Control* c : Pages.Page(i).Children()) {
      if (dynamic_cast<ComboBox*>(c) || dynamic_cast<SpinEdit*>(c))
        c->SetFont(list);
      else if (!dynamic_cast<TQovCardsButton*>(c))
        c->SetFont(text);
    }
  for (TQovCardsButton* b : AllButtons())
    if (b != &Button1) b->SetFont(button);  // "Ok" keeps the design's font
  // These lines run after the loop above, so the download buttons, which AllButtons also returns,
  // end up with the small font instead of the button font.
  for (TQovCardsButton* b : DownloadButtons) b->SetFont(small);
  for (const auto& [b, n] : PageDownloadButtons) b->SetFont(small);
}

void TFormOptions::Relabel() {
  SetCaption(P(kPhraseOptions));
  const int pageRows[9] = {kPhraseTabGeneral, kPhraseTabMultimedia, kPhraseTabCards,
                           kPhraseTabDecks,   kPhraseTabBackground, kPhraseTabFonts,
                           kPhraseTabDesign,  kPhraseSaveGames,     kPhraseTabLibraries};
  for (int i = 0; i < 9; ++i) Pages.Page(i).SetCaption(P(pageRows[i]));
  Pages.Invalidate();
  Button1.SetCaption(P(kPhraseOk));

  std::vector<std::string> languages;
  for (const LanguageInfo& l : Languages()) languages.emplace_back(l.name);
  ComboBoxLan->SetItems(languages);
  std::vector<std::string> sizes;
  // The entries of sizeItems_ are 1-based: a size of 1 takes kWindowSizeRows[0].
  for (int s : sizeItems_) sizes.push_back(P(kWindowSizeRows[s - 1]));
  ComboBoxWSize->SetItems(sizes);
  CheckBoxNet->SetCaption(P(kPhraseMultiplayer));
  CheckBoxCur->SetCaption(P(kPhraseRedCursor));
  CheckBoxBut->SetCaption(P(kPhraseNewButtons));
  Button3->SetCaption(SpeedCaption(options_.FlightSpeed));
  Button4->SetCaption(P(kPhrasePassport));
  RadioGroup3->SetCaption(P(kPhraseAces));
  RadioGroup3->Items = {P(kPhraseAceOnePoint), P(kPhraseAceElevenPoints)};
  RadioGroup3->Invalidate();

  CheckBox1->SetCaption(P(kPhraseSound));
  CheckBox2->SetCaption(P(kPhraseMusic));
  CheckBox3->SetCaption(P(kPhraseGifAnimation));
  CheckBox4->SetCaption(P(kPhraseFlyCards));
  RGRadio->SetCaption(P(kPhraseRadioListSource));
  RGRadio->Items = {P(kPhraseFromServer), P(kPhraseFromDisk)};
  RGRadio->Invalidate();

  std::vector<std::string> faces, backs, backgrounds, colours;
  for (int row : kFaceFamilyRows) faces.push_back(P(row));
  for (int row : kBackFamilyRows) backs.push_back(P(row));
  for (int row : kBackgroundRows) backgrounds.push_back(P(row));
  for (int row : kBackgroundColourRows) colours.push_back(P(row));
  ComboBox1->SetItems(faces);
  ComboBox2->SetItems(backs);
  RadioGroup2->SetCaption(P(kPhraseModification));
  RadioGroup2->Items = {P(kPhraseChangeDecks), P(kPhraseAlwaysOne), P(kPhraseRandomBack)};
  RadioGroup2->Invalidate();
  LabelBG->SetCaption(P(kPhraseBackground));
  ComboBoxBG1->SetItems(backgrounds);
  ComboBoxBG2->SetItems(colours);

  // The slot is read before the items are replaced and set back afterwards, so relabelling keeps
  // the chosen slot. No selection gives slot 0.
  const int fontSlot = std::max(0, ComboBoxFont->ItemIndex());
  ComboBoxFont->SetItems({P(kPhraseLargeFont), P(kPhraseSmallFont), P(kPhraseSpecialFont) + " 1",
                          P(kPhraseSpecialFont) + " 2"});
  ComboBoxFont->SetItemIndex(fontSlot);
  LabelScale->SetCaption(P(kPhraseScalePercent));
  Button2->SetCaption(P(kPhraseDefault));
  // AutoSize is off, so the label keeps the 560-pixel width that the text is wrapped to.
  LabelFontWarning->AutoSize = false;
  LabelFontWarning->SetCaption(
      WrapToWidth(Lines(Phrase(kPhraseFontWarning)), LabelFontWarning->Font(), 560));

  LabelD1->SetCaption(P(kPhraseMainMenuDesign));
  LabelD2->SetCaption(P(kPhraseGameTableDesign));
  LabelD3->SetCaption(P(kPhraseAuxWindowDesign));
  std::vector<std::string> menuDesigns, auxDesigns;
  for (int row : kMenuDesignRows) menuDesigns.push_back(P(row));
  for (int row : kAuxDesignRows) auxDesigns.push_back(P(row));
  ComboBoxD1->SetItems(menuDesigns);
  ComboBoxD2->SetItems(menuDesigns);
  ComboBoxD3->SetItems(auxDesigns);
  LabelSalute->SetCaption(P(kPhraseSalute));
  CheckBoxD1->SetCaption(P(kPhraseSaluteButtons));
  CheckBoxD2->SetCaption(P(kPhraseSaluteCards));

  CheckBoxSG1->SetCaption(P(kPhraseSaveGamesAsGif));
  ComboBoxSG1->SetItems({P(kPhraseCaptureMainWindow), P(kPhraseCaptureScreen)});
  LabelSG1->SetCaption(P(kPhraseFrameDelay));
  // Repaints every list, including the owner-drawn ones, so they show the new language.
  for (ComboBox* c : {ComboBoxLan, ComboBoxWSize, ComboBox1, ComboBox2, ComboBoxBG1, ComboBoxBG2,
                      ComboBoxFont, FontComboBox1, ComboBoxD1, ComboBoxD2, ComboBoxD3, ComboBoxSG1})
    c->Invalidate();
}

}  // namespace meldora

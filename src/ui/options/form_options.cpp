// The options window: its memory, its control tree and the controls of each page.
#include "ui/options/form_options.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "phrases/phrase_lists.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/cursor.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "ui/card_drawer.h"
#include "ui/card_families.h"
#include "ui/options/form_options_detail.h"
#include "ui/options/text_fit.h"
#include "ui/options/window_apply.h"
#include "ui/table_fonts.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

using options_detail::kClientWidth;
using options_detail::P;

// The flag of each face family in the faces list: English, German, Russian, French, Spanish,
// Chinese, Italian, Czech.
int FaceFlagLanguage(int family) {
  // The ranges are tested in ascending order, so each test needs only its upper bound: family 30
  // fails the first test and passes the second, giving German. Any negative family gives English
  // and any family above 46 falls through to Czech.
  if (family <= 28) return kLanguageEnglish;
  if (family <= 31) return kLanguageGerman;
  if (family <= 39) return kLanguageRussian;
  if (family == 40) return kLanguageFrench;
  if (family <= 44) return kLanguageSpanish;
  if (family == 45) return kLanguageChinese;
  if (family == 46) return kLanguageItalian;
  return kLanguageCzech;
}

// The number typed so far into a spin box, -1 while it holds no number (the box itself would
// show such a text as its lowest value).
int TypedNumber(const std::string& text) {
  // Empty text or text over six characters gives -1 before any digit is read. With at most six
  // digits v stays below 1,000,000, so the int cannot overflow.
  if (text.empty() || text.size() > 6) return -1;
  int v = 0;
  for (char ch : text) {
    // Any other character, a minus sign or space included, makes the whole text -1: "12a" gives -1
    // and "120" gives 120.
    if (ch < '0' || ch > '9') return -1;
    v = v * 10 + (ch - '0');
  }
  return v;
}

}  // namespace

// A function-local static, created on the first call and kept until the program ends. The window's
// close handler, its tab-change handler and OptionsMemoryGuard all read or write this one object.
OptionsWindowMemory& OptionsMemory() {
  static OptionsWindowMemory memory;
  return memory;
}

TFormOptions::TFormOptions(Options& options, OptionsHost& host)
    : Form(kClientWidth, 375),
      Image0(Make<Image>()),
      Panel1(Make<Panel>()),
      ImageIcon(Make<Image>()),
      Pages(Make<PageControl>()),
      Button1(Make<TQovCardsButton>()),
      options_(options),
      host_(host) {
  Name = "FormOptions";
  Cursor = CursorKind::Arrow;
  // One flag per language. A picture that fails to load leaves its slot empty, and both
  // owner-drawn lists check Empty() before drawing a flag.
  for (int i = 0; i < kLanguageCount; ++i)
    if (auto flag = ProgramResources().LoadPng(ResourceKind::RawData, FlagPicture(i)))
      flags_[i] = flag->bitmap;
  // Build creates and wires every control but gives none of them a caption or items; Relabel fills
  // those in later.
  Build();
  // Records the active tab so that the next window opens on it.
  OnClose = [this] { OptionsMemory().LastPage = Pages.ActivePageIndex(); };
}

TFormOptions::~TFormOptions() = default;

// A library repeated on other tabs appears once per copy. Library 2, for example, is listed three
// times: from the library tab, the cards tab and the decks tab.
std::vector<TQovCardsButton*> TFormOptions::AllButtons() const {
  std::vector<TQovCardsButton*> all{&Button1, Button2, Button3, Button4};
  for (TQovCardsButton* b : DownloadButtons) all.push_back(b);
  for (const auto& [b, n] : PageDownloadButtons) all.push_back(b);
  return all;
}

TQovCardsButton& TFormOptions::MakeDownloadButton(Control& parent, int library, Rect r) {
  // library is 1-based and indexes kDownloadLibraries at library - 1, so only 1..9 are valid.
  auto& b = parent.Make<TQovCardsButton>(kDownloadLibraries[library - 1]);
  b.Name = std::string("Download") + kDownloadLibraries[library - 1];
  b.SetBounds(r);
  b.Cursor = CursorKind::Hand;
  b.TabStop = true;
  b.OnClick = [this, &b, library] { Download(b, library); };
  auto& bar = parent.Make<Image>();
  bar.Name = "DownloadProgress";
  // The bar sits one pixel under the button, with the same width and 5 pixels high: a button at
  // {320, 10, 252, 30} gets a bar at {320, 41, 252, 5}.
  bar.SetBounds({r.x, r.y + r.h + 1, r.w, 5});
  bar.SetVisible(false);
  // Download finds the bar through this map, keyed by the button's address.
  DownloadProgress[&b] = &bar;
  return b;
}

void TFormOptions::Download(const TQovCardsButton& button, int library) {
  // at() throws for a button that MakeDownloadButton did not make.
  Image& bar = *DownloadProgress.at(&button);
  const Rect r = bar.Bounds();
  const auto show = [&](std::int64_t done, std::int64_t total) {
    Bitmap picture(r.w, r.h, Rgb(255, 255, 255));
    FrameRect(picture, {0, 0, r.w, r.h}, Rgb(96, 96, 96));
    // The fill is the inner width times done/total, with done capped at total. For a 252-wide bar
    // with 50 of 200 done, that is 250 * 50 / 200 = 62 pixels. A total of 0 (size not known)
    // leaves the bar empty.
    const int filled =
        total > 0 ? static_cast<int>((r.w - 2) * std::min<std::int64_t>(done, total) / total) : 0;
    if (filled > 0) FillRect(picture, {1, 1, filled, r.h - 2}, Rgb(40, 160, 60));
    bar.SetPicture(picture);
  };
  // Draws an empty frame first, so the bar never shows a picture left over from an earlier
  // download.
  show(0, 0);
  bar.SetVisible(true);
  // The bar is hidden again only after DownloadLibrary returns. The host reports progress through
  // show in the meantime.
  const bool ok = host_.DownloadLibrary(kDownloadLibraries[library - 1], show);
  bar.SetVisible(false);
  PlaySoundCue(ok ? "WToMenK" : "WWrongs", false, options_.SoundOn);
  // The buttons are updated after every attempt, whether it succeeded or failed.
  UpdateLibraryButtons();
}

void TFormOptions::Build() {
  Panel1.SetBevel(Bevel::Raised);
  ImageIcon.Stretch = true;
  // Button1 is both the cancel button and the Ok result, so closing through it always yields Ok.
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
  Button1.TabStop = true;
  Button1.Cursor = CursorKind::Hand;
  Button1.Name = "Button1";
  Pages.TabStop = true;
  // The nine pages are added in the order of OptionsPage, so that Page(int(OptionsPage::X)) finds
  // the right sheet. They must exist before the Build calls below.
  for (int i = 0; i < 9; ++i) Pages.AddPage({});
  BuildGeneral(Pages.Page(int(OptionsPage::General)));
  BuildMultimedia(Pages.Page(int(OptionsPage::Multimedia)));
  BuildCards(Pages.Page(int(OptionsPage::Cards)));
  BuildDecks(Pages.Page(int(OptionsPage::Decks)));
  BuildBackground(Pages.Page(int(OptionsPage::Background)));
  BuildFonts(Pages.Page(int(OptionsPage::Fonts)));
  BuildDesign(Pages.Page(int(OptionsPage::Design)));
  BuildSaveGames(Pages.Page(int(OptionsPage::SaveGames)));
  BuildLibraries(Pages.Page(int(OptionsPage::Libraries)));
  // Switching tabs also records the tab, and it updates the library buttons each time.
  Pages.OnChange = [this] {
    OptionsMemory().LastPage = Pages.ActivePageIndex();
    UpdateLibraryButtons();
  };
}

namespace {

template <class T>
T& Add(Control& parent, const char* name, Rect r) {
  T& c = parent.Make<T>();
  c.Name = name;
  c.SetBounds(r);
  // Every control except a Label gets a tab stop.
  if constexpr (!std::is_same_v<T, Label>) c.TabStop = true;
  return c;
}

}  // namespace

void TFormOptions::BuildGeneral(TabSheet& p) {
  ComboBoxLan = &Add<ComboBox>(p, "ComboBoxLan", {10, 10, 260, 24});
  ComboBoxLan->ItemHeight = 22;
  ComboBoxLan->DropDownCount = 10;
  ComboBoxLan->OnDrawItem = [this](Bitmap& canvas, int i, const Rect& r, bool selected) {
    if (i < 0 || i >= kLanguageCount) return;
    // The flag is centred vertically 2 pixels in from the left: a 22-pixel row with a 16-pixel
    // flag puts it 3 pixels down. The text starts 32 pixels in.
    if (!flags_[i].Empty())
      BlitAlpha(canvas, r.x + 2, r.y + (r.h - flags_[i].Height()) / 2, flags_[i]);
    DrawTextInRect(canvas, {r.x + 32, r.y, r.w - 34, r.h}, ComboBoxLan->Font(), Languages()[i].name,
                   selected ? theme::kHighlightText : theme::kText, -1);
  };
  ComboBoxLan->OnChange = [this] { LanguageChosen(); };
  ComboBoxWSize = &Add<ComboBox>(p, "ComboBoxWSize", {10, 44, 260, 24});
  ComboBoxWSize->OnChange = [this] { WindowSizeChosen(); };
  CheckBoxNet = &Add<CheckBox>(p, "CheckBoxNet", {10, 84, 280, 22});
  CheckBoxNet->OnClick = [this] {
    // syncing_ is set while the controls are being set from the options. Clicks fired during that
    // are ignored, so setting a control neither writes the option back nor calls the host.
    if (syncing_) return;
    options_.Multiplayer = CheckBoxNet->Checked();
    host_.ClubFileChanged();
  };
  CheckBoxCur = &Add<CheckBox>(p, "CheckBoxCur", {10, 110, 280, 22});
  CheckBoxCur->OnClick = [this] {
    if (syncing_) return;
    options_.RedCursor = CheckBoxCur->Checked();
    // The cursor change is applied here, and then the host is told.
    UseOwnCursors(options_.RedCursor);
    host_.CursorsChanged();
  };
  CheckBoxBut = &Add<CheckBox>(p, "CheckBoxBut", {10, 136, 280, 22});
  CheckBoxBut->OnClick = [this] {
    if (syncing_) return;
    options_.NewButtons = CheckBoxBut->Checked();
    DressButtons();
    host_.ButtonsChanged();
  };
  Button3 = &Add<TQovCardsButton>(p, "Button3", {300, 10, 272, 30});
  Button3->Cursor = CursorKind::Hand;
  Button3->OnClick = [this] { OpenSpeed(); };
  Button4 = &Add<TQovCardsButton>(p, "Button4", {300, 46, 272, 30});
  Button4->Cursor = CursorKind::Hand;
  Button4->Hide();  // the passport window comes later
  RadioGroup3 = &Add<RadioGroup>(p, "RadioGroup3", {300, 84, 272, 78});
  RadioGroup3->OnClick = [this] {
    if (syncing_) return;
    // Item 1 gives 11. Item 0, or no selection (-1), gives 1.
    options_.AceValue = RadioGroup3->ItemIndex() == 1 ? 11 : 1;
  };
}

void TFormOptions::BuildMultimedia(TabSheet& p) {
  // field is the option the box writes. A null effect means only the option changes, with no host
  // call; sound and flying cards work this way.
  auto box = [&](const char* name, int y, bool Options::*field, void (OptionsHost::*effect)()) {
    CheckBox& c = Add<CheckBox>(p, name, {10, y, 280, 22});
    c.OnClick = [this, &c, field, effect] {
      if (syncing_) return;
      options_.*field = c.Checked();
      if (effect) (host_.*effect)();
    };
    return &c;
  };
  CheckBox1 = box("CheckBox1", 10, &Options::SoundOn, nullptr);
  CheckBox2 = box("CheckBox2", 36, &Options::MusicOn, &OptionsHost::MusicChanged);
  CheckBox3 = box("CheckBox3", 62, &Options::GifAnimation, &OptionsHost::GifAnimationChanged);
  CheckBox4 = box("CheckBox4", 88, &Options::FlyingCards, nullptr);
  RGRadio = &Add<RadioGroup>(p, "RGRadio", {300, 10, 272, 90});
  RGRadio->OnClick = [this] {
    if (syncing_) return;
    // Item 0 means the server. Item 1, or no selection, stores false.
    options_.RadioListFromServer = RGRadio->ItemIndex() == 0;
  };
}

void TFormOptions::BuildCards(TabSheet& p) {
  ComboBox1 = &Add<ComboBox>(p, "ComboBox1", {10, 10, 300, 24});
  ComboBox1->ItemHeight = 22;
  ComboBox1->DropDownCount = 9;
  ComboBox1->OnDrawItem = [this](Bitmap& canvas, int i, const Rect& r, bool selected) {
    if (i < 0 || i >= static_cast<int>(ComboBox1->Items().size())) return;
    // The family index chooses the flag through FaceFlagLanguage, so item 30 shows the German
    // flag.
    const Bitmap& flag = flags_[FaceFlagLanguage(i)];
    if (!flag.Empty()) BlitAlpha(canvas, r.x + 2, r.y + (r.h - flag.Height()) / 2, flag);
    DrawTextInRect(canvas, {r.x + 32, r.y, r.w - 34, r.h}, ComboBox1->Font(), ComboBox1->Items()[i],
                   selected ? theme::kHighlightText : theme::kText, -1);
  };
  ComboBox1->OnChange = [this] { FacesChosen(); };
  Image1 = &Add<Image>(p, "Image1", {10, 44, 260, 96});
  // Copies of the download buttons for libraries 1, 2 and 8. Each entry keeps the library number
  // beside its button.
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 1, {320, 10, 252, 30}), 1});
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 2, {320, 46, 252, 30}), 2});
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 8, {320, 82, 252, 30}), 8});
}

void TFormOptions::BuildDecks(TabSheet& p) {
  ComboBox2 = &Add<ComboBox>(p, "ComboBox2", {10, 10, 300, 24});
  ComboBox2->DropDownCount = 13;
  ComboBox2->OnChange = [this] { BacksChosen(); };
  RadioGroup2 = &Add<RadioGroup>(p, "RadioGroup2", {10, 44, 300, 96});
  RadioGroup2->OnClick = [this] {
    if (syncing_) return;
    // allowed is worked out from the options as they stand, before this click is taken.
    const BackModification allowed = BackModificationFor(options_.CardBacks, options_.BackFixed);
    const int i = RadioGroup2->ItemIndex();
    // An index outside 0..2, or a disabled item, leaves BackFixed unchanged and calls
    // UpdateBackModification instead.
    if (i < 0 || i > 2 || !allowed.Enabled[i]) {  // a disabled choice is not taken
      UpdateBackModification();
      return;
    }
    // Item 1 sets BackFixed; item 0 and item 2 clear it.
    options_.BackFixed = i == 1;
  };
  // Redraws the text of each disabled item in the disabled colour over the normal drawing, leaving
  // its first 17 pixels as they were. Items beyond the number the group holds are skipped.
  RadioGroup2->OnPaint = [this](Bitmap& canvas) {
    const BackModification m = BackModificationFor(options_.CardBacks, options_.BackFixed);
    for (int i = 0; i < 3; ++i) {
      if (m.Enabled[i] || i >= static_cast<int>(RadioGroup2->Items.size())) continue;
      const Rect r = RadioGroup2->ItemRect(i);
      const Rect text{r.x + 17, r.y, r.w - 17, r.h};
      FillRect(canvas, text, RadioGroup2->Color());
      meldora::DrawTextInRect(canvas, text, RadioGroup2->Font(), RadioGroup2->Items[i],
                              theme::kDisabledText, -1);
    }
  };
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 2, {320, 10, 252, 30}), 2});
}

void TFormOptions::BuildBackground(TabSheet& p) {
  LabelBG = &Add<Label>(p, "LabelBG", {10, 10, 10, 10});
  ComboBoxBG1 = &Add<ComboBox>(p, "ComboBoxBG1", {10, 34, 300, 24});
  ComboBoxBG1->DropDownCount = 10;
  ComboBoxBG1->OnChange = [this] { BackgroundChosen(); };
  ComboBoxBG2 = &Add<ComboBox>(p, "ComboBoxBG2", {10, 68, 300, 24});
  // Both lists call the same handler, which reads both of them.
  ComboBoxBG2->OnChange = [this] { BackgroundChosen(); };
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 3, {320, 10, 252, 30}), 3});
}

void TFormOptions::BuildFonts(TabSheet& p) {
  ComboBoxFont = &Add<ComboBox>(p, "ComboBoxFont", {10, 10, 270, 24});
  // Choosing a slot only updates the controls; no option changes.
  ComboBoxFont->OnChange = [this] { UpdateFontControls(); };
  FontComboBox1 = &Add<ComboBox>(p, "FontComboBox1", {10, 44, 270, 24});
  FontComboBox1->DropDownCount = 8;
  FontComboBox1->OnChange = [this] { FontChosen(); };
  LabelScale = &Add<Label>(p, "LabelScale", {10, 82, 10, 10});
  SpinEdit1 = &Add<SpinEdit>(p, "SpinEdit1", {200, 78, 80, 24});
  SpinEdit1->MinValue = kFontScaleRange.Min;
  SpinEdit1->MaxValue = kFontScaleRange.Max;
  SpinEdit1->OnChange = [this] {
    if (syncing_) return;
    // No selection (-1) counts as slot 0.
    const int slot = std::max(0, ComboBoxFont->ItemIndex());
    // A number still being typed (below 50 or over 150) changes nothing yet.
    const int v = TypedNumber(SpinEdit1->Text());
    // A value equal to the stored one returns early, so the fonts are not refreshed and the host
    // is not called again.
    if (!kFontScaleRange.Contains(v) || FontScale(options_, slot) == v) return;
    FontScale(options_, slot) = v;
    RefreshOwnFonts();
    host_.ApplyFonts();
  };
  Button2 = &Add<TQovCardsButton>(p, "Button2", {300, 10, 272, 30});
  Button2->Cursor = CursorKind::Hand;
  // The button has no syncing_ check. It resets the fonts in the options, then refreshes this
  // window's fonts and the host's.
  Button2->OnClick = [this] {
    RestoreDefaultFonts(options_);
    RefreshOwnFonts();
    host_.ApplyFonts();
  };
  LabelFontWarning = &Add<Label>(p, "LabelFontWarning", {10, 120, 560, 60});
}

void TFormOptions::BuildDesign(TabSheet& p) {
  LabelD1 = &Add<Label>(p, "LabelD1", {10, 4, 10, 10});
  ComboBoxD1 = &Add<ComboBox>(p, "ComboBoxD1", {10, 24, 272, 24});
  LabelD2 = &Add<Label>(p, "LabelD2", {10, 56, 10, 10});
  ComboBoxD2 = &Add<ComboBox>(p, "ComboBoxD2", {10, 76, 272, 24});
  LabelD3 = &Add<Label>(p, "LabelD3", {10, 108, 10, 10});
  ComboBoxD3 = &Add<ComboBox>(p, "ComboBoxD3", {10, 128, 272, 24});
  // All three lists share DesignChosen, which reads all three.
  for (ComboBox* c : {ComboBoxD1, ComboBoxD2, ComboBoxD3}) c->OnChange = [this] { DesignChosen(); };
  LabelSalute = &Add<Label>(p, "LabelSalute", {300, 4, 10, 10});
  CheckBoxD1 = &Add<CheckBox>(p, "CheckBoxD1", {300, 26, 272, 22});
  CheckBoxD1->OnClick = [this] {
    // The salute boxes change only the options; no host call is made.
    if (!syncing_) options_.SaluteButtons = CheckBoxD1->Checked();
  };
  CheckBoxD2 = &Add<CheckBox>(p, "CheckBoxD2", {300, 52, 272, 22});
  CheckBoxD2->OnClick = [this] {
    if (!syncing_) options_.SaluteCards = CheckBoxD2->Checked();
  };
  PageDownloadButtons.push_back({&MakeDownloadButton(p, 9, {300, 124, 272, 30}), 9});
}

void TFormOptions::BuildSaveGames(TabSheet& p) {
  CheckBoxSG1 = &Add<CheckBox>(p, "CheckBoxSG1", {10, 10, 560, 22});
  CheckBoxSG1->OnClick = [this] {
    if (syncing_) return;
    options_.GifSave = CheckBoxSG1->Checked();
    UpdateGifControls();
  };
  ComboBoxSG1 = &Add<ComboBox>(p, "ComboBoxSG1", {10, 42, 420, 24});
  // Item 0 stores 1 and item 1 stores 2; no selection stores 0.
  ComboBoxSG1->OnChange = [this] { options_.GifCapture = ComboBoxSG1->ItemIndex() + 1; };
  LabelSG1 = &Add<Label>(p, "LabelSG1", {10, 80, 10, 10});
  SpinEditSG1 = &Add<SpinEdit>(p, "SpinEditSG1", {10, 104, 100, 24});
  SpinEditSG1->MinValue = kGifDelayRange.Min;
  SpinEditSG1->MaxValue = kGifDelayRange.Max;
  SpinEditSG1->Increment = 10;
  SpinEditSG1->OnChange = [this] {
    const int v = TypedNumber(SpinEditSG1->Text());
    // Text that is not yet a number in range leaves GifDelay unchanged.
    if (!syncing_ && kGifDelayRange.Contains(v)) options_.GifDelay = v;
  };
}

void TFormOptions::BuildLibraries(TabSheet& p) {
  for (int n = 1; n <= 9; ++n) {
    // A 3-by-3 grid in library order. For n = 5, col is 1 and row is 1, giving x = 198 and y = 54.
    // The buttons are 186 by 32, spaced 192 across and 42 down.
    const int col = (n - 1) % 3, row = (n - 1) / 3;
    DownloadButtons[n - 1] = &MakeDownloadButton(p, n, {6 + col * 192, 12 + row * 42, 186, 32});
  }
}

// ---------------------------------------------------------------- design, captions, values

}  // namespace meldora

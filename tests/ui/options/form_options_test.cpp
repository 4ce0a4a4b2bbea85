// The options window driven with the mouse and keyboard: every control changes its option,
// the options file written afterwards holds the change, and the main window is asked for
// exactly the effect the change needs.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "module_writer.h"
#include "options_fixture.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/cursor.h"
#include "platform/file_io.h"
#include "platform/fonts.h"
#include "platform/form_hooks.h"
#include "platform/pictures.h"
#include "storage/options_file.h"
#include "ui/card_families.h"
#include "ui/options/form_speed.h"
#include "ui/options/window_apply.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Members are built in declaration order: host and form take options, and form also takes host, so
// options must stay above both.
struct Window {
  TempFolder folder;
  HeadlessSession s;
  Options options = DefaultOptions("Mr.X");
  RecordingHost host{options};
  TFormOptions form{options, host};

  LanguageGuard restoreLanguage{0};
  OptionsMemoryGuard restoreMemory{0};

  // The form is prepared, shown and processed once, so that its controls are laid out before any
  // test clicks them.
  Window() {
    form.Prepare();
    form.Show();
    s.Process();
  }

  // Closes with "Ok", writes the options file and reads it back.
  Options CloseAndReread() {
    // Button1 is "Ok". The options are then saved into the Window's temporary folder and read back
    // as raw bytes, in binary mode so that the "\r\n" line endings of the file reach ParseOptions
    // unchanged.
    s.ClickControl(form.Button1);
    const auto path = folder.Path() / kOptionsFileName;
    EXPECT_EQ(SaveOptions(path, options, true), SaveOptionsStatus::Saved);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return ParseOptions(bytes.str(), "Mr.X");
  }
};

// The place of a face in the font list.
int FaceIndex(Window& w, const std::string& face) {
  // If the face is missing, the failure is reported and the result is the item count, one past the
  // last index.
  const auto& items = w.form.FontComboBox1->Items();
  const auto it = std::find(items.begin(), items.end(), face);
  EXPECT_NE(it, items.end()) << face;
  return static_cast<int>(it - items.begin());
}

// Each case runs in a fresh Window, so no case sees the changes of another.
struct ControlCase {
  const char* name;
  OptionsPage page;
  std::function<void(Window&)> act;
  std::function<bool(const Options&)> holds;  // of the file read back (and of the live options)
  const char* effect;                         // the host call that must have come, or ""
};

void Click(Window& w, Control& c) {
  w.s.ClickControl(c);
}
void ClickItem(Window& w, RadioGroup& g, int i) {
  // The click lands inside the item's own rectangle, 6 pixels in from its left edge and halfway
  // down.
  const Rect r = g.ItemRect(i);
  w.s.ClickControlAt(g, r.x + 6, r.y + r.h / 2);
}
// Six backspaces after End clear a value of up to six characters. Tab then moves the focus away,
// and after that the option is expected to hold the typed value.
void TypeInto(Window& w, SpinEdit& e, const char* text) {
  w.s.ClickControl(e);
  e.SetFocus();
  w.s.PressKey(w.form, SDLK_END);
  for (int k = 0; k < 6; ++k) w.s.PressKey(w.form, SDLK_BACKSPACE);
  w.s.Type(w.form, text);
  w.s.PressKey(w.form, SDLK_TAB);
}

TEST(OptionsWindow, EveryControlChangesItsOptionTheFileAndTheMainWindow) {
  // In the default list, window size item i stands for size i + 1, so item 3 gives size 4.
  // Background item 6 gives Background 7 with colour 0, while colour item 6 puts Background at 2
  // and the colour at 6.
  const ControlCase cases[] = {
      {"Sound", OptionsPage::Multimedia, [](Window& w) { Click(w, *w.form.CheckBox1); },
       [](const Options& o) { return !o.SoundOn && o.MusicOn; }, ""},
      {"Music", OptionsPage::Multimedia, [](Window& w) { Click(w, *w.form.CheckBox2); },
       [](const Options& o) { return !o.MusicOn && o.SoundOn; }, "MusicChanged"},
      {"Gif-animation", OptionsPage::Multimedia, [](Window& w) { Click(w, *w.form.CheckBox3); },
       [](const Options& o) { return !o.GifAnimation; }, "GifAnimationChanged"},
      {"Fly cards", OptionsPage::Multimedia, [](Window& w) { Click(w, *w.form.CheckBox4); },
       [](const Options& o) { return !o.FlyingCards; }, ""},
      {"Radio list from disk", OptionsPage::Multimedia,
       [](Window& w) { ClickItem(w, *w.form.RGRadio, 1); },
       [](const Options& o) { return !o.RadioListFromServer; }, ""},
      {"Multiplayer", OptionsPage::General, [](Window& w) { Click(w, *w.form.CheckBoxNet); },
       [](const Options& o) { return o.Multiplayer; }, "ClubFileChanged"},
      {"Red cursor", OptionsPage::General, [](Window& w) { Click(w, *w.form.CheckBoxCur); },
       [](const Options& o) { return !o.RedCursor; }, "CursorsChanged"},
      {"New buttons", OptionsPage::General, [](Window& w) { Click(w, *w.form.CheckBoxBut); },
       [](const Options& o) { return o.NewButtons; }, "ButtonsChanged"},
      {"Aces 11", OptionsPage::General, [](Window& w) { ClickItem(w, *w.form.RadioGroup3, 1); },
       [](const Options& o) { return o.AceValue == 11; }, ""},
      {"Language", OptionsPage::General,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxLan, 2); },
       [](const Options& o) { return o.Language == 2; }, "ApplyLanguage"},
      {"Window size", OptionsPage::General,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxWSize, 3); },
       [](const Options& o) { return o.WindowSize == 4; }, "ApplyWindowSize"},
      {"Always one", OptionsPage::Decks, [](Window& w) { ClickItem(w, *w.form.RadioGroup2, 1); },
       [](const Options& o) { return o.BackFixed; }, ""},
      {"Background", OptionsPage::Background,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxBG1, 6); },
       [](const Options& o) { return o.Background == 7 && o.BackgroundColour == 0; },
       "BackgroundChanged"},
      {"Background colour", OptionsPage::Background,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxBG2, 6); },
       [](const Options& o) { return o.Background == 2 && o.BackgroundColour == 6; },
       "BackgroundChanged"},
      {"Font face", OptionsPage::Fonts,
       [](Window& w) {
         ChooseItem(w.s, w.form, *w.form.FontComboBox1, FaceIndex(w, "Liberation Sans"));
       },
       [](const Options& o) {
         return o.FontLarge == "Liberation Sans" && o.FontSmall == kDefaultFontSmall;
       },
       "ApplyFonts"},
      {"Font scale of the special font 2", OptionsPage::Fonts,
       [](Window& w) {
         // Item 3 of ComboBoxFont picks the font that the spin edit then controls, so typing 120
         // changes only ScaleSpecial2 and leaves ScaleLarge at 100.
         ChooseItem(w.s, w.form, *w.form.ComboBoxFont, 3);
         TypeInto(w, *w.form.SpinEdit1, "120");
       },
       [](const Options& o) { return o.ScaleSpecial2 == 120 && o.ScaleLarge == 100; },
       "ApplyFonts"},
      {"Save games as GIFs", OptionsPage::SaveGames,
       [](Window& w) { Click(w, *w.form.CheckBoxSG1); }, [](const Options& o) { return o.GifSave; },
       ""},
      {"Capture the screen", OptionsPage::SaveGames,
       [](Window& w) {
         // Saving as pictures is switched on first, and the capture list and frame delay are then
         // used on top of it. Capture item 1 gives GifCapture 2.
         Click(w, *w.form.CheckBoxSG1);
         ChooseItem(w.s, w.form, *w.form.ComboBoxSG1, 1);
       },
       [](const Options& o) { return o.GifSave && o.GifCapture == 2; }, ""},
      {"Frame delay", OptionsPage::SaveGames,
       [](Window& w) {
         Click(w, *w.form.CheckBoxSG1);
         TypeInto(w, *w.form.SpinEditSG1, "250");
       },
       [](const Options& o) { return o.GifDelay == 250; }, ""},
  };
  // For each case the page is opened, the control is used, and the live options are checked. The
  // host must have received exactly the named call once, or no call at all, and no notice. The
  // same condition must then hold for the file read back.
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    ShowPage(w.s, w.form, c.page);
    c.act(w);
    EXPECT_TRUE(c.holds(w.options));
    if (*c.effect) {
      EXPECT_EQ(w.host.Count(c.effect), 1);
    }
    // Nothing else reaches the main window.
    EXPECT_EQ(w.host.calls.size(), *c.effect ? 1u : 0u);
    EXPECT_TRUE(w.host.notices.empty());
    EXPECT_TRUE(c.holds(w.CloseAndReread()));
  }
}

// Language item 1 is Russian; the window relabels its own captions, tabs and list items at once,
// and keeps the chosen item selected.
TEST(OptionsWindow, ChangesShowInTheWindowAndTheMainWindowAtOnce) {
  Window w;
  // The language re-labels this window (and asked the main window to do the same).
  ChooseItem(w.s, w.form, *w.form.ComboBoxLan, 1);
  EXPECT_EQ(CurrentLanguage(), kLanguageRussian);
  EXPECT_EQ(w.form.Button1.Caption(), PhraseIn(kPhraseOk, kLanguageRussian));
  EXPECT_EQ(w.form.Caption(), PhraseIn(kPhraseOptions, kLanguageRussian));
  EXPECT_EQ(w.form.Pages.Page(0).Caption(), PhraseIn(kPhraseTabGeneral, kLanguageRussian));
  EXPECT_EQ(w.form.ComboBoxWSize->Items()[0], PhraseIn(kPhraseSmallWindow, kLanguageRussian));
  EXPECT_EQ(w.form.ComboBoxLan->ItemIndex(), 1);

  // The window size resizes the main window and its card cell.
  ChooseItem(w.s, w.form, *w.form.ComboBoxWSize, 2);  // "Average window 1"
  EXPECT_EQ(w.options.WindowSize, 3);
  EXPECT_EQ(w.host.main.ClientWidth(), 990);
  EXPECT_EQ(w.host.main.ClientHeight(), 650);
  EXPECT_EQ(w.host.cards.CardCellWidth(), 92);
  EXPECT_EQ(w.host.cards.CardCellHeight(), 125);
  EXPECT_EQ(w.form.ComboBoxWSize->Hint, "990 x 650");

  // "New buttons" switches this window's buttons to the other picture set.
  EXPECT_FALSE(w.form.Button1.Nata());
  // One click switches every button of this window, not only the "Ok" button checked before it.
  w.s.ClickControl(*w.form.CheckBoxBut);
  for (TQovCardsButton* b : w.form.AllButtons()) EXPECT_TRUE(b->Nata()) << b->Name;

  // The red cursor switches the program's own cursors off everywhere.
  UseOwnCursors(true);
  w.s.ClickControl(*w.form.CheckBoxCur);
  EXPECT_FALSE(OwnCursorsOn());
  w.s.ClickControl(*w.form.CheckBoxCur);
  EXPECT_TRUE(OwnCursorsOn());
}

// A 1280 x 1024 screen is offered only three sizes, and SizeItems maps each list position to its
// window size, here 1, 2 and 3.
TEST(OptionsWindow, SizeListOfA1280x1024Screen) {
  TempFolder folder;
  HeadlessSession s;
  Options options;
  RecordingHost host(options);
  host.screen = {0, 0, 1280, 1024};
  TFormOptions form(options, host);
  form.Prepare();
  const std::vector<std::string> expected{"Small window", "Full screen", "Average window 1"};
  EXPECT_EQ(form.ComboBoxWSize->Items(), expected);
  EXPECT_EQ(form.SizeItems(), (std::vector<int>{1, 2, 3}));
}

// Saving as pictures is switched on before the sizes change, so each step away from size 1 can be
// seen to turn it off. After the run returns to size 1 it stays off, and ApplyWindowSize has come
// once per step, five times, even for the repeated size 1.
TEST(OptionsWindow, SwitchingSizesBackAndForth) {
  Window w;
  struct Step {
    int item;
    int size, width, height;
  } steps[] = {
      {4, 5, 1520, 1000}, {1, 2, 1920, 1040}, {0, 1, 760, 500}, {2, 3, 990, 650}, {0, 1, 760, 500}};
  ShowPage(w.s, w.form, OptionsPage::SaveGames);
  w.s.ClickControl(*w.form.CheckBoxSG1);
  ASSERT_TRUE(w.options.GifSave);
  ShowPage(w.s, w.form, OptionsPage::General);
  for (const Step& st : steps) {
    ChooseItem(w.s, w.form, *w.form.ComboBoxWSize, st.item);
    EXPECT_EQ(w.options.WindowSize, st.size);
    EXPECT_EQ(w.host.main.ClientWidth(), st.width) << st.size;
    EXPECT_EQ(w.host.main.ClientHeight(), st.height) << st.size;
    // Saving games as pictures works only in the small window.
    EXPECT_EQ(w.form.CheckBoxSG1->Enabled(), st.size == 1);
    if (st.size != 1) {
      EXPECT_FALSE(w.options.GifSave);
    }
  }
  EXPECT_EQ(w.host.Count("ApplyWindowSize"), 5);
  EXPECT_EQ(w.host.cards.CardCellWidth(), 71);
  EXPECT_FALSE(w.form.ComboBoxSG1->Enabled());
}

// Each case picks a choice whose library is absent. The option falls back, exactly one notice
// names the missing file, and every list, including those the case did not touch, shows the value
// in force.
TEST(OptionsWindow, MissingLibrariesFallBackWithTheirNotice) {
  struct Case {
    const char* name;
    OptionsPage page;
    std::function<void(Window&)> act;
    std::function<bool(const Options&)> after;
    const char* notice;
  } cases[] = {
      {"faces Doods need library A", OptionsPage::Cards,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBox1, 24); },
       [](const Options& o) { return o.CardFaces == 0; }, "Can`t find the file QovCards06A.dll"},
      {"backs Animals need library B", OptionsPage::Decks,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBox2, 8); },
       [](const Options& o) { return o.CardBacks == 0; }, "Can`t find the file QovCards06B.dll"},
      {"background Sun needs its library", OptionsPage::Background,
       [](Window& w) {
         // With backgroundLibrary false the host reports the background library missing, and the
         // choice falls back to Background 2 with colour 0.
         w.host.backgroundLibrary = false;
         ChooseItem(w.s, w.form, *w.form.ComboBoxBG1, 0);
       },
       [](const Options& o) { return o.Background == 2 && o.BackgroundColour == 0; },
       "Can`t find the file QovBackG03.dll"},
      {"purple menu needs the graphics library", OptionsPage::Design,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxD1, 1); },
       [](const Options& o) { return o.MainMenuDesign == 0; },
       "Can`t find the file QovCGraph1.dll"},
      {"concise windows need the graphics library", OptionsPage::Design,
       [](Window& w) { ChooseItem(w.s, w.form, *w.form.ComboBoxD3, 1); },
       [](const Options& o) { return GetAuxDesign(o) == AuxDesignItem::GrayAristocratic; },
       "Can`t find the file QovCGraph1.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    ShowPage(w.s, w.form, c.page);
    c.act(w);
    EXPECT_TRUE(c.after(w.options));
    ASSERT_EQ(w.host.notices.size(), 1u);
    EXPECT_EQ(w.host.notices[0], c.notice);
    // The lists show the value that is in force.
    EXPECT_EQ(w.form.ComboBox1->ItemIndex(), w.options.CardFaces);
    EXPECT_EQ(w.form.ComboBox2->ItemIndex(), w.options.CardBacks);
    // The background list starts at Background 1, so its index is the value minus one.
    EXPECT_EQ(w.form.ComboBoxBG1->ItemIndex(), w.options.Background - 1);
    EXPECT_EQ(w.form.ComboBoxD1->ItemIndex(), w.options.MainMenuDesign);
    EXPECT_EQ(w.form.ComboBoxD3->ItemIndex(), static_cast<int>(GetAuxDesign(w.options)));
    // Grey variant 2 is the variant that ClientHeightsByDesign shows whenever the graphics library
    // is absent.
    EXPECT_EQ(w.form.GreyVariant(), 2);
  }
}

TEST(OptionsWindow, BackModificationFollowsTheFamily) {
  Window w;
  ShowPage(w.s, w.form, OptionsPage::Decks);
  // "Random" is not offered for the seven-picture families.
  ClickItem(w, *w.form.RadioGroup2, 2);
  EXPECT_EQ(w.form.RadioGroup2->ItemIndex(), 0);
  EXPECT_FALSE(w.options.BackFixed);
  ClickItem(w, *w.form.RadioGroup2, 1);
  EXPECT_TRUE(w.options.BackFixed);
}

// Backs 8..11 choose a random picture: choosing one clears "Always one", so the file keeps
// "0" and a weekday deck chosen afterwards shows "To change decks".
TEST(OptionsWindow, RandomBacksClearAlwaysOne) {
  // The module holds a single 69 x 94 back picture, and with it each of the families 8..11 loads,
  // as the check on CardBacks shows.
  auto bytes = BuildResourceModule(
      {{"RCDATA/Ob08XXAni1", EncodePng(Bitmap(69, 94, Rgb(0, 0, 200))).Value()}});
  ASSERT_TRUE(bytes.Ok()) << bytes.Error();
  for (int family : {8, 9, 10, 11}) {
    SCOPED_TRACE(family);
    Window w;  // works in a folder of its own, where the library is put
    // The library is written after the Window is built, so that it lands in that Window's own
    // folder.
    ASSERT_EQ(WriteFileAtomically(kLibraryCardsB, bytes.Value()), WriteStatus::Ok);
    w.options.BackFixed = true;
    ShowPage(w.s, w.form, OptionsPage::Decks);
    ChooseItem(w.s, w.form, *w.form.ComboBox2, family);
    ASSERT_EQ(w.options.CardBacks, family);
    EXPECT_EQ(w.form.RadioGroup2->ItemIndex(), 2);
    EXPECT_FALSE(w.options.BackFixed);
    char line[16];
    // The options text stores the back family as two digits followed by the BackFixed digit. For
    // example, family 8 with BackFixed cleared gives "\r\n080\r\n".
    std::snprintf(line, sizeof line, "\r\n%02d0\r\n", family);
    EXPECT_NE(FormatOptions(w.options).find(line), std::string::npos);
    // Choosing family 3 afterwards returns the group to item 0, and BackFixed stays cleared.
    ChooseItem(w.s, w.form, *w.form.ComboBox2, 3);
    EXPECT_EQ(w.form.RadioGroup2->ItemIndex(), 0);
    EXPECT_FALSE(w.options.BackFixed);
  }
}

// The font list offers the fonts installed here (fontconfig's families), sorted, with the four
// default names always there; a face from the file that is neither is added in front.
TEST(OptionsWindow, FontListOffersTheInstalledFamilies) {
  const std::vector<std::string> installed = InstalledFontFamilies();
  ASSERT_FALSE(installed.empty());
  // Only the unknown face is expected in front of the list. For the other face, the list must
  // already equal FontFaceList(installed).
  for (const char* face : {"Comic Sans MS", "Old Face Of Mine"}) {
    SCOPED_TRACE(face);
    Window w;
    w.options.FontSmall = face;
    ShowPage(w.s, w.form, OptionsPage::Fonts);
    // Item 1 of ComboBoxFont selects the small font, so the face list shows FontSmall.
    ChooseItem(w.s, w.form, *w.form.ComboBoxFont, 1);
    std::vector<std::string> items = w.form.FontComboBox1->Items();
    EXPECT_EQ(w.form.FontComboBox1->Text(), face);
    if (std::string(face) == "Old Face Of Mine") {
      ASSERT_EQ(items.front(), face);
      items.erase(items.begin());
    }
    EXPECT_EQ(items, FontFaceList(installed));
    for (const std::string& family : installed)
      EXPECT_NE(std::find(items.begin(), items.end(), family), items.end()) << family;
  }
}

TEST(OptionsWindow, FontDefaultsAndTheSpeedButton) {
  Window w;
  w.options.FontSmall = "Verdana";
  w.options.ScaleLarge = 130;
  ShowPage(w.s, w.form, OptionsPage::Fonts);
  // Button2 restores the font defaults: the small face, ScaleLarge 100 and the spin value, with
  // one ApplyFonts.
  w.s.ClickControl(*w.form.Button2);
  EXPECT_EQ(w.options.FontSmall, kDefaultFontSmall);
  EXPECT_EQ(w.options.ScaleLarge, 100);
  EXPECT_EQ(w.form.SpinEdit1->Value(), 100);
  EXPECT_EQ(w.host.Count("ApplyFonts"), 1);

  // Editing the second special font keeps it chosen while this window takes the new sizes.
  ChooseItem(w.s, w.form, *w.form.ComboBoxFont, 3);
  TypeInto(w, *w.form.SpinEdit1, "140");
  EXPECT_EQ(w.options.ScaleSpecial2, 140);
  EXPECT_EQ(w.form.ComboBoxFont->ItemIndex(), 3);
  EXPECT_EQ(w.form.SpinEdit1->Value(), 140);
  ChooseItem(w.s, w.form, *w.form.FontComboBox1, FaceIndex(w, "Liberation Sans"));
  EXPECT_EQ(w.options.FontSpecial2, "Liberation Sans");
  EXPECT_EQ(w.form.ComboBoxFont->ItemIndex(), 3);
  EXPECT_EQ(w.form.FontComboBox1->Text(), "Liberation Sans");
  // ApplyFonts has now come three times: for the reset, for the typed scale and for the new face.
  EXPECT_EQ(w.host.Count("ApplyFonts"), 3);

  // "Speed=4" opens the speed window; its track bar sets the speed at once, and the button
  // shows the new value when the window closes.
  ShowPage(w.s, w.form, OptionsPage::General);
  EXPECT_EQ(w.form.Button3->Caption(), "Speed=4");
  int shown = 0;
  // FormTestHooks is shared by all tests, so the hook skips other forms and is cleared right after
  // use. It checks that the speed is already 6 before the speed window's Button1 closes it.
  FormTestHooks().modalShown = [&](Form& f) {
    auto* speed = dynamic_cast<TFormSpeed*>(&f);
    if (!speed) return;
    ++shown;
    const TrackBar& bar = speed->TrackBar1;
    w.s.ClickControlAt(speed->TrackBar1, bar.ThumbX(6), bar.Height() / 2);
    EXPECT_EQ(w.options.FlightSpeed, 6);
    w.s.ClickControl(speed->Button1);
  };
  w.s.ClickControl(*w.form.Button3);
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(w.options.FlightSpeed, 6);
  EXPECT_EQ(w.form.Button3->Caption(), "Speed=6");
}

TEST(OptionsWindow, ReopensOnTheTabLastShownAndClosesWithEscape) {
  TempFolder folder;
  HeadlessSession s;
  Options options;
  RecordingHost host(options);
  OptionsMemoryGuard restoreMemory{0};
  {
    // Execute shows the form modally. The hook switches to Fonts and presses Escape, and the form
    // must then be hidden. A new form must reopen on the Fonts tab after Prepare.
    TFormOptions form(options, host);
    FormTestHooks().modalShown = [&](Form& f) {
      if (&f != &form) return;
      ShowPage(s, form, OptionsPage::Fonts);
      s.PressKey(form, SDLK_ESCAPE);
    };
    form.Execute(&host.main);
    FormTestHooks().modalShown = nullptr;
    EXPECT_FALSE(form.IsShown());
  }
  TFormOptions again(options, host);
  again.Prepare();
  EXPECT_EQ(again.Pages.ActivePageIndex(), static_cast<int>(OptionsPage::Fonts));
}

TEST(OptionsWindow, DownloadButtonsOnlyForMissingFiles) {
  TempFolder folder;
  { std::ofstream("QovBackG03.dll") << "x"; }
  HeadlessSession s;
  Options options;
  RecordingHost host(options);
  TFormOptions form(options, host);
  form.Prepare();
  form.Show();
  ShowPage(s, form, OptionsPage::Libraries);
  for (int n = 1; n <= 9; ++n) {
    TQovCardsButton& b = *form.DownloadButtons[n - 1];
    EXPECT_EQ(b.Enabled(), n != 3) << n;
    EXPECT_EQ(b.KLightSB(), n == 3 ? 50 : 0) << n;
  }
  // Clicking the disabled button 3 must not reach the host.
  s.ClickControl(*form.DownloadButtons[2]);
  EXPECT_FALSE(host.Called("DownloadLibrary QovBackG03.dll"));
  // A failed download changes nothing: the button stays for another try.
  s.ClickControl(*form.DownloadButtons[0]);
  EXPECT_TRUE(host.Called("DownloadLibrary QovCards06A.dll"));
  EXPECT_TRUE(form.DownloadButtons[0]->Enabled());
  EXPECT_FALSE(form.DownloadProgress.at(form.DownloadButtons[0])->Visible());
  // A download that arrives disables its buttons on every tab.
  host.downloadSucceeds = true;
  s.ClickControl(*form.DownloadButtons[7]);
  EXPECT_TRUE(host.Called("DownloadLibrary QovCards06C.dll"));
  EXPECT_FALSE(form.DownloadButtons[7]->Enabled());
  for (const auto& [button, n] : form.PageDownloadButtons) {
    if (n == 8) {
      EXPECT_FALSE(button->Enabled());
    }
  }
  EXPECT_TRUE(host.notices.empty());
  // Without the graphics library the salute boxes are off and disabled.
  EXPECT_FALSE(form.CheckBoxD1->Enabled());
  EXPECT_FALSE(options.SaluteButtons);
}

// With the graphics library, concise gives height 360 and grey 1, and red ribbons gives 410 and
// grey 3. Without it, every design listed gives 375 and grey 2, and red ribbons and purple each
// add one notice.
TEST(OptionsWindow, ClientHeightsByDesign) {
  struct Case {
    AuxDesignItem design;
    bool library;
    int height, grey;
    std::size_t notices;
  } cases[] = {
      {AuxDesignItem::GrayConcise, true, 360, 1, 0},
      {AuxDesignItem::GrayAristocratic, false, 375, 2, 0},
      {AuxDesignItem::GrayRedRibbons, true, 410, 3, 0},
      {AuxDesignItem::GrayRedRibbons, false, 375, 2, 1},
      {AuxDesignItem::Purple, false, 375, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.design));
    TempFolder folder;
    if (c.library) WriteGraphicsLibrary();
    HeadlessSession s;
    Options options;
    SetAuxDesign(options, c.design);
    RecordingHost host(options);
    TFormOptions form(options, host);
    form.Prepare();
    EXPECT_EQ(form.ClientHeight(), c.height);
    EXPECT_EQ(form.GreyVariant(), c.grey);
    EXPECT_EQ(host.notices.size(), c.notices);
    // The page control and "Ok" stay inside the window.
    EXPECT_LE(form.Button1.Bounds().Bottom(), form.ClientHeight());
    EXPECT_LE(form.Pages.Bounds().Bottom(), form.Button1.Top());
    EXPECT_LE(form.Image0.Bounds().Bottom(), form.Pages.Top());
  }
}

// Every caption fits its control in all ten languages.
TEST(OptionsWindow, TextsFitInEveryLanguage) {
  TempFolder folder;
  HeadlessSession s;
  LanguageGuard restoreLanguage;
  Options options;
  RecordingHost host(options);
  TFormOptions form(options, host);
  // The same form is prepared again for each language, and every visible child of each page is
  // measured against its own bounds.
  for (int language = 0; language < kLanguageCount; ++language) {
    SCOPED_TRACE(Languages()[language].name);
    SetLanguage(language);
    options.Language = language;
    form.Prepare();
    const Rect last = form.Pages.TabRect(form.Pages.PageCount() - 1);
    EXPECT_LE(last.Right(), form.Pages.Width() - 2);
    for (int p = 0; p < form.Pages.PageCount(); ++p)
      for (Control* c : form.Pages.Page(p).Children()) {
        if (!c->Visible()) continue;
        // Nothing reaches past its page.
        EXPECT_LE(c->Bounds().Right(), form.Pages.Page(p).Width()) << c->Name;
        EXPECT_LE(c->Bounds().Bottom(), form.Pages.Page(p).Height()) << c->Name;
        // The margins are fixed per kind: labels need their line count times the height of "Ag";
        // check boxes and radio items need the text width plus 20; buttons and group captions need
        // plus 16.
        if (auto* label = dynamic_cast<Label*>(c); label && !label->AutoSize) {
          const int lines = 1 + static_cast<int>(std::count(label->Caption().begin(),
                                                            label->Caption().end(), '\n'));
          EXPECT_LE(lines * TextHeight(label->Font(), "Ag"), label->Height()) << c->Name;
        }
        if (auto* box = dynamic_cast<CheckBox*>(c)) {
          EXPECT_LE(TextWidth(box->Font(), box->Caption()) + 20, box->Width()) << c->Name;
        }
        if (auto* button = dynamic_cast<TQovCardsButton*>(c)) {
          EXPECT_LE(TextWidth(button->Font(), button->Caption()) + 16, button->Width()) << c->Name;
        }
        if (auto* group = dynamic_cast<RadioGroup*>(c)) {
          for (int i = 0; i < static_cast<int>(group->Items.size()); ++i)
            EXPECT_LE(TextWidth(group->Font(), group->Items[i]) + 20, group->ItemRect(i).w)
                << c->Name;
          EXPECT_LE(TextWidth(group->Font(), group->Caption()) + 16, group->Width()) << c->Name;
        }
        if (auto* combo = dynamic_cast<ComboBox*>(c)) {
          // An owner-drawn combo needs 56 pixels beyond its text and a plain one 30. For example,
          // an owner-drawn list with a 100-pixel item needs a width of at least 156.
          const int extra = combo->OnDrawItem ? 34 + 22 : 8 + 22;
          for (const std::string& item : combo->Items())
            EXPECT_LE(TextWidth(combo->Font(), item) + extra, combo->Width())
                << c->Name << ": " << item;
        }
      }
  }
  // The language is set back to 0 at the end, so later tests start in the first language.
  SetLanguage(0);
}

}  // namespace
}  // namespace meldora

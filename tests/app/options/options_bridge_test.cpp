// The options window opened from the main menu: every change shows on the main window at once
// (labels, window size and card cell, button look, club list), and the window sizes can be
// switched back and forth without anything piling up.
#include "app/options_bridge.h"

#include <SDL_keycode.h>

#include <cstdlib>
#include <functional>

#include "../shell/shell_fixture.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/file_io.h"
#include "platform/form_hooks.h"
#include "platform/pictures.h"
#include "storage/options_file.h"
#include "ui/options/form_options.h"
#include "ui/options/form_speed.h"
#include "ui/options/screen_area.h"

namespace meldora {
namespace {

class OptionsBridgeTest : public ShellTest {
 protected:
  OptionsMemoryGuard restoreOptionsMemory_{
      0};  // every test opens the options window on its first tab

  OptionsBridgeTest() {
    SetLanguage(kLanguageEnglish);
    ShipClubs();
  }
  ~OptionsBridgeTest() override {
    FormTestHooks().modalShown = nullptr;
    SetLanguage(kLanguageEnglish);
    DialogCaptions() = DialogTexts{};
  }

  MainWindow& Menu() {
    MainWindow& w = ToMenu();
    InstallOptionsBridge(w);
    EXPECT_TRUE(w.MenuScreenOn());
    return w;
  }

  // Opens the options window with the menu's "Options" button, runs `act` in it while it is
  // shown, then closes it with "Ok".
  void WithOptionsWindow(MainWindow& w, const std::function<void(TFormOptions&)>& act) {
    int shown = 0;
    FormTestHooks().modalShown = [&](Form& f) {
      auto* form = dynamic_cast<TFormOptions*>(&f);
      if (!form) return;
      ++shown;
      act(*form);
      session_.ClickControl(form->Button1);
    };
    session_.ClickControl(w.Menu().Button10());
    FormTestHooks().modalShown = nullptr;
    session_.Process();
    EXPECT_EQ(shown, 1);
  }

  void ChooseItem(Form& form, ComboBox& combo, int i) {
    session_.ClickControl(combo);
    ASSERT_TRUE(combo.DroppedDown()) << combo.Name;
    session_.PressKey(form, SDLK_HOME);
    for (int k = 0; k < i; ++k) session_.PressKey(form, SDLK_DOWN);
    session_.PressKey(form, SDLK_RETURN);
  }

  // The options file the main window writes when it closes.
  Options CloseAndReadOptions() {
    window_->Close();
    session_.Process();
    return ParseOptions(ReadFile(paths_.OptionsFile()), "Mr.X");
  }
};

TEST_F(OptionsBridgeTest, MenuButtonOpensTheOptionsWindowAndPopupOpensTheSpeedWindow) {
  MainWindow& w = Menu();
  WithOptionsWindow(w, [&](TFormOptions& f) { EXPECT_TRUE(f.IsShown()); });
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_TRUE(w.Menu().Visible());
  EXPECT_TRUE(notices.empty());

  int speedShown = 0;
  FormTestHooks().modalShown = [&](Form& f) {
    auto* speed = dynamic_cast<TFormSpeed*>(&f);
    if (!speed) return;
    ++speedShown;
    session_.ClickControlAt(speed->TrackBar1, speed->TrackBar1.ThumbX(6),
                            speed->TrackBar1.Height() / 2);
    session_.ClickControl(speed->Button1);
  };
  w.PopupEntry(PopupItem::Speed).OnClick();
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(speedShown, 1);
  EXPECT_EQ(w.Opts().FlightSpeed, 6);
  EXPECT_EQ(CloseAndReadOptions().FlightSpeed, 6);
}

TEST_F(OptionsBridgeTest, LanguageRelabelsTheMenuAtOnce) {
  MainWindow& w = Menu();
  ASSERT_EQ(w.Menu().Button10().Caption(), PhraseIn(kPhraseOptions, kLanguageEnglish));
  WithOptionsWindow(w, [&](TFormOptions& f) {
    ChooseItem(f, *f.ComboBoxLan, kLanguageGerman);
    // Still inside the options window: the menu under it already speaks German.
    for (auto [button, row] : {std::pair{&w.Menu().Button10(), kPhraseOptions},
                               {&w.Menu().Button11(), kPhraseExit},
                               {&w.Menu().Button9(), kPhraseTopTen},
                               {&w.Menu().ClubButton(6), kPhraseNewPlayer}})
      EXPECT_EQ(button->Caption(), PhraseIn(row, kLanguageGerman));
    EXPECT_EQ(w.Caption(), ProductTitleIn(kLanguageGerman));
    EXPECT_EQ(DialogCaptions().yes, PhraseIn(kPhraseYes, kLanguageGerman));
  });
  w.Popup().OnPopup();
  EXPECT_EQ(w.PopupEntry(PopupItem::Speed).Caption, PhraseIn(kPhraseSpeed, kLanguageGerman));
  EXPECT_EQ(CloseAndReadOptions().Language, kLanguageGerman);
}

TEST_F(OptionsBridgeTest, WindowSizeResizesTheWindowAndTheCardCell) {
  MainWindow& w = Menu();
  ASSERT_EQ(w.ClientWidth(), 760);
  const int smallCell = w.Images().CardCellWidth();
  // The dummy display offers sizes 1, 2 and 3; item 2 is "Average window 1".
  WithOptionsWindow(w, [&](TFormOptions& f) {
    ASSERT_EQ(SizeListFor(DisplayBounds(&w)), (std::vector<int>{1, 2, 3}));
    ChooseItem(f, *f.ComboBoxWSize, 2);
    EXPECT_EQ(w.ClientWidth(), 990);
    EXPECT_EQ(w.ClientHeight(), 650);
    EXPECT_EQ(w.Preset().WindowSize, 3);
    EXPECT_GT(w.Images().CardCellWidth(), smallCell);
    EXPECT_DOUBLE_EQ(w.Images().CardScale(), 1.3);
    // The menu is laid out for the new size, inside the window.
    const Rect exit = w.Menu().Button11().Bounds();
    EXPECT_GT(exit.y, 500);
    EXPECT_LE(exit.y + exit.h, 650);
    EXPECT_EQ(exit.h, RoundHalfEven(30 * 1.3));
    EXPECT_EQ(w.Table().BackgroundPicture().Width(), 990);
  });
  EXPECT_EQ(CloseAndReadOptions().WindowSize, 3);
}

TEST_F(OptionsBridgeTest, FullScreenFillsTheWorkAreaAndScalesByTheSmallerFactor) {
  MainWindow& w = Menu();
  WithOptionsWindow(w, [&](TFormOptions& f) { ChooseItem(f, *f.ComboBoxWSize, 1); });
  const Rect work = DisplayWorkArea(&w);
  const FrameInsets frame = WindowFrame(w);
  const int cw = work.w - frame.Left - frame.Right, ch = work.h - frame.Top - frame.Bottom;
  ASSERT_EQ(w.Opts().WindowSize, 2);
  EXPECT_EQ(w.ClientWidth(), cw);
  EXPECT_EQ(w.ClientHeight(), ch);
  EXPECT_EQ(w.ScreenPosition(), (Point{work.x + frame.Left, work.y + frame.Top}));
  const double sx = cw / 760.0, sy = ch / 500.0, s = std::min(sx, sy);
  EXPECT_DOUBLE_EQ(w.Images().CardScale(), s);
  EXPECT_EQ(w.Table().BackgroundPicture().Width(), cw);
  EXPECT_EQ(w.Table().BackgroundPicture().Height(), ch);
  // The caption picture: grown by the smaller factor, its centre where the window factors put
  // the base centre (380, 47).
  const Rect cap = w.Menu().ImCaption().Bounds();
  EXPECT_EQ(cap.w, RoundHalfEven(400 * s));
  EXPECT_EQ(cap.h, RoundHalfEven(70 * s));
  EXPECT_NEAR(cap.x + cap.w / 2.0, 380 * sx, 1.0);
  EXPECT_NEAR(cap.y + cap.h / 2.0, 47 * sy, 1.0);
  // Every control of the menu lies inside the client area.
  for (Control* c : w.Children()) {
    if (!c->Visible()) continue;
    const Rect b = c->Bounds();
    EXPECT_GE(b.x, 0) << c->Name;
    EXPECT_GE(b.y, 0) << c->Name;
    EXPECT_LE(b.x + b.w, cw) << c->Name;
    EXPECT_LE(b.y + b.h, ch) << c->Name;
  }
}

TEST_F(OptionsBridgeTest, NewButtonsRepaintsTheMenuButtonsInTheOtherLook) {
  MainWindow& w = Menu();
  const bool before = w.Opts().NewButtons;
  const Bitmap oldLook = session_.ControlPixels(w.Menu().Button10());
  WithOptionsWindow(w, [&](TFormOptions& f) { session_.ClickControl(*f.CheckBoxBut); });
  ASSERT_NE(w.Opts().NewButtons, before);
  for (TQovCardsButton* b :
       {&w.Menu().Button10(), &w.Menu().Button11(), &w.Menu().ClubButton(1), &w.Menu().Panel4()})
    EXPECT_EQ(b->Nata(), !before) << b->Name;
  EXPECT_EQ(static_cast<TQovCardsButton&>(w.Table().Button7()).Nata(), !before);
  const Bitmap newLook = session_.ControlPixels(w.Menu().Button10());
  ASSERT_EQ(newLook.Width(), oldLook.Width());
  int differing = 0;
  for (int y = 0; y < newLook.Height(); ++y)
    for (int x = 0; x < newLook.Width(); ++x) differing += newLook.Row(y)[x] != oldLook.Row(y)[x];
  EXPECT_GT(differing, newLook.Width() * newLook.Height() / 4);
  EXPECT_EQ(CloseAndReadOptions().NewButtons, !before);
}

TEST_F(OptionsBridgeTest, FontScalesReachTheMenuAndTheTableButtonsAtOnce) {
  MainWindow& w = Menu();
  OptionsBridge bridge(w);
  const FontSpec menuBefore = w.Menu().Button10().Font(),
                 clubBefore = w.Menu().ClubButton(1).Font();
  const FontSpec tableBefore = w.Table().Fonts().Buttons;
  for (int* scale : {&w.Opts().ScaleLarge, &w.Opts().ScaleSmall, &w.Opts().ScaleSpecial1,
                     &w.Opts().ScaleSpecial2})
    *scale = 150;
  bridge.ApplyFonts();
  EXPECT_GT(std::abs(w.Menu().Button10().Font().height), std::abs(menuBefore.height));
  EXPECT_GT(std::abs(w.Menu().ClubButton(1).Font().height), std::abs(clubBefore.height));
  EXPECT_GT(std::abs(w.Table().Fonts().Buttons.height), std::abs(tableBefore.height));
  EXPECT_EQ(w.Table().Fonts().Buttons, w.Menu().Button10().Font());
}

TEST_F(OptionsBridgeTest, GifAnimationStopsAndStartsTheMenuPictures) {
  MainWindow& w = Menu();
  ASSERT_TRUE(w.Opts().GifAnimation);
  ASSERT_TRUE(w.Menu().Gif(0).Running());
  auto toggle = [&](TFormOptions& f) {
    const Rect tab = f.Pages.TabRect(static_cast<int>(OptionsPage::Multimedia));
    session_.ClickControlAt(f.Pages, tab.x + tab.w / 2, tab.y + tab.h / 2);
    session_.ClickControl(*f.CheckBox3);
  };
  WithOptionsWindow(w, [&](TFormOptions& f) {
    toggle(f);
    EXPECT_FALSE(w.Menu().Gif(0).Running());
    EXPECT_FALSE(w.Menu().Gif(1).Running());
  });
  // Stopped, each picture keeps one frame; the repaint after the window does not restart it.
  EXPECT_FALSE(w.Menu().Gif(0).Running());
  WithOptionsWindow(w, toggle);
  EXPECT_TRUE(w.Menu().Gif(0).Running());
  EXPECT_TRUE(w.Menu().Gif(1).Running());
}

TEST_F(OptionsBridgeTest, MultiplayerSwitchesTheClubFileShown) {
  // The network club gets a member of its own in place 1.
  ClubLines net = *ReadClubFile(paths_.ClubNet());
  net[0] = net[0].substr(0, 20).replace(0, 7, "NetOnly") + net[0].substr(20);
  RenewClubChecksum(net);
  WriteFile(paths_.ClubNet(), FormatClubFile(net));
  MainWindow& w = Menu();
  ASSERT_FALSE(w.Opts().Multiplayer);
  const auto firstLine = [&](const std::filesystem::path& p) { return (*ReadClubFile(p))[0]; };
  ASSERT_NE(firstLine(paths_.ClubLocal()), firstLine(paths_.ClubNet()));
  EXPECT_EQ(w.Menu().MemberLine(1), firstLine(paths_.ClubLocal()));
  WithOptionsWindow(w, [&](TFormOptions& f) {
    session_.ClickControl(*f.CheckBoxNet);
    EXPECT_EQ(w.Menu().MemberLine(1), firstLine(paths_.ClubNet()));
  });
  EXPECT_EQ(w.CurrentClubFile().Path, paths_.ClubNet());
  WithOptionsWindow(w, [&](TFormOptions& f) { session_.ClickControl(*f.CheckBoxNet); });
  EXPECT_EQ(w.Menu().MemberLine(1), firstLine(paths_.ClubLocal()));
}

// Every size in turn and back again: the window, the card cell and the background follow each
// time, and nothing the window keeps grows with the number of switches.
TEST_F(OptionsBridgeTest, SwitchingSizesBackAndForthKeepsEverythingBounded) {
  MainWindow& w = Menu();
  OptionsBridge bridge(w);
  struct Seen {
    std::size_t controls, fitted;
  };
  auto switchTo = [&](int size) {
    w.Opts().WindowSize = size;
    bridge.ApplyWindowSize();
    session_.Process();
    const WindowPreset p = PresetFor(size, 0, 0);
    if (size != 2) {
      EXPECT_EQ(w.ClientWidth(), p.Width) << size;
      EXPECT_EQ(w.ClientHeight(), p.Height) << size;
      EXPECT_DOUBLE_EQ(w.Images().CardScale(), p.CardScale) << size;
    }
    EXPECT_EQ(w.Table().BackgroundPicture().Width(), w.ClientWidth()) << size;
    EXPECT_TRUE(w.Menu().Visible());
    return Seen{w.Children().size(), w.Images().FittedCount()};
  };
  const int sequence[] = {1, 5, 3, 1, 4, 2, 5, 1, 3};
  std::vector<Seen> rounds;
  for (int round = 0; round < 3; ++round)
    for (int size : sequence) rounds.push_back(switchTo(size));
  const std::size_t n = std::size(sequence);
  for (std::size_t k = n; k < rounds.size(); ++k) {
    EXPECT_EQ(rounds[k].controls, rounds[k % n].controls) << k;
    EXPECT_LE(rounds[k].fitted, rounds[k % n].fitted) << k;
  }
  EXPECT_TRUE(notices.empty());
}

// Pictures of the menu at the fixed sizes, for looking at (set MELDORA_SCREENSHOTS to a folder).
TEST_F(OptionsBridgeTest, MenuScreenshots) {
  const char* folder = std::getenv("MELDORA_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "MELDORA_SCREENSHOTS not set";
  MainWindow& w = Menu();
  OptionsBridge bridge(w);
  auto shoot = [&](const std::string& name) {
    session_.Process();
    auto png = EncodePng(session_.Window(w));
    ASSERT_TRUE(png);
    const auto path = std::filesystem::path(folder) / (name + ".png");
    EXPECT_TRUE(WriteFileAtomically(path, png.Value()) == WriteStatus::Ok) << path;
  };
  for (int size : {2, 1, 3, 4, 5}) {
    w.Opts().WindowSize = size;
    bridge.ApplyWindowSize();
    shoot("menu-size" + std::to_string(size));
  }
  // The longest captions: German and Russian in the small window.
  w.Opts().WindowSize = 1;
  bridge.ApplyWindowSize();
  for (auto [language, code] : {std::pair{kLanguageGerman, "de"}, {kLanguageRussian, "ru"}}) {
    w.Opts().Language = language;
    SetLanguage(language);
    bridge.ApplyLanguage();
    shoot(std::string("menu-size1-") + code);
  }
}

}  // namespace
}  // namespace meldora

// The screens of the main window: leaving the title, the menu's controls and commands, keys
// that do nothing, "Exit to menu" only at the table, the clock and the window sizes.
#include <SDL.h>

#include <algorithm>

#include "app/menu_layout.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "shell_fixture.h"
#include "storage/club_file.h"
#include "storage/options_file.h"
#include "ui/button.h"

namespace meldora {
namespace {

using ScreensTest = ShellTest;

TEST_F(ScreensTest, ClickOrKeyLeavesTheTitle) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    ShipClubs();
    MainWindow& w = Start();
    ASSERT_TRUE(w.TitleScreenOn());
    if (byKey)
      session_.PressKey(w, SDLK_a);
    else
      session_.ClickControl(w.Image1());
    session_.Process();
    EXPECT_FALSE(w.TitleScreenOn());
    EXPECT_TRUE(w.MenuScreenOn());
    EXPECT_FALSE(w.Image1().Visible());
    EXPECT_TRUE(w.Menu().ClubButton(6).Visible());
    EXPECT_EQ(w.Menu().ClubButton(6).Caption(), "New Player");
    EXPECT_EQ(w.Menu().Panel4().Caption(), Phrase(kPhraseClubHeaderScore));
    EXPECT_TRUE(w.Timer1().Enabled());
    EXPECT_EQ(w.Timer1().Interval(), 20);
  }
}

TEST_F(ScreensTest, KeysOnTheMenuDoNothing) {
  ShipClubs();
  MainWindow& w = ToMenu();
  // A button clicked with the mouse shows its notice ...
  session_.ClickControl(w.Menu().Button10());
  session_.Process();
  ASSERT_EQ(notices.size(), 1u);
  notices.clear();
  // ... but no key clicks or moves anything.
  for (KeyCode key : {SDLK_RETURN, SDLK_SPACE, SDLK_TAB, SDLK_ESCAPE, SDLK_a, SDLK_F1}) {
    session_.PressKey(w, key);
    session_.Type(w, " ");
    session_.Process();
  }
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_TRUE(w.IsShown());
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(questions.empty());
}

TEST_F(ScreensTest, ExitToMenuIsIgnoredOnTheTitleAndTheMenu) {
  ShipClubs();
  MainWindow& w = Start();
  w.QuitClick();
  EXPECT_TRUE(w.TitleScreenOn());
  session_.ClickControl(w.Image1());
  session_.Process();
  w.QuitClick();
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_FALSE(w.PopupEntry(PopupItem::ExitToMenu).Enabled);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ScreensTest, ExitToMenuAtTheTableAsksFirst) {
  ShipClubs();
  MainWindow& w = ToMenu();
  int abandoned = 0;
  w.Hooks.AbandonGame = [&] { ++abandoned; };
  w.EnterTable();
  w.Game().Round.GameActive = true;
  EXPECT_FALSE(w.Menu().Visible());
  EXPECT_EQ(w.Timer1().Interval(), 200);

  answer = false;
  w.QuitClick();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            "You want to leave in the main menu?\nAll datas for want of it will be lost!");
  EXPECT_EQ(w.CurrentScreen(), Screen::Table);
  EXPECT_EQ(abandoned, 0);

  answer = true;
  w.QuitClick();
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_FALSE(w.GameActive());
  EXPECT_EQ(abandoned, 1);
  EXPECT_TRUE(w.Menu().Visible());
  EXPECT_EQ(w.Timer1().Interval(), 20);
  EXPECT_TRUE(w.Timer1().Enabled());
}

TEST_F(ScreensTest, ClubPlacesAndNewPlayer) {
  ShipClubs();
  // A member in place 1; the other places are empty.
  ClubLines lines = *ReadClubFile(paths_.ClubLocal());
  lines[0] =
      "Anna" + std::string(16, ' ') + "  1,250000" + "     40" + " " + "   120" + "137137137137137";
  ASSERT_EQ(lines[0].size(), 59u);
  RenewClubChecksum(lines);
  WriteFile(paths_.ClubLocal(), FormatClubFile(lines));
  MainWindow& w = ToMenu();
  ASSERT_TRUE(started_) << (errors.empty() ? "" : errors[0]);
  std::vector<int> logins;
  w.Hooks.Login = [&](int k) { logins.push_back(k); };
  EXPECT_TRUE(w.Menu().PlaceChoosable(1));
  EXPECT_NE(w.Menu().ClubButton(1).Caption().find("Anna"), std::string::npos);
  for (int k = 1; k <= 6; ++k) session_.ClickControl(w.Menu().ClubButton(k));
  session_.Process();
  EXPECT_EQ(logins, (std::vector<int>{1, 6}));

  // "Mode" switches the list to the rating view and back.
  session_.ClickControl(w.Menu().BMode());
  session_.Process();
  EXPECT_EQ(w.Opts().ClubColumn, 2);
  EXPECT_EQ(w.Menu().Panel4().Caption(), Phrase(kPhraseClubHeaderRating));
  EXPECT_NE(w.Menu().ClubButton(1).Caption().find("1,25"), std::string::npos)
      << w.Menu().ClubButton(1).Caption();
  session_.ClickControl(w.Menu().BMode());
  session_.Process();
  EXPECT_EQ(w.Opts().ClubColumn, 1);
}

TEST_F(ScreensTest, CommandsWithoutTheirWindowsShowANotice) {
  ShipClubs();
  MainWindow& w = ToMenu();
  int opened = 0;
  w.Hooks.TopTen = [&] { ++opened; };
  session_.ClickControl(w.Menu().Button9());
  session_.ClickControl(w.Menu().Button10());
  session_.ClickControl(w.Menu().BHistory());
  session_.Process();
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].substr(0, 8), "Options|");
  EXPECT_EQ(notices[1].substr(0, 8), "History|");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WOpenFo"), 3);
}

TEST_F(ScreensTest, CaptionClickCyclesTheTitleColour) {
  ShipClubs();
  MainWindow& w = ToMenu();
  const Bitmap red = session_.ControlPixels(w.Menu().ImCaption());
  for (int expected : {2, 3, 4, 5, 6, 7, 1}) {
    session_.ClickControl(w.Menu().ImCaption());
    session_.Process();
    EXPECT_EQ(w.Opts().TitleColour, expected);
    if (expected == 3) {
      EXPECT_FALSE(session_.ControlPixels(w.Menu().ImCaption()) == red);
    }
  }
  EXPECT_TRUE(session_.ControlPixels(w.Menu().ImCaption()) == red);
}

// The texts the shell shows itself come from the phrase table in every language: the notice
// of a command whose window is not there yet, the About text and the warning about a number
// in the options file that does not convert.
TEST_F(ScreensTest, ShellTextsFollowTheLanguage) {
  ShipClubs();
  Options o = DefaultOptions("Mr.X");
  WriteFile(paths_.OptionsFile(), FormatOptions(o));
  std::string bytes = ReadFile(paths_.OptionsFile());
  for (int language = 0; language < kLanguageCount; ++language) {
    SCOPED_TRACE(language);
    window_.reset();
    notices.clear();
    messages.clear();
    errors.clear();
    Options lo = o;
    lo.Language = language;
    std::string file = FormatOptions(lo);
    // Line 14 (a number) spoilt: the options keep their defaults from there on.
    std::size_t at = 0;
    for (int line = 1; line < 14; ++line) at = file.find("\r\n", at) + 2;
    file.insert(at, "x");
    WriteFile(paths_.OptionsFile(), file);
    MainWindow& w = ToMenu();
    ASSERT_TRUE(started_);
    ASSERT_EQ(CurrentLanguage(), language);
    ASSERT_FALSE(errors.empty());
    std::string invalid(PhraseIn(kPhraseNotValidInteger, language));
    invalid.replace(invalid.find("%s"), 2, "x100");
    EXPECT_EQ(errors[0], invalid);
    session_.ClickControl(w.Menu().BHistory());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::string(PhraseIn(kPhraseHistory, language)) + "|" +
                              std::string(PhraseIn(kPhraseNotYetAvailable, language)));
    w.PopupEntry(PopupItem::About).OnClick();
    ASSERT_EQ(messages.size(), 1u);
    for (int row : {kPhraseAboutCards, kPhraseAboutMusic, kPhraseAboutFonts})
      EXPECT_NE(messages[0].find(PhraseIn(row, language)), std::string::npos) << row;
    if (language != kLanguageEnglish) {
      EXPECT_NE(PhraseIn(kPhraseNotYetAvailable, language),
                PhraseIn(kPhraseNotYetAvailable, kLanguageEnglish));
      EXPECT_EQ(messages[0].find("Music:"), std::string::npos);
    }
  }
  SetLanguage(0);
}

TEST_F(ScreensTest, HelpShowsTheExcuseOnlyInEnglish) {
  ShipClubs();
  MainWindow& w = ToMenu();
  w.PopupEntry(PopupItem::Help).OnClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], Phrase(kPhraseHelpNotTranslated));
  ASSERT_EQ(helpOpened.size(), 1u);
  EXPECT_EQ(helpOpened[0], paths_.HelpFile());
  w.Opts().Language = 2;
  SetLanguage(2);
  w.PopupEntry(PopupItem::Help).OnClick();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(helpOpened.size(), 2u);
  SetLanguage(0);
  w.PopupEntry(PopupItem::About).OnClick();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("V 5.7f"), std::string::npos);
}

TEST_F(ScreensTest, MenuPlacesAtTheSmallAndTheLargeWindow) {
  struct Case {
    int size;
    Size client;
    Rect button1, newPlayer, header, gif1;
    bool clock;
  };
  const Case cases[] = {
      {1,
       {760, 500},
       {180, 265, 400, 30},
       {280, 425, 200, 30},
       {180, 225, 400, 30},
       {7, 290, 160, 200},
       false},
      {5,
       {1520, 1000},
       {360, 530, 800, 60},
       {560, 850, 400, 60},
       {360, 450, 800, 60},
       {94, 680, 160, 200},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    window_.reset();
    ShipClubs();
    Options o = DefaultOptions("Mr.X");
    o.WindowSize = c.size;
    WriteFile(paths_.OptionsFile(), FormatOptions(o));
    MainWindow& w = ToMenu();
    EXPECT_EQ(w.ClientWidth(), c.client.w);
    EXPECT_EQ(w.ClientHeight(), c.client.h);
    EXPECT_EQ(w.Menu().ClubButton(1).Bounds(), c.button1);
    EXPECT_EQ(w.Menu().ClubButton(6).Bounds(), c.newPlayer);
    EXPECT_EQ(w.Menu().Panel4().Bounds(), c.header);
    EXPECT_EQ(w.Menu().Gif(0).Bounds(), c.gif1);
    EXPECT_EQ(w.Menu().ImClock1().Visible(), c.clock);
    EXPECT_EQ(w.Table().BackgroundPicture().Dimensions(), c.client);
  }
}

// A long name stays whole on the club list at every window size: the cut grows with the font.
TEST_F(ScreensTest, ClubListNamesKeepTheirLettersAtEverySize) {
  std::vector<std::string> shown;
  for (int size : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(size);
    window_.reset();
    ShipClubs();
    ClubLines lines = *ReadClubFile(paths_.ClubLocal());
    lines[0] = "Bartholomew" + std::string(9, ' ') + "  1,250000" + "     40" + " " + "   120" +
               "137137137137137";
    lines[1] = "Maximilianus Augusto" + std::string("  1,000000") + "     33" + " " + "  -145" +
               "137137137137137";
    RenewClubChecksum(lines);
    WriteFile(paths_.ClubLocal(), FormatClubFile(lines));
    Options o = DefaultOptions("Mr.X");
    o.WindowSize = size;
    WriteFile(paths_.OptionsFile(), FormatOptions(o));
    MainWindow& w = ToMenu();
    ASSERT_TRUE(started_);
    const std::string first = w.Menu().ClubButton(1).Caption();
    EXPECT_EQ(first.substr(0, 11), "Bartholomew");
    EXPECT_EQ(first.find("..."), std::string::npos) << first;
    EXPECT_NE(first.find("120"), std::string::npos) << first;
    // The list stands under its header: no wider than the header's text.
    const FontSpec font = w.Menu().ClubButton(1).Font();
    EXPECT_LE(TextWidth(font, first), TextWidth(font, w.Menu().Panel4().Caption()) + 2) << first;
    shown.push_back(first + "|" + w.Menu().ClubButton(2).Caption());
  }
  for (const std::string& s : shown) EXPECT_EQ(s, shown[0]);
}

// The clock as it must look: the background under it, the clock's ground, the digits and the
// colon in the second half of every second.
Bitmap ExpectedClock(const Bitmap& background, const Rect& at, const LocalTime& t) {
  const ResourceModule& m = ProgramResources();
  Bitmap c(115, 64);
  Blit(c, 0, 0, background, at);
  BlitAlpha(c, 0, 0, m.LoadPicture(ResourceKind::RawData, "GClockBG").Value());
  const auto digits = ClockDigits(t.Hour, t.Minute);
  for (int k = 0; k < 4; ++k)
    if (digits[k])
      BlitAlpha(
          c, kClockDigitX[k], 15,
          m.LoadPicture(ResourceKind::RawData, "GBClock" + std::to_string(*digits[k])).Value());
  if (t.Millisecond > 500)
    BlitAlpha(c, 55, 24, m.LoadPicture(ResourceKind::RawData, "GBClockP").Value());
  return c;
}

TEST_F(ScreensTest, TheClockOnTheLargeWindow) {
  ShipClubs();
  Options o = DefaultOptions("Mr.X");
  o.WindowSize = 5;
  WriteFile(paths_.OptionsFile(), FormatOptions(o));
  MainWindow& w = ToMenu();
  ASSERT_TRUE(w.Menu().ImClock1().Visible());
  for (LocalTime t : {LocalTime{12, 5, 0, 700}, LocalTime{9, 30, 1, 200}}) {
    SCOPED_TRACE(t.Hour);
    now = t;
    session_.Advance(20);
    const Bitmap expected =
        ExpectedClock(w.Table().BackgroundPicture(), w.Menu().ImClock1().Bounds(), t);
    // The clock's own picture (the scaled "Top Ten" and "History" buttons stand partly over it).
    EXPECT_TRUE(w.Menu().ImClock1().CanvasView() == expected);
  }
  // At 9:30 the first place shows only the clock's ground: differs from 19:30 there.
  const Bitmap nine =
      ExpectedClock(w.Table().BackgroundPicture(), w.Menu().ImClock1().Bounds(), {9, 30, 0, 0});
  const Bitmap nineteen =
      ExpectedClock(w.Table().BackgroundPicture(), w.Menu().ImClock1().Bounds(), {19, 30, 0, 0});
  EXPECT_FALSE(nine == nineteen);
}

TEST_F(ScreensTest, TheMenuTickMovesOnlyTheFlames) {
  ShipClubs();
  MainWindow& w = ToMenu();
  const int phase = w.Menu().FlamePhase();
  const Bitmap title = session_.ControlPixels(w.Menu().ImTitle());
  const Bitmap flame = session_.ControlPixels(w.Menu().Flame(0));
  session_.Advance(20);
  EXPECT_EQ(w.Menu().FlamePhase(), (phase + 1) % 6);
  EXPECT_FALSE(session_.ControlPixels(w.Menu().Flame(0)) == flame);
  EXPECT_TRUE(session_.ControlPixels(w.Menu().ImTitle()) == title);
}

}  // namespace
}  // namespace meldora

namespace meldora {
namespace {

// Without the club's password window "New Player" sits down at once; the first turns are
// played through the table's own controls.
TEST_F(ScreensTest, NewPlayerSitsDownAndPlays) {
  ShipClubs();
  MainWindow& w = ToMenu();
  w.Game().Seed(7);
  session_.ClickControl(w.Menu().ClubButton(6));
  session_.Process();
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  EXPECT_TRUE(w.GameActive());
  EXPECT_FALSE(w.Menu().Visible());
  EXPECT_TRUE(w.Table().Visible());
  EXPECT_TRUE(w.PopupEntry(PopupItem::ExitToMenu).Enabled);
  EXPECT_FALSE(w.Timer1().Enabled()) << "the round waits for \"To Begin\"";
  EXPECT_EQ(w.Game().Round.RoundPhase, Phase::Dealt);
  // Keys at the table do nothing, even with "To Begin" focused.
  w.FocusControl(&w.Table().Button7());
  for (KeyCode key : {SDLK_SPACE, SDLK_RETURN}) session_.PressKey(w, key);
  session_.Process();
  EXPECT_EQ(w.Game().Round.RoundPhase, Phase::Dealt);

  session_.ClickControl(w.Table().Button7());
  session_.Process();
  EXPECT_EQ(w.Game().Round.RoundPhase, Phase::Playing);
  EXPECT_TRUE(w.Timer1().Enabled());
  EXPECT_EQ(w.Timer1().Interval(), 200);

  // The computer seats move on the timer until it is the local player's turn.
  for (int i = 0; i < 200 && w.Game().Round.TurnState != TakeTurn(4); ++i) session_.Advance(200);
  ASSERT_EQ(w.Game().Round.TurnState, TakeTurn(4));
  const int deckLeft = w.Game().Round.DeckLeft;
  const double s = w.Scale().CardScale;
  session_.ClickControlAt(w.Table().DeckImage(), static_cast<int>((72 + 20) * s),
                          static_cast<int>(60 * s));
  session_.Process();
  ASSERT_EQ(w.Game().Round.TurnState, LayTurn(4));
  EXPECT_EQ(w.Game().Round.DeckLeft, deckLeft - 1);
  EXPECT_EQ(w.Game().Round.HandCount[4], 7);

  // Choose the last card of the hand and put it on the heap.
  const int slot = w.Game().Round.HandCount[4];
  const int x = w.Table().Positions(4)[slot] + 10;
  ASSERT_EQ(w.TableCtl().HandSlotAt(x), slot);
  session_.ClickControlAt(w.Table().HandImage(4), x, 20);
  session_.Process();
  ASSERT_EQ(w.Game().Round.SelCount, 1);
  session_.ClickControlAt(w.Table().DeckImage(), static_cast<int>(20 * s),
                          static_cast<int>(60 * s));
  session_.Process();
  EXPECT_EQ(w.Game().Round.TurnState, TakeTurn(1));
  EXPECT_EQ(w.Game().Round.HandCount[4], 6);

  // "Exit to menu" from the pop-up menu asks, then the menu is back.
  w.PopupEntry(PopupItem::ExitToMenu).OnClick();
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_FALSE(w.Table().Visible());
}

}  // namespace
}  // namespace meldora

namespace meldora {
namespace {

// After a start with "New buttons" saved, every button of the menu and of the table wears
// the new look, the yellow hover colour and the silver caption of a disabled button.
TEST_F(ScreensTest, ButtonsAreDressedFromTheStartAndDisabledOnesLookDisabled) {
  ShipClubs();
  for (bool newButtons : {true, false}) {
    SCOPED_TRACE(newButtons ? "new buttons" : "old buttons");
    window_.reset();
    Options o = DefaultOptions("Mr.X");
    o.NewButtons = newButtons;
    WriteFile(paths_.OptionsFile(), FormatOptions(o));
    MainWindow& w = ToMenu();
    ASSERT_TRUE(started_);
    auto dressed = [&](Button& b, const char* name) {
      auto* cards = dynamic_cast<TQovCardsButton*>(&b);
      ASSERT_NE(cards, nullptr) << name;
      EXPECT_EQ(cards->Nata(), newButtons) << name;
      EXPECT_EQ(cards->ColorSB(), TColorSB::DRed) << name;
      EXPECT_EQ(cards->ColorMouse(), Rgb(255, 255, 0)) << name;
      EXPECT_TRUE(cards->LightFont()) << name;
      EXPECT_TRUE(cards->GrayDis()) << name;
    };
    dressed(w.Menu().Button9(), "Button9");
    dressed(w.Menu().Button11(), "Button11");
    w.Game().Seed(7);
    session_.ClickControl(w.Menu().ClubButton(6));
    session_.Process();
    ASSERT_EQ(w.CurrentScreen(), Screen::Table);
    dressed(w.Table().Button7(), "Button7");
    dressed(w.Table().Button8(), "Button8");
    // "Exit to menu" is disabled until the round is over: its caption is silver, and white
    // again once it is enabled.
    Button& exit = w.Table().Button8();
    ASSERT_FALSE(exit.Enabled());
    auto count = [&](Pixel colour) {
      const Bitmap shown = session_.ControlPixels(exit);
      int n = 0;
      for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
          n += (shown.Get(x, y) & 0xffffff) == (colour & 0xffffff);
      return n;
    };
    const int silverOff = count(Rgb(192, 192, 192)), whiteOff = count(Rgb(255, 255, 255));
    exit.SetEnabled(true);
    const int silverOn = count(Rgb(192, 192, 192)), whiteOn = count(Rgb(255, 255, 255));
    EXPECT_GT(silverOff, silverOn + 20);
    EXPECT_GT(whiteOn, whiteOff + 20);
    exit.SetEnabled(false);
    w.PopupEntry(PopupItem::ExitToMenu).OnClick();
    ASSERT_TRUE(w.MenuScreenOn());
  }
}

}  // namespace
}  // namespace meldora

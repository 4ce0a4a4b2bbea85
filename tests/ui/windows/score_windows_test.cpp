// The top ten, the general score and the end-of-game windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "count_near.h"
#include "game/round_state.h"
#include "platform/form_hooks.h"
#include "platform/testing/headless.h"
#include "storage/club_shipped.h"
#include "ui/windows/count_window.h"
#include "ui/windows/end_game_window.h"
#include "ui/windows/top_ten_window.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

constexpr Pixel kRed = Rgb(255, 0, 0);
constexpr Pixel kNavy = Rgb(0, 0, 128);

using testing::CountNear;

TEST(TopTenWindow, ShowsTheTenEntriesInOrderBestThreeInRed) {
  HeadlessSession s;
  Options o;
  WindowEnv env{o, [](std::string_view) {}};
  // The false argument gives the club lines of local games. The true argument at the end gives net
  // games, and there only the title is checked.
  ClubLines club = ShippedClubLines(false);
  club[5] =
      std::string("\xC0\xED\xED\xE0") + std::string(16, ' ') + "  1234";  // a Cyrillic name (1251)
  TFormTopTen form(club, false, env);
  // The form is prepared and shown, and the session is processed, before Rows() and the window's
  // pixels are read.
  form.Prepare();
  form.Show();
  s.Process();

  const auto& rows = form.Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Place, "1.");
  EXPECT_EQ(rows[0].Name, "Анна");
  EXPECT_EQ(rows[0].Score, "1234");
  EXPECT_EQ(rows[9].Place, "10.");
  const ClubLines shipped = ShippedClubLines(false);
  for (int i = 1; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Name + std::string(20 - rows[i].Name.size(), ' '),
              shipped[5 + i].substr(0, 20));
    EXPECT_EQ(std::stoi(rows[i].Score), std::stoi(shipped[5 + i].substr(20)));
  }
  EXPECT_EQ(form.Title(), "WINDOWS. LOCAL GAMES WITH PC");

  // Row i is written at y 150 + 33 i: red for places 1..3, navy below.
  const Bitmap& w = s.Window(form);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // With kFirstRowY 150 and kRowStep 33, row 3's band starts at y 249. Being 26 pixels tall, it
    // ends before row 4 starts at 282.
    const Rect band{20, TFormTopTen::kFirstRowY + TFormTopTen::kRowStep * i, 400, 26};
    const Pixel mine = i < 3 ? kRed : kNavy, other = i < 3 ? kNavy : kRed;
    // More than 30 pixels near the row's own colour show that its text was drawn in it. No pixel
    // of the other colour may appear in the band.
    EXPECT_GT(CountNear(w, band, mine), 30);
    EXPECT_EQ(CountNear(w, band, other), 0);
  }

  TFormTopTen net(ShippedClubLines(true), true, env);
  EXPECT_EQ(net.Title(), "WINDOWS. NET GAMES");
}

TEST(CountWindow, ShowsTheGeneralScoreOfTheGameAndPlaysItsSound) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  GameState game;
  game.Totals.KonNo = 40;
  game.Totals.SessionKon = 20;
  game.Totals.RoundsBefore = 20;
  game.Totals.OldRating = 1.5;
  game.Totals.StartScore = 100;
  game.Totals.CycleScore = 200;
  game.Totals.TotalScore = 300;
  // GeneralScore turns the totals into the window's texts. The end of the test expects 40, 20,
  // then 100, 200 and 300, then the old rating 1.5 as "1,50" with a decimal comma and two
  // decimals, and last 1,25, which GeneralScore derives from these totals.
  const TCount values = GeneralScore(game);

  Options o;
  std::vector<std::string> sounds;
  WindowEnv env{o, [&](std::string_view cue) { sounds.emplace_back(cue); }};
  std::vector<std::string> shown;
  std::string caption;
  // The hook runs while the dialog is shown. It records the caption and the value labels, then
  // clicks Button1 to close the dialog so ShowGeneralScoreWindow can return.
  FormTestHooks().modalShown = [&](Form& dlg) {
    auto& f = dynamic_cast<TFormCount&>(dlg);
    caption = f.Caption();
    for (const Label& l : f.Values) shown.push_back(l.Caption());
    s.ClickControl(f.Button1);
  };
  ShowGeneralScoreWindow(owner, values, "Anna", env);
  // The lambda refers to locals of this test, so it must be cleared before they go out of scope
  // and before any later dialog is shown.
  FormTestHooks().modalShown = nullptr;
  // There are two blanks between "Player:" and the name.
  EXPECT_EQ(caption, "Player:  Anna");
  EXPECT_EQ(shown, (std::vector<std::string>{"40", "20", "100", "200", "300", "1,50", "1,25"}));
  EXPECT_EQ(sounds, std::vector<std::string>{"WOpenFo"});
}

// Place 1 gets the best sound, animation and words, and its last line depends on the mode. Places
// 2 to 10 get the good ones, with a two-digit picture name such as GPlace02 or GPlace10. Place 0
// gets the bad ones and an empty place picture.
TEST(EndGameWindow, PlaceChoosesSoundPictureAndWords) {
  struct Case {
    int place;
    EndGameMode mode;
    const char* sound;
    const char* animation;
    const char* placePicture;
    const char* second;
    const char* last;
  } cases[] = {
      {1, EndGameMode::Computer, "WFiBest", "GEndBest", "GPlace01", "Your result - the best!",
       "You become a Master of the Order!"},
      {1, EndGameMode::Lan, "WFiBest", "GEndBest", "GPlace01", "Your result - the best!",
       "You become a Bachelor of the Order!"},
      {1, EndGameMode::Account, "WFiBest", "GEndBest", "GPlace01", "Your result - the best!",
       "You become the Vice-President of the order!"},
      {2, EndGameMode::Computer, "WFiGood", "GEndGood", "GPlace02", "Good result!",
       "You have hitted in top ten players!"},
      {10, EndGameMode::Lan, "WFiGood", "GEndGood", "GPlace10", "Good result!",
       "You have hitted in top ten players!"},
      {0, EndGameMode::Computer, "WFiBads", "GEndBads", "", "Your result keeps to wish best",
       "You have not hitted in ten best players..."},
  };
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  // Each case gets fresh Options and a fresh sound list, so exactly one cue is expected per case.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " " + c.last);
    Options o;
    std::vector<std::string> sounds;
    WindowEnv env{o, [&](std::string_view cue) { sounds.emplace_back(cue); }};
    bool medalShown = false, placeShown = false;
    std::vector<std::string> lines;
    int framesSeen = 0;
    FormTestHooks().modalShown = [&](Form& dlg) {
      auto& f = dynamic_cast<TFormEndGame&>(dlg);
      EXPECT_EQ(f.Outcome().Animation, c.animation);
      EXPECT_EQ(f.Outcome().Place, c.placePicture);
      // The medal and the place picture count as shown only when visible with a nonzero width.
      // Both are expected only for a place above 0.
      medalShown = f.Medal.Showing() && f.Medal.Width() > 0;
      placeShown = f.PlaceImage.Showing() && f.PlaceImage.Width() > 0;
      for (const Label& l : f.Lines) lines.push_back(l.Caption());
      // The animation runs on its own timer.
      const int first = f.Frame();
      // The test advances the session 20 ms at a time, at most 100 times (2 seconds), until the
      // frame number changes.
      for (int i = 0; i < 100 && f.Frame() == first; ++i) s.Advance(20);
      framesSeen = f.Frame() != first;
      s.ClickControl(f.Button1);
    };
    // The result -17 must appear as the third line, "Result: -17", whatever the place.
    ShowEndGameWindow(owner, c.place, -17, c.mode, env);
    FormTestHooks().modalShown = nullptr;
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(medalShown, c.place > 0);
    EXPECT_EQ(placeShown, c.place > 0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.place ? "CONGRATULATIONS!!!" : "Our regrets...");
    EXPECT_EQ(lines[1], c.second);
    EXPECT_EQ(lines[2], "Result: -17");
    EXPECT_EQ(lines[3], c.last);
    // With default Options the animation must advance in every case.
    EXPECT_TRUE(framesSeen);
  }
}

// With "Gif-animation" off the window shows the first frame of its animation, standing still.
TEST(EndGameWindow, AnimatesOnlyWithGifAnimation) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  for (bool animate : {true, false}) {
    SCOPED_TRACE(animate);
    Options o;
    o.GifAnimation = animate;
    WindowEnv env{o, [](std::string_view) {}};
    bool moved = false;
    Bitmap firstPicture, lastPicture;
    FormTestHooks().modalShown = [&](Form& dlg) {
      auto& f = dynamic_cast<TFormEndGame&>(dlg);
      // The picture is taken before any time passes. With GifAnimation off, the frame stays 0
      // through all 100 steps and the two pictures must be identical.
      firstPicture = s.ControlPixels(f.Animation1);
      for (int i = 0; i < 100 && f.Frame() == 0; ++i) s.Advance(20);
      moved = f.Frame() != 0;
      lastPicture = s.ControlPixels(f.Animation1);
      s.ClickControl(f.Button1);
    };
    ShowEndGameWindow(owner, 2, 40, EndGameMode::Computer, env);
    FormTestHooks().modalShown = nullptr;
    EXPECT_EQ(moved, animate);
    // With animation on, the frame moves and the picture must differ from the first one.
    EXPECT_EQ(firstPicture == lastPicture, !animate);
  }
}

}  // namespace
}  // namespace meldora

// Shutdown: no question from the menu, the question during a game, the options saved.
#include "shell_fixture.h"
#include "storage/options_file.h"

namespace meldora {
namespace {

using ShutdownTest = ShellTest;

// Switching the mode first makes ClubColumn 2, so the saved file shows options written at closing
// rather than defaults.
TEST_F(ShutdownTest, ClosingFromTheMenuAsksNothingAndSavesTheOptions) {
  ShipClubs();
  MainWindow& w = ToMenu();
  session_.ClickControl(w.Menu().BMode());
  session_.Process();
  session_.CloseButton(w);
  session_.Process();
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(w.IsShown());
  const std::string saved = ReadFile(paths_.OptionsFile());
  ASSERT_GT(saved.size(), 20u);
  EXPECT_EQ(saved.substr(0, 14), "<# General>\r\n0");
  // "<# General>\r\n" fills indexes 0 to 12, so index 17 is four characters into the general line.
  EXPECT_EQ(saved[13 + 4], '2') << "ClubColumn in the general line";
  // The song written at start is gone once the window has closed.
  EXPECT_FALSE(std::filesystem::exists(paths_.MusicFile()));
}

TEST_F(ShutdownTest, ExitButtonCloses) {
  ShipClubs();
  MainWindow& w = ToMenu();
  session_.ClickControl(w.Menu().Button11());
  session_.Process();
  EXPECT_FALSE(w.IsShown());
  EXPECT_TRUE(questions.empty());
}

TEST_F(ShutdownTest, ClosingDuringAGameAsksFirst) {
  ShipClubs();
  MainWindow& w = ToMenu();
  int abandoned = 0;
  w.Hooks.AbandonGame = [&] { ++abandoned; };
  // EnterTable plus a hand-set GameActive gives a running game without dealing; refusing must keep
  // the window and skip AbandonGame.
  w.EnterTable();
  w.Game().Round.GameActive = true;
  answer = false;
  session_.CloseButton(w);
  session_.Process();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "You want to leave from game? All datas for want of it will be lost!");
  EXPECT_TRUE(w.IsShown());
  EXPECT_EQ(abandoned, 0);
  answer = true;
  session_.CloseButton(w);
  session_.Process();
  EXPECT_FALSE(w.IsShown());
  EXPECT_EQ(abandoned, 1);
}

}  // namespace
}  // namespace meldora

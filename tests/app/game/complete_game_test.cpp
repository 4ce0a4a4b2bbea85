// One whole cycle of 20 rounds against the computer, played as a new player only through the
// mouse, with card flights on at the fastest speed; then "Exit to menu" and what the end of
// the game leaves behind: the club file, its top ten, the history file and the end-of-game
// window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../shell/shell_fixture.h"
#include "app/club_flow.h"
#include "game/rating.h"
#include "platform/form_hooks.h"
#include "storage/club_member.h"
#include "storage/history.h"
#include "table_player.h"
#include "ui/windows/end_game_window.h"
#include "ui/windows/password_window.h"

namespace meldora {
namespace {

class CompleteGame : public ShellTest {};

TEST_F(CompleteGame, TwentyRoundsThenExitToMenu) {
  ShipClubs();
  MainWindow& w = ToMenu();
  InstallClubFlow(w);
  w.Opts().FlyingCards = true;
  w.Opts().FlightSpeed = 6;
  w.Game().Seed(20261212);

  std::optional<EndGameOutcome> outcome;
  int passwordWindows = 0;
  FormTestHooks().modalShown = [&](Form& dlg) {
    if (auto* p = dynamic_cast<TFormPassword*>(&dlg)) {
      ++passwordWindows;
      TypeNewPlayer(*p, "Tester", "pw1");
      session_.ClickControl(p->ButtonOk);
    } else if (auto* e = dynamic_cast<TFormEndGame*>(&dlg)) {
      outcome = e->Outcome();
      session_.ClickControl(e->Button1);
    }
  };
  struct Reset {
    ~Reset() { FormTestHooks().modalShown = nullptr; }
  } reset;

  session_.ClickControl(w.Menu().ClubButton(6));
  ASSERT_EQ(passwordWindows, 1);
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  ASSERT_TRUE(w.GameActive());

  TablePlayer player(session_, w);
  const RoundState& r = player.Round();
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(w.Game().Totals.KonNo, round);
    ASSERT_EQ(r.RoundPhase, Phase::Dealt);
    player.PressButton7();  // "To Begin"
    ASSERT_EQ(r.RoundPhase, Phase::Playing);
    while (r.TurnState != Turn::RoundOver) {
      ASSERT_TRUE(player.RunUntil([&] {
        return r.TurnState == TakeTurn(kLocalSeat) || r.TurnState == Turn::RoundOver;
      })) << "the computer seats stopped at TurnState "
          << int(r.TurnState);
      if (r.TurnState == TakeTurn(kLocalSeat)) player.PlayTurn();
      if (::testing::Test::HasFatalFailure()) return;
    }
    const bool last = round == 20;
    EXPECT_EQ(w.Game().Buttons.Enabled7, !last);
    EXPECT_TRUE(w.Game().Buttons.Enabled8);
    if (!last) player.PressButton7();  // "Next game"
  }
  EXPECT_GT(player.Lays(), 0) << "the player never laid a combination";

  const GameTotals totals = w.Game().Totals;
  EXPECT_EQ(totals.SessionKon, 20);
  const int score = totals.CycleScore;
  player.PressButton8();  // "Exit to menu"

  ASSERT_TRUE(outcome.has_value()) << "no end-of-game window";
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
  EXPECT_FALSE(w.GameActive());

  // The club file: the new member is the best of an empty club, its cycle complete.
  auto club = ReadClubFile(paths_.ClubLocal());
  ASSERT_TRUE(club.has_value());
  const std::string& member = (*club)[0];
  EXPECT_EQ(MemberName(member), "Tester              ");
  EXPECT_EQ(MemberRounds(member), 20);
  EXPECT_EQ(MemberCycleScore(member), 0);
  EXPECT_DOUBLE_EQ(*MemberRating(member), ClubRating(0, 0.0, score, 20));
  EXPECT_EQ(MemberEncodedPassword(member), EncodePassword("pw1  "));

  // The top ten and the window agree on the place.
  int place = 0;
  for (int k = 1; k <= 10; ++k)
    if (MemberName((*club)[4 + k]) == "Tester              ") place = k;
  if (place > 0) {
    EXPECT_EQ(std::stoi((*club)[4 + place].substr(20)), score);
  }
  EXPECT_EQ(outcome->Place,
            place == 0 ? "" : (place < 10 ? "GPlace0" : "GPlace") + std::to_string(place));
  EXPECT_EQ(outcome->Lines[2], "Result: " + std::to_string(score));
  const char* cue = place == 1 ? "WFiBest" : place > 1 ? "WFiGood" : "WFiBads";
  EXPECT_EQ(outcome->Sound, cue);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), cue), sounds.end());

  // The history file: one line for the game.
  const auto rows = HistoryGridRows(ReadFile(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Player, "Tester");
  EXPECT_EQ(rows[0].Games, "20");
  EXPECT_EQ(rows[0].Result, std::to_string(score));
  EXPECT_EQ(rows[0].Kind, HistoryKind::Local);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace meldora

/*
 * Tests round-end scoring, dead heats, cycle length, the buttons after a round, the score panel
 * texts and leaving to the menu. Each test builds a running GameState with the Running fixture,
 * sets hands with SetHand, and calls RoundOver, DeadHeat, SetButtonsAfterRound, GeneralScore or
 * PressButton8 directly. The effects are then checked with EffectsRecorder or ignored with
 * NullEffects. The balances always add to zero, because each seat's balance comes from the penalty
 * totals of all seats.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/deal.h"
#include "game/effects_recorder.h"
#include "game/turns.h"

namespace meldora {
namespace {

using testing::Running;
using testing::Select;
using testing::SetHand;

// The four seat balances, indexed 1..4; every scoring test expects their sum to be 0.
std::int32_t BalanceSum(const GameTotals& t) {
  return t.SeatBalance[1] + t.SeatBalance[2] + t.SeatBalance[3] + t.SeatBalance[4];
}

// With aces at 1, the plain penalties are 7+7=14, 10 for the king and 1 for the ace, and seat 4
// gains their sum of 25. LaidState 2 means seat 4 laid in an earlier turn, giving normal scoring;
// in the cases with 1 and 0 the penalties double to 28, 20 and 2, and the gain becomes 50. Seat
// 1's balance is 20+2-3*28 = -62 in the doubled case.
TEST(RoundOver, PenaltiesDoubledForRummyAndBalancesAddingToZero) {
  struct Case {
    int laidState;
    int p1, p2, p3, balance4;
    bool rummy;
  } cases[] = {{2, 14, 10, 1, 25, false}, {1, 28, 20, 2, 50, true}, {0, 28, 20, 2, 50, true}};
  for (const auto& c : cases) {
    GameState g = Running(LayTurn(4));
    SetHand(g.Round, 1, {"7c", "7d"});
    SetHand(g.Round, 2, {"Ks"});
    SetHand(g.Round, 3, {"Ah"});
    g.Round.LaidState[4] = static_cast<std::uint8_t>(c.laidState);
    g.Totals.StartScore = 100;
    EffectsRecorder fx;
    RoundOver(g, fx, 4);
    const GameTotals& t = g.Totals;
    EXPECT_EQ(t.SeatPenalty[1], c.p1);
    EXPECT_EQ(t.SeatPenalty[2], c.p2);
    EXPECT_EQ(t.SeatPenalty[3], c.p3);
    EXPECT_EQ(t.SeatPenalty[4], 0);
    EXPECT_EQ(t.SeatBalance[4], c.balance4);
    EXPECT_EQ(t.SeatBalance[1], c.p2 + c.p3 - 3 * c.p1);
    EXPECT_EQ(BalanceSum(t), 0);
    EXPECT_EQ(t.CycleScore, c.balance4);
    EXPECT_EQ(t.TotalScore, 100 + c.balance4);
    EXPECT_EQ(g.Round.TurnState, Turn::RoundOver);
    // The "Rummy!" sound plays before the round-end sound.
    std::vector<std::string> sounds = {"WKoGutX"};
    if (c.rummy) sounds.insert(sounds.begin(), "WPlMore");
    EXPECT_EQ(fx.Sounds(), sounds);
    int rummyLines = 0, penaltyLines = 0;
    for (const auto& e : fx.Effects()) {
      if (e.What != RecordedEffect::Kind::Speech) continue;
      if (e.Line.Kind == SpeechKind::Rummy) {
        ++rummyLines;
        EXPECT_EQ(e.Seat, 4);
        EXPECT_EQ(e.Line.Style, SpeechStyle::Red);
      }
      if (e.Line.Kind == SpeechKind::Penalty) {
        ++penaltyLines;
        EXPECT_EQ(e.Line.Style, SpeechStyle::Blue);
        EXPECT_NE(e.Seat, 4);
      }
    }
    EXPECT_EQ(rummyLines, c.rummy ? 1 : 0);
    // Each of the three losers gets exactly one penalty line.
    EXPECT_EQ(penaltyLines, 3);
  }
}

// Penalties add to the totals kept from earlier rounds: seat 1 goes from 30 to 39. Winner seat 3's
// balance of 49 is 39+10, the other seats' running totals.
TEST(RoundOver, PenaltiesAddUpOverRounds) {
  GameState g = Running(LayTurn(4));
  g.Totals.SeatPenalty[1] = 30;
  SetHand(g.Round, 1, {"9h"});
  SetHand(g.Round, 2, {"Ks"});
  g.Round.LaidState[3] = 2;
  NullEffects fx;
  RoundOver(g, fx, 3);
  EXPECT_EQ(g.Totals.SeatPenalty[1], 39);
  EXPECT_EQ(g.Totals.SeatPenalty[2], 10);
  EXPECT_EQ(g.Totals.SeatBalance[3], 49);
  EXPECT_EQ(BalanceSum(g.Totals), 0);
  EXPECT_EQ(g.Totals.CycleScore, g.Totals.SeatBalance[4]);
}

// Points are fixed when the cards are dealt, so the ace still counts 1 or 11 after AceValue
// changes: 1+10=11, or 11+10=21.
TEST(RoundOver, AcesCountThePointsTheyWereDealtWith) {
  for (int ace : {1, 11}) {
    GameState g = Running(LayTurn(2), ace);
    SetHand(g.Round, 1, {"Ac", "Kc"}, ace);
    g.Round.LaidState[2] = 2;
    g.Setup.AceValue = 1;  // a later change does not reach the dealt cards
    NullEffects fx;
    RoundOver(g, fx, 2);
    EXPECT_EQ(g.Totals.SeatPenalty[1], ace + 10);
  }
}

// Laying the last three cards ends the round, but with LaidState 2 there is no doubling: the king
// costs 10, not 20.
TEST(RoundOver, ALayInAnEarlierTurnMeansNoRummy) {
  GameState g = Running(LayTurn(2));
  SetHand(g.Round, 2, {"5s", "6s", "7s"});
  SetHand(g.Round, 1, {"Kc"});
  g.Round.LaidState[2] = 2;
  NullEffects fx;
  Select(g.Round, 2, {1, 2, 3});
  ASSERT_TRUE(PutCards(g, fx, 2, PutTarget::Table, 1, false));
  EXPECT_EQ(g.Totals.SeatPenalty[1], 10);
}

// Balances are recomputed from penalties with only seat 2 at 12; a dead heat must leave them
// unchanged and report winner 0.
TEST(DeadHeat, NobodyScores) {
  GameState g = Running(LayTurn(3));
  g.Totals.SeatPenalty = Table1<std::int32_t, 4>{0};
  g.Totals.SeatPenalty[2] = 12;
  RecomputeBalances(g.Totals);
  const auto before = g.Totals.SeatBalance;
  EffectsRecorder fx;
  DeadHeat(g, fx);
  EXPECT_EQ(g.Totals.SeatBalance, before);
  EXPECT_EQ(g.Totals.CycleScore, before[4]);
  EXPECT_EQ(g.Round.TurnState, Turn::RoundOver);
  EXPECT_EQ(fx.Count(RecordedEffect::Kind::RoundEnded), 1);
  EXPECT_EQ(fx.Effects().back().Result.Winner, 0);
}

// The player starts with a lifetime count of 7, so rounds 8 to 20 are played: 13 rounds, ending
// where the count reaches 20.
TEST(Cycle, AgainstTheComputerNextGameStopsWhenKonNoReachesAMultipleOf20) {
  GameState g;
  g.Seed(2);
  NullEffects fx;
  PlayerStart player{"Ed", 7, 0, 0.0};
  NewRound(g, fx, false, &player);
  int rounds = 1;
  DeadHeat(g, fx);
  while (g.Buttons.Enabled7) {
    ASSERT_TRUE(PressButton7(g, fx));  // "Next game"
    ++rounds;
    DeadHeat(g, fx);
    ASSERT_LT(rounds, 40);
  }
  EXPECT_EQ(rounds, 13);  // rounds 8..20 of the player's lifetime
  EXPECT_EQ(g.Totals.KonNo, 20);
  EXPECT_TRUE(g.Round.ExitAllowed);
  EXPECT_TRUE(g.Buttons.Enabled8);
  EXPECT_EQ(g.Buttons.Label7, Button7Label::NextGame);
}

// Pause is the return value of SetButtonsAfterRound. Exit is expected both as ExitAllowed and as
// button 8 being enabled. The computer cases change at counts 19 and 40 and the rated cases at 5
// and 8, which fits cycles of 20 and 4.
TEST(Cycle, ButtonsAfterARoundByTheKindOfGame) {
  struct Case {
    const char* name;
    GameKind kind;
    int netRole, konNo, sessionKon;
    bool next, exit;
    int pause;
  } cases[] = {
      {"computer mid-cycle", GameKind::Computer, 0, 19, 3, true, true, 0},
      {"computer cycle end", GameKind::Computer, 0, 40, 3, false, true, 0},
      {"rated mid-cycle", GameKind::Rated, 0, 5, 4, true, false, 0},
      {"rated cycle end", GameKind::Rated, 0, 8, 3, false, true, 0},
      // A network match is four rounds of the game (SessionKon) on every machine, whatever
      // each player's lifetime count.
      {"network server mid", GameKind::Network, 1, 4, 3, true, false, 3000},
      {"network server end", GameKind::Network, 1, 5, 4, false, true, 3000},
      {"network client mid", GameKind::Network, 2, 8, 3, false, false, 0},
      {"network client end", GameKind::Network, 3, 9, 8, false, true, 3000},
      {"tournament", GameKind::Tournament, 0, 17, 3, false, true, 3000},
  };
  for (const auto& c : cases) {
    GameState g = Running(LayTurn(4));
    g.Setup.Kind = c.kind;
    g.Setup.NetRole = c.netRole;
    g.Totals.KonNo = c.konNo;
    g.Totals.SessionKon = c.sessionKon;
    EXPECT_EQ(SetButtonsAfterRound(g), c.pause) << c.name;
    EXPECT_EQ(g.Buttons.Label7, Button7Label::NextGame) << c.name;
    EXPECT_EQ(g.Buttons.Enabled7, c.next) << c.name;
    EXPECT_EQ(g.Round.ExitAllowed, c.exit) << c.name;
    EXPECT_EQ(g.Buttons.Enabled8, c.exit) << c.name;
  }
  EXPECT_EQ(CycleLength(GameKind::Computer), 20);
  EXPECT_EQ(CycleLength(GameKind::Rated), 4);
  EXPECT_EQ(CycleLength(GameKind::Network), 4);
  EXPECT_EQ(CycleLength(GameKind::Tournament), 1);
}

// KonCur is the round within the 20-round cycle: 40 gives 20 and 43 gives 3. ScoAll is the start
// score plus the cycle score, 70+200 = 270. Ratings print with a decimal comma.
TEST(GeneralScore, ValuesForEachKindOfGame) {
  GameState g = Running(Turn::RoundOver);
  g.Totals.KonNo = 40;
  g.Totals.SessionKon = 3;
  g.Totals.RoundsBefore = 20;
  g.Totals.OldRating = 1.5;
  g.Totals.StartScore = 70;
  g.Totals.CycleScore = 200;
  TCount c = GeneralScore(g);
  EXPECT_EQ(c.Count_KonAll, "40");
  EXPECT_EQ(c.Count_KonCur, "20");
  EXPECT_EQ(c.Count_ScoBeg, "70");
  EXPECT_EQ(c.Count_ScoCur, "200");
  EXPECT_EQ(c.Count_ScoAll, "270");
  EXPECT_EQ(c.Count_ReiBeg, "1,50");
  EXPECT_EQ(c.Count_ReiCur, "1,25");

  g.Totals.KonNo = 43;
  EXPECT_EQ(GeneralScore(g).Count_KonCur, "3");

  g.Setup.Kind = GameKind::Rated;
  GeneralScoreSource src;
  src.AccountCycleRounds = 1;
  src.AccountRating = 12.6;
  c = GeneralScore(g, src);
  EXPECT_EQ(c.Count_KonCur, "4");
  // The account rating 12.6 shows as "13", and the current rating of a rated game is shown as "?".
  EXPECT_EQ(c.Count_ReiBeg, "13");
  EXPECT_EQ(c.Count_ReiCur, "?");

  g.Setup.Kind = GameKind::Tournament;
  src.TourScore = -30;
  src.TourRating = 2.0;
  c = GeneralScore(g, src);
  EXPECT_EQ(c.Count_KonCur, "-");
  EXPECT_EQ(c.Count_ScoBeg, "-30");
  // The tournament score replaces the start score: -30+200 = 170.
  EXPECT_EQ(c.Count_ScoAll, "170");
  EXPECT_EQ(c.Count_ReiCur, "?");
  EXPECT_EQ(FormatRating2(-0.5), "-0,50");
  // A value that rounds to zero prints without a minus sign.
  EXPECT_EQ(FormatRating2(-0.001), "0,00");
}

// Button 8 returns nothing until SetButtonsAfterRound allows leaving; count 40 against the
// computer ends a cycle, so CycleComplete is true.
TEST(ExitToMenu, HandsOverTheGameOnlyWhenLeavingIsAllowed) {
  GameState g = Running(Turn::RoundOver);
  g.Totals.KonNo = 40;
  g.Totals.SessionKon = 20;
  g.Totals.RoundsBefore = 20;
  g.Totals.OldRating = 1.5;
  g.Totals.CycleScore = 200;
  g.Totals.TotalScore = 270;
  EffectsRecorder fx;
  EXPECT_FALSE(PressButton8(g, fx).has_value());
  SetButtonsAfterRound(g);
  auto result = PressButton8(g, fx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->CycleScore, 200);
  EXPECT_EQ(result->SessionKon, 20);
  EXPECT_EQ(result->TotalScore, 270);
  EXPECT_DOUBLE_EQ(result->NewRating, 1.25);
  EXPECT_TRUE(result->CycleComplete);
  EXPECT_FALSE(g.Round.GameActive);
}

// After a tournament time-out, button 7 is disabled and refused, while button 8 still hands over
// the game.
TEST(ExitToMenu, ATournamentTimeOutLeavesOnlyTheExit) {
  GameState g = Running(LayTurn(4));
  g.Setup.Kind = GameKind::Tournament;
  g.Buttons.Enabled7 = true;
  NullEffects fx;
  TournamentTimeOut(g, fx);
  EXPECT_EQ(g.Round.TurnState, Turn::RoundOver);
  EXPECT_FALSE(g.Buttons.Enabled7);
  EXPECT_FALSE(PressButton7(g, fx));
  EXPECT_TRUE(PressButton8(g, fx).has_value());
}

}  // namespace
}  // namespace meldora

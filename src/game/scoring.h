#pragma once
// The end of a round (a seat goes out, or a dead heat), the penalties and balances, the
// buttons after a round, the general score and what a finished game hands over.
#include <string>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

// Seat w holds no more cards: the other seats are charged the points left in their hands,
// doubled when w went out "Rummy!" (LaidState[w] 0 or 1); balances, CycleScore and
// TotalScore follow.
void RoundOver(GameState& game, GameEffects& effects, int w);

// The deck is used up: nobody scores.
void DeadHeat(GameState& game, GameEffects& effects);

// SeatBalance[s] = the other seats' penalties minus three times its own; the four add to 0.
void RecomputeBalances(GameTotals& totals);

// The points a seat would be charged now (the sum over its non-empty slots 1..11).
std::int32_t HandPenalty(const RoundState& round, int seat);

// Button7 ("Next game"), Button8 and ExitAllowed after a round, by the kind of game;
// returns the pause the table keeps before them (ms, network and tournament games).
int SetButtonsAfterRound(GameState& game);

// What the "General score" window shows, as texts.
struct TCount {
  std::string Count_KonAll, Count_KonCur, Count_ScoBeg, Count_ScoCur, Count_ScoAll, Count_ReiBeg,
      Count_ReiCur;
};
// Values that come from outside the game core for the rated and tournament games.
struct GeneralScoreSource {
  std::int32_t AccountCycleRounds = 0;  // rated: the account's rounds of the current cycle
  double AccountRating = 0.0;           // rated: the account's rating
  std::int32_t TourScore = 0;           // tournament: the player's score
  double TourRating = 0.0;              // tournament: the player's rating
};
TCount GeneralScore(const GameState& game, const GeneralScoreSource& source = {});

// A rating with two decimals and a comma ("1,25", "-0,50", "0,00").
std::string FormatRating2(double rating);

// What "Exit to menu" hands to the end-of-game processing.
struct GameResult {
  std::int32_t CycleScore = 0;
  std::int32_t SessionKon = 0;
  std::int32_t KonNo = 0;
  std::int32_t TotalScore = 0;
  double NewRating = 0.0;
  bool CycleComplete = false;
  Table1<std::string, 4> SeatNames;
};
GameResult ResultOfGame(const GameState& game);

}  // namespace meldora

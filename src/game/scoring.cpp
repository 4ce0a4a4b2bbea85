/*
 * Ends a round and keeps the game's totals: RoundOver charges the seats still holding cards,
 * DeadHeat charges nobody, and both finish through FinishRound, which sets the after-round buttons
 * and reports a RoundResult. Balances are derived each time from the accumulated penalties, and
 * CycleScore and TotalScore follow the local seat's balance. GeneralScore and ResultOfGame read
 * these totals for display and hand-over.
 */
#include "game/scoring.h"

#include <cmath>
#include <cstdio>

#include "game/rating.h"

namespace meldora {

namespace {

void ShowOpponentsFaceUp(GameEffects& fx) {
  for (int seat = 1; seat <= 3; ++seat) fx.Redraw(RedrawPart::Hand, seat, true);
}

void FinishRound(GameState& game, GameEffects& fx, RoundResult result) {
  // Buttons are set before RoundEnded, so the receiver sees the after-round state; the cycle is
  // judged on the lifetime KonNo.
  result.PauseMs = SetButtonsAfterRound(game);
  result.CycleComplete = CycleComplete(game.Setup.Kind, game.Totals.KonNo);
  if (game.Setup.Kind == GameKind::Tournament) fx.MoveTimer(0, 0);
  fx.Redraw(RedrawPart::Buttons, 0, false);
  fx.Redraw(RedrawPart::TurnPointer, Number(game.Round.TurnState), false);
  fx.RoundEnded(result);
}

}  // namespace

std::int32_t HandPenalty(const RoundState& round, int seat) {
  std::int32_t sum = 0;
  // Only slots 1..11 are summed; empty slots are skipped whatever their points byte holds.
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    if (!round.Hand[seat][slot].Empty()) sum += round.HandPoints[seat][slot];
  }
  return sum;
}

void RecomputeBalances(GameTotals& t) {
  std::int32_t all = 0;
  for (int seat = 1; seat <= kSeats; ++seat) all += t.SeatPenalty[seat];
  for (int seat = 1; seat <= kSeats; ++seat) {
    // Example: penalties 10, 20, 0, 30 total 60, giving balances 20, -20, 60, -60, which add to 0.
    t.SeatBalance[seat] = (all - t.SeatPenalty[seat]) - 3 * t.SeatPenalty[seat];
  }
}

void RoundOver(GameState& game, GameEffects& fx, int w) {
  RoundState& r = game.Round;
  GameTotals& t = game.Totals;
  r.TurnState = Turn::RoundOver;
  RoundResult result;
  result.Winner = w;
  for (int o = 1; o <= kSeats; ++o) {
    if (o != w) result.Penalty[o] = HandPenalty(r, o);
  }
  // 0 means the winner laid nothing before this turn, 1 only during it, so it laid its cards only
  // in its final turn.
  if (r.LaidState[w] <= 1) {
    result.Rummy = true;
    SpeechLine line;
    line.Kind = SpeechKind::Rummy;
    line.Style = SpeechStyle::Red;
    fx.Speech(w, line);
    fx.Sound("WPlMore");
    // Doubling comes before the charge, so a 12-point hand costs 24.
    for (int o = 1; o <= kSeats; ++o) result.Penalty[o] *= 2;
  }
  for (int o = 1; o <= kSeats; ++o) {
    if (o != w) t.SeatPenalty[o] += result.Penalty[o];
  }
  RecomputeBalances(t);
  for (int seat = 1; seat <= kSeats; ++seat) fx.SeatHint(seat, t.SeatBalance[seat]);
  // The local player's game score is its seat balance, recomputed from all penalties, not added
  // round by round.
  t.CycleScore = t.SeatBalance[kLocalSeat];
  t.TotalScore = t.StartScore + t.CycleScore;
  for (int o = 1; o <= kSeats; ++o) {
    if (o == w) continue;
    SpeechLine line;
    line.Kind = SpeechKind::Penalty;
    line.Number = result.Penalty[o];
    line.Style = SpeechStyle::Blue;
    fx.Speech(o, line);
  }
  fx.Sound(w == kLocalSeat ? "WKoGutX" : "WKoBadX");
  ShowOpponentsFaceUp(fx);
  FinishRound(game, fx, result);
}

void DeadHeat(GameState& game, GameEffects& fx) {
  GameTotals& t = game.Totals;
  fx.Sound("WKoloNo");
  for (int seat = 1; seat <= kSeats; ++seat) {
    SpeechLine line;
    line.Kind = SpeechKind::DeadHeat;
    line.Style = SpeechStyle::Blue;
    fx.Speech(seat, line);
  }
  ShowOpponentsFaceUp(fx);
  game.Round.TurnState = Turn::RoundOver;
  // No penalty changes, so these recomputations only keep CycleScore and TotalScore in step with
  // the balances.
  t.CycleScore = t.SeatBalance[kLocalSeat];
  t.TotalScore = t.StartScore + t.CycleScore;
  FinishRound(game, fx, RoundResult{});
}

int SetButtonsAfterRound(GameState& game) {
  TableButtons& b = game.Buttons;
  RoundState& r = game.Round;
  const std::int32_t kon = game.Totals.KonNo;
  b.Label7 = Button7Label::NextGame;
  int pause = 0;
  switch (game.Setup.Kind) {
    case GameKind::Computer:
      // Computer game: Next game is disabled at each 20th round (KonNo 40 gives false), but exit
      // is always open.
      b.Enabled7 = kon % 20 != 0;
      r.ExitAllowed = true;
      break;
    case GameKind::Rated:
      // Rated game: exit only at a multiple of four rounds, and then Next game is off, so the
      // player must leave.
      r.ExitAllowed = kon % 4 == 0;
      b.Enabled7 = !r.ExitAllowed;
      break;
    case GameKind::Network: {
      // The match is four rounds of this game on every machine alike: counted on the
      // game's own rounds, not on each player's lifetime count.
      const bool server = game.Setup.NetRole == 1;
      const bool cycleEnd = game.Totals.SessionKon % 4 == 0;
      // The server always pauses 3000 ms; a client pauses only at the end of the four rounds. Only
      // the server may deal the next round.
      pause = (server || cycleEnd) ? 3000 : 0;
      b.Enabled7 = server && !cycleEnd;
      r.ExitAllowed = cycleEnd;
      break;
    }
    case GameKind::Tournament:
      pause = 3000;
      b.Enabled7 = false;
      r.ExitAllowed = true;
      break;
  }
  b.Enabled8 = r.ExitAllowed;
  return pause;
}

std::string FormatRating2(double rating) {
  // Values under half a hundredth, and NaN, print as 0,00; -0.004 would otherwise give -0,00.
  if (std::fabs(rating) < 0.005 || std::isnan(rating)) rating = 0.0;  // never "-0,00"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", rating);
  for (char* c = buf; *c != '\0'; ++c) {
    if (*c == '.') *c = ',';
  }
  return std::string(buf);
}

TCount GeneralScore(const GameState& game, const GeneralScoreSource& source) {
  const GameTotals& t = game.Totals;
  TCount c;
  c.Count_KonAll = std::to_string(t.KonNo);
  c.Count_ScoCur = std::to_string(t.CycleScore);
  switch (game.Setup.Kind) {
    case GameKind::Computer:
    case GameKind::Network: {
      // Place in the 20-round cycle: KonNo 41 gives 1, KonNo 40 gives 20 rather than 0.
      const int inCycle = t.KonNo % 20;
      c.Count_KonCur = std::to_string(inCycle == 0 ? 20 : inCycle);
      c.Count_ScoBeg = std::to_string(t.StartScore);
      c.Count_ScoAll = std::to_string(t.StartScore + t.CycleScore);
      c.Count_ReiBeg = FormatRating2(t.OldRating);
      c.Count_ReiCur =
          FormatRating2(ClubRating(t.RoundsBefore, t.OldRating, t.CycleScore, t.KonNo));
      break;
    }
    case GameKind::Rated:
      c.Count_KonCur = std::to_string(source.AccountCycleRounds + t.SessionKon);
      c.Count_ScoBeg = std::to_string(t.StartScore);
      c.Count_ScoAll = std::to_string(t.StartScore + t.CycleScore);
      // Rounded to a whole number, to nearest under the default rounding mode.
      c.Count_ReiBeg = std::to_string(static_cast<long long>(std::nearbyint(source.AccountRating)));
      c.Count_ReiCur = std::string(1, '?');
      break;
    case GameKind::Tournament:
      c.Count_KonCur = std::string(1, '-');
      c.Count_ScoBeg = std::to_string(source.TourScore);
      c.Count_ScoAll = std::to_string(source.TourScore + t.CycleScore);
      c.Count_ReiBeg = FormatRating2(source.TourRating);
      c.Count_ReiCur = std::string(1, '?');
      break;
  }
  return c;
}

GameResult ResultOfGame(const GameState& game) {
  const GameTotals& t = game.Totals;
  GameResult g;
  g.CycleScore = t.CycleScore;
  g.SessionKon = t.SessionKon;
  g.KonNo = t.KonNo;
  g.TotalScore = t.TotalScore;
  g.NewRating = ClubRating(t.RoundsBefore, t.OldRating, t.CycleScore, t.KonNo);
  g.CycleComplete = CycleComplete(game.Setup.Kind, t.KonNo);
  g.SeatNames = t.SeatNames;
  return g;
}

}  // namespace meldora

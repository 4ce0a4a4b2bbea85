#include "game/timer_tick.h"

#include "game/turns.h"

namespace meldora {

SeatPlayers WhoPlays(const GameSetup& setup) {
  SeatPlayers p{};
  p[kLocalSeat] = SeatPlayer::LocalHuman;
  for (int seat = 1; seat <= 3; ++seat) p[seat] = SeatPlayer::Remote;
  switch (setup.Kind) {
    case GameKind::Computer:
    case GameKind::Rated:
      for (int seat = 1; seat <= 3; ++seat) p[seat] = SeatPlayer::Computer;
      break;
    case GameKind::Network:
      if (setup.NetRole == 1) {
        if (setup.NetClients <= 0) p[1] = SeatPlayer::Computer;
        if (setup.NetClients <= 1) p[3] = SeatPlayer::Computer;
      }
      break;
    case GameKind::Tournament:
      break;
  }
  return p;
}

TickMove NextTickMove(const GameState& game, const SeatPlayers& players, int afterCheck) {
  const RoundState& r = game.Round;
  if (!r.GameActive || r.RoundPhase != Phase::Playing || game.Setup.Kind == GameKind::Tournament) {
    return {};
  }
  struct CheckDef {
    Turn turnState;
    int seat, mode;
    bool announce;
  };
  static constexpr CheckDef kChecks[7] = {
      {Turn::None, 0, 0, false},   {TakeTurn(1), 1, 1, true},  {TakeTurn(2), 2, 1, false},
      {TakeTurn(3), 3, 1, true},   {LayTurn(1), 1, 2, true},   {LayTurn(2), 2, 2, false},
      {LayTurn(3), 3, 2, true},
  };
  for (int check = afterCheck + 1; check <= 6; ++check) {
    const CheckDef& c = kChecks[check];
    if (r.TurnState == c.turnState && players[c.seat] == SeatPlayer::Computer) {
      return TickMove{check, c.seat, c.mode, c.announce};
    }
  }
  return {};
}

int RunTimerTick(GameState& game, GameEffects& effects, const SeatPlayers& players,
                 const ComputerDecision& decide) {
  int moves = 0;
  int check = 0;
  while (TickMove move = NextTickMove(game, players, check)) {
    check = move.Check;
    const int answer = decide(move.Seat, move.Mode);
    bool done = false;
    if (move.Mode == 1) {
      done = TakeCard(game, effects, move.Seat, answer, move.Announce);
      if (!done) done = TakeCard(game, effects, move.Seat, answer == 1 ? 2 : 1, move.Announce);
    } else if (answer == 0) {
      done = PutCards(game, effects, move.Seat, 2, 0, move.Announce);
    } else {
      done = PutCards(game, effects, move.Seat, 1, answer, move.Announce);
      if (!done && game.Round.SelCount >= 1) {
        game.Round.SelCount = 1;
        game.Round.SelKind = 1;
        done = PutCards(game, effects, move.Seat, 2, 0, move.Announce);
      }
    }
    if (done) ++moves;
  }
  return moves;
}

}  // namespace meldora

/*
 * Drives the computer seats on a timer tick: WhoPlays decides who controls each seat, NextTickMove
 * finds the next check whose turn state belongs to a computer seat, and RunTimerTick asks the
 * decision function and carries the answer out through TakeCard or PutCards, each check at most
 * once per tick.
 */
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
        // NetClients 0 makes seats 1 and 3 computer players, NetClients 1 only seat 3; seat 2
        // stays remote.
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
  constexpr ComputerMode kTake = ComputerMode::Take;
  constexpr ComputerMode kLay = ComputerMode::LayOrDiscard;
  struct CheckDef {
    Turn turnState;
    int seat;
    ComputerMode mode;
    bool announce;
  };
  // Entry 0 is never read, as the scan starts at afterCheck + 1; takes come before lays, so a seat
  // taking on check 1 lays on check 4.
  static constexpr CheckDef kChecks[7] = {
      {Turn::None, 0, kTake, false}, {TakeTurn(1), 1, kTake, true}, {TakeTurn(2), 2, kTake, false},
      {TakeTurn(3), 3, kTake, true}, {LayTurn(1), 1, kLay, true},   {LayTurn(2), 2, kLay, false},
      {LayTurn(3), 3, kLay, true},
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
  // check moves forward to each found move, so the loop ends after at most six moves.
  while (TickMove move = NextTickMove(game, players, check)) {
    check = move.Check;
    const int answer = decide(move.Seat, move.Mode);
    bool done = false;
    if (move.Mode == ComputerMode::Take) {
      const TakeSource source = TakeSourceFromNumber(answer);
      const TakeSource other = source == TakeSource::Heap ? TakeSource::Deck : TakeSource::Heap;
      done = TakeCard(game, effects, move.Seat, source, move.Announce);
      // When the chosen source is empty, the other one is tried.
      if (!done) done = TakeCard(game, effects, move.Seat, other, move.Announce);
    } else if (answer == 0) {
      done = PutCards(game, effects, move.Seat, PutTarget::Heap, 0, move.Announce);
    } else {
      done = PutCards(game, effects, move.Seat, PutTarget::Table, answer, move.Announce);
      // A failed lay with a selection falls back to discarding the first chosen card; with nothing
      // selected the move fails uncounted.
      if (!done && game.Round.SelCount >= 1) {
        game.Round.SelCount = 1;
        game.Round.SelKind = SelectionKind::Single;
        done = PutCards(game, effects, move.Seat, PutTarget::Heap, 0, move.Announce);
      }
    }
    if (done) ++moves;
  }
  return moves;
}

}  // namespace meldora

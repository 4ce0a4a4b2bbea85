/*
 * Plays whole games of random legal play through the game core and asserts the round invariants
 * after the deal, after each local move and during and after each timer tick. PlayGames seeds each
 * game and deals with NewRound, then loops over rounds. Each round is started with Begin and
 * driven by two paths: the RandomPlayer's clicks for the local seat, and RunTimerTick with the
 * player's Decide as the callback for the other seats. After each round it tallies PlayStats, then
 * presses button 7 for the next round until that button is disabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/deal.h"
#include "game/effects.h"
#include "game/invariants.h"
#include "game/timer_tick.h"
#include "game/turns.h"
#include "random_player.h"

namespace meldora {
namespace {

using testing::RandomPlayer;

// Per-run tallies the test prints; longestRow is the highest occupied table cell seen at the end
// of any round.
struct PlayStats {
  int rounds = 0, pastCell30 = 0, deadHeats = 0, longestRow = 0;
};

// Plays whole games (cycles of 20 rounds against the computer) of random legal play and
// checks the invariants after every move.
void PlayGames(int games, double layChance, std::uint32_t seedBase, PlayStats& stats) {
  for (int game = 0; game < games; ++game) {
    GameState g;
    g.Seed(seedBase + game);
    // Even games score aces at 1 and odd games at 11, so one run covers both values.
    g.Setup.AceValue = game % 2 == 0 ? 1 : 11;
    RandomPlayer player(seedBase * 7 + game, layChance);
    NullEffects fx;
    PlayerStart start{"Rnd", 0, 0, 0.0};
    NewRound(g, fx, false, &start);
    const SeatPlayers seats = WhoPlays(g.Setup);
    while (true) {
      ASSERT_EQ(CheckInvariants(g), "") << "after the deal, game " << game;
      ASSERT_TRUE(Begin(g, fx, true));
      int ticks = 0;
      while (g.Round.TurnState != Turn::RoundOver) {
        // Bounds each round to 2000 moves and ticks, so a round that never ends fails instead of
        // hanging.
        ASSERT_LT(++ticks, 2000) << "round does not end, game " << game;
        if (g.Round.TurnState == TakeTurn(kLocalSeat) || g.Round.TurnState == LayTurn(kLocalSeat)) {
          ASSERT_TRUE(player.LocalMove(g, fx)) << "game " << game;
          ASSERT_EQ(CheckInvariants(g), "") << "game " << game;
          continue;
        }
        std::string failure;
        // ASSERT macros cannot run inside a callback that returns an int, so only the first broken
        // invariant is stored and asserted once the tick returns.
        RunTimerTick(g, fx, seats, [&](int seat, ComputerMode mode) {
          if (failure.empty()) failure = CheckInvariants(g);
          return player.Decide(g.Round, seat, mode);
        });
        ASSERT_EQ(failure, "") << "game " << game;
        ASSERT_EQ(CheckInvariants(g), "") << "game " << game;
      }
      ++stats.rounds;
      const int last = g.Round.LastOccupiedCell(kTableCells);
      stats.longestRow = std::max(stats.longestRow, last);
      if (last > kRuleCells) ++stats.pastCell30;
      bool wentOut = false;
      // The round is a dead heat when no seat 1..kSeats has emptied its hand.
      for (int seat = 1; seat <= kSeats; ++seat) wentOut |= g.Round.HandCount[seat] == 0;
      if (!wentOut) ++stats.deadHeats;
      if (!g.Buttons.Enabled7) break;
      ASSERT_TRUE(PressButton7(g, fx));
    }
  }
}

TEST(RandomPlay, EveryCardStaysExactlyOnceThroughManyRounds) {
  for (double layChance : {0.5, 1.0}) {
    PlayStats stats;
    PlayGames(8, layChance, layChance < 1 ? 100 : 200, stats);
    if (HasFatalFailure()) return;
    // Each game starts its lifetime count at 0, so it runs one cycle of 20 rounds against the
    // computer: 8 games give 160 rounds.
    EXPECT_EQ(stats.rounds, 8 * 20);
    std::printf("lay chance %.1f: %d rounds, %d dead heats, %d past cell 30, longest row %d\n",
                layChance, stats.rounds, stats.deadHeats, stats.pastCell30, stats.longestRow);
  }
}

}  // namespace
}  // namespace meldora

// Speed of the game core under random legal play, and how often the table row grows past the
// thirty cells the rules look at.
#include <benchmark/benchmark.h>

#include "game/deal.h"
#include "game/effects.h"
#include "game/hand_order.h"
#include "game/laying.h"
#include "game/timer_tick.h"
#include "game/turns.h"
#include "random_player.h"

namespace meldora {
namespace {

// Plays one round of random legal play to its end; returns the last occupied table cell.
int PlayRound(GameState& g, testing::RandomPlayer& player, GameEffects& fx) {
  const SeatPlayers seats = WhoPlays(g.Setup);
  Begin(g, fx, false);
  while (g.Round.TurnState != Turn::RoundOver) {
    if (g.Round.TurnState == TakeTurn(kLocalSeat) || g.Round.TurnState == LayTurn(kLocalSeat)) {
      player.LocalMove(g, fx);
      continue;
    }
    RunTimerTick(g, fx, seats,
                 [&](int seat, ComputerMode mode) { return player.Decide(g.Round, seat, mode); });
  }
  return g.Round.LastOccupiedCell(kTableCells);
}

void BM_RandomRound(benchmark::State& state) {
  const double layChance = static_cast<double>(state.range(0)) / 100.0;
  GameState g;
  g.Seed(1);
  testing::RandomPlayer player(2, layChance, state.range(1) != 0);
  NullEffects fx;
  PlayerStart start{"Bench", 0, 0, 0.0};
  NewRound(g, fx, false, &start);
  std::int64_t rounds = 0, past30 = 0, outs = 0, longest = 0;
  for (auto _ : state) {
    const int last = PlayRound(g, player, fx);
    ++rounds;
    if (last > kRuleCells) ++past30;
    if (last > longest) longest = last;
    for (int seat = 1; seat <= kSeats; ++seat) {
      if (g.Round.HandCount[seat] == 0) ++outs;
    }
    // Next round of the same game, a new game when the cycle is over.
    if (g.Buttons.Enabled7) {
      PressButton7(g, fx);
    } else {
      NewRound(g, fx, false, &start);
    }
  }
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["past30"] = static_cast<double>(past30);
  state.counters["wentOut"] = static_cast<double>(outs);
  state.counters["longestRow"] = static_cast<double>(longest);
}
// Args: lay chance in percent, greedy (1) or random (0) takes and discards.
BENCHMARK(BM_RandomRound)->Args({50, 0})->Args({100, 0})->Args({100, 1});

void BM_SortHand(benchmark::State& state) {
  RoundState r;
  std::mt19937 random(3);
  ShuffleDeck(r, 1, random);
  for (int i = 1; i <= 7; ++i) {
    r.Hand[1][i] = r.Deck[i];
    r.HandValue[1][i] = r.DeckValue[i];
    r.HandPoints[1][i] = r.DeckPoints[i];
  }
  int mode = 1;
  for (auto _ : state) {
    r.SortMode = static_cast<std::uint8_t>(mode);
    SortHand(r, 1);
    mode = 3 - mode;
    benchmark::DoNotOptimize(r.HandCount[1]);
  }
}
BENCHMARK(BM_SortHand);

void BM_ShuffleAndDeal(benchmark::State& state) {
  GameState g;
  g.Seed(4);
  NullEffects fx;
  NewRound(g, fx, false);
  for (auto _ : state) {
    g.Round.TurnState = Turn::RoundOver;
    NewRound(g, fx, true);
    benchmark::DoNotOptimize(g.Round.Heap[1]);
  }
}
BENCHMARK(BM_ShuffleAndDeal);

}  // namespace
}  // namespace meldora

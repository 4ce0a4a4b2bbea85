// The computer player's speed: judging hands of 6, 7 and 10 cards, its two decisions on
// seven-card hands, and whole rounds played by four computer seats.
#include <benchmark/benchmark.h>

#include <vector>

#include "ai/computer_move.h"
#include "ai/evaluate_hand.h"
#include "ai_fixture.h"
#include "simulator.h"

namespace meldora {
namespace {

using testing::PutHand;
using testing::PutHeap;
using testing::PutRow;

// A fixed, varied set: runs with holes, sets, pairs, two-way rows, lonely cards, and cards
// that fit the table.
const std::vector<const char*> kSix = {
    "2h 3h 4h 9c 9d Ks", "5c 6c 8c 9c Jd Qd", "7h 7c 8c 9c Ts 2d", "Ah 2h Kh Qs Js 4d",
    "3d 5d 7d 9d Jd Kd", "6h 6c 6d 6s Th Jh", "2c 7h Qd 5s 9h Kc", "4s 5s 6s 7s 8s 9s",
};
// Each hand is the kSix hand in the same place plus one card. kTen adds three more to each kSeven
// hand, so the three sizes differ only by the added cards.
const std::vector<const char*> kSeven = {
    "2h 3h 4h 9c 9d Ks 8s", "5c 6c 8c 9c Jd Qd Kd", "7h 7c 8c 9c Ts 2d 3d", "Ah 2h Kh Qs Js 4d 5d",
    "3d 5d 7d 9d Jd Kd Ad", "6h 6c 6d 6s Th Jh Qh", "2c 7h Qd 5s 9h Kc 4d", "4s 5s 6s 7s 8s 9s Ts",
};
const std::vector<const char*> kTen = {
    "2h 3h 4h 9c 9d Ks 8s 7s 5c 5d", "5c 6c 8c 9c Jd Qd Kd Th Tc Ts",
    "7h 7c 8c 9c Ts 2d 3d 4d 7d 7s", "Ah 2h Kh Qs Js 4d 5d 6d 8h 9h",
    "3d 5d 7d 9d Jd Kd Ad 2d 4d 6d", "6h 6c 6d 6s Th Jh Qh Kh Ah 2h",
    "2c 7h Qd 5s 9h Kc 4d 3h 8c Jd", "4s 5s 6s 7s 8s 9s Ts Js Qs Ks",
};

// Every round gets the same table row and heap, and only seat 1's hand changes. Timing differences
// between sets therefore come from the hands alone.
std::vector<RoundState> Rounds(const std::vector<const char*>& hands) {
  std::vector<RoundState> rounds;
  for (const char* hand : hands) {
    RoundState r;
    PutRow(r, "Tc Jc Qc . . 8d 8h 8s . . 3s 4s 5s");
    PutHeap(r, "2s Jh 4c");
    PutHand(r, 1, hand);
    rounds.push_back(r);
  }
  return rounds;
}

void Evaluate(benchmark::State& state, const std::vector<const char*>& hands) {
  // The rounds are built before the timed loop, so card parsing is not measured.
  const std::vector<RoundState> rounds = Rounds(hands);
  // The rows object is made once and handed to every call rather than rebuilt per hand.
  CombRows rows{RowEmpty};
  for (auto _ : state) {
    for (const RoundState& r : rounds) {
      benchmark::DoNotOptimize(EvaluateHand(r, r.Hand[1], r.HandValue[1], r.HandPoints[1], rows));
    }
  }
  // Items are hands: 8 per iteration, so items_per_second reads as hands judged per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rounds.size()));
}

void BM_EvaluateHand6(benchmark::State& state) {
  Evaluate(state, kSix);
}
void BM_EvaluateHand7(benchmark::State& state) {
  Evaluate(state, kSeven);
  state.SetLabel("goal: at most 1 us a hand");
}
void BM_EvaluateHand10(benchmark::State& state) {
  Evaluate(state, kTen);
}
BENCHMARK(BM_EvaluateHand6);
BENCHMARK(BM_EvaluateHand7);
BENCHMARK(BM_EvaluateHand10);

void Decide(benchmark::State& state, ComputerMode mode) {
  // Not const because ComputerMove takes the round by non-const reference. The rounds are not
  // rebuilt between iterations.
  std::vector<RoundState> rounds = Rounds(kSeven);
  for (auto _ : state) {
    for (RoundState& r : rounds) benchmark::DoNotOptimize(ComputerMove(r, 1, mode));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rounds.size()));
}

void BM_ComputerMoveTake(benchmark::State& state) {
  Decide(state, ComputerMode::Take);
}
void BM_ComputerMoveLayOrDiscard(benchmark::State& state) {
  Decide(state, ComputerMode::LayOrDiscard);
}
BENCHMARK(BM_ComputerMoveTake);
BENCHMARK(BM_ComputerMoveLayOrDiscard);

// Items are rounds: items_per_second is simulated rounds per second on one core.
void BM_SimulatedRound(benchmark::State& state) {
  Simulator sim;
  sim.NewGame(1, 2026);
  std::int64_t rounds = 0;
  for (auto _ : state) {
    // A new cycle starts before rounds 0, 20, 40 and so on, so each cycle covers twenty played
    // rounds.
    if (rounds % 20 == 0) sim.NewCycle();
    const RoundReport report = sim.PlayShuffled(1);
    // A round whose report says it did not end stops the benchmark with that report's error text.
    if (!report.Ended) state.SkipWithError(report.Error.c_str());
    ++rounds;
  }
  state.SetItemsProcessed(rounds);
  state.SetLabel("goal: at least 10k rounds/s (100 us a round)");
}
BENCHMARK(BM_SimulatedRound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace meldora

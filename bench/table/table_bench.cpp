// The round screen's drawing and the card flight:
// - the whole table (four hands, the stacks, a table row of 30 cards, the panels) redrawn at
//   window sizes 1, 3 and 5 with the resample cache warm, with and without composing the
//   window (goal: under 3 ms at size 5);
// - one flight step (the sprite moved and the window composed), from the steps of a long
//   flight at speed 5;
// - a flight of 400 pixels at speed 4 on the real clock (goal: within 10 % of its pacing,
//   133 sleeps of 1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/deal.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "ui/table_view.h"

namespace meldora {
namespace {

struct Scene {
  explicit Scene(int size, Clock& clock)
      : loop(clock),
        preset(PresetFor(size, 1600, 900)),
        form(preset.Width, preset.Height, "bench") {
    view = std::make_unique<TableView>(form, game, options, images, clock);
    view->PlaySound = [](std::string_view, bool) {};
    view->ApplyWindowSize(preset);
    form.Show();
    game.Seed(3);
    const PlayerStart player{"Bench", 0, 0, 0.0};
    NewRound(game, *view, false, &player);
    RoundState& r = game.Round;
    for (int cell = 1; cell <= 30; ++cell) r.TableCell[cell] = CardOfNumber(53 - cell);
    for (int seat = 1; seat <= 3; ++seat)
      r.Hand[seat][7] = CardOfNumber(30 + seat), r.HandCount[seat] = 7;
    view->DrawAll();  // warms the resample cache
    form.ComposeAndUpload();
  }
  void DrawTable() {
    view->DrawAll();
    for (int seat = 1; seat <= 4; ++seat) view->DrawSpeechPanel(seat, "PC: 120", 'y');
  }
  EventLoop loop;
  WindowPreset preset;
  Form form;
  GameState game;
  Options options;
  CardImages images;
  std::unique_ptr<TableView> view;
};

void BM_WholeTable(benchmark::State& state) {
  VirtualClock clock;
  Scene scene(static_cast<int>(state.range(0)), clock);
  for (auto _ : state) scene.DrawTable();
}
BENCHMARK(BM_WholeTable)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_WholeTableComposed(benchmark::State& state) {
  VirtualClock clock;
  Scene scene(static_cast<int>(state.range(0)), clock);
  for (auto _ : state) {
    scene.DrawTable();
    scene.form.ComposeAndUpload();
  }
}
BENCHMARK(BM_WholeTableComposed)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_FlightStep(benchmark::State& state) {
  VirtualClock clock;
  Scene scene(static_cast<int>(state.range(0)), clock);
  scene.options.FlightSpeed = 5;
  const Rect hand = scene.view->Layout().Hand[4];
  const Rect deck = scene.view->Layout().Koloda;
  std::int64_t steps = 0;
  for (auto _ : state) {
    scene.view->FlyCard(deck.x, deck.y, hand.x, hand.y, CardFromAscii("Qh"), false);
    steps += std::max(std::abs(hand.x - deck.x), std::abs(hand.y - deck.y));
  }
  state.SetItemsProcessed(steps);
  state.counters["us_per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlightStep)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Flight400AtSpeed4(benchmark::State& state) {
  RealClock clock;
  Scene scene(static_cast<int>(state.range(0)), clock);
  scene.options.FlightSpeed = 4;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.view->FlyCard(20, 200, 420, 240, CardFromAscii("Qh"), false);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000.0);
  }
  state.counters["pacing_ms"] = 133;
}
BENCHMARK(BM_Flight400AtSpeed4)
    ->Arg(1)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace meldora

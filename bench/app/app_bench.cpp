// One tick of the title screen and of the main menu, each with the window's composition.
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "app_folder.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

void BM_TitleTick(benchmark::State& state) {
  AppFolder folder;
  meldora::testing::HeadlessSession session;
  // Window setup and the first paint happen before the loop, so only the per-tick work is timed.
  MainWindow window(folder.paths, session.Clock(), QuietServices());
  window.Show();
  window.FirstPaint();
  for (auto _ : state) {
    // Each iteration moves the headless session forward by 20 before composing, so each tick
    // follows the same step.
    session.Advance(20);
    window.ComposeAndUpload();
  }
}
BENCHMARK(BM_TitleTick)->Unit(benchmark::kMicrosecond);

void BM_MenuTick(benchmark::State& state) {
  AppFolder folder;
  meldora::testing::HeadlessSession session;
  MainWindow window(folder.paths, session.Clock(), QuietServices());
  window.Show();
  window.FirstPaint();
  // Leaving the title and processing the session's pending work puts the menu up before timing
  // starts.
  window.LeaveTitle();
  session.Process();
  for (auto _ : state) {
    session.Advance(20);
    window.ComposeAndUpload();
  }
}
BENCHMARK(BM_MenuTick)->Unit(benchmark::kMicrosecond);

void BM_TitleClickToMenu(benchmark::State& state) {
  AppFolder folder;
  meldora::testing::HeadlessSession session;
  for (auto _ : state) {
    // Timing is paused while the window is built and again while it is destroyed. Only LeaveTitle
    // and one composition are measured.
    state.PauseTiming();
    auto window = std::make_unique<MainWindow>(folder.paths, session.Clock(), QuietServices());
    window->Show();
    window->FirstPaint();
    state.ResumeTiming();
    window->LeaveTitle();
    window->ComposeAndUpload();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
// Iterations(5) fixes the count because every iteration builds and tears down a whole window.
BENCHMARK(BM_TitleClickToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace meldora

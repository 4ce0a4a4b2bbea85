// Measures the shell with the real clock and event loop: from creating the main window to
// the title screen on the window, from the click on the title to the painted menu, and the
// CPU the menu uses with its 20 ms animation while nobody touches it.
//
//   app_timing [seconds]      (SDL_VIDEODRIVER=dummy without a display)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app_folder.h"
#include "platform/clock.h"
#include "platform/event_loop.h"

using namespace meldora;

namespace {

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  AppFolder folder;
  RealClock clock;
  const double t0 = WallMs();
  EventLoop loop(clock);
  MainWindow window(folder.paths, clock, QuietServices());
  window.Show();
  window.FirstPaint();
  window.ComposeAndUpload();
  const double title = WallMs() - t0;

  loop.RunFor(300);
  const double t1 = WallMs();
  window.LeaveTitle();
  window.ComposeAndUpload();
  const double menu = WallMs() - t1;

  loop.RunFor(500);
  const double cpu0 = CpuMs(), w0 = WallMs();
  loop.RunFor(seconds * 1000);
  const double cpu = CpuMs() - cpu0, wall = WallMs() - w0;
  std::printf("start to title:        %.1f ms\n", title);
  std::printf("title click to menu:   %.1f ms\n", menu);
  std::printf("menu idle CPU:         %.1f ms over %.0f ms (%.2f %% of one core)\n", cpu, wall,
              100.0 * cpu / wall);
  window.Close();
  return 0;
}

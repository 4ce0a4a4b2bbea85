// Opens a 760 x 500 window with a few controls and no timers, lets the real event loop run
// for five seconds and prints the CPU time the process used meanwhile (getrusage).
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>

#include "platform/clock.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/event_loop.h"
#include "platform/form.h"

using namespace meldora;

namespace {
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}
}  // namespace

int main() {
  RealClock clock;
  EventLoop loop(clock);
  Form form(760, 500, "idle");
  Image& image = form.Make<Image>();
  image.SetBounds(10, 10, 200, 100);
  form.Make<Label>("Nothing happens here").SetPosition(10, 150);
  form.Make<Edit>("text").SetPosition(10, 200);
  form.Make<Button>("OK").SetPosition(10, 250);
  form.Show();
  loop.RunFor(500);  // settle: first paint and the window's own events
  const double before = CpuMs();
  const auto start = clock.NowMs();
  loop.RunFor(5000);
  const double used = CpuMs() - before;
  std::printf("video driver %s: %.1f ms CPU over %lld ms of an idle window (%.3f%%)\n",
              SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", used,
              static_cast<long long>(clock.NowMs() - start),
              100.0 * used / double(clock.NowMs() - start));
  return 0;
}

// The loop on the real clock: it sleeps in poll() and wakes for a descriptor or a timer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "platform/event_loop.h"

namespace meldora {
namespace {

TEST(RealLoop, WakesForDataFromAnotherThreadAndForTimers) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  RealClock clock;
  EventLoop loop(clock);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  FdWatch watch(fds[0], kFdReadable, [&](unsigned) {
    char buf[8];
    const auto n = read(fds[0], buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
  });
  std::thread writer([&] { ASSERT_EQ(write(fds[1], "ping", 4), 4); });
  loop.RunUntil([&] { return got == "ping"; });
  writer.join();
  EXPECT_EQ(got, "ping");

  Timer t(5);
  int ticks = 0;
  t.SetOnTimer([&] { ++ticks; });
  const auto start = clock.NowMs();
  loop.RunUntil([&] { return ticks >= 3; });
  EXPECT_GE(clock.NowMs() - start, 15) << "three ticks of 5 ms cannot come sooner";
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace meldora

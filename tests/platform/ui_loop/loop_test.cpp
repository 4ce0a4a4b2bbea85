// The event loop under the virtual clock: timers, sleeping, descriptors, posted tasks and
// modal windows.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "platform/controls/button.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

TEST(Loop, TwentyMillisecondTimerFiresFiftyTimesPerVirtualSecond) {
  HeadlessSession s;
  Timer t(20);
  int ticks = 0;
  t.SetOnTimer([&] { ++ticks; });
  s.Advance(1000);
  EXPECT_EQ(ticks, 50);
  EXPECT_EQ(s.Clock().NowMs(), 1000);
}

TEST(Loop, TimerEnabledAndIntervalRules) {
  HeadlessSession s;
  std::vector<std::int64_t> fired;
  Timer t(100, false);
  t.SetOnTimer([&] { fired.push_back(s.Clock().NowMs()); });
  s.Advance(500);
  EXPECT_TRUE(fired.empty()) << "a disabled timer never fires";

  t.SetEnabled(true);  // at 500: next tick at 600
  s.Advance(150);      // 650
  t.SetEnabled(false);
  t.SetEnabled(true);  // re-enabled at 650: a fresh interval, next tick at 750
  s.Advance(120);      // 770
  t.SetInterval(40);   // a new interval also starts afresh: 810, 850
  s.Advance(90);       // 860
  EXPECT_EQ(fired, (std::vector<std::int64_t>{600, 750, 810, 850}));

  Timer zero(0);
  int zeroTicks = 0;
  zero.SetOnTimer([&] { ++zeroTicks; });
  s.Advance(100);
  EXPECT_EQ(zeroTicks, 0) << "an interval of 0 means the timer does not run";
}

TEST(Loop, SleepInHandlerTakesNoRealTimeAndMissedTicksAreNotMadeUp) {
  HeadlessSession s;
  Timer fast(20);
  int fastTicks = 0;
  fast.SetOnTimer([&] { ++fastTicks; });
  Timer once(10);
  once.SetOnTimer([&] {
    once.SetEnabled(false);
    s.Clock().Sleep(3000);  // the handler blocks the thread: nothing else runs meanwhile
  });
  const auto realStart = std::chrono::steady_clock::now();
  s.Advance(3100);
  const auto realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - realStart)
                          .count();
  EXPECT_GE(s.Clock().NowMs(), 3100);
  EXPECT_LT(realMs, 2000) << "a virtual sleep must not sleep for real";
  // Before the sleep: nothing yet (the 10 ms timer fired first); after it, the overdue timer
  // fires once and then keeps its rhythm: 3010 + 20k up to 3100 gives 4 more.
  EXPECT_EQ(fastTicks, 5);
}

TEST(Loop, PaintedSleepBlocksInputAndTimersUntilItEnds) {
  HeadlessSession s;
  Form f(200, 100);
  f.Show();
  Button& b = f.Make<Button>("B");
  b.SetBounds(0, 0, 100, 50);
  int clicks = 0, ticks = 0;
  b.OnClick = [&] { ++clicks; };
  Timer t(20);
  t.SetOnTimer([&] { ++ticks; });
  Timer pause(5);
  pause.SetOnTimer([&] {
    pause.SetEnabled(false);
    // A click arrives while the handler pauses: it waits for the pause to end.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = f.WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    s.Loop().PaintedSleep(3000);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ticks, 0);
  });
  s.Advance(3010);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ticks, 1) << "the overdue timer fires once after the pause";
}

TEST(Loop, TimerMayDestroyOrRestartItselfInItsHandler) {
  HeadlessSession s;
  auto t = std::make_unique<Timer>(10);
  int ticks = 0;
  t->SetOnTimer([&] {
    ++ticks;
    t.reset();
  });
  s.Advance(100);
  EXPECT_EQ(ticks, 1);
}

TEST(Loop, DescriptorReadinessIsDeliveredOnTheLoop) {
  HeadlessSession s;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string received;
  auto watch = std::make_unique<FdWatch>(fds[0], kFdReadable, [&](unsigned ready) {
    ASSERT_TRUE(ready & kFdReadable);
    char buf[16];
    const auto n = read(fds[0], buf, sizeof buf);
    if (n > 0) received.append(buf, static_cast<std::size_t>(n));
  });
  s.Process();
  EXPECT_TRUE(received.empty());
  ASSERT_EQ(write(fds[1], "hello", 5), 5);
  // No timer is running: the loop waits on the descriptor itself.
  s.Loop().RunUntil([&] { return received == "hello"; });
  EXPECT_EQ(received, "hello");

  // A closed peer is reported (readable with end of file, or an error).
  unsigned last = 0;
  watch = std::make_unique<FdWatch>(fds[0], kFdReadable, [&](unsigned ready) {
    last = ready;
    watch.reset();  // a handler may remove its own watch
  });
  close(fds[1]);
  s.Loop().RunUntil([&] { return last != 0; });
  EXPECT_NE(last & (kFdReadable | kFdError), 0u);
  close(fds[0]);
}

TEST(Loop, PostedTasksRunAfterTheCurrentHandler) {
  HeadlessSession s;
  std::vector<int> order;
  Timer t(5);
  t.SetOnTimer([&] {
    t.SetEnabled(false);
    s.Loop().Post([&] { order.push_back(2); });
    order.push_back(1);
  });
  s.Advance(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Loop, WaitingWithNothingThatCouldEverHappenIsAnError) {
  HeadlessSession s;
  EXPECT_THROW(s.Loop().RunUntil([] { return false; }), std::logic_error);
}

TEST(Loop, ModalFormBlocksItsOwnerWhileTheOwnersTimerKeepsFiring) {
  HeadlessSession s;
  Form owner(760, 500, "Owner");
  owner.Show();
  Button& ownerButton = owner.Make<Button>("Owner");
  ownerButton.SetBounds(10, 10, 100, 30);
  int ownerClicks = 0;
  ownerButton.OnClick = [&] { ++ownerClicks; };
  int ownerKeys = 0;
  owner.KeyPreview = true;
  owner.OnKeyDown = [&](KeyCode&, ShiftState) { ++ownerKeys; };
  Timer timer1(20);
  int ticks = 0;
  timer1.SetOnTimer([&] { ++ticks; });

  Form dialog(300, 200, "Dialog");
  Button& ok = dialog.Make<Button>("OK");
  ok.SetBounds(100, 150, 100, 30);
  ok.Result = ModalResult::Ok;

  int shown = 0;
  FormTestHooks().modalShown = [&](Form& f) {
    ++shown;
    EXPECT_EQ(&f, &dialog);
    s.Click(owner, 50, 25);
    s.PressKey(owner, 'a');
    s.Advance(1000);
    EXPECT_EQ(ticks, 50);
    s.ClickControl(ok);
  };
  const ModalResult r = dialog.ShowModal(&owner);
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(r, ModalResult::Ok);
  EXPECT_EQ(ownerClicks, 0);
  EXPECT_EQ(ownerKeys, 0);
  EXPECT_FALSE(dialog.IsShown());
  // Centred over the owner.
  const Point o = owner.ScreenPosition(), d = dialog.ScreenPosition();
  EXPECT_EQ(d.x - o.x, (760 - 300) / 2);
  EXPECT_EQ(d.y - o.y, (500 - 200) / 2);
  // Once the dialog is gone the owner takes input again.
  s.Click(owner, 50, 25);
  EXPECT_EQ(ownerClicks, 1);
}

TEST(Loop, CloseQueryCanRefuseAndTheMainFormEndsTheLoop) {
  HeadlessSession s;
  Form main(200, 100, "Main");
  main.SetMainForm(true);
  main.Show();
  bool allow = false;
  int closed = 0;
  main.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
  main.OnClose = [&] { ++closed; };
  s.CloseButton(main);
  EXPECT_TRUE(main.IsShown());
  EXPECT_FALSE(s.Loop().QuitRequested());
  allow = true;
  s.CloseButton(main);
  EXPECT_FALSE(main.IsShown());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(s.Loop().QuitRequested());
}

TEST(Loop, ModalCloseQueryRefusalKeepsTheDialogOpen) {
  HeadlessSession s;
  Form dialog(200, 100, "Dialog");
  int asked = 0;
  dialog.OnCloseQuery = [&](bool& canClose) { canClose = ++asked >= 2; };
  Timer again(100);  // the second attempt comes after the first was refused
  again.SetOnTimer([&] {
    again.SetEnabled(false);
    EXPECT_TRUE(dialog.IsShown());
    s.CloseButton(dialog);
  });
  FormTestHooks().modalShown = [&](Form&) { s.CloseButton(dialog); };
  EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace meldora

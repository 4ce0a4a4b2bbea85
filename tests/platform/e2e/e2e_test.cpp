// The real window under Xvfb: its size, a click that reaches a control, typing through the
// keyboard, and a screenshot of what the control painted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/testing/xvfb_session.h"

namespace meldora {
namespace {

using testing::XvfbSession;

// Reads the whole file again on every call, so a poll sees everything the demo has written so far.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Waits (up to a generous limit) until cond() holds.
template <class F>
bool WaitFor(F cond) {
  // Polls every 20 ms. It gives up and returns false once 30 seconds have passed without cond()
  // holding.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(RealWindow, OpensClicksTypesAndShowsWhatWasPainted) {
  XvfbSession x;
  // Without a usable X server the test is skipped, and the reason is shown, rather than failed.
  if (!x.Ok()) GTEST_SKIP() << x.Problem();
  const auto dir = std::filesystem::path(MELDORA_BINARY_DIR) / "tests" / "e2e_output";
  std::filesystem::create_directories(dir);
  const auto log = dir / "demo.log";
  ASSERT_TRUE(x.Start(DEMO_PROGRAM, {}, log));
  const std::string win = x.WaitForWindow("Meldora window test", std::chrono::seconds(30));
  ASSERT_FALSE(win.empty()) << ReadAll(log);
  // The demo prints "ready" only after Show(), so the window is up before its size is read.
  ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("ready") != std::string::npos; }));

  auto g = x.WindowGeometry(win);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 760);
  EXPECT_EQ(g->height, 500);

  // (200, 175) is the centre of the image at 100,100 sized 200x150, which starts blue. (50, 50)
  // lies on no control and must show the form's grey.
  auto blueThere = [&] {
    auto shot = x.Screenshot(win, dir / "before.xwd");
    return shot && shot->Get(200, 175) == Rgb(0, 0, 255) && shot->Get(50, 50) == Rgb(192, 192, 192);
  };
  ASSERT_TRUE(WaitFor(blueThere)) << "the window shows its controls";

  // The demo's click handler paints the whole image red and prints "clicked".
  ASSERT_TRUE(x.Click(win, 200, 175));
  ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("clicked") != std::string::npos; }))
      << ReadAll(log);
  std::optional<Bitmap> shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = x.Screenshot(win, dir / "clicked.xwd");
    return shot && shot->Get(200, 175) == Rgb(255, 0, 0);
  })) << "the screenshot shows what the control painted";
  // The image covers x 100..299 and y 100..249. Its first pixel turns red, while (99, 99) just
  // before it and (300, 250) just past its far edges stay grey.
  EXPECT_EQ(shot->Get(100, 100), Rgb(255, 0, 0));
  EXPECT_EQ(shot->Get(99, 99), Rgb(192, 192, 192));
  EXPECT_EQ(shot->Get(300, 250), Rgb(192, 192, 192));

  // Clicking inside the edit's bounds (400..599, 100..121) focuses it, so the typed keys go there.
  // Return then makes the demo print the text.
  ASSERT_TRUE(x.Click(win, 450, 110));
  ASSERT_TRUE(x.Type(win, "Player 1"));
  ASSERT_TRUE(x.Key(win, "Return"));
  EXPECT_TRUE(WaitFor([&] { return ReadAll(log).find("typed Player 1") != std::string::npos; }))
      << ReadAll(log);
}

}  // namespace
}  // namespace meldora

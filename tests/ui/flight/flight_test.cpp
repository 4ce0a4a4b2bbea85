// Card flights under the virtual clock: the step rule, the pacing of each speed, what each
// step copies to the window, and the end of a flight.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "ui/card_flight.h"

namespace meldora {
namespace {

// A virtual clock that counts the sleeps.
class CountingClock : public Clock {
 public:
  std::int64_t NowMs() const override { return clock.NowMs(); }
  void Sleep(std::int64_t ms) override {
    ++sleeps;
    slept += ms;
    clock.Sleep(ms);
  }
  bool IsVirtual() const override { return true; }
  VirtualClock clock;
  int sleeps = 0;
  std::int64_t slept = 0;
};

// A window of its own: what the flight copies there.
class TestSurface : public FlightSurface {
 public:
  explicit TestSurface(int w = 400, int h = 300) : window(w, h, Rgb(0, 128, 0)) {
    for (int y = 0; y < h; y += 7) FillRect(window, {0, y, w, 2}, Rgb(200, 30, 30));  // stripes
  }
  Bitmap CaptureClientArea() override {
    ++captures;
    return window;
  }
  void ShowRect(const Bitmap& work, const Rect& r) override {
    shown.push_back(r);
    const Rect a = r.Intersect(window.Bounds());
    Blit(window, a.x, a.y, work, a);
  }
  Bitmap window;
  std::vector<Rect> shown;
  int captures = 0;
};

CardImages& Images(double scale) {
  static std::map<double, std::unique_ptr<CardImages>> cache;
  auto& slot = cache[scale];
  if (!slot) {
    slot = std::make_unique<CardImages>();
    slot->SetCardScale(scale);
    Options o;
    slot->LoadFaces(o);
  }
  return *slot;
}

struct Flight {
  CountingClock clock;
  CardDrawer drawer;
  CardFlyer flyer;
  TestSurface surface;
  explicit Flight(double scale = 1.0, int speed = 4) : drawer(Images(scale)), flyer(drawer, clock) {
    flyer.FlightSpeed = speed;
  }
  int Fly(int x0, int y0, int x1, int y1, bool remove = false) {
    const int before = clock.sleeps;
    flyer.FlyCard(surface, x0, y0, x1, y1, CardFromAscii("Qh"), remove);
    return clock.sleeps - before;
  }
};

TEST(CardFlight, StepRule) {
  // A horizontal flight keeps y; one step per pixel of the major axis.
  const auto flat = FlightSteps(10, 40, 60, 40);
  ASSERT_EQ(flat.size(), 50u);
  for (std::size_t i = 0; i < flat.size(); ++i) EXPECT_EQ(flat[i], (Point{11 + int(i), 40}));
  // A steep flight steps y and interpolates x, halves to even: 0.5 -> 0, 1.5 -> 2.
  EXPECT_EQ(FlightSteps(0, 0, 2, 4), (std::vector<Point>{{0, 1}, {1, 2}, {2, 3}, {2, 4}}));
  EXPECT_EQ(FlightSteps(5, 5, 3, -1),
            (std::vector<Point>{{5, 4}, {4, 3}, {4, 2}, {4, 1}, {3, 0}, {3, -1}}));
  // Diagonal and backward flights end on their targets.
  const auto back = FlightSteps(300, 200, 17, 9);
  EXPECT_EQ(back.size(), 283u);
  EXPECT_EQ(back.back(), (Point{17, 9}));
  EXPECT_TRUE(FlightSteps(7, 7, 7, 7).empty());
}

TEST(CardFlight, PacingOfEachSpeed) {
  const struct {
    int speed, steps, sleeps;
    std::int64_t ms;
  } cases[] = {{1, 10, 10, 20}, {2, 10, 10, 10}, {3, 10, 5, 5},
               {4, 9, 3, 3},    {5, 10, 0, 0},   {6, 10, 0, 0}};
  for (const auto& c : cases) {
    Flight f(1.0, c.speed);
    EXPECT_EQ(f.Fly(0, 0, c.steps, 0), c.sleeps) << "speed " << c.speed;
    EXPECT_EQ(f.clock.slept, c.ms) << "speed " << c.speed;
    EXPECT_EQ(f.clock.NowMs(), c.ms);
  }
}

TEST(CardFlight, PacingPhaseCarriesOverToTheNextFlight) {
  Flight f(1.0, 4);
  EXPECT_EQ(f.Fly(0, 0, 2, 0), 0);  // phase 0 -> 1 -> 2
  EXPECT_EQ(f.Fly(0, 0, 1, 0), 1);  // 2 -> 0 sleeps
  EXPECT_EQ(f.Fly(0, 0, 0, 9), 3);
  Flight g(1.0, 3);
  EXPECT_EQ(g.Fly(0, 0, 1, 0), 0);
  EXPECT_EQ(g.Fly(0, 0, 1, 0), 1);
}

TEST(CardFlight, EachStepShowsTheWidenedOldRectangle) {
  Flight f(1.0, 5);
  const Bitmap clean = f.surface.window;
  f.Fly(20, 30, 25, 32);
  // The start, then five steps; each copies the old place widened by 2 pixels.
  ASSERT_EQ(f.surface.shown.size(), 6u);
  EXPECT_EQ(f.surface.shown[0], (Rect{18, 28, 75, 100}));
  EXPECT_EQ(f.surface.shown[1], (Rect{18, 28, 75, 100}));
  EXPECT_EQ(f.surface.shown[2], (Rect{19, 28, 75, 100}));  // from (21, 30)
  EXPECT_EQ(f.surface.shown.back(), (Rect{22, 30, 75, 100}));
  // The card stands at its target with its frame and face; the clean copy is left behind.
  const Bitmap& w = f.surface.window;
  const Bitmap& face = *Images(1.0).FaceImage(CardFromAscii("Qh"));
  EXPECT_EQ(w.Get(25 + 1 + 30, 32 + 1 + 40), face.Get(30, 40));
  EXPECT_EQ(w.Get(25 + 10, 32), Rgb(0, 0, 0));
  EXPECT_EQ(w.Get(25, 32), clean.Get(25, 32));  // the cut corner
  EXPECT_EQ(w.Get(21, 50), clean.Get(21, 50));  // where it started
  EXPECT_FALSE(f.flyer.Flying());
  EXPECT_EQ(f.flyer.Sprite(), nullptr);
}

TEST(CardFlight, RemovedAtTheEndAndZeroLength) {
  Flight f(1.3, 5);
  const Bitmap clean = f.surface.window;
  f.Fly(100, 50, 160, 90, true);
  EXPECT_EQ(f.surface.window, clean);
  // A flight to where it starts ends at once: nothing captured, nothing drawn.
  Flight g;
  EXPECT_EQ(g.Fly(40, 40, 40, 40), 0);
  EXPECT_EQ(g.surface.captures, 0);
  EXPECT_TRUE(g.surface.shown.empty());
}

TEST(CardFlight, FastestSpeedSkipsTheFirstStep) {
  Flight f(1.0, 6);
  std::vector<Point> steps;
  f.flyer.OnStep = [&](Point p) { steps.push_back(p); };
  f.Fly(0, 0, 10, 0);
  EXPECT_EQ(steps.size(), 10u);
  EXPECT_EQ(f.surface.shown.size(), 10u);  // the start and steps 2..10
  Flight g(1.0, 6);
  g.Fly(0, 0, 1, 0);
  EXPECT_EQ(g.surface.shown.size(), 2u);  // a single step that arrives is drawn
}

TEST(CardFlight, ScaledSpriteKeepsItsRoundedCorners) {
  Flight f(1.3, 5);
  const Bitmap clean = f.surface.window;
  f.Fly(10, 10, 50, 20);
  const Bitmap& w = f.surface.window;
  EXPECT_EQ(w.Get(50, 20), clean.Get(50, 20));  // corner outside the rounded card
  EXPECT_NE(w.Get(50 + 46, 20 + 60), clean.Get(50 + 46, 20 + 60));
  EXPECT_EQ(w.Get(50 + 92, 20 + 60), clean.Get(50 + 92, 20 + 60));  // right of the 92-pixel cell
}

}  // namespace
}  // namespace meldora

// The title screen's picture: letter places, colours turning every ten ticks, suits moving
// clockwise round their rectangle.
#include "app/title_screen.h"

#include <gtest/gtest.h>

#include "platform/resources.h"

namespace meldora {
namespace {

TEST(TitleLetters, StartAndCorrections) {
  struct Case {
    const char* title;
    std::vector<int> x;
  };
  const Case cases[] = {
      {"A", {368}},
      {"ABCDEFGHJK", {251, 277, 303, 329, 355, 381, 407, 433, 459, 485}},
      // "-" moves the start 6 right, itself 3 right and the later letters 10 left.
      {"TAVLO-4", {296, 322, 348, 374, 400, 429, 442}},
      // "W" moves the start 5 left and every later letter 8 right.
      {"WA", {350, 384}},
      // "Q": start 4 left, later letters 6 right; "I": start 6 right, itself 3 right, later 12
      // left.
      {"QI", {357, 392}},
      {"IA", {364, 375}},
      // Cyrillic letters count as one letter each; "М" and "Ю" are wide.
      {"\u041C\u042E", {345, 379}},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleLetterPositions(c.title), c.x) << c.title;
  // More than ten letters: only ten are placed.
  EXPECT_EQ(TitleLetterPositions("ABCDEFGHJKLM").size(), 10u);
}

TEST(TitleScreen, BuildsThePanelsAndTurnsTheColoursEveryTenTicks) {
  TitleScreen title(ProgramResources());
  title.Build("October 18, 2022", "A game", "TAVLO-4");
  const Bitmap& p = title.Picture();
  ASSERT_EQ(p.Dimensions(), (Size{760, 500}));
  EXPECT_EQ(p.Get(5, 5), Rgb(0, 0, 0));            // black ground
  EXPECT_EQ(p.Get(130, 50), Rgb(255, 255, 255));   // the outer panel's white outline
  EXPECT_EQ(p.Get(629, 449), Rgb(0, 0, 0));        // its black bottom-right edge
  EXPECT_EQ(p.Get(140, 300), Rgb(192, 192, 192));  // silver face between edge and groove
  EXPECT_EQ(p.Get(135, 300), Rgb(0, 0, 0));        // the groove, 5 pixels inside

  const auto start = title.Colours();
  EXPECT_EQ(start[0], Rgb(128, 0, 0));
  for (int i = 0; i < 10; ++i) title.Step();
  EXPECT_EQ(title.Colours(), start) << "the colours stay for ten ticks";
  title.Step();
  EXPECT_EQ(title.Colours()[0], start[1]);
  EXPECT_EQ(title.Colours()[9], start[0]);
  EXPECT_EQ(title.Counter(), 1);
}

TEST(TitleScreen, SuitsGoClockwiseRoundTheRectangle) {
  TitleScreen title(ProgramResources());
  title.Build("", "", "A");
  title.Step();
  const auto& s = title.SuitPositions();
  EXPECT_EQ(s[0], (Point{156, 68}));   // top-left corner: to the right
  EXPECT_EQ(s[1], (Point{550, 69}));   // top-right: down
  EXPECT_EQ(s[2], (Point{155, 361}));  // bottom-left: up
  EXPECT_EQ(s[3], (Point{549, 362}));  // bottom-right: to the left
  // A whole round brings a suit back.
  Point p{155, 68};
  const int perimeter = 2 * (550 - 155) + 2 * (362 - 68);
  for (int i = 0; i < perimeter; ++i) p = NextSuitPosition(p);
  EXPECT_EQ(p, (Point{155, 68}));
}

TEST(TitleScreen, DrawsTheSuitPicturesAndTheTitleLetters) {
  TitleScreen title(ProgramResources());
  title.Build("", "", "TAVLO-4");
  const Bitmap before = title.Picture();
  title.Step();
  const Bitmap& after = title.Picture();
  auto changedIn = [&](const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += before.Get(x, y) != after.Get(x, y);
    return n;
  };
  EXPECT_GT(changedIn({155, 68, 60, 70}), 100) << "the first suit picture";
  EXPECT_GT(changedIn({290, 175, 180, 50}), 100) << "the title letters";
  EXPECT_EQ(changedIn({0, 0, 120, 40}), 0) << "nothing outside the panels";
}

}  // namespace
}  // namespace meldora

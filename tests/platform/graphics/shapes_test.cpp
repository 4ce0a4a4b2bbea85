/*
 * Pins the exact pixels set by the line, rectangle, ellipse and rounded-rectangle drawing
 * functions, mostly by drawing black on white and comparing ToArt text or counting black pixels.
 * Round rectangles are also checked in several ways: against their own mirror images, against the
 * plain frame and ellipse they reduce to, and against the clip. A change to any endpoint or corner
 * rule therefore shows up as a differing pixel.
 */
#include <gtest/gtest.h>

#include <climits>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::Art;
using testing_art::CountColour;
using testing_art::MirrorX;
using testing_art::MirrorY;
using testing_art::ToArt;

constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kInk = Rgb(0, 0, 0);

TEST(Lines, IncludeBothEndPointsInEitherDirection) {
  // A line sets one pixel per step along its longer axis plus the start, so the count is max(|dx|,
  // |dy|) + 1: 68 - 2 + 1 = 67 for the top edge, and 9 + 1 = 10 for the shallow backwards line.
  struct Case {
    int x1, y1, x2, y2;
    int pixels;
  } cases[] = {
      {2, 0, 68, 0, 67},  // the top edge of a card frame
      {0, 2, 0, 93, 92},  // its left edge
      {68, 0, 2, 0, 67},  // drawn backwards
      {0, 0, 9, 9, 10},   // diagonal
      {9, 3, 0, 7, 10},   // shallow, backwards
      {4, 4, 4, 4, 1},    // a single point
  };
  for (const auto& c : cases) {
    Bitmap bmp(100, 100, kWhite);
    DrawLine(bmp, c.x1, c.y1, c.x2, c.y2, kInk);
    EXPECT_EQ(CountColour(bmp, kInk), c.pixels)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(bmp.Get(c.x1, c.y1), kInk);
    EXPECT_EQ(bmp.Get(c.x2, c.y2), kInk);
  }
}

// From (0,0) to (4,1) the ideal y at x = 2 is exactly 0.5. Rounding it toward the end point puts
// that pixel on row 1, giving two pixels on row 0 and three on row 1.
TEST(Lines, StepToTheNearestPixelWithHalvesTowardTheEnd) {
  Bitmap bmp(5, 2, kWhite);
  DrawLine(bmp, 0, 0, 4, 1, kInk);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kInk), (Art{"##...", "..###"}));
}

TEST(Lines, ExcludedEndLeavesTheLastPoint) {
  Bitmap bmp(10, 3, kWhite);
  // Excluded drops only the end point, so x 1 to 7 are drawn: seven pixels instead of eight.
  DrawLine(bmp, 1, 1, 8, 1, kInk, LineEnd::Excluded);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kInk), (Art{"..........", ".#######..", ".........."}));
  DrawLine(bmp, 5, 0, 5, 0, kInk, LineEnd::Excluded);  // no length, nothing drawn
  EXPECT_EQ(bmp.Get(5, 0), kWhite);
}

TEST(Lines, StayInsideTheClipEvenFromFarAway) {
  Bitmap bmp(10, 10, kWhite);
  bmp.SetClip({2, 2, 4, 4});
  // INT_MIN / 2 and INT_MAX / 2 differ by exactly INT_MAX, so the span still fits an int. The
  // expected art keeps only x 2 to 5 on row 3.
  DrawLine(bmp, INT_MIN / 2, 3, INT_MAX / 2, 3, kInk);
  // The diagonal crosses the 4 x 4 clip at (2,2) through (5,5), sharing (3,3) with the horizontal
  // line.
  DrawLine(bmp, -5, -5, 20, 20, kInk);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kInk),
            (Art{"..........", "..........", "..#.......", "..####....", "....#.....", ".....#....",
                 "..........", "..........", "..........", ".........."}));
}

TEST(Rectangles, FillAndFrameCoverExactlyTheirPixels) {
  Bitmap bmp(8, 6, kWhite);
  FillRect(bmp, {1, 1, 3, 2}, Rgb(9, 9, 9));
  // Rect fields are x, y, width and height, so this frame spans x 4 to 7 and y 1 to 5: 2 * 4 + 2 *
  // 3 = 14 pixels.
  FrameRect(bmp, {4, 1, 4, 5}, kInk);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kInk),
            (Art{"........", "....####", "....#..#", "....#..#", "....#..#", "....####"}));
  EXPECT_EQ(CountColour(bmp, Rgb(9, 9, 9)), 6);
  bmp.SetClip({0, 0, 2, 6});
  FillRect(bmp, bmp.Bounds(), kInk);
  // The clipped fill covers columns 0 and 1, which is 12 pixels, none of them on the frame, so ink
  // totals 12 + 14.
  EXPECT_EQ(CountColour(bmp, kInk), 12 + 14);
}

TEST(Ellipses, SmallShapesFollowTheCurveThroughPixelCentres) {
  struct Case {
    int size;
    Art fill;
    Art outline;
  } cases[] = {
      {1, {"#"}, {"#"}},
      {2, {"##", "##"}, {"##", "##"}},
      {3, {".#.", "###", ".#."}, {".#.", "#.#", ".#."}},
      {4, {".##.", "####", "####", ".##."}, {".##.", "#..#", "#..#", ".##."}},
      {5,
       {".###.", "#####", "#####", "#####", ".###."},
       {".###.", "#...#", "#...#", "#...#", ".###."}},
      {7,
       {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
       {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
  };
  for (const auto& c : cases) {
    Bitmap fill(c.size, c.size, kWhite), outline(c.size, c.size, kWhite);
    // The arguments are left, top, right and bottom, so each shape is inscribed in the whole size
    // x size bitmap.
    FillEllipse(fill, 0, 0, c.size, c.size, kInk);
    DrawEllipse(outline, 0, 0, c.size, c.size, kInk);
    EXPECT_EQ(ToArt(fill, fill.Bounds(), kInk), c.fill) << c.size;
    EXPECT_EQ(ToArt(outline, outline.Bounds(), kInk), c.outline) << c.size;
  }
}

TEST(Ellipses, WideAndTallShapesHaveUnbrokenOutlines) {
  Bitmap bmp(30, 5, kWhite);
  // At 30 x 5 the flat top and bottom runs and the four-pixel shoulders meet side by side or
  // corner to corner, leaving no gap in the outline.
  DrawEllipse(bmp, 0, 0, 30, 5, kInk);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kInk), (Art{
                                                ".....####################.....",
                                                ".####....................####.",
                                                "#............................#",
                                                ".####....................####.",
                                                ".....####################.....",
                                            }));
}

// The card cell: 71 x 96 with the corner ellipses of a sprite mask (3 x 3) and of a scaled
// card (8 x 8). Every corner is pinned.
TEST(RoundRects, CardSizedCornersArePixelExact) {
  struct Case {
    int corner;
    Art fill_top_left, outline_top_left;
  } cases[] = {
      {3, {".###", "####", "####", "####"}, {".###", "#...", "#...", "#..."}},
      {8, {"..##", ".###", "####", "####"}, {"..##", ".#..", "#...", "#..."}},
  };
  for (const auto& c : cases) {
    Bitmap fill(71, 96, kWhite), outline(71, 96, kWhite);
    FillRoundRect(fill, 0, 0, 71, 96, c.corner, c.corner, kInk);
    DrawRoundRect(outline, 0, 0, 71, 96, c.corner, c.corner, kInk);
    auto flip_x = [](Art a) {
      for (auto& row : a) row = std::string(row.rbegin(), row.rend());
      return a;
    };
    // flip_x reverses every row and flip_y reverses the row order, turning the pinned top-left
    // corner into the other three.
    auto flip_y = [](Art a) { return Art(a.rbegin(), a.rend()); };
    for (const auto* bmp : {&fill, &outline}) {
      const Art& tl = bmp == &fill ? c.fill_top_left : c.outline_top_left;
      EXPECT_EQ(ToArt(*bmp, {0, 0, 4, 4}, kInk), tl) << c.corner;
      // 67 = 71 - 4 and 92 = 96 - 4 place the 4 x 4 window in the right and bottom corners of the
      // cell.
      EXPECT_EQ(ToArt(*bmp, {67, 0, 4, 4}, kInk), flip_x(tl)) << c.corner;
      EXPECT_EQ(ToArt(*bmp, {0, 92, 4, 4}, kInk), flip_y(tl)) << c.corner;
      EXPECT_EQ(ToArt(*bmp, {67, 92, 4, 4}, kInk), flip_y(flip_x(tl))) << c.corner;
    }
    // Beyond the corners the outline is the plain one-pixel frame of the cell.
    Bitmap frame(71, 96, kWhite);
    FrameRect(frame, frame.Bounds(), kInk);
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 71; ++x) {
        const bool corner = (x < 4 || x >= 67) && (y < 4 || y >= 92);
        if (!corner) {
          ASSERT_EQ(outline.Get(x, y), frame.Get(x, y)) << x << "," << y;
        }
      }
    }
  }
}

TEST(RoundRects, AreSymmetricAndTheOutlineIsTheFilledShapesEdge) {
  struct Case {
    int w, h, cw, ch;
  } cases[] = {{71, 96, 8, 8}, {20, 13, 11, 7}, {92, 124, 10, 10}, {9, 9, 9, 9},
               {40, 6, 40, 6}, {6, 40, 5, 33},  {142, 192, 16, 16}};
  for (const auto& c : cases) {
    Bitmap fill(c.w, c.h, kWhite), outline(c.w, c.h, kWhite);
    FillRoundRect(fill, 0, 0, c.w, c.h, c.cw, c.ch, kInk);
    DrawRoundRect(outline, 0, 0, c.w, c.h, c.cw, c.ch, kInk);
    EXPECT_EQ(MirrorX(fill), fill) << c.w << "x" << c.h;
    EXPECT_EQ(MirrorY(fill), fill) << c.w << "x" << c.h;
    // An outline pixel is a filled pixel with a row or column neighbour outside the shape.
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        auto in = [&](int px, int py) { return fill.Get(px, py) == kInk; };
        const bool edge =
            in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1));
        ASSERT_EQ(outline.Get(x, y) == kInk, edge) << c.w << "x" << c.h << " at " << x << "," << y;
      }
    }
  }
}

TEST(RoundRects, DegenerateArgumentsGiveTheNaturalShapes) {
  auto art = [](auto draw) {
    Bitmap bmp(12, 8, kWhite);
    draw(bmp);
    return ToArt(bmp, bmp.Bounds(), kInk);
  };
  // FrameRect takes x, y, width and height, while the round-rect and ellipse calls take left, top,
  // right and bottom. So {1, 1, 10, 6} and (1, 1, 11, 7) cover the same pixels.
  const Art frame = art([](Bitmap& b) { FrameRect(b, {1, 1, 10, 6}, kInk); });
  const Art ellipse = art([](Bitmap& b) { DrawEllipse(b, 1, 1, 11, 7, kInk); });
  const Art rounded = art([](Bitmap& b) { DrawRoundRect(b, 1, 1, 11, 7, 4, 4, kInk); });
  // Square corners are the plain frame.
  EXPECT_EQ(art([](Bitmap& b) { DrawRoundRect(b, 1, 1, 11, 7, 0, 0, kInk); }), frame);
  // Corners larger than the rectangle make the ellipse.
  EXPECT_EQ(art([](Bitmap& b) { DrawRoundRect(b, 1, 1, 11, 7, 50, 50, kInk); }), ellipse);
  // Edges given in the wrong order are put right.
  EXPECT_EQ(art([](Bitmap& b) { DrawRoundRect(b, 11, 7, 1, 1, 4, 4, kInk); }), rounded);
  // Nothing is drawn for an empty rectangle.
  EXPECT_EQ(art([](Bitmap& b) { FillRoundRect(b, 3, 3, 3, 9, 4, 4, kInk); }), art([](Bitmap&) {}));
}

TEST(RoundRects, RespectTheClip) {
  Bitmap whole(71, 96, kWhite), clipped(71, 96, kWhite);
  FillRoundRect(whole, 0, 0, 71, 96, 8, 8, kInk);
  DrawRoundRect(whole, 0, 0, 71, 96, 8, 8, Rgb(255, 0, 0));
  // The clip covers x 1 to 30 and y 50 to 95, taking in the bottom-left corner but not the left
  // column at x 0.
  const Rect clip{1, 50, 30, 46};
  clipped.SetClip(clip);
  FillRoundRect(clipped, 0, 0, 71, 96, 8, 8, kInk);
  DrawRoundRect(clipped, 0, 0, 71, 96, 8, 8, Rgb(255, 0, 0));
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 71; ++x) {
      // Inside the clip each pixel must match the unclipped drawing, with the red outline over the
      // black fill. Outside the clip the bitmap stays white.
      ASSERT_EQ(clipped.Get(x, y), clip.Contains(x, y) ? whole.Get(x, y) : kWhite) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace meldora

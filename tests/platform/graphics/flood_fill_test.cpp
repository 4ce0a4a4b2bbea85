/*
 * Pins how FloodFill spreads from a start pixel through left, right, upper and lower neighbours,
 * recolouring each reached pixel that is not the border colour. It also checks where the fill
 * stops: at the border, at the edge of the bitmap and at the clip. Results are read back with
 * ToArt, so '#' marks the ink colour.
 */
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::Art;
using testing_art::FromArt;
using testing_art::ToArt;

constexpr Pixel kBorder = Rgb(0, 0, 0);
constexpr Pixel kFill = Rgb(0, 200, 0);
const testing_art::Legend kLegend{
    {'#', kBorder}, {'.', Rgb(255, 255, 255)}, {'r', Rgb(255, 0, 0)}, {'g', kFill}};

TEST(FloodFill, FillsAroundCornersUpToTheBorderOnly) {
  // A room whose right part is reached only by going round a wall; the diagonal gap at the
  // bottom right does not let the fill out (neighbours are left, right, up and down).
  Bitmap bmp = FromArt(
      {
          "##########",
          "#..#.....#",
          "#..#.##..#",
          "#..#.rr..#",
          "#........#",
          "#######..#",
          "........#.",
      },
      kLegend);
  // (1,1) lies in the left room, so the fill must run down to the row 4 corridor and then up
  // column 4 to reach the right room.
  FloodFill(bmp, 1, 1, kBorder, kFill);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kFill), (Art{
                                                 "..........",
                                                 ".##.#####.",
                                                 ".##.#..##.",
                                                 ".##.#####.",  // red is no border: filled
                                                 ".########.",
                                                 ".......##.",
                                                 "########..",
                                             }));
  EXPECT_EQ(bmp.Get(9, 6), Rgb(255, 255, 255));  // beyond the diagonal gap
}

TEST(FloodFill, StartingOnTheBorderOrOutsideTheClipDoesNothing) {
  const Bitmap original = FromArt({"...", ".#.", "..."}, kLegend);
  Bitmap bmp = original;
  FloodFill(bmp, 1, 1, kBorder, kFill);
  FloodFill(bmp, 5, 5, kBorder, kFill);
  bmp.SetClip({0, 0, 1, 1});
  // The clip covers only (0,0), so (2,2) is outside it even though it is inside the bitmap.
  FloodFill(bmp, 2, 2, kBorder, kFill);
  EXPECT_EQ(bmp, original);
}

TEST(FloodFill, FillColourAlreadyPresentOrEqualToTheBorderStillFillsOnce) {
  Bitmap bmp = FromArt({"g.g.#.", "..g.#."}, kLegend);
  FloodFill(bmp, 1, 0, kBorder, kFill);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kFill), (Art{"####..", "####.."}));
  Bitmap same = FromArt({"....#.", "....#."}, kLegend);
  // With the fill equal to the border, the fill still ends: columns 0 to 3 take the border colour
  // and the wall in column 4 stays as it was.
  FloodFill(same, 0, 0, kBorder, kBorder);
  EXPECT_EQ(ToArt(same, same.Bounds(), kBorder), (Art{"#####.", "#####."}));
}

TEST(FloodFill, StopsAtTheClip) {
  Bitmap bmp(6, 4, Rgb(255, 255, 255));
  // The clip spans x 1 to 3 and y 1 to 2, so on this wall-less bitmap only those six pixels
  // change.
  bmp.SetClip({1, 1, 3, 2});
  FloodFill(bmp, 2, 2, kBorder, kFill);
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), kFill), (Art{"......", ".###..", ".###..", "......"}));
}

}  // namespace
}  // namespace meldora

// Regions and the inverting pen.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

using testing_art::Art;
using testing_art::Noise;
using testing_art::ToArt;

constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kInk = Rgb(0, 0, 0);

int Area(const Region& r) {
  int n = 0;
  for (const auto& row : r.Rows()) {
    for (std::size_t i = 0; i + 1 < row.size(); i += 2) n += row[i + 1] - row[i];
  }
  return n;
}

Art RegionArt(const Region& r, const Rect& area) {
  Bitmap bmp(area.Right(), area.Bottom(), kWhite);
  FillRegion(bmp, r, kInk);
  return ToArt(bmp, area, kInk);
}

TEST(Regions, UnionIntersectionAndDifference) {
  const Region a = Region::FromRect({0, 0, 4, 3});
  const Region b = Region::FromRect({2, 1, 4, 3});
  EXPECT_EQ(RegionArt(a.Union(b), {0, 0, 6, 4}), (Art{"####..", "######", "######", "..####"}));
  EXPECT_EQ(RegionArt(a.Intersect(b), {0, 0, 6, 4}), (Art{"......", "..##..", "..##..", "......"}));
  EXPECT_EQ(RegionArt(a.Difference(b), {0, 0, 6, 4}),
            (Art{"####..", "##....", "##....", "......"}));
  EXPECT_EQ(a.Union(b).Bounds(), (Rect{0, 0, 6, 4}));
  EXPECT_EQ(Area(a.Union(b)), 12 + 12 - 4);
  EXPECT_TRUE(a.Difference(a).Empty());
  EXPECT_EQ(a.Difference(a).Bounds(), Rect{});
  // Two rectangles side by side make one span per row, equal to the rectangle they cover.
  EXPECT_EQ(Region::FromRect({0, 0, 2, 2}).Union(Region::FromRect({2, 0, 3, 2})),
            Region::FromRect({0, 0, 5, 2}));
  // A hole stays a hole.
  const Region ring = Region::FromRect({0, 0, 5, 5}).Difference(Region::FromRect({1, 1, 3, 3}));
  EXPECT_FALSE(ring.Contains(2, 2));
  EXPECT_TRUE(ring.Contains(4, 2));
  EXPECT_EQ(Area(ring), 16);
  EXPECT_EQ(ring.Offset(10, 20).Bounds(), (Rect{10, 20, 5, 5}));
  EXPECT_TRUE(ring.Offset(10, 20).Contains(14, 22));
}

TEST(Regions, RoundRectRegionHasThePixelsOfTheFilledShape) {
  Bitmap drawn(71, 96, kWhite), filled(71, 96, kWhite);
  FillRoundRect(drawn, 0, 0, 71, 96, 8, 8, kInk);
  FillRegion(filled, Region::FromRoundRect(0, 0, 71, 96, 8, 8), kInk);
  EXPECT_EQ(drawn, filled);
  // The cell minus its rounded rectangle is the four cut corners: 3 pixels each at corner 8.
  const Region corners =
      Region::FromRect({0, 0, 71, 96}).Difference(Region::FromRoundRect(0, 0, 71, 96, 8, 8));
  EXPECT_EQ(Area(corners), 4 * 3);
  EXPECT_TRUE(corners.Contains(0, 0) && corners.Contains(1, 0) && corners.Contains(0, 1));
  EXPECT_TRUE(corners.Contains(70, 95) && !corners.Contains(1, 1));
}

TEST(InvertingPen, DrawingTwiceRestoresThePicture) {
  const Bitmap original = Noise(40, 30);
  Bitmap bmp = original;
  auto draw_all = [](Bitmap& b) {
    InvertLine(b, 0, 0, 39, 29);
    InvertLine(b, 39, 0, 3, 27);
    InvertFrame(b, {5, 5, 20, 10});
    InvertFrame(b, {30, 2, 1, 9});   // one pixel wide: each pixel once, not twice
    InvertFrame(b, {2, 28, 12, 1});  // one pixel high
    InvertRect(b, {10, 10, 25, 25});
    InvertRoundRectOutline(b, 1, 1, 39, 29, 8, 8);
    InvertRegion(b, Region::FromRoundRect(0, 0, 40, 30, 16, 16)
                        .Difference(Region::FromRoundRect(20, 0, 60, 30, 16, 16)));
  };
  draw_all(bmp);
  EXPECT_NE(bmp, original);
  draw_all(bmp);
  EXPECT_EQ(bmp, original);
}

TEST(InvertingPen, ComplementsTheColourAndKeepsAlpha) {
  Bitmap bmp(3, 3, Argb(0x80, 0x12, 0x34, 0x56));
  InvertFrame(bmp, {0, 0, 1, 3});  // a one-pixel-wide frame is its single column
  EXPECT_EQ(bmp.Get(0, 1), Argb(0x80, 0xED, 0xCB, 0xA9));
  EXPECT_EQ(bmp.Get(1, 1), Argb(0x80, 0x12, 0x34, 0x56));
  bmp.SetClip({0, 0, 2, 1});
  InvertRect(bmp, bmp.Bounds());
  EXPECT_EQ(ToArt(bmp, bmp.Bounds(), Rgb(0x12, 0x34, 0x56)), (Art{"#.#", ".##", ".##"}));
}

// The mark of a partly covered card at a scaled size: invert the cell minus the card's own
// rounded rectangle plus the part of the next card's rounded rectangle inside the cell, then
// every column of the cell. Exactly the visible rounded strip of the card ends up inverted.
TEST(InvertingPen, CardMarkInvertsOnlyTheVisibleRoundedStrip) {
  const int w = 92, h = 124, r = 10, x = 0, xn = 40;
  const Rect cell{x, 0, w, h};
  const Region own = Region::FromRoundRect(x, 0, x + w, h, r, r);
  const Region next = Region::FromRoundRect(xn, 0, xn + w, h, r, r);
  const Region twice =
      Region::FromRect(cell).Difference(own).Union(next.Intersect(Region::FromRect(cell)));
  const Bitmap original = Noise(200, h);
  Bitmap bmp = original;
  InvertRegion(bmp, twice);
  InvertRect(bmp, cell);
  const Region visible = own.Difference(next);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < 200; ++px) {
      const Pixel want =
          visible.Contains(px, py) ? Inverted(original.Get(px, py)) : original.Get(px, py);
      ASSERT_EQ(bmp.Get(px, py), want) << px << "," << py;
    }
  }
  // The next card's rounded left corners leave the covered edge's corner pixels visible.
  EXPECT_TRUE(visible.Contains(xn, 0));
  EXPECT_FALSE(visible.Contains(xn + 5, 0));
}

}  // namespace
}  // namespace meldora

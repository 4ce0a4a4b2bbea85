// Pixels of the card drawer: the frame and picture of a normal card, fitted pictures with
// rounded corners, and the inverted mark of a chosen hand card.
#include "ui/card_drawer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/hand_order.h"
#include "platform/graphics.h"
#include "ui/table_scale.h"

namespace meldora {
namespace {

constexpr Pixel kCloth = Rgb(0, 128, 0);

CardImages& Images(double scale) {
  // One loaded cache per scale for the whole test program.
  static std::map<double, std::unique_ptr<CardImages>> cache;
  auto& slot = cache[scale];
  if (!slot) {
    slot = std::make_unique<CardImages>();
    slot->SetCardScale(scale);
    Options o;
    EXPECT_TRUE(slot->LoadFaces(o));
  }
  return *slot;
}

TEST(CardDrawer, NormalCardStaysInItsCellAndLeavesItsCorners) {
  CardDrawer drawer(Images(1.0));
  Bitmap t(100, 120, kCloth);
  const int x = 10, y = 12;
  drawer.DrawCard(x, y, CardFromAscii("Qs"), t);
  for (int py = 0; py < t.Height(); ++py)
    for (int px = 0; px < t.Width(); ++px)
      if (px < x || px > x + 70 || py < y || py > y + 95) {
        ASSERT_EQ(t.Get(px, py), kCloth) << px << "," << py;
      }
  // Three pixels stay untouched at every corner.
  const Point corners[] = {{x, y},      {x + 1, y},       {x, y + 1},       {x + 70, y},
                           {x + 69, y}, {x + 70, y + 1},  {x, y + 95},      {x + 1, y + 95},
                           {x, y + 94}, {x + 70, y + 95}, {x + 69, y + 95}, {x + 70, y + 94}};
  for (Point p : corners) EXPECT_EQ(t.Get(p.x, p.y), kCloth) << p.x << "," << p.y;
  // The frame and the picture.
  EXPECT_EQ(t.Get(x + 2, y), Rgb(0, 0, 0));
  EXPECT_EQ(t.Get(x + 70, y + 50), Rgb(0, 0, 0));
  const Bitmap& face = *Images(1.0).FaceImage(CardFromAscii("Qs"));
  EXPECT_EQ(t.Get(x + 1, y + 1), face.Get(0, 0));
  EXPECT_EQ(t.Get(x + 69, y + 94), face.Get(68, 93));
}

TEST(CardDrawer, EmptyCodeDrawsNothing) {
  for (double scale : {1.0, 1.3, 2.0}) {
    CardDrawer drawer(Images(scale));
    Bitmap t(200, 220, kCloth);
    const Bitmap before = t;
    drawer.DrawCard(3, 4, kEmptyCard, t);
    EXPECT_EQ(t, before) << scale;
  }
}

TEST(CardDrawer, ScaledCardsAreResampledOnceAndRounded) {
  CardImages& images = Images(1.3);
  images.ClearFitted();
  CardDrawer drawer(images);
  Bitmap t(120, 140, kCloth);
  const TStr2 card = CardFromAscii("Kd");
  drawer.DrawCard(5, 6, card, t);
  drawer.DrawCard(5, 6, card, t);
  drawer.DrawBack(5, 6, t);
  EXPECT_EQ(images.FittedCount(), 2u);  // the face and the back, each resampled once
  Bitmap u(120, 140, kCloth);
  drawer.DrawCard(5, 6, card, u);
  const Bitmap fitted = FitPicture(*images.FacePicture(card), 92, 125, drawer.CornerRadius());
  EXPECT_EQ(drawer.CornerRadius(), 10);
  // The rounded corners show what was below; the body is the resampled picture.
  EXPECT_EQ(u.Get(5, 6), kCloth);
  EXPECT_EQ(u.Get(5 + 91, 6 + 124), kCloth);
  EXPECT_EQ(u.Get(5 + 46, 6 + 60), fitted.Get(46, 60));
  EXPECT_EQ(u.Get(5 + 46, 6), fitted.Get(46, 0));
  for (int py = 0; py < u.Height(); ++py)
    for (int px = 0; px < u.Width(); ++px)
      if (!Rect{5, 6, 92, 125}.Contains(px, py)) {
        ASSERT_EQ(u.Get(px, py), kCloth);
      }
}

TEST(CardDrawer, PictureOfTheCellSizeIsDrawnAsItIs) {
  CardImages& images = Images(2.0);
  images.ClearFitted();
  CardDrawer drawer(images);
  const Bitmap& picture = *images.FacePicture(CardFromAscii("5c"));
  Bitmap t(146, 198, kCloth), expected(146, 198, kCloth);
  drawer.DrawCard(0, 0, CardFromAscii("5c"), t);
  BlitAlpha(expected, 0, 0, picture);
  EXPECT_EQ(t, expected);
  EXPECT_EQ(images.FittedCount(), 0u);
}

// A hand of seven cards at window size 1 in its 190-pixel area overlaps.
struct MarkedHand {
  CardDrawer drawer;
  HandPositions pos;
  Bitmap hand;
  int count = 7, width;
  MarkedHand(double scale, int areaWidth) : drawer(Images(scale)), width(areaWidth) {
    CardImages& im = Images(scale);
    const int cellW = im.CardSize() == CardSizeKind::Normal ? 71 : im.CardCellWidth();
    pos = HandLayout(0, areaWidth, count, cellW);
    hand = Bitmap(areaWidth, im.CardCellHeight(), kCloth);
    const char* cards[] = {"2h", "5h", "9h", "Jc", "Qc", "3d", "As"};
    for (int i = 1; i <= count; ++i) drawer.DrawCard(pos[i], 0, CardFromAscii(cards[i - 1]), hand);
  }
};

TEST(CardDrawer, MarkInvertsOnlyTheVisibleStripAndTwiceRestores) {
  MarkedHand h(1.0, 190);
  ASSERT_LT(h.pos[5] - h.pos[4], 71);  // the cards overlap
  const Bitmap before = h.hand;
  h.drawer.InvertCardMark(h.pos, 4, h.hand, h.count, h.width);
  const int x = h.pos[4], xn = h.pos[5];
  for (int py = 0; py < 96; ++py) {
    for (int px = 0; px < 190; ++px) {
      const bool changed = h.hand.Get(px, py) != before.Get(px, py);
      if (px >= x + 2 && px < xn) {
        ASSERT_TRUE(changed) << px << "," << py;
      } else if (changed) {
        // Only the left frame lines and the next card's cut corners besides the strip.
        const bool frame = (px == x && py >= 2 && py <= 93) || (px == x + 1 && py >= 1 && py <= 94);
        const bool corner = (px == xn || px == xn + 1) && (py <= 1 || py >= 94);
        ASSERT_TRUE(frame || corner) << px << "," << py;
      }
    }
  }
  h.drawer.InvertCardMark(h.pos, 4, h.hand, h.count, h.width);
  EXPECT_EQ(h.hand, before);
  // The last card is fully visible: its whole cell is marked, and twice restores it too.
  h.drawer.InvertCardMark(h.pos, 7, h.hand, h.count, h.width);
  EXPECT_NE(h.hand.Get(h.pos[7] + 60, 50), before.Get(h.pos[7] + 60, 50));
  EXPECT_EQ(h.hand.Get(h.pos[7] + 69, 0), before.Get(h.pos[7] + 69, 0));  // cut corner kept
  h.drawer.InvertCardMark(h.pos, 7, h.hand, h.count, h.width);
  EXPECT_EQ(h.hand, before);
}

TEST(CardDrawer, ScaledMarkFollowsTheRoundedCards) {
  for (double scale : {1.3, 2.0}) {
    CardImages& im = Images(scale);
    MarkedHand h(scale, RoundHalfEven(190 * scale));
    const Bitmap before = h.hand;
    h.drawer.InvertCardMark(h.pos, 3, h.hand, h.count, h.width);
    const int x = h.pos[3], xn = h.pos[4], w = im.CardCellWidth();
    EXPECT_NE(h.hand.Get(x + 5, 60), before.Get(x + 5, 60));
    EXPECT_EQ(h.hand.Get(xn + 5, 60), before.Get(xn + 5, 60));  // covered by the next card
    EXPECT_EQ(h.hand.Get(x, 0), before.Get(x, 0));              // outside the rounded corner
    for (int py = 0; py < h.hand.Height(); ++py)
      for (int px = 0; px < h.hand.Width(); ++px)
        if (px < x || px >= x + w) {
          ASSERT_EQ(h.hand.Get(px, py), before.Get(px, py));
        }
    h.drawer.InvertCardMark(h.pos, 3, h.hand, h.count, h.width);
    EXPECT_EQ(h.hand, before) << scale;
  }
}

}  // namespace
}  // namespace meldora

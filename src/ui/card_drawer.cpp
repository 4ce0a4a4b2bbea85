/*
 * Draws card faces and backs into a target bitmap from the pictures held by the CardImages it was
 * built with. At normal size a card is a fixed picture inside a drawn black frame. At the other
 * sizes DrawFitted copies a picture of exactly the cell's size or draws a resized picture with
 * rounded corners. InvertCardMark marks a hand card by inverting pixels, and handles the overlap
 * with the next card.
 */
#include "ui/card_drawer.h"

#include "platform/graphics.h"
#include "ui/table_scale.h"

namespace meldora {

int CardDrawer::CornerRadius() const {
  // Example: a card scale of 1.5 gives 12.
  return RoundHalfEven(8 * images_.CardScale());
}

void CardDrawer::DrawFrame(int x, int y, Bitmap& t) {
  const Pixel black = Rgb(0, 0, 0);
  // Two pixels are cut at each corner, which gives the card its rounded look.
  DrawLine(t, x + 2, y, x + 68, y, black);
  DrawLine(t, x + 2, y + 95, x + 68, y + 95, black);
  // The frame spans 71 × 96 pixels from (x, y); the picture drawn at (x + 1, y + 1) fills its
  // inside.
  DrawLine(t, x, y + 2, x, y + 93, black);
  DrawLine(t, x + 70, y + 2, x + 70, y + 93, black);
}

void CardDrawer::DrawCard(int x, int y, TStr2 code, Bitmap& target) {
  // An empty code draws nothing, not even the frame.
  if (code.Empty()) return;
  if (images_.CardSize() == CardSizeKind::Normal) {
    DrawFrame(x, y, target);
    // A code with no face image still leaves the empty frame.
    if (const Bitmap* face = images_.FaceImage(code)) Blit(target, x + 1, y + 1, *face);
    return;
  }
  if (const Bitmap* picture = images_.FacePicture(code))
    DrawFitted(x, y, *picture, true, images_.CardCellWidth(), images_.CardCellHeight(), target);
}

void CardDrawer::DrawBack(int x, int y, Bitmap& target) {
  if (images_.CardSize() == CardSizeKind::Normal) {
    DrawFrame(x, y, target);
    Blit(target, x + 1, y + 1, images_.BackImage());
    return;
  }
  DrawFitted(x, y, images_.BackPicture(), true, images_.CardCellWidth(), images_.CardCellHeight(),
             target);
}

void CardDrawer::DrawFitted(int x, int y, const Bitmap& picture, bool rounded, int width,
                            int height, Bitmap& canvas) {
  if (picture.Width() == width && picture.Height() == height) {
    // A plain draw serves when there is no alpha to blend, or when the canvas has alpha, in which
    // case BlitAlpha handles the picture's alpha.
    if (!picture.HasAlpha() || canvas.HasAlpha()) {
      if (picture.HasAlpha())
        BlitAlpha(canvas, x, y, picture);
      else
        Blit(canvas, x, y, picture);
      return;
    }
    // A card is opaque but for its rounded corners: copy the opaque middle of each row and
    // blend only its ends (the same pixels as blending the whole row).
    const CardImages::OpaqueSpans& spans = images_.OpaqueSpansOf(picture);
    for (int row = 0; row < height; ++row) {
      // first..last is the row's opaque run. For width 69 with {3, 66} the code blends 0..3,
      // copies 3..66 and blends 66..69; first == last means no opaque run, and the whole row is
      // blended.
      const auto [first, last] = spans[row];
      if (first > 0 || last == first)
        BlitAlpha(canvas, x, y + row, picture, {0, row, last == first ? width : first, 1});
      if (last > first) Blit(canvas, x + first, y + row, picture, {first, row, last - first, 1});
      if (last > first && last < width)
        BlitAlpha(canvas, x + last, y + row, picture, {last, row, width - last, 1});
    }
    return;
  }
  // Resized pictures come from the CardImages cache, rounded ones cut with the corner radius;
  // their top-left pixel lies outside the rounded corner and serves as the transparent colour.
  const Bitmap& fitted = images_.Fitted(picture, width, height, rounded ? CornerRadius() : 0);
  if (rounded)
    BlitTransparent(canvas, x, y, fitted, fitted.Bounds(), fitted.Get(0, 0));
  else
    Blit(canvas, x, y, fitted);
}

void CardDrawer::InvertCardMark(const HandPositions& pos, int slot, Bitmap& t, int count,
                                int areaWidth) {
  // pos[slot + 1] is read below, so slot must lie in 1..count and be at most 35.
  if (slot < 1 || slot > count || slot > 35) return;
  const int x = pos[slot];
  const int xn = pos[slot + 1];
  const bool normal = images_.CardSize() == CardSizeKind::Normal;
  const int cellW = images_.CardCellWidth();
  // The whole card shows when it is the last one or when all cards fit side by side; otherwise
  // only the part up to the next card's left edge xn shows.
  const bool fully = slot == count || count * cellW <= areaWidth;
  if (normal) {
    // The two left columns are shortened to match the frame's cut corners.
    InvertLine(t, x, 2, x, 93);
    InvertLine(t, x + 1, 1, x + 1, 94);
    if (fully) {
      InvertRect(t, Rect::FromEdges(x + 2, 0, x + 70, 96));
      // The cut corners on the right stay as the table shows them.
      for (Point p : {Point{x + 69, 0}, Point{x + 69, 95}})
        if (t.Clip().Contains(p.x, p.y)) t.Set(p.x, p.y, Inverted(t.Get(p.x, p.y)));
    } else {
      InvertRect(t, Rect::FromEdges(x + 2, 0, xn, 96));
      // The next card's cut corners show this card's pixels.
      for (Point p : {Point{xn, 0}, Point{xn, 1}, Point{xn + 1, 0}, Point{xn, 95}, Point{xn, 94},
                      Point{xn + 1, 95}})
        if (t.Clip().Contains(p.x, p.y)) t.Set(p.x, p.y, Inverted(t.Get(p.x, p.y)));
    }
    return;
  }
  const int w = images_.CardCellWidth();
  const int h = images_.CardCellHeight();
  // Large cards use a fixed radius of 16; the other scaled sizes use CornerRadius.
  const int r = images_.CardSize() == CardSizeKind::Large ? 16 : CornerRadius();
  Region area = Region::FromRoundRect(x, 0, x + w, h, r, r);
  // An overlapped card loses the next card's rounded shape, so only its own visible part is
  // inverted.
  if (!fully) area = area.Difference(Region::FromRoundRect(xn, 0, xn + w, h, r, r));
  InvertRegion(t, area);
}

}  // namespace meldora

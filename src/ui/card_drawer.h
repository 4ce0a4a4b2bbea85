#pragma once
// The card drawer: faces, backs, the fitted drawing of a large picture into a card cell with
// rounded corners, and the inverted mark of a chosen hand card. It draws cached pictures only.
#include <array>

#include "game/cards.h"
#include "game/hand_order.h"
#include "platform/bitmap.h"
#include "ui/card_images.h"

namespace meldora {

class CardDrawer {
 public:
  explicit CardDrawer(CardImages& images) : images_(images) {}

  // One face code (its first two bytes) with the cell's top-left corner at (x, y). At normal
  // size a one-pixel black frame with open corners around the 69 x 94 picture; at the other
  // sizes the large picture fitted to the cell with rounded corners. "##" draws nothing.
  void DrawCard(int x, int y, TStr2 code, Bitmap& target);
  // The back of the current deal, likewise.
  void DrawBack(int x, int y, Bitmap& target);
  // A picture fitted to a width x height cell: as it is when it already has that size, else
  // resampled (once per picture and size) and drawn, with rounded corners when asked.
  void DrawFitted(int x, int y, const Bitmap& picture, bool rounded, int width, int height,
                  Bitmap& canvas);
  // Inverts the visible part of hand card `slot` (of `count`) in the hand's bitmap; a second
  // call restores it. `areaWidth` is the width of the hand area.
  void InvertCardMark(const HandPositions& positions, int slot, Bitmap& target, int count,
                      int areaWidth);

  // The corner ellipse of scaled cards: 8 scaled by the card scale.
  int CornerRadius() const;
  CardImages& Images() { return images_; }

 private:
  void DrawFrame(int x, int y, Bitmap& target);
  CardImages& images_;
};

}  // namespace meldora

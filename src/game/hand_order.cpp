#include "game/hand_order.h"

#include <algorithm>
#include <cmath>

namespace meldora {

int SortHandCells(HandCards& cards, HandBytes& values, HandBytes& points, int sortMode) {
  // An insertion sort on the keys, each packed with its slot (equal keys keep their slot
  // order); slots holding something that is not a card of the pack (key kHandLeftOver) follow
  // in slot order.
  TStr2* c = &*cards.begin();  // slot s is entry s - 1
  std::uint8_t* v = &*values.begin();
  std::uint8_t* p = &*points.begin();
  int order[kHandSlots];
  int n = 0;
  for (int s = 0; s < kHandSlots; ++s) {
    if (c[s].Empty()) continue;
    const int k = HandSortKey(c[s], v[s], sortMode) * 16 + s;
    int at = n++;
    for (; at > 0 && order[at - 1] > k; --at) order[at] = order[at - 1];
    order[at] = k;
  }
  TStr2 inCards[kHandSlots];
  std::uint8_t inValues[kHandSlots], inPoints[kHandSlots];
  std::copy(c, c + kHandSlots, inCards);
  std::copy(v, v + kHandSlots, inValues);
  std::copy(p, p + kHandSlots, inPoints);
  for (int i = 0; i < n; ++i) {
    const int s = order[i] & 15;
    c[i] = inCards[s];
    v[i] = inValues[s];
    p[i] = inPoints[s];
  }
  for (int s = n; s < kHandSlots; ++s) {
    c[s] = kEmptyCard;
    v[s] = kNoValue;
    p[s] = 0;
  }
  return n;
}

void SortHand(RoundState& round, int seat) {
  round.HandCount[seat] = static_cast<std::uint8_t>(SortHandCells(
      round.Hand[seat], round.HandValue[seat], round.HandPoints[seat], round.SortMode));
}

HandPositions HandLayout(int left, int right, int n, int cardWidth) {
  HandPositions position{};
  if (n <= 0) return position;
  if (n > 36) n = 36;
  const double pitch = cardWidth + 3;
  const double w = right - left;
  if (pitch <= w / n) {
    for (int i = 1; i <= n; ++i) {
      position[i] = static_cast<int>(
          std::nearbyint(left + std::nearbyint(w / 2) - (pitch / 2) * n + (i - 1) * pitch));
    }
  } else if (n == 1) {
    position[1] = left;  // one card wider than the area: it simply starts at the left edge
  } else {
    const int step = static_cast<int>(std::trunc(w / n - (pitch - w / n) / (n - 1)));
    for (int i = 1; i <= n; ++i) position[i] = left + (i - 1) * step;
  }
  return position;
}

int HandSlotAt(const HandPositions& positions, int count, int cardWidth, int x) {
  for (int slot = std::min(count, 36); slot >= 1; --slot)
    if (x >= positions[slot] && x < positions[slot] + cardWidth) return slot;
  return 0;
}

}  // namespace meldora

#include "game/hand_order.h"

#include <cmath>

namespace meldora {

int SortHandCells(HandCards& cards, HandBytes& values, HandBytes& points, int sortMode) {
  // An insertion sort on the keys: equal keys keep their slot order, and slots holding
  // something that is not a card of the pack (key kHandLeftOver) follow in slot order.
  TStr2* c = &*cards.begin();  // slot s is entry s - 1
  std::uint8_t* v = &*values.begin();
  std::uint8_t* p = &*points.begin();
  TStr2 outCards[kHandSlots];
  std::uint8_t outValues[kHandSlots], outPoints[kHandSlots];
  int key[kHandSlots];
  int n = 0;
  for (int s = 0; s < kHandSlots; ++s) {
    if (c[s].Empty()) continue;
    const int k = HandSortKey(c[s], v[s], sortMode);
    int at = n;
    while (at > 0 && key[at - 1] > k) {
      key[at] = key[at - 1];
      outCards[at] = outCards[at - 1];
      outValues[at] = outValues[at - 1];
      outPoints[at] = outPoints[at - 1];
      --at;
    }
    key[at] = k;
    outCards[at] = c[s];
    outValues[at] = v[s];
    outPoints[at] = p[s];
    ++n;
  }
  for (int s = 0; s < n; ++s) {
    c[s] = outCards[s];
    v[s] = outValues[s];
    p[s] = outPoints[s];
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

std::array<int, 37> HandLayout(int left, int right, int n, int cardWidth) {
  std::array<int, 37> position{};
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

}  // namespace meldora

#include "game/hand_order.h"

#include <algorithm>
#include <cmath>

namespace meldora {

namespace {
constexpr char kSuitOrder[4] = {kHearts, kClubs, kDiamonds, kSpades};
}

int SortHandCells(HandCards& cards, HandBytes& values, HandBytes& points, int sortMode) {
  HandCards outCards{kEmptyCard};
  HandBytes outValues{kNoValue};
  HandBytes outPoints{0};
  int n = 0;
  bool taken[kHandSlots + 1] = {};
  auto take = [&](int slot) {
    if (taken[slot]) return;
    taken[slot] = true;
    ++n;
    outCards[n] = cards[slot];
    outValues[n] = values[slot];
    outPoints[n] = points[slot];
  };
  if (sortMode == 1) {
    for (int v = 1; v <= 13; ++v) {
      for (int slot = 1; slot <= kHandSlots; ++slot) {
        if (!cards[slot].Empty() && values[slot] == v) take(slot);
      }
    }
  } else {
    for (char suit : kSuitOrder) {
      for (int v = 1; v <= 13; ++v) {
        for (int slot = 1; slot <= kHandSlots; ++slot) {
          if (!cards[slot].Empty() && cards[slot].Suit == suit && values[slot] == v) take(slot);
        }
      }
    }
  }
  // A slot holding something that is not a card of the pack is kept rather than dropped.
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    if (!cards[slot].Empty()) take(slot);
  }
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    cards[slot] = outCards[slot];
    values[slot] = outValues[slot];
    points[slot] = outPoints[slot];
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

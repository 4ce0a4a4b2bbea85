/*
 * Small helpers over the game state: the pending action, the last filled table cell, the clock
 * seed and the per-kind cycle, sending and seat-number rules.
 */
#include "game/round_state.h"

#include <chrono>

namespace meldora {

void RoundState::ClearPending() {
  SelCount = 0;
  SelSlots.Fill(0);
  SelKind = SelectionKind::Single;
}

int RoundState::LastOccupiedCell(int upTo) const {
  if (upTo > TableCell.kSize) upTo = TableCell.kSize;
  // Raw access skips the bounds check, so upTo is clamped to 64 first; cells 3 and 5 filled with
  // upTo 30 gives 5.
  const TStr2* cells = &*TableCell.begin();  // cell c is entry c - 1
  for (int cell = upTo; cell >= 1; --cell) {
    if (!cells[cell - 1].Empty()) return cell;
  }
  return 0;
}

std::uint32_t GameState::ClockSeed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32));
}

int CycleLength(GameKind kind) {
  switch (kind) {
    case GameKind::Computer:
      return 20;
    case GameKind::Rated:
      return 4;
    case GameKind::Network:
      return 4;
    case GameKind::Tournament:
      return 1;
  }
  return 20;
}

bool CycleComplete(GameKind kind, std::int32_t konNo) {
  // Rated with konNo 8 gives 8 % 4 == 0, true; konNo 0 is also true.
  return konNo % CycleLength(kind) == 0;
}

bool SendsMoves(const GameSetup& setup) {
  return (setup.Kind == GameKind::Network && setup.NetRole != 0) ||
         setup.Kind == GameKind::Tournament;
}

int PlayerNumber(const GameSetup& setup) {
  if (setup.Kind == GameKind::Tournament) return setup.TourChair;
  if (setup.NetRole >= 1 && setup.NetRole <= 4) return setup.NetRole;
  return 1;
}

}  // namespace meldora

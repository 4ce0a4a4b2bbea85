// What a hand and the table leave unseen of a card, and whether rows share a card.
#include <algorithm>

#include "ai/evaluate_hand.h"

namespace meldora {

int UnseenCard(const Board& board, const HandCards& hand, TStr2 card) {
  const int index = PackIndex(card);
  if (index < 0) return 1;
  int seen = board.Seen.Card[index];
  for (int s = 1; s <= kHandSlots; ++s) seen += hand[s] == card ? 1 : 0;
  return 1 - seen;
}

int UnseenOfRank(const Board& board, const HandCards& hand, char rank) {
  const int index = RankIndex(rank);
  if (index < 0) return 4;
  int seen = board.Seen.Rank[index];
  for (int s = 1; s <= kHandSlots; ++s) seen += !hand[s].Empty() && hand[s].Rank == rank ? 1 : 0;
  return 4 - seen;
}

bool RowsDisjoint(const std::array<TStr2, 10>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Empty()) continue;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      if (cells[j] == cells[i]) return false;
    }
  }
  return true;
}

}  // namespace meldora

#pragma once
// The judgement of a hand: every way of splitting it into possible combinations (rows) is
// scored, and the best split with its score is returned. Pure; reads the heap and the table
// only to learn which cards are visible and which cards the table would accept.
#include <array>
#include <cstdint>

#include "ai/board.h"
#include "ai/comb_row.h"
#include "ai/split_score.h"
#include "game/round_state.h"

namespace meldora {

// Judges the hand (slots 1..11 are read; its cards in slots 1..n, two cards of a suit in
// ascending value order, as SortHand keeps them) against the heap and table of `round`.
// Returns the best score and writes the best split into `rows` (its rows, then RowEmpty);
// returns -1 and leaves `rows` as it was when the hand holds no card, more than ten cards,
// or something that is not a card of the pack with its value.
std::int32_t EvaluateHand(const RoundState& round, const HandCards& hand, const HandBytes& values,
                          const HandBytes& points, CombRows& rows);

// The same on a board read once (ReadBoard), for a hand given as slots 1..11 in entries
// 0..10 of the three arrays; `rows` may be null when only the score is wanted.
std::int32_t EvaluateHand(const Board& board, const TStr2* cards, const std::uint8_t* values,
                          const std::uint8_t* points, CombRows* rows);

// The same when only a score above `floor` matters (as when the best of several hands is
// sought): returns the score when it is above `floor` and writes `rows` (when not null) as
// EvaluateHand does; otherwise returns a score at most `floor` (or -1 for no hand) and leaves
// `rows` as they were.
// Splits that cannot beat `floor` are not searched.
std::int32_t EvaluateHandAbove(const Board& board, const TStr2* cards, const std::uint8_t* values,
                               const std::uint8_t* points, CombRows* rows, std::int32_t floor);

// A card of a judged hand as the judgement reads it.
struct JudgedCard {
  TStr2 Code;
  int Value;
  int Points;
  int Suit;
  int Rank;
  int Pack;  // PackIndex
};

// How a row's outs are counted from the cards still unseen, so that the rows of a hand can be
// found once and counted for each of its trials: the unseen copies of up to two cards (pack
// indices, -1 none) and of a rank (-1 none), and when that keeps the row.
enum RecipeMode : std::uint8_t { kClosed, kNonZero, kAtLeast, kTwoWay };
struct Recipe {
  std::uint8_t Mode;
  std::int8_t Rank;
  std::int8_t Card[2];
  std::uint8_t Need;  // kAtLeast
};
inline constexpr Recipe kClosedRow{kClosed, -1, {-1, -1}, 0};
struct RowCandidate {
  std::uint16_t Slots;
  bool Close;
  std::uint8_t Types;
  std::int16_t Summ;
  Recipe Outs;
};
// The rows of two to five cards of a hand of up to eleven, by size, in the judgement's order.
struct RowCandidates {
  RowCandidate Rows[6][462];
  int Count[6] = {};
};

// A hand read once and judged without one card at a time, as the computer player's trials
// judge it: `order` lists the hand's non-empty entries (indices into the three arrays) in
// the order the hand is kept. The rows of the whole hand are found once.
class TrialJudge {
 public:
  TrialJudge(const Board& board, const TStr2* cards, const std::uint8_t* values,
             const std::uint8_t* points, const std::int8_t* order, int n);
  // EvaluateHandAbove of the hand, in its order, without entry `skip` (-1 keeps every card).
  std::int32_t Above(int skip, CombRows* rows, std::int32_t floor) const;

 private:
  struct Entry {
    JudgedCard Card;
    bool Valid;  // a card of the pack with its own value
    int Index;   // its entry in the arrays
  };
  const Board& board_;
  Entry entries_[kHandSlots] = {};
  int n_ = 0;
  bool shared_ = false;
  RowCandidates rows_;
};

// 1 minus the visible copies of the card (heap, table and the judged hand), and 4 minus the
// visible cards of a rank.
int UnseenCard(const Board& board, const HandCards& hand, TStr2 card);
int UnseenOfRank(const Board& board, const HandCards& hand, char rank);

// False when two non-empty cells hold the same card.
bool RowsDisjoint(const std::array<TStr2, 10>& cells);

}  // namespace meldora

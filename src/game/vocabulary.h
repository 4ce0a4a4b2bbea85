#pragma once
// The numbers of a round by name: the seats, the turn state, the round phase, the kind of the
// pending action, where a card is taken from, where cards are put, and the two questions the
// main loop asks the computer player. Each value keeps the number the game has always given
// it, because messages carry some of them as digits (a take names its source, a lay the kind
// of its cards) and the turn state is counted on (a seat's lay state is its take state + 10);
// `Number` gives that number back.
#include <cstdint>
#include <type_traits>

#include "game/cards.h"

namespace meldora {

// Seats 1..4; seat 4 is this machine's player at the bottom.
inline constexpr int kSeats = 4;
inline constexpr int kLocalSeat = 4;

// The number behind one of the values below.
template <typename E>
requires std::is_enum_v<E>
constexpr int Number(E value) {
  return static_cast<int>(value);
}

// TurnState: whose move it is and which half of it. A seat first takes a card (its take
// state, 1..4, the seat's number), then lays and discards (its lay state, 11..14).
enum class Turn : std::uint8_t {
  None = 0,       // no round dealt yet
  RoundOver = 6,  // a seat went out, the deck ran dry, or the table was lost
};
constexpr Turn TurnFromNumber(int number) {
  return static_cast<Turn>(number);
}
constexpr Turn TakeTurn(int seat) {
  return TurnFromNumber(seat);
}
constexpr Turn LayTurn(int seat) {
  return TurnFromNumber(seat + 10);
}
constexpr bool IsTakeTurn(Turn turn) {
  return Number(turn) >= 1 && Number(turn) <= kSeats;
}
constexpr bool IsLayTurn(Turn turn) {
  return Number(turn) >= 11 && Number(turn) <= 10 + kSeats;
}
// The seat whose turn it is, 0 when the round is over or not dealt.
constexpr int SeatToMove(Turn turn) {
  if (IsTakeTurn(turn)) return Number(turn);
  if (IsLayTurn(turn)) return Number(turn) - 10;
  return 0;
}

// RoundPhase: a dealt round waits for "To Begin" before anyone moves.
enum class Phase : std::uint8_t {
  None = 0,     // nothing dealt yet
  Dealt = 1,    // waiting for "To Begin"
  Playing = 2,  // "To Begin" was pressed
};

// SelKind: what the pending action holds; a lay message carries it as one digit.
enum class SelectionKind : std::uint8_t {
  Single = 1,  // one card (a discard, or a card added to the table)
  Set = 2,     // cards of one rank
  Run = 3,     // cards of one suit
};
// The kind of a selection that begins with `first` and goes on with `next`: a run when they
// share the suit, a set when they share the rank, otherwise a single card.
constexpr SelectionKind SelKindOf(TStr2 first, TStr2 next) {
  if (first.Suit == next.Suit) return SelectionKind::Run;
  if (first.Rank == next.Rank) return SelectionKind::Set;
  return SelectionKind::Single;
}

// Where TakeCard takes its card from; a take message carries it as one digit.
enum class TakeSource : std::uint8_t { Heap = 1, Deck = 2 };
constexpr TakeSource TakeSourceFromNumber(int number) {
  return static_cast<TakeSource>(number);
}

// Where PutCards puts the pending action.
enum class PutTarget : std::uint8_t { Table = 1, Heap = 2 };

// The computer player's two questions: at the start of a turn where to take a card from;
// after the take (and after every lay) what to lay or discard.
enum class ComputerMode : std::uint8_t { Take = 1, LayOrDiscard = 2 };

}  // namespace meldora

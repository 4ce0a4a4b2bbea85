// A move from another machine is checked against the game before anything acts on it, and a
// refused one changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../game/core/fixture.h"
#include "game/effects_recorder.h"
#include "game/invariants.h"
#include "net/net_apply.h"

namespace meldora {
namespace {

using testing::C;

MoveMessage Take(TakeSource s) {
  MoveMessage m;
  m.Kind = MoveKind::Take;
  m.Source = s;
  return m;
}
MoveMessage Discard(std::string_view card) {
  MoveMessage m;
  m.Kind = MoveKind::Discard;
  m.Card = C(card);
  return m;
}
// Count follows the number of cards given, and the unused slots stay kEmptyCard.
MoveMessage Lay(int cell, SelectionKind kind, std::vector<std::string_view> cards) {
  MoveMessage m;
  m.Kind = MoveKind::Lay;
  m.Cell = cell;
  m.SelKind = kind;
  m.Count = static_cast<int>(cards.size());
  m.Cards.fill(kEmptyCard);
  for (std::size_t i = 0; i < cards.size(); ++i) m.Cards[i] = C(cards[i]);
  return m;
}

// A whole, consistent round: seat 2 holds 7h 7c 7s 9d Kc 2s (and 4h, drawn from the deck, in
// its lay half); the other seats six cards each; one card on the heap; the rest in the deck.
GameState Table(Turn turn) {
  GameState g = testing::Running(turn);
  RoundState& r = g.Round;
  const bool lay = IsLayTurn(turn);
  std::vector<TStr2> order;
  for (auto c : {"7h", "7c", "7s", "9d", "Kc", "2s"}) order.push_back(C(c));
  const TStr2 drawn = C("4h");
  // Builds the deck order: the six seat-2 cards first, then every other card by number. 4h is
  // slipped in once 25 cards are placed, so it lands at Deck[26], the next card drawn.
  for (int k = 1; k <= 52; ++k) {
    const TStr2 c = CardOfNumber(k);
    if (c == drawn || std::find(order.begin(), order.end(), c) != order.end()) continue;
    if (order.size() == 25) order.push_back(drawn);
    order.push_back(c);
  }
  for (int i = 1; i <= 52; ++i) {
    r.Deck[i] = order[i - 1];
    // Points use ace rule 1.
    r.DeckValue[i] = CardValue(r.Deck[i].Rank);
    r.DeckPoints[i] = CardPoints(r.Deck[i].Rank, 1);
  }
  // Blocks of six go to seats 2, 1, 3 and 4 in turn, so seat 2 gets Deck[1..6] and seat 4 gets
  // Deck[19..24]. Deck[25] becomes the one heap card, leaving 27 cards from Deck[26] on.
  const int seatOfBlock[4] = {2, 1, 3, 4};
  for (int b = 0; b < 4; ++b) {
    const int seat = seatOfBlock[b];
    for (int i = 1; i <= 6; ++i) {
      r.Hand[seat][i] = r.Deck[b * 6 + i];
      r.HandValue[seat][i] = r.DeckValue[b * 6 + i];
      r.HandPoints[seat][i] = r.DeckPoints[b * 6 + i];
    }
    r.HandCount[seat] = 6;
  }
  r.Heap[1] = r.Deck[25];
  r.HeapValue[1] = r.DeckValue[25];
  r.HeapPoints[1] = r.DeckPoints[25];
  r.HeapCount = 1;
  r.DeckNext = 26;
  r.DeckLeft = 27;
  // In the lay half seat 2 has already drawn. Deck[26], which is 4h, becomes its seventh card, and
  // the deck moves on by one.
  if (lay) {
    r.Hand[2][7] = r.Deck[26];
    r.HandValue[2][7] = r.DeckValue[26];
    r.HandPoints[2][7] = r.DeckPoints[26];
    r.HandCount[2] = 7;
    r.DeckNext = 27;
    r.DeckLeft = 26;
  }
  return g;
}

TEST(ReceivedMove, EachRefusalLeavesTheGameAsItWas) {
  struct Case {
    const char* name;
    Turn turn;
    int seat;
    MoveMessage move;
    bool ok;
  } cases[] = {
      {"take when due", TakeTurn(2), 2, Take(TakeSource::Deck), true},
      {"take by a seat not due", TakeTurn(1), 2, Take(TakeSource::Deck), false},
      {"take in the lay half", LayTurn(2), 2, Take(TakeSource::Deck), false},
      {"discard before the take", TakeTurn(2), 2, Discard("9d"), false},
      {"discard of a held card", LayTurn(2), 2, Discard("9d"), true},
      {"discard of a card not held", LayTurn(2), 2, Discard("Ah"), false},
      {"lay of a set", LayTurn(2), 2, Lay(1, SelectionKind::Set, {"7h", "7c", "7s"}), true},
      {"lay the rules refuse", LayTurn(2), 2, Lay(1, SelectionKind::Set, {"7h", "9d", "Kc"}),
       false},
      {"lay of a card not held", LayTurn(2), 2, Lay(1, SelectionKind::Set, {"7h", "7c", "7d"}),
       false},
      {"single card with nothing to add to", LayTurn(2), 2, Lay(1, SelectionKind::Single, {"9d"}),
       false},
  };
  // Each case starts from a fresh table that must already pass the invariants, so a later failure
  // can only come from the move.
  for (const auto& c : cases) {
    GameState g = Table(c.turn);
    ASSERT_EQ(CheckInvariants(g), "") << c.name;
    // This copy is the reference a refused move must leave untouched.
    const GameState before = g;
    EffectsRecorder fx;
    // The check and the apply must agree: an empty reason means accepted, and the apply returns
    // true only then.
    EXPECT_EQ(CheckReceivedMove(g, c.seat, c.move).empty(), c.ok) << c.name;
    EXPECT_EQ(ApplyReceivedMove(g, fx, c.seat, c.move), c.ok) << c.name;
    EXPECT_EQ(CheckInvariants(g), "") << c.name;
    if (!c.ok) {
      EXPECT_EQ(g.Round.Hand, before.Round.Hand) << c.name;
      EXPECT_EQ(g.Round.TableCell, before.Round.TableCell) << c.name;
      EXPECT_EQ(g.Round.TurnState, before.Round.TurnState) << c.name;
      EXPECT_EQ(fx.Count(RecordedEffect::Kind::CardMoved), 0) << c.name;
    } else {
      EXPECT_GT(fx.Count(RecordedEffect::Kind::CardMoved), 0) << c.name;
      // An accepted move came from another machine, so applying it moves cards but must not queue
      // a SendMove.
      EXPECT_EQ(fx.Count(RecordedEffect::Kind::SendMove), 0) << c.name;  // never announced again
    }
  }
}

TEST(ReceivedMove, NothingMovesBeforeTheBeginOrAfterTheRound) {
  GameState g = Table(TakeTurn(2));
  // Phase::Dealt marks a round that has been dealt but not begun. Turn::RoundOver comes after it
  // ends. Both refuse even a take from the heap by seat 2.
  g.Round.RoundPhase = Phase::Dealt;
  EXPECT_FALSE(CheckReceivedMove(g, 2, Take(TakeSource::Heap)).empty());
  g = Table(Turn::RoundOver);
  EXPECT_FALSE(CheckReceivedMove(g, 2, Take(TakeSource::Heap)).empty());
}

}  // namespace
}  // namespace meldora

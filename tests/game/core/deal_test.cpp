/*
 * Checks how a round is dealt through NewRound, ShuffleDeck, ChooseFirstSeat and DealBlockSeat. It
 * covers the deck contents, which six-card deck block each seat receives, the first seat, the
 * round counters, and the network and tournament variants. The two helpers turn a hand or a deck
 * block into a set of card bytes, so comparisons ignore slot order and gaps.
 */
#include "game/deal.h"

#include <gtest/gtest.h>

#include <set>

#include "fixture.h"
#include "game/effects_recorder.h"

namespace meldora {
namespace {

using K = RecordedEffect::Kind;

// Collects the bytes of every non-empty slot 1..kHandSlots, so a hand with holes or a different
// slot order still compares equal to its deck block.
std::set<std::string> CardsOf(const RoundState& r, int seat) {
  std::set<std::string> out;
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    if (!r.Hand[seat][slot].Empty()) out.insert(r.Hand[seat][slot].Bytes());
  }
  return out;
}

// Block b covers deck cells (b-1)*6+1 through b*6; for example, block 3 is cells 13..18.
std::set<std::string> DeckBlock(const RoundState& r, int block) {
  std::set<std::string> out;
  for (int i = 1; i <= 6; ++i) out.insert(r.Deck[(block - 1) * 6 + i].Bytes());
  return out;
}

// Against the computer, deck blocks 1..4 go to seats 4, 2, 1 and 3, and cell 25 opens the heap.
// That leaves DeckNext at 26 and DeckLeft at 52 - 25 = 27.
TEST(Deal, AgainstTheComputerDealsSixEachAndStartsTheHeap) {
  GameState g;
  g.Seed(7);
  EffectsRecorder fx;
  // The blank-padded name must come back as "Ann", so trailing blanks are dropped. The second
  // field is the stored round count and the third the start score, as the later asserts show.
  PlayerStart player{"Ann                 ", 0, 150, 1.5};
  NewRound(g, fx, false, &player);
  const RoundState& r = g.Round;

  std::set<std::string> deck;
  // Each of the 52 one-based cells must hold a card, and a set size of 52 proves no card appears
  // twice.
  for (int i = 1; i <= 52; ++i) {
    ASSERT_TRUE(IsCard(r.Deck[i]));
    deck.insert(r.Deck[i].Bytes());
  }
  EXPECT_EQ(deck.size(), 52u);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(r.HandCount[seat], 6);
  EXPECT_EQ(CardsOf(r, 4), DeckBlock(r, 1));
  EXPECT_EQ(CardsOf(r, 2), DeckBlock(r, 2));
  EXPECT_EQ(CardsOf(r, 1), DeckBlock(r, 3));
  EXPECT_EQ(CardsOf(r, 3), DeckBlock(r, 4));
  EXPECT_EQ(r.HeapCount, 1);
  EXPECT_EQ(r.Heap[1], r.Deck[25]);
  EXPECT_EQ(r.DeckNext, 26);
  EXPECT_EQ(r.DeckLeft, 27);
  EXPECT_EQ(r.LastOccupiedCell(kTableCells), 0);
  EXPECT_EQ(r.RoundPhase, Phase::Dealt);
  EXPECT_EQ(r.TurnState, TakeTurn(r.FirstSeat));
  EXPECT_EQ(r.SortMode, 2);
  EXPECT_TRUE(r.GameActive);
  EXPECT_FALSE(r.ExitAllowed);
  EXPECT_EQ(g.Buttons.Label7, Button7Label::ToBegin);
  EXPECT_TRUE(g.Buttons.Enabled7);
  EXPECT_FALSE(g.Buttons.Enabled8);
  EXPECT_EQ(g.Totals.SeatNames[4], "Ann");
  EXPECT_EQ(g.Totals.SeatNames[1], "PC");
  EXPECT_EQ(g.Totals.StartScore, 150);
  // Exactly one sound is expected from a fresh deal.
  EXPECT_EQ(fx.Sounds(), std::vector<std::string>{"WTasoKo"});
  EXPECT_TRUE(fx.Messages().empty());  // nothing is sent in a game against the computer
}

// Equal seeds must shuffle equally. Shuffling again from rb continues that generator's sequence,
// so the second deck differs.
TEST(Deal, TheSameSeedGivesTheSameDeck) {
  RoundState a, b;
  std::mt19937 ra(42), rb(42);
  ShuffleDeck(a, 1, ra);
  ShuffleDeck(b, 1, rb);
  EXPECT_EQ(a.Deck, b.Deck);
  ShuffleDeck(b, 1, rb);
  EXPECT_NE(a.Deck, b.Deck);
}

// KonNo is the stored count plus one. In the table, the first seat is the stored count mod 4, plus
// 1: 7 gives 3 + 1 = 4, and 8 gives 0 + 1 = 1.
TEST(Deal, FirstSeatAgainstTheComputerFollowsTheStoredRoundCount) {
  struct Case {
    int storedKonNo, seat;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 4}, {8, 1}};
  for (const auto& c : cases) {
    GameState g;
    g.Seed(1);
    NullEffects fx;
    PlayerStart player{"Bo", c.storedKonNo, 0, 0.0};
    NewRound(g, fx, false, &player);
    EXPECT_EQ(g.Totals.KonNo, c.storedKonNo + 1);
    EXPECT_EQ(g.Round.FirstSeat, c.seat) << "stored " << c.storedKonNo;
  }
}

// For every SessionKon, each machine picks its own local seat. Mapping that seat back through
// localOf must name the same network player that machine 1 named.
TEST(Deal, FirstSeatInNetworkPlayAgreesAcrossMachines) {
  // Each machine numbers the seats from its own view; all must point at the same player.
  // Local seat of network seat n on the machine of player p (the seating of the network game).
  const int localOf[5][5] = {
      {}, {0, 4, 2, 1, 3}, {0, 2, 4, 3, 1}, {0, 3, 1, 4, 2}, {0, 1, 3, 2, 4}};
  for (int sessionKon = 1; sessionKon <= 4; ++sessionKon) {
    int firstPlayer = 0;
    for (int p = 1; p <= 4; ++p) {
      GameSetup s;
      s.Kind = GameKind::Network;
      s.NetRole = p;
      GameTotals t;
      t.SessionKon = sessionKon;
      const int seat = ChooseFirstSeat(s, t);
      int player = 0;
      // Inverse lookup: finds the network seat n whose local seat on machine p is the chosen seat.
      for (int n = 1; n <= 4; ++n) {
        if (localOf[p][n] == seat) player = n;
      }
      if (p == 1) firstPlayer = player;
      EXPECT_EQ(player, firstPlayer) << "SessionKon " << sessionKon << " machine " << p;
    }
  }
  // The deal blocks agree in the same way: player p always receives block p.
  for (int p = 1; p <= 4; ++p) {
    // DealBlockSeat must equal localOf, so block n lands with network player n whatever machine
    // deals it.
    for (int block = 1; block <= 4; ++block) {
      EXPECT_EQ(DealBlockSeat(p, block), localOf[p][block]) << p << " " << block;
    }
  }
}

// With NotCounted set, a continuing deal leaves SessionKon and KonNo alone and clears the flag, so
// the next deal counts again. KonNo 11 here is the stored 10 plus one.
TEST(Deal, NotCountedDealKeepsTheCountersAndTheNextIsCountedAgain) {
  GameState g;
  g.Seed(3);
  NullEffects fx;
  PlayerStart player{"Cy", 10, 0, 0.0};
  NewRound(g, fx, false, &player);
  EXPECT_EQ(g.Totals.SessionKon, 1);
  EXPECT_EQ(g.Totals.KonNo, 11);
  g.Setup.NotCounted = true;
  NewRound(g, fx, true);
  EXPECT_EQ(g.Totals.SessionKon, 1);
  EXPECT_EQ(g.Totals.KonNo, 11);
  EXPECT_FALSE(g.Setup.NotCounted);
  NewRound(g, fx, true);
  EXPECT_EQ(g.Totals.SessionKon, 2);
  EXPECT_EQ(g.Totals.KonNo, 12);
  // A new game counts its first deal even when a flag was left over.
  g.Setup.NotCounted = true;
  // A new game restarts SessionKon at 1 even though NotCounted is set.
  NewRound(g, fx, false, &player);
  EXPECT_EQ(g.Totals.SessionKon, 1);
}

// Continuing (true) keeps per-seat penalties, balances and FaceUpSwitch. A new game (false) with a
// player resets all three.
TEST(Deal, ContinuingKeepsTheTotalsANewGameClearsThem) {
  GameState g;
  g.Seed(5);
  NullEffects fx;
  PlayerStart player{"Di", 0, 0, 0.0};
  NewRound(g, fx, false, &player);
  g.Totals.SeatPenalty[2] = 14;
  g.Totals.SeatBalance[2] = -56;
  g.FaceUpSwitch = true;
  NewRound(g, fx, true);
  EXPECT_EQ(g.Totals.SeatPenalty[2], 14);
  EXPECT_EQ(g.Totals.SeatBalance[2], -56);
  EXPECT_TRUE(g.FaceUpSwitch);
  NewRound(g, fx, false, &player);
  EXPECT_EQ(g.Totals.SeatPenalty[2], 0);
  EXPECT_EQ(g.Totals.SeatBalance[2], 0);
  EXPECT_FALSE(g.FaceUpSwitch);
}

// A client at NetRole 4 with AwaitDeal gets no cards and a disabled button 7, and shows
// AwaitingServer speech at local seat 1, which is localOf[4][1].
TEST(Deal, ANetworkClientWaitingForItsFirstDealDealsNothing) {
  GameState g;
  g.Setup.Kind = GameKind::Network;
  g.Setup.NetRole = 4;
  g.Setup.AwaitDeal = true;
  EffectsRecorder fx;
  NewRound(g, fx, false);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(g.Round.HandCount[seat], 0);
  EXPECT_FALSE(g.Buttons.Enabled7);
  bool waiting = false;
  for (const auto& e : fx.Effects()) {
    if (e.What == K::Speech && e.Line.Kind == SpeechKind::AwaitingServer) {
      waiting = true;
      EXPECT_EQ(e.Seat, 1);  // client at network seat 4 draws the server at local seat 1
    }
  }
  EXPECT_TRUE(waiting);
}

// A server with two clients must emit exactly one Deal message. A client with role 3 deals the
// same deck by its own seating: block 3 goes to its seat 4 and block 1 to its seat 3, matching
// localOf[3].
TEST(Deal, AServerSendsTheDealAndAClientDealsTheReceivedDeckByItsRole) {
  GameState server;
  server.Seed(11);
  server.Setup.Kind = GameKind::Network;
  server.Setup.NetRole = 1;
  server.Setup.NetClients = 2;
  EffectsRecorder fx;
  NewRound(server, fx, false);
  ASSERT_EQ(fx.Messages().size(), 1u);
  EXPECT_EQ(fx.Messages()[0].Kind, MoveKind::Deal);
  EXPECT_TRUE(server.Buttons.Enabled7);

  GameState client;
  client.Setup.Kind = GameKind::Network;
  client.Setup.NetRole = 3;
  // The client gets the server's deck together with its parallel value and points arrays before
  // NewRound.
  client.Round.Deck = server.Round.Deck;
  client.Round.DeckValue = server.Round.DeckValue;
  client.Round.DeckPoints = server.Round.DeckPoints;
  NullEffects none;
  NewRound(client, none, false);
  EXPECT_EQ(CardsOf(client.Round, 4), DeckBlock(server.Round, 3));
  EXPECT_EQ(CardsOf(client.Round, 3), DeckBlock(server.Round, 1));
  EXPECT_FALSE(client.Buttons.Enabled7);
}

// With hands already in place, NewRound must neither reshuffle nor replace them. Only chair 1 gets
// button 7, and a move timer effect is expected on either chair.
TEST(Deal, ATournamentTableKeepsTheHandsItReceivedAndOnlyChairOneBegins) {
  for (int chair : {1, 3}) {
    GameState g;
    g.Setup.Kind = GameKind::Tournament;
    g.Setup.TourChair = chair;
    std::mt19937 random(5);
    ShuffleDeck(g.Round, 1, random);
    // The tournament layer has placed the deal before the round starts.
    for (int seat = 1; seat <= 4; ++seat) {
      for (int i = 1; i <= 6; ++i) {
        // Seat s takes deck cells (s-1)*6+1..s*6; for example, seat 3 takes cells 13..18.
        const int cell = (seat - 1) * 6 + i;
        g.Round.Hand[seat][i] = g.Round.Deck[cell];
        g.Round.HandValue[seat][i] = g.Round.DeckValue[cell];
        g.Round.HandPoints[seat][i] = g.Round.DeckPoints[cell];
      }
    }
    // A snapshot taken before NewRound, so the asserts can compare the deck and the hands against
    // it.
    const RoundState dealt = g.Round;
    EffectsRecorder fx;
    NewRound(g, fx, false);
    EXPECT_EQ(g.Round.Deck, dealt.Deck);  // no shuffle
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(g.Round.HandCount[seat], 6);
      EXPECT_EQ(CardsOf(g.Round, seat), CardsOf(dealt, seat));
    }
    EXPECT_EQ(g.Buttons.Enabled7, chair == 1);
    EXPECT_EQ(g.Round.FirstSeat, ChooseFirstSeat(g.Setup, g.Totals));
    EXPECT_GT(fx.Count(K::MoveTimer), 0);
  }
}

// Ace points are fixed when a deck is built. Changing AceValue leaves the current hands and deck
// at 1, and only the next NewRound rebuilds them with 11.
TEST(Deal, AceValueReachesOnlyDecksBuiltAfterTheChange) {
  GameState g;
  g.Seed(9);
  NullEffects fx;
  NewRound(g, fx, false);
  // Gathers the points of every ace in the hands and the whole deck; one value in the set means
  // all aces agree.
  auto acePoints = [](const RoundState& r) {
    std::set<int> points;
    for (int seat = 1; seat <= 4; ++seat) {
      for (int slot = 1; slot <= r.HandCount[seat]; ++slot) {
        if (r.Hand[seat][slot].Rank == kAceRank) points.insert(r.HandPoints[seat][slot]);
      }
    }
    for (int i = 1; i <= 52; ++i) {
      if (r.Deck[i].Rank == kAceRank) points.insert(r.DeckPoints[i]);
    }
    return points;
  };
  EXPECT_EQ(acePoints(g.Round), std::set<int>{1});
  g.Setup.AceValue = 11;  // changed in the menu between deals
  EXPECT_EQ(acePoints(g.Round), std::set<int>{1});
  NewRound(g, fx, true);
  EXPECT_EQ(acePoints(g.Round), std::set<int>{11});
}

}  // namespace
}  // namespace meldora

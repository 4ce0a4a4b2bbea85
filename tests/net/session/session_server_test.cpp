// The server's side of the session against peers played by the test: seats by hello, the
// welcome to the sender, the relay, and every kind of message a hostile client may send.
#include <gtest/gtest.h>

#include <functional>

#include "game/effects_recorder.h"
#include "game/invariants.h"
#include "game/turns.h"
#include "net/net_protocol.h"
#include "net/net_session.h"
#include "session_rig.h"

namespace meldora {
namespace {

struct Observer : NetObserver {
  std::vector<std::string> Events;
  void PlayerJoined(int seat, std::string_view name) override {
    Events.push_back("joined " + std::to_string(seat) + " " + std::string(name));
  }
  void Welcomed(int seat) override { Events.push_back("welcomed " + std::to_string(seat)); }
  void NamesChanged() override { Events.push_back("names"); }
  void NoGame() override { Events.push_back("no game"); }
  void ServeFailed(std::string_view text) override {
    Events.push_back("serve failed " + std::string(text));
  }
  void RoundDealt() override { Events.push_back("dealt"); }
  void ChatLine(int seat, std::string_view text) override {
    Events.push_back("chat " + std::to_string(seat) + " " + std::string(text));
  }
  void GameBroken(NetFailReason) override { Events.push_back("broken"); }
  bool Saw(std::string_view e) const {
    return std::find(Events.begin(), Events.end(), e) != Events.end();
  }
};

std::string Hello(std::string_view name) {
  return HelloMessage(name);
}

// A server with two seated clients (Ann on connection 1, network seat 2; Bob on connection 2,
// network seat 3), the table open and the first round begun. Network seat 3 (local seat 1)
// moves first.
struct Server : testing::SessionRig<Observer> {
  void Serve() {
    game.Seed(11);
    ASSERT_TRUE(session.StartServing(25666, "Host"));
  }
  void Join(int conn, std::string_view name) {
    wire->Sink->Accepted(conn);
    wire->Sink->Data(conn, Hello(name));
  }
  void Open() {
    session.Confirm();
    PlayerStart p;
    p.Name = "Host";
    session.OpenTable(p, 1);
  }
  void Begin() { ASSERT_TRUE(PressButton7(game, session.Effects())); }
  void SetUp() {
    Serve();
    Join(1, "Ann");
    Join(2, "Bob");
    Open();
    Begin();
    wire->Sent.clear();
  }
  // The bytes a connection got since the last Clear.
  std::string To(int conn) { return wire->Sent[conn]; }
  void Send(int conn, std::string_view bytes) { wire->Sink->Data(conn, bytes); }
  std::string Cards(int localSeat, int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += game.Round.Hand[localSeat][i].Bytes();
    return s;
  }
};

TEST(ServerSession, SeatsBelongToHellosAndTheWelcomeGoesToTheSender) {
  Server s;
  s.Serve();
  // A stray connection (a port scan) comes first and says nothing; then two clients connect,
  // the later one says hello first.
  s.wire->Sink->Accepted(1);
  s.wire->Sink->Accepted(2);
  s.wire->Sink->Accepted(3);
  s.Send(3, Hello("Ann"));
  EXPECT_EQ(s.To(3), "connect2+2HostAnn PC  PC  ");
  EXPECT_EQ(s.To(1), "");
  EXPECT_EQ(s.To(2), "");
  // Another game's hello gets no answer and no seat.
  s.Send(2, "qov6325connect1Eve ");
  EXPECT_EQ(s.To(2), "");
  s.Send(2, Hello("Bob"));
  EXPECT_EQ(s.To(2), "connect2+3HostAnn Bob PC  ");
  EXPECT_EQ(s.To(3), "connect2+2HostAnn PC  PC  connect3+HostAnn Bob PC  ");
  s.wire->Sink->Accepted(4);
  s.Send(4, Hello("Cy"));
  EXPECT_EQ(s.To(4), "connect2+4HostAnn Bob Cy  ");
  EXPECT_EQ(s.To(2), "connect2+3HostAnn Bob PC  connect4+HostAnn Bob Cy  ");
  // A fourth hello: no seat, its connection closed, nothing else changes.
  s.wire->Sink->Accepted(5);
  s.Send(5, Hello("Dee"));
  EXPECT_EQ(s.To(5), "");
  EXPECT_TRUE(s.wire->Closed.count(5));
  EXPECT_EQ(s.session.State().NetClients, 2);
  // The stray connection closes: nothing happens.
  s.wire->Sink->Closed(1, false, "closed");
  EXPECT_FALSE(s.session.State().Broken);
  EXPECT_EQ(s.session.State().SeatNames[2], "Ann ");  // the server's local seat 2: network seat 2
  EXPECT_EQ(s.session.State().SeatNames[1], "Bob ");  // local seat 1: network seat 3
  EXPECT_EQ(s.session.State().SeatNames[3], "Cy  ");  // local seat 3: network seat 4
  EXPECT_TRUE(s.observer.Saw("joined 2 Ann "));
  EXPECT_TRUE(s.observer.Saw("joined 4 Cy  "));
}

TEST(ServerSession, ASeatedClientLeavingTheWaitIsABrokenGame) {
  Server s;
  s.Serve();
  s.Join(1, "Ann");
  s.Join(2, "Bob");
  s.wire->Sink->Closed(1, true, "reset");
  EXPECT_TRUE(s.session.State().Broken);
  EXPECT_TRUE(s.observer.Saw("broken"));
  EXPECT_NE(s.To(2).find("abort"), std::string::npos);
}

TEST(ServerSession, UnseatedConnectionsCloseWhenPlayStartsAndLaterOnesAreTurnedAway) {
  Server s;
  s.Serve();
  s.Join(1, "Ann");
  s.wire->Sink->Accepted(2);  // never says hello
  s.Open();
  EXPECT_TRUE(s.wire->Closed.count(2));
  ASSERT_EQ(s.To(1).size(), std::string("connect2+2HostAnn PC  PC  ").size() + kDealLength);
  s.wire->Sink->Accepted(3);
  EXPECT_TRUE(s.wire->Closed.count(3));
  s.wire->Sink->Closed(2, false, "closed");
  EXPECT_FALSE(s.session.State().Broken);
}

TEST(ServerSession, AMoveIsValidatedThenRelayedOnceThenApplied) {
  Server s;
  s.SetUp();
  ASSERT_EQ(SeatToMove(s.game.Round), 1);  // network seat 3, Bob on connection 2
  const std::string take = "htake2#### ######### ######### #####3";
  // Two moves in one write: the take and the discard of the card just drawn.
  s.Send(2, take.substr(0, 20));
  EXPECT_EQ(s.To(1), "");  // not whole yet
  const TStr2 drawn = s.game.Round.Deck[s.game.Round.DeckNext];
  const std::string discard = "hputskucha" + drawn.Bytes() + "######## ######### #####3";
  s.Send(2, take.substr(20) + discard);
  EXPECT_EQ(s.To(1), take + discard);  // each relayed once, to the other client only
  EXPECT_EQ(s.To(2), "");
  EXPECT_EQ(s.game.Round.Heap[s.game.Round.HeapCount], drawn);
  EXPECT_EQ(s.game.Round.TurnState, TakeTurn(2));  // network seat 2 next
  EXPECT_EQ(CheckInvariants(s.game), "");
}

TEST(ServerSession, ChatIsCutAndRelayedByTheSeatOfItsConnection) {
  Server s;
  s.SetUp();
  s.Send(2, "s2" + std::string(30, 'x'));  // Bob (seat 3) claims seat 2
  EXPECT_EQ(s.To(1), "s3" + std::string(15, 'x'));
  EXPECT_EQ(s.To(2), "");
  EXPECT_TRUE(s.observer.Saw("chat 3 " + std::string(15, 'x')));
  s.Send(1, "s9hi");  // a seat digit outside 1..4: refused
  EXPECT_EQ(s.To(2), "");
  EXPECT_FALSE(s.session.State().Broken);
  // A chat line and a move in one read: no desynchronisation.
  const std::string take = "htake1#### ######### ######### #####3";
  s.Send(2, "s3hello" + take);
  EXPECT_EQ(s.To(1), "s3" + std::string(15, 'x') + "s3hello" + take);
  EXPECT_EQ(s.game.Round.TurnState, LayTurn(1));
  s.session.SendChat("Good luck to you all");
  EXPECT_EQ(s.To(1).substr(s.To(1).size() - 17), "s1Good luck to yo");
  EXPECT_TRUE(s.observer.Saw("chat 1 Good luck to yo"));
}

TEST(ServerSession, EveryKindOfInvalidMessageIsRefusedWholeAndBreaksTheGame) {
  const std::string fill = "#### ######### ######### #####";
  struct Case {
    const char* name;
    std::function<void(Server&)> act;
  } cases[] = {
      {"a move from a seat not due", [&](Server& s) { s.Send(1, "htake2" + fill + "2"); }},
      {"a move claiming the due seat", [&](Server& s) { s.Send(1, "htake2" + fill + "3"); }},
      {"a discard before the take",
       [&](Server& s) {
         s.Send(2, "hputskucha" + s.Cards(1, 1, 1) + "######## ######### #####3");
       }},
      {"a take in the put half",
       [&](Server& s) {
         s.Send(2, "htake2" + fill + "3");
         s.wire->Sent.clear();
         s.Send(2, "htake1" + fill + "3");
       }},
      {"a discard of a card the seat does not hold",
       [&](Server& s) {
         s.Send(2, "htake2" + fill + "3");
         s.wire->Sent.clear();
         s.Send(2, "hputskucha" + s.Cards(2, 1, 1) + "######## ######### #####3");
       }},
      {"a lay the laying rules refuse",
       [&](Server& s) {
         s.Send(2, "htake2" + fill + "3");
         s.wire->Sent.clear();
         // Two cards of seat 1 and a third: no set or run of three can hold cards of three
         // ranks and two suits at once; pick them so.
         const RoundState& r = s.game.Round;
         std::string cards;
         for (int a = 1; a <= 7 && cards.empty(); ++a)
           for (int b = 1; b <= 7 && cards.empty(); ++b)
             for (int c = 1; c <= 7 && cards.empty(); ++c) {
               const TStr2 x = r.Hand[1][a], y = r.Hand[1][b], z = r.Hand[1][c];
               if (a == b || b == c || a == c) continue;
               if (x.Rank != y.Rank && y.Rank != z.Rank && x.Rank != z.Rank &&
                   (x.Suit != y.Suit || y.Suit != z.Suit) &&
                   !(x.Suit == y.Suit && y.Suit == z.Suit))
                 cards = x.Bytes() + y.Bytes() + z.Bytes();
             }
         ASSERT_FALSE(cards.empty());
         s.Send(2, "hputsstol03201" + cards + std::string(16, '#') + "3");
       }},
      {"a count out of range",
       [&](Server& s) {
         s.Send(2, "htake2" + fill + "3");
         s.wire->Sent.clear();
         s.Send(2, "hputsstol12201" + s.Cards(1, 1, 3) + std::string(16, '#') + "3");
       }},
      {"a cell outside the row",
       [&](Server& s) {
         s.Send(2, "htake2" + fill + "3");
         s.wire->Sent.clear();
         s.Send(2, "hputsstol03299" + s.Cards(1, 1, 3) + std::string(16, '#') + "3");
       }},
      {"a client's begin", [&](Server& s) { s.Send(2, "hbegin ### ######### ######### #####3"); }},
      {"a deal from a client", [&](Server& s) { s.Send(1, DealMessage(s.game.Round, 1)); }},
      {"a welcome from a client", [&](Server& s) { s.Send(1, "connect2+2HostAnn PC  PC  "); }},
      {"64 KB of garbage", [&](Server& s) { s.Send(1, std::string(65536, '\xF0')); }},
      {"a peer that closes mid-message",
       [&](Server& s) {
         s.Send(2, std::string("htake2####"));
         s.wire->Sink->Closed(2, false, "closed");
       }},
      {"a connection reset", [&](Server& s) { s.wire->Sink->Closed(1, true, "reset"); }},
  };
  for (const auto& c : cases) {
    Server s;
    s.SetUp();
    c.act(s);
    SCOPED_TRACE(c.name);
    const GameState before = s.game;
    EXPECT_TRUE(s.session.State().Broken);
    EXPECT_FALSE(s.game.Round.GameActive);
    EXPECT_TRUE(s.observer.Saw("broken"));
    EXPECT_TRUE(s.session.State().StopServing);
    EXPECT_EQ(CheckInvariants(s.game), "");
    // The honest client hears only the abort: nothing was relayed.
    const int honest = std::string(c.name).find("seat not due") != std::string::npos ||
                               std::string(c.name).find("claiming") != std::string::npos ||
                               std::string(c.name).find("from a client") != std::string::npos ||
                               std::string(c.name).find("garbage") != std::string::npos ||
                               std::string(c.name).find("reset") != std::string::npos
                           ? 2
                           : 1;
    EXPECT_EQ(s.To(honest), "abort");
    // Nothing more is read from anyone.
    s.Send(honest, "htake2" + fill + std::to_string(honest == 1 ? 2 : 3));
    EXPECT_EQ(s.game.Round.Hand, before.Round.Hand);
    s.session.MenuTick();
    EXPECT_FALSE(s.session.State().StopServing);
    EXPECT_FALSE(s.session.Active());
  }
}

TEST(ServerSession, AfterTheFourthRoundALeavingClientIsNoBrokenGame) {
  Server s;
  s.SetUp();
  s.game.Round.TurnState = Turn::RoundOver;
  s.game.Round.ExitAllowed = true;
  s.wire->Sink->Closed(1, false, "closed");
  EXPECT_FALSE(s.session.State().Broken);
  EXPECT_EQ(s.To(2), "");
  EXPECT_FALSE(s.observer.Saw("broken"));
}

TEST(ServerSession, AFailedListenIsShownNotAwaited) {
  Server s;
  s.wire->ListenError = "Address already in use";
  EXPECT_FALSE(s.session.StartServing(25666, "Host"));
  ASSERT_EQ(s.observer.Events.size(), 1u);
  EXPECT_NE(s.observer.Events[0].find("Address already in use"), std::string::npos);
  EXPECT_EQ(s.session.State().Phase, NetPhase::Idle);
  Server t;
  EXPECT_FALSE(t.session.StartServing(0, "Host"));
  EXPECT_FALSE(t.session.StartServing(65536, "Host"));
}

}  // namespace
}  // namespace meldora

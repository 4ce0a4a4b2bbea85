// A client's side of the session against a server played by the test.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/effects_recorder.h"
#include "game/invariants.h"
#include "game/turns.h"
#include "net/net_protocol.h"
#include "net/net_session.h"
#include "session_rig.h"

namespace meldora {
namespace {

// Each observer call is logged as a short string, and the tests mostly check the last one. Only an
// abort is told apart from other breaks.
struct Events : NetObserver {
  std::vector<std::string> Log;
  void PlayerJoined(int, std::string_view) override { Log.push_back("joined"); }
  void Welcomed(int seat) override { Log.push_back("welcomed " + std::to_string(seat)); }
  void NamesChanged() override { Log.push_back("names"); }
  void NoGame() override { Log.push_back("no game"); }
  void ServeFailed(std::string_view) override { Log.push_back("serve failed"); }
  void RoundDealt() override { Log.push_back("dealt"); }
  void ChatLine(int seat, std::string_view text) override {
    Log.push_back("chat " + std::to_string(seat) + " " + std::string(text));
  }
  void GameBroken(NetFailReason r) override {
    Log.push_back(r == NetFailReason::Aborted ? "broken abort" : "broken");
  }
};

// The deal message comes from a game seeded with seed and shuffled, with ace as the ace value. ace
// defaults to 1.
std::string ADeal(std::uint32_t seed, int ace = 1) {
  GameState g;
  g.Seed(seed);
  g.Setup.AceValue = ace;
  ShuffleDeck(g);
  return DealMessage(g.Round, ace);
}

const std::string kBegin = "hbegin ### ######### ######### #####1";

struct Client : testing::SessionRig<Events> {
  // A client connection is faked as connection 0. Connected, then the welcome, arrives as if the
  // server had sent it.
  void Join(std::string_view welcome = "connect2+2HostAnn PC  PC  ") {
    session.Connect("127.0.0.1", 25666, "Ann");
    wire->Sink->Connected();
    wire->Sink->Data(0, welcome);
  }
  void Open() {
    PlayerStart p;
    p.Name = "Ann";
    // With KonNo set to 17, a test can see it move to 18 when the first round is counted.
    p.KonNo = 17;
    session.OpenTable(p, 1);
  }
  void Send(std::string_view bytes) { wire->Sink->Data(0, bytes); }
  bool Broken() const { return session.State().Broken; }
};

TEST(ClientSession, HelloWelcomeWaitingTableAndTheFirstDealNotCountedAgain) {
  Client c;
  c.session.Connect("10.0.0.7", 4000, "Ann");
  EXPECT_EQ(c.wire->ConnectedTo, "10.0.0.7:4000");
  // NetFail is already set after Connect and before the connection is up.
  EXPECT_TRUE(c.session.State().NetFail);
  c.wire->Sink->Connected();
  // The hello goes out only once Connected is reported.
  EXPECT_EQ(c.wire->Sent[0], "qov6225connect1Ann ");
  // Anything before the welcome is ignored; the welcome and the first deal in one read.
  c.Send("s1early");
  c.Send("connect2+3HostBob Ann PC  " + ADeal(5, 11));
  EXPECT_EQ(c.observer.Log.back(), "welcomed 3");
  EXPECT_TRUE(c.session.State().StartConfirmed);
  EXPECT_EQ(c.session.State().NetRole, 3);
  EXPECT_EQ(c.session.State().SeatNames[3], "Host");  // client 3 shows network seat 1 at local 3
  EXPECT_EQ(c.session.State().SeatNames[1], "Bob ");
  c.Open();  // the waiting table counts round 1, then the held deal comes in uncounted
  EXPECT_EQ(c.observer.Log.back(), "dealt");
  EXPECT_FALSE(c.session.State().AwaitDeal);
  // SessionKon 1 and KonNo 18 show that round 1 was counted once, by OpenTable, and not again when
  // the held deal was applied.
  EXPECT_EQ(c.game.Totals.SessionKon, 1);
  EXPECT_EQ(c.game.Totals.KonNo, 18);
  EXPECT_EQ(c.game.Setup.AceValue, 11);  // the server's ace rule
  // Local seat 4 is this machine's own seat. Its hand holds six cards after the deal.
  EXPECT_EQ(c.game.Round.HandCount[4], 6);
  EXPECT_EQ(c.game.Round.Hand[4][1].Empty(), false);
  EXPECT_EQ(CheckInvariants(c.game), "");
  EXPECT_FALSE(c.game.Buttons.Enabled7);  // only the server begins
  c.Send(kBegin);
  EXPECT_EQ(c.game.Round.RoundPhase, Phase::Playing);
  EXPECT_EQ(c.game.Totals.SeatNames[3], "Host");
}

TEST(ClientSession, UpdatesOfLaterPlayers) {
  Client c;
  c.Join();
  // Each later update raises NetClients and renames local seats without another welcome.
  c.Send("connect3+HostAnn Bob PC  ");
  EXPECT_EQ(c.session.State().NetClients, 1);
  EXPECT_EQ(c.session.State().SeatNames[3], "Bob ");  // client 2 shows network seat 3 at local 3
  c.Send("connect4+HostAnn Bob Cy  ");
  EXPECT_EQ(c.session.State().NetClients, 2);
  EXPECT_EQ(c.session.State().SeatNames[1], "Cy  ");
}

TEST(ClientSession, NoServerMeansNoGame) {
  Client c;
  c.session.Connect("127.0.0.1", 1, "Ann");
  c.wire->Sink->Closed(0, true, "Connection refused");
  EXPECT_EQ(c.observer.Log.back(), "no game");
  EXPECT_TRUE(c.session.State().NetFail);
  // A refused connection means no game, not a broken one: Broken stays false.
  EXPECT_FALSE(c.Broken());
}

TEST(ClientSession, InvalidMessagesFromTheServerBreakTheGameAndChangeNothing) {
  const std::string fill = "#### ######### ######### #####";
  std::string twice = ADeal(3);
  // The two bytes at offset 1 are copied over those at offset 3, so the message repeats a card and
  // is no permutation.
  twice.replace(3, 2, twice.substr(1, 2));
  struct Case {
    const char* name;
    bool dealFirst, begin;
    std::string bytes;
  } cases[] = {
      {"a deal that is no permutation", false, false, twice},
      {"a deal in the middle of a round", true, true, ADeal(4)},
      {"a begin before any deal", false, false, kBegin},
      {"a move before the begin", true, false, "htake2" + fill + "1"},
      {"a hello", true, true, "qov6225connect1Eve "},
      {"garbage", true, true, std::string(65536, 'x')},
  };
  // Each case gets a fresh client, and dealFirst and begin bring it to the stage the case needs. A
  // snapshot is taken just before the bad bytes. The bytes must then break the game and leave the
  // hands and deck as they were.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Client c;
    c.Join();
    c.Open();
    if (k.dealFirst) c.Send(ADeal(9));
    if (k.begin) c.Send(kBegin);
    const GameState before = c.game;
    c.Send(k.bytes);
    EXPECT_TRUE(c.Broken());
    EXPECT_EQ(c.observer.Log.back(), "broken");
    EXPECT_EQ(c.game.Round.Hand, before.Round.Hand);
    EXPECT_EQ(c.game.Round.Deck, before.Round.Deck);
    EXPECT_FALSE(c.game.Round.GameActive);
  }
}

TEST(ClientSession, AMoveForThisMachinesOwnSeatIsRefused) {
  Client c;
  c.Join();
  c.Open();
  c.Send(ADeal(9) + kBegin);
  // The turn is forced to seat 4, this machine's own seat. A move for it must come from this
  // machine and not from the server, so the take is refused and the hand stays at six cards.
  c.game.Round.TurnState = TakeTurn(4);
  c.Send("htake2#### ######### ######### #####1");
  EXPECT_TRUE(c.Broken());
  EXPECT_EQ(c.game.Round.HandCount[4], 6);
}

TEST(ClientSession, AbortAndTheServersCloseBreakTheGameButNotAfterTheMatch) {
  {
    Client c;
    c.Join();
    c.Open();
    c.Send(ADeal(9) + kBegin + "abort");
    EXPECT_EQ(c.observer.Log.back(), "broken abort");
  }
  {
    Client c;
    c.Join();
    c.Open();
    c.Send(ADeal(9));
    c.wire->Sink->Closed(0, true, "reset");
    EXPECT_EQ(c.observer.Log.back(), "broken");
  }
  {
    Client c;
    c.Join();
    c.Open();
    c.Send(ADeal(9));
    // With the round over and exit allowed, a normal close from the server is not a broken game.
    c.game.Round.TurnState = Turn::RoundOver;
    c.game.Round.ExitAllowed = true;
    c.wire->Sink->Closed(0, false, "closed");
    EXPECT_FALSE(c.Broken());
  }
}

TEST(ClientSession, ChatGoesToTheServerWithTheOwnSeat) {
  Client c;
  c.Join("connect2+4HostAnn Bob Cy  ");
  c.Open();
  c.session.SendChat("hello everybody out there");
  // The first 19 bytes are the hello. The chat text is cut to 15 characters, "hello everybody",
  // after the seat prefix.
  EXPECT_EQ(c.wire->Sent[0].substr(19), "s4hello everybody");
  EXPECT_EQ(c.observer.Log.back(), "chat 4 hello everybody");
  // Both items arrive in one Data call. The chat must be handled and then the deal, in that order.
  c.Send("s2hi" + ADeal(9));  // a chat line and a deal in one read
  EXPECT_EQ(c.observer.Log[c.observer.Log.size() - 2], "chat 2 hi");
  EXPECT_EQ(c.observer.Log.back(), "dealt");
}

}  // namespace
}  // namespace meldora

// The receiving side of a network game, server and client, on arbitrary reads: no crash, and
// after every read the 52 cards are each in exactly one place (and the other invariants of
// the game hold), whatever the session made of the read.
//
// Input: byte 0 chooses the side (even: a server with two seated clients on connections 1
// and 2, the first round begun; odd: a client at network seat 2, table open, waiting for its
// first deal). Then reads follow as [length byte][connection byte][bytes...]; a length of 255
// means "all the rest".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../session/fake_transport.h"
#include "game/invariants.h"
#include "game/turns.h"
#include "net/net_protocol.h"
#include "net/net_session.h"

namespace {

using namespace meldora;

struct Quiet : NetObserver {
  void PlayerJoined(int, std::string_view) override {}
  void Welcomed(int) override {}
  void NamesChanged() override {}
  void NoGame() override {}
  void ServeFailed(std::string_view) override {}
  void RoundDealt() override {}
  void ChatLine(int, std::string_view) override {}
  void GameBroken(NetFailReason) override {}
};

void Check(const GameState& game) {
  if (!game.Round.GameActive && game.Round.RoundPhase == Phase::None) return;  // nothing dealt
  if (game.Setup.AwaitDeal) return;  // the waiting table holds no cards yet
  if (!CheckInvariants(game).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  auto wire = std::make_shared<testing::FakeWire>();
  GameState game;
  game.Seed(1);
  NullEffects view;
  Quiet observer;
  NetSession session(game, view, observer, std::make_unique<testing::FakeTransport>(wire));
  const bool server = data[0] % 2 == 0;
  PlayerStart player;
  if (server) {
    session.StartServing(25666, "Host");
    wire->Sink->Accepted(1);
    wire->Sink->Data(1, HelloMessage("Ann"));
    wire->Sink->Accepted(2);
    wire->Sink->Data(2, HelloMessage("Bob"));
    session.Confirm();
    player.Name = "Host";
    session.OpenTable(player, 1);
    PressButton7(game, session.Effects());
  } else {
    session.Connect("127.0.0.1", 25666, "Ann");
    wire->Sink->Connected();
    wire->Sink->Data(0, "connect2+2HostAnn PC  PC  ");
    player.Name = "Ann";
    session.OpenTable(player, 1);
  }
  Check(game);
  std::size_t at = 1;
  while (at < size) {
    std::size_t length = data[at++];
    int conn = 0;
    if (at < size) conn = data[at++] % 4;
    if (server && conn == 0) conn = 1;
    if (!server) conn = 0;
    if (length == 255 || at + length > size) length = size - at;
    wire->Sink->Data(conn, std::string_view(reinterpret_cast<const char*>(data + at), length));
    at += length;
    Check(game);
  }
  return 0;
}

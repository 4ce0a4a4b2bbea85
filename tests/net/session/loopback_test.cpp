// Whole matches over real sockets on loopback between tables with no window, all on one event
// loop under the virtual clock: every machine's transcript (deals, moves, rounds, result, with
// seats named by network seat) must be the same.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "../../support/free_port.h"
#include "game/invariants.h"
#include "net/net_protocol.h"
#include "net/net_table.h"
#include "platform/sockets.h"

namespace meldora {
namespace {

using testing::FreePort;

// One table under test with the lines it printed: Out and Err collect what the table passes to its
// two callbacks. One test resets Table to act as a killed server, and AllFinished counts such a
// machine as finished.
struct Machine {
  std::vector<std::string> Out, Err;
  std::unique_ptr<NetTable> Table;
};

// Every machine shares one virtual clock, one event loop and one port from FreePort, so a host and
// its clients meet on that port. Time moves only while the loop runs.
struct Loopback : ::testing::Test {
  VirtualClock clock;
  EventLoop loop{clock, false};
  int port = FreePort();
  std::vector<std::unique_ptr<Machine>> machines;

  Machine& Add(NetTableConfig c) {
    auto m = std::make_unique<Machine>();
    // The pointer is taken before m is moved into machines. The callbacks and the returned
    // reference then refer to the heap Machine, which stays where it is while the fixture owns it.
    Machine* raw = m.get();
    // Add always sets the fixture's current port, so a test that changes port first, as the
    // silent-server test does, points new tables at it.
    c.Port = port;
    m->Table = std::make_unique<NetTable>(
        c, [raw](const std::string& l) { raw->Out.push_back(l); },
        [raw](const std::string& l) { raw->Err.push_back(l); });
    m->Table->Start();
    machines.push_back(std::move(m));
    return *raw;
  }
  // The default wait is far longer than RunUntil's one-hour limit, so in these tests the wait does
  // not run out unless a test passes a short one.
  Machine& Host(int players, int waitSeconds = 100000) {
    NetTableConfig c;
    c.Host = true;
    c.Players = players;
    c.WaitSeconds = waitSeconds;
    c.Name = "Host";
    return Add(c);
  }
  Machine& Join(std::string name) {
    NetTableConfig c;
    c.Host = false;
    c.Name = std::move(name);
    // Join reads machines[0] as the host, so Host must be called before any Join.
    Machine& m = Add(c);
    // Each client is seated before the next connects, so seats follow the order of joining.
    const int before = static_cast<int>(machines[0]->Out.size());
    // The wait also ends when the client has finished, so a client that fails to join does not
    // stall Join until the time limit.
    RunUntil(
        [&] { return static_cast<int>(machines[0]->Out.size()) > before || m.Table->Finished(); });
    return m;
  }
  // A machine whose Table was reset counts as finished.
  bool AllFinished() const {
    for (const auto& m : machines)
      if (m->Table && !m->Table->Finished()) return false;
    return true;
  }
  // The limit is in virtual milliseconds; the default 3,600,000 is one hour of virtual time.
  void RunUntil(const std::function<bool()>& done, std::int64_t limitMs = 3'600'000) {
    const std::int64_t limit = clock.NowMs() + limitMs;
    loop.RunUntil([&] { return done() || clock.NowMs() > limit; });
    // A fatal gtest assertion inside a helper returns only from the helper, so the calling test
    // goes on after a timeout.
    ASSERT_TRUE(done()) << "timed out";
  }
  int Moves(const Machine& m) const {
    int n = 0;
    // rfind with position 0 is a prefix test: a line such as "seat 2 ..." counts as one move.
    for (const auto& l : m.Table->Transcript()) n += l.rfind("seat ", 0) == 0;
    return n;
  }
};

// The parameter is the number of clients, from 1 to 3; together with the host they fill every
// seat.
class WholeMatch : public Loopback, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMatch, EveryMachineSeesTheSameDealsMovesAndScores) {
  const int clients = GetParam();
  // For example, 3 clients give Host(4): four players.
  Host(clients + 1);
  const char* names[] = {"Ann", "Bob", "Cyril"};
  for (int i = 0; i < clients; ++i) Join(names[i]);
  RunUntil([&] { return AllFinished(); });
  const auto& reference = machines[0]->Table->Transcript();
  int rounds = 0;
  for (const auto& l : reference) rounds += l.rfind("round ", 0) == 0;
  EXPECT_EQ(rounds, 4);
  EXPECT_EQ(reference.back().rfind("result:", 0), 0u);
  for (const auto& m : machines) {
    EXPECT_EQ(m->Table->ExitCode(), 0) << (m->Err.empty() ? "" : m->Err[0]);
    EXPECT_TRUE(m->Err.empty());
    EXPECT_EQ(m->Table->Transcript(), reference);
    EXPECT_EQ(m->Out.back(), reference.back());
    EXPECT_EQ(CheckInvariants(m->Table->Game()), "");
    // SessionKon agrees with the four rounds counted in the reference transcript.
    EXPECT_EQ(m->Table->Game().Totals.SessionKon, 4);
  }
  // One line per join on the server, the names as the hellos gave them.
  EXPECT_EQ(machines[0]->Out[1], "seat 2 joined: Ann");
  if (clients == 3) {
    // The expected seat list cuts names to four characters, so "Cyril" shows as "Cyri".
    EXPECT_EQ(machines[3]->Out[0],
              "joined as seat 4: seat 1 Host, seat 2 Ann, seat 3 Bob, seat 4 Cyri");
  }
}

INSTANTIATE_TEST_SUITE_P(Clients, WholeMatch, ::testing::Values(1, 2, 3));

TEST_F(Loopback, AClientLeavingMidRoundBreaksTheGameEverywhere) {
  Machine& server = Host(3);
  Machine& ann = Join("Ann");
  Machine& bob = Join("Bob");
  // More than 12 moves on the server means play is under way when Ann leaves.
  RunUntil([&] { return Moves(*machines[0]) > 12; });
  ann.Table->Interrupt();
  RunUntil([&] { return AllFinished(); });
  // Both remaining machines must end with exit code 1 and the same message.
  for (Machine* m : {&server, &bob}) {
    EXPECT_EQ(m->Table->ExitCode(), 1);
    ASSERT_FALSE(m->Err.empty());
    EXPECT_EQ(m->Err.back(),
              "One of player has interrupted game!\nPress OK for exit to the main menu...");
    EXPECT_EQ(CheckInvariants(m->Table->Game()), "");
  }
}

TEST_F(Loopback, TheServerGoingAwayMidRoundBreaksTheGameAtEveryClient) {
  Host(3);
  Machine& ann = Join("Ann");
  Machine& bob = Join("Bob");
  RunUntil([&] { return Moves(*machines[0]) > 8; });
  machines[0]->Table.reset();  // the server's sockets close as when its process is killed
  RunUntil([&] { return ann.Table->Finished() && bob.Table->Finished(); });
  EXPECT_EQ(ann.Table->ExitCode(), 1);
  EXPECT_EQ(bob.Table->ExitCode(), 1);
  EXPECT_EQ(ann.Table->Transcript().back(), "broken");
}

TEST_F(Loopback, StrayConnectionsChangeNothing) {
  std::vector<std::string> strayGot;
  TcpConnection::Handlers h;
  h.OnData = [&](std::string_view b) { strayGot.emplace_back(b); };
  Host(2);
  // This connection and the next send nothing that the host answers. Every stray shares h, so any
  // byte the host sent to any of them would land in strayGot.
  auto early = TcpConnection::Connect("127.0.0.1", port, h);  // before the first client
  loop.RunFor(1000);
  // Another game's hello: no answer.
  auto other = TcpConnection::Connect("127.0.0.1", port, h);
  loop.RunFor(400);
  other->Send("qov6325connect1Eve ");
  loop.RunFor(1000);
  EXPECT_TRUE(strayGot.empty());
  Join("Ann");
  RunUntil([&] { return Moves(*machines[0]) > 10; });
  auto mid = TcpConnection::Connect("127.0.0.1", port, h);  // one opened and closed mid-round
  loop.RunFor(400);
  mid->Close();
  early->Close();
  other->Close();
  RunUntil([&] { return AllFinished(); });
  EXPECT_EQ(machines[0]->Table->ExitCode(), 0);
  EXPECT_EQ(machines[1]->Table->ExitCode(), 0);
  // The strays must leave the two real machines with identical transcripts.
  EXPECT_EQ(machines[0]->Table->Transcript(), machines[1]->Table->Transcript());
  EXPECT_TRUE(strayGot.empty());
}

TEST_F(Loopback, AResetConnectionOfASeatedClientBreaksTheGame) {
  Machine& server = Host(3);
  Machine& ann = Join("Ann");
  // A second client by hand on a plain socket: seated by its hello, then reset mid-round.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const std::string hello = HelloMessage("Rex");
  ASSERT_EQ(send(fd, hello.data(), hello.size(), 0), static_cast<ssize_t>(hello.size()));
  std::string got;
  // The callback reads without blocking and keeps only the bytes received, appending them to got.
  FdWatch watch(fd, kFdReadable, [&](unsigned) {
    char buf[4096];
    const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
  });
  // The wait ends once got is at least as long as a welcome, a deal and one move together.
  RunUntil([&] { return got.size() >= kWelcomeLength + kDealLength + kMoveLength; });
  // Rex joins after Ann, so its welcome begins the same way as the seat-3 welcome in the server
  // tests.
  EXPECT_EQ(got.substr(0, 10), "connect2+3");
  loop.RunFor(2000);  // the round runs on until it is the silent seat's turn
  // With SO_LINGER on and a zero timeout, close() resets the connection instead of closing it in
  // order.
  const linger reset{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(fd);
  RunUntil([&] { return server.Table->Finished() && ann.Table->Finished(); });
  EXPECT_EQ(server.Table->ExitCode(), 1);
  EXPECT_EQ(ann.Table->ExitCode(), 1);
  ASSERT_FALSE(ann.Err.empty());
  // The server and Ann must report the same error for the reset.
  EXPECT_EQ(ann.Err.back(), server.Err.back());
  EXPECT_EQ(CheckInvariants(ann.Table->Game()), "");
}

TEST_F(Loopback, NoServerMeansNoGame) {
  NetTableConfig c;
  c.Host = false;
  c.Name = "Ann";
  // No host was added, so nothing listens on the fixture's port.
  Machine& m = Add(c);  // nobody listens on the port
  RunUntil([&] { return m.Table->Finished(); });
  EXPECT_EQ(m.Table->ExitCode(), 1);
  ASSERT_FALSE(m.Err.empty());
  EXPECT_EQ(m.Err[0], "There are no accessible games");
}

TEST_F(Loopback, AServerThatNeverWelcomesIsNoGame) {
  // Listening on port 0 lets the system pick a free port. The fixture's port is then set to it, so
  // that Add connects the client there.
  TcpServer silent;  // accepts, reads nothing, answers nothing
  std::vector<std::unique_ptr<TcpConnection>> held;
  std::string error;
  ASSERT_TRUE(silent.Listen(
      0, [&](std::unique_ptr<TcpConnection> c) { held.push_back(std::move(c)); }, &error));
  port = silent.Port();
  NetTableConfig c;
  c.Host = false;
  c.Name = "Ann";
  Machine& m = Add(c);
  RunUntil([&] { return m.Table->Finished(); });
  // The server accepted exactly one connection, so the client did connect. It gave up because no
  // welcome came.
  EXPECT_EQ(held.size(), 1u);
  EXPECT_EQ(m.Table->ExitCode(), 1);
  ASSERT_FALSE(m.Err.empty());
  EXPECT_EQ(m.Err[0], "There are no accessible games");
  // The client waited at least 60 seconds of virtual time before it reported no game.
  EXPECT_GE(clock.NowMs(), 60'000);
}

TEST_F(Loopback, AServerWithNobodyJoiningGivesUp) {
  // WaitSeconds is in seconds while the clock counts milliseconds, so a wait of 5 means at least
  // 5000 ms pass before the host gives up.
  Machine& m = Host(4, 5);
  RunUntil([&] { return m.Table->Finished(); });
  EXPECT_EQ(m.Table->ExitCode(), 1);
  EXPECT_GE(clock.NowMs(), 5000);
}

TEST_F(Loopback, AfterTheWaitTheServerStartsWithThoseThatJoined) {
  // Only one of three clients joins, yet after the 5-second wait both machines play the match
  // through to exit code 0.
  Host(4, 5);
  Join("Ann");
  RunUntil([&] { return AllFinished(); });
  EXPECT_EQ(machines[0]->Table->ExitCode(), 0);
  EXPECT_EQ(machines[1]->Table->ExitCode(), 0);
}

}  // namespace
}  // namespace meldora

// TCP on the event loop: accept order, data both ways, sends larger than the socket takes at
// once, and every failure as an event rather than an exception or a signal.
#include "platform/sockets.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/clock.h"
#include "platform/event_loop.h"

namespace meldora {
namespace {

struct Sockets : ::testing::Test {
  VirtualClock clock;
  EventLoop loop{clock, false};
  TcpServer server;
  std::vector<std::unique_ptr<TcpConnection>> accepted;
  int port = 0;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.Listen(
        0, [this](std::unique_ptr<TcpConnection> c) { accepted.push_back(std::move(c)); }, &error))
        << error;
    port = server.Port();
  }
  void RunUntil(const std::function<bool()>& done) {
    Timer guard(100000, true);  // the loop always has a timer to move the clock to
    guard.SetOnTimer([] {});
    const std::int64_t limit = clock.NowMs() + 60'000'000;
    loop.RunUntil([&] { return done() || clock.NowMs() > limit; });
    ASSERT_TRUE(done());
  }
};

TEST_F(Sockets, ConnectionsAreHandedOverInAcceptOrderAndCarryDataBothWays) {
  std::string firstGot, secondGot;
  bool firstUp = false;
  TcpConnection::Handlers h1;
  h1.OnConnected = [&] { firstUp = true; };
  h1.OnData = [&](std::string_view b) { firstGot += b; };
  auto first = TcpConnection::Connect("127.0.0.1", port, h1);
  RunUntil([&] { return firstUp && accepted.size() == 1; });
  TcpConnection::Handlers h2;
  h2.OnData = [&](std::string_view b) { secondGot += b; };
  auto second = TcpConnection::Connect("localhost", port, h2);
  RunUntil([&] { return accepted.size() == 2; });
  accepted[0]->Send("to the first");
  accepted[1]->Send("to the second");
  RunUntil([&] { return firstGot.size() == 12 && secondGot.size() == 13; });
  EXPECT_EQ(firstGot, "to the first");
  EXPECT_EQ(secondGot, "to the second");

  std::string serverGot;
  bool closed = false;
  TcpConnection::Handlers back;
  back.OnData = [&](std::string_view b) { serverGot += b; };
  back.OnClosed = [&] { closed = true; };
  accepted[0]->SetHandlers(back);
  first->Send("bye");
  first->Close();
  RunUntil([&] { return closed; });
  EXPECT_EQ(serverGot, "bye");  // the data before the end
  EXPECT_FALSE(accepted[0]->Open());
}

TEST_F(Sockets, ASendLargerThanTheSocketTakesIsFinishedInOrder) {
  std::string got;
  TcpConnection::Handlers h;
  h.OnData = [&](std::string_view b) { got += b; };
  auto client = TcpConnection::Connect("127.0.0.1", port, h);
  RunUntil([&] { return accepted.size() == 1; });
  std::string big(8 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  accepted[0]->Send(big.substr(0, 5'000'000));
  EXPECT_GT(accepted[0]->Queued(), 0u);  // the kernel took only part of it
  accepted[0]->Send(big.substr(5'000'000));
  RunUntil([&] { return got.size() == big.size(); });
  EXPECT_TRUE(got == big);
  EXPECT_EQ(accepted[0]->Queued(), 0u);
}

TEST_F(Sockets, FailuresArriveAsEventsAndNeverAsSignals) {
  // Nobody listens: the refusal comes as an error event.
  TcpServer probe;
  std::string error;
  ASSERT_TRUE(probe.Listen(0, nullptr, &error));
  const int deadPort = probe.Port();
  probe.Stop();
  std::string why;
  TcpConnection::Handlers h;
  h.OnError = [&](std::string_view w) { why = std::string(w); };
  auto refused = TcpConnection::Connect("127.0.0.1", deadPort, h);
  RunUntil([&] { return !why.empty(); });
  EXPECT_FALSE(refused->Open());

  // Writing to a peer that has gone: an error event, no SIGPIPE.
  auto client = TcpConnection::Connect("127.0.0.1", port, {});
  RunUntil([&] { return accepted.size() == 1; });
  bool failed = false;
  TcpConnection::Handlers s;
  s.OnError = [&](std::string_view) { failed = true; };
  s.OnClosed = [&] { failed = true; };
  accepted[0]->SetHandlers(s);
  client->Close();
  client.reset();
  for (int i = 0; i < 200 && !failed; ++i) {
    accepted[0]->Send(std::string(65536, 'x'));
    loop.ProcessPending();
  }
  EXPECT_TRUE(failed);
}

TEST_F(Sockets, ABusyPortIsRefusedAndAFreedOneCanBeServedAgainAtOnce) {
  TcpServer second;
  std::string error;
  EXPECT_FALSE(second.Listen(port, nullptr, &error));
  EXPECT_FALSE(error.empty());
  // A connection leaves the port in TIME_WAIT; SO_REUSEADDR lets it be served again.
  auto c = TcpConnection::Connect("127.0.0.1", port, {});
  RunUntil([&] { return accepted.size() == 1; });
  accepted[0]->Close();
  c->Close();
  server.Stop();
  EXPECT_TRUE(second.Listen(port, nullptr, &error)) << error;
}

}  // namespace
}  // namespace meldora

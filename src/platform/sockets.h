#pragma once
// TCP on POSIX sockets, non-blocking and watched by the event loop: a listening server whose
// accepted connections are handed over in accept order, and connections (accepted or
// connected out). Every event arrives on the loop's thread through the handlers; no call
// blocks and nothing throws out of the loop. Sends are queued per connection and finished as
// the socket allows. A send to a peer that has gone never raises SIGPIPE.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.h"

namespace meldora {

// Ignores SIGPIPE for the whole process (idempotent). Called by every socket constructor.
void IgnoreBrokenPipes();

class TcpConnection {
 public:
  struct Handlers {
    std::function<void()> OnConnected;              // an outgoing connection is up
    std::function<void(std::string_view)> OnData;   // all bytes one readiness brought
    std::function<void()> OnClosed;                 // the peer closed
    std::function<void(std::string_view)> OnError;  // connect failed, reset, ... (then closed)
  };

  // Starts connecting to host:port (a dotted address or a name). Failures, even immediate
  // ones, arrive later through OnError.
  static std::unique_ptr<TcpConnection> Connect(std::string_view host, int port, Handlers h);
  // Wraps an accepted socket (takes the descriptor).
  TcpConnection(int fd, Handlers h);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  void SetHandlers(Handlers h) { handlers_ = std::move(h); }
  // Queues the bytes; they go out as the socket allows.
  void Send(std::string_view bytes);
  // Closes the socket now (no handler is called); queued bytes not yet sent are dropped.
  void Close();
  bool Open() const { return fd_ >= 0; }
  bool Connected() const { return connected_; }
  std::size_t Queued() const { return out_.size(); }
  // The peer's address as text (accepted connections).
  std::string PeerAddress() const;

 private:
  TcpConnection() = default;
  void OnReady(unsigned ready);
  void Watch();
  void FlushOut();
  void Fail(std::string_view why);
  void StartConnect(std::string host, int port);

  int fd_ = -1;
  bool connected_ = false;
  std::string out_;
  Handlers handlers_;
  std::unique_ptr<FdWatch> watch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TcpServer {
 public:
  // Called for every accepted connection, in accept order; the receiver sets its handlers.
  using AcceptHandler = std::function<void(std::unique_ptr<TcpConnection>)>;

  TcpServer();
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // Listens on every IPv4 address at `port` (0: any free port) with SO_REUSEADDR. False, with
  // the system's reason in `error`, when the socket cannot be bound or listen.
  bool Listen(int port, AcceptHandler onAccept, std::string* error);
  void Stop();
  bool Listening() const { return fd_ >= 0; }
  int Port() const { return port_; }

 private:
  void OnReady(unsigned ready);
  int fd_ = -1;
  int port_ = 0;
  AcceptHandler onAccept_;
  std::unique_ptr<FdWatch> watch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// IPv4 addresses of this machine's interfaces that are up, dotted, loopback left out.
std::vector<std::string> InterfaceAddresses();

}  // namespace meldora

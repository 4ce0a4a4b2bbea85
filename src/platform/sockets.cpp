/*
 * Non-blocking IPv4 TCP over POSIX sockets, driven by FdWatch callbacks from the event loop. A
 * TcpConnection either adopts an accepted descriptor or connects asynchronously. Outgoing bytes
 * queue in out_ and are flushed while the socket takes them, and OnReady turns each readiness into
 * connect completion, writes, reads and calls to the user's handlers. A handler may destroy the
 * object that called it, so each object holds a shared alive flag that its destructor clears and
 * that callbacks recheck through a weak_ptr after every handler. TcpServer accepts in batches and
 * passes each new connection to its accept handler.
 */
#include "platform/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace meldora {

namespace {

// One readiness brings at most this much: a peer cannot make one read endless.
constexpr std::size_t kReadLimit = 256 * 1024;

bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string ErrorText(int err) {
  return std::strerror(err);
}

}  // namespace

// SIGPIPE is ignored once per process through a static initializer, so writing to a closed peer
// yields EPIPE instead of ending the program.
void IgnoreBrokenPipes() {
  static const bool done = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

// ---- TcpConnection ----

TcpConnection::TcpConnection(int fd, Handlers h)
    : fd_(fd), connected_(true), handlers_(std::move(h)) {
  // The descriptor is taken as already connected, as accept4 gives it, so Send flushes at once;
  // TCP_NODELAY sends small writes without waiting to coalesce them.
  IgnoreBrokenPipes();
  MakeNonBlocking(fd_);
  const int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  Watch();
}

// Clearing the shared flag first makes posted failures and any OnReady still on the stack see the
// object as gone.
TcpConnection::~TcpConnection() {
  *alive_ = false;
  Close();
}

// Never returns null: every failure, even an immediate one, reaches OnError later from the event
// loop, after the caller holds the object.
std::unique_ptr<TcpConnection> TcpConnection::Connect(std::string_view host, int port, Handlers h) {
  IgnoreBrokenPipes();
  std::unique_ptr<TcpConnection> c(new TcpConnection());
  c->handlers_ = std::move(h);
  c->StartConnect(std::string(host), port);
  return c;
}

void TcpConnection::StartConnect(std::string host, int port) {
  // Posting defers Fail so that OnError never runs inside Connect; the weak flag drops the call if
  // the connection was destroyed meanwhile.
  auto failLater = [this](std::string why) {
    std::weak_ptr<bool> alive = alive_;
    EventLoop::Current().Post([this, alive, why] {
      if (auto a = alive.lock(); a && *a) Fail(why);
    });
  };
  if (port < 1 || port > 65535) {
    failLater("bad port");
    return;
  }
  addrinfo hints{};
  // Only IPv4 is asked for, and only the first address found is tried.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    failLater("unknown host " + host);
    return;
  }
  fd_ = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    freeaddrinfo(found);
    failLater(ErrorText(errno));
    return;
  }
  const int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int rc = connect(fd_, found->ai_addr, found->ai_addrlen);
  // errno is saved before freeaddrinfo, which may change it.
  const int err = errno;
  freeaddrinfo(found);
  if (rc != 0 && err != EINPROGRESS) {
    failLater(ErrorText(err));
    return;
  }
  // Connected (or not) is told by writability; SO_ERROR says which.
  watch_ = std::make_unique<FdWatch>(fd_, kFdWritable, [this](unsigned r) { OnReady(r); });
}

void TcpConnection::Watch() {
  watch_ = std::make_unique<FdWatch>(fd_, kFdReadable | (out_.empty() ? 0u : kFdWritable),
                                     [this](unsigned r) { OnReady(r); });
}

// Before the connection is up, bytes only queue and OnReady flushes them once connecting succeeds;
// after Close nothing is queued.
void TcpConnection::Send(std::string_view bytes) {
  if (fd_ < 0) return;
  out_.append(bytes.data(), bytes.size());
  if (connected_) FlushOut();
}

void TcpConnection::FlushOut() {
  while (fd_ >= 0 && !out_.empty()) {
    // send may take part of the queue: with 10000 bytes queued and 6000 taken, the first 6000 are
    // erased and the rest is tried again; EAGAIN leaves the remainder for the next writable
    // readiness, and a zero or other failure closes the connection through Fail.
    const ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    Fail(ErrorText(errno));
    return;
  }
  if (watch_) watch_->SetWanted(kFdReadable | (out_.empty() ? 0u : kFdWritable));
}

void TcpConnection::Close() {
  watch_.reset();
  if (fd_ >= 0) {
    // A last try to hand over what is queued, and unread bytes are drained, so that the peer
    // gets the data and an orderly end rather than a reset.
    if (connected_ && !out_.empty())
      send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    char buf[4096];
    // Draining is bounded to 64 reads of 4096 bytes, at most 256 KiB, so Close never loops on a
    // peer that keeps sending.
    for (int i = 0; i < 64 && recv(fd_, buf, sizeof buf, MSG_DONTWAIT) > 0; ++i) {
    }
    if (connected_) shutdown(fd_, SHUT_WR);
    ::close(fd_);
  }
  fd_ = -1;
  connected_ = false;
  out_.clear();
}

// The connection is closed before OnError runs, and the handler is copied so it stays valid even
// if it replaces handlers_ or destroys this object.
void TcpConnection::Fail(std::string_view why) {
  Close();
  if (handlers_.OnError) {
    auto fn = handlers_.OnError;
    fn(why);
  }
}

std::string TcpConnection::PeerAddress() const {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (fd_ < 0 || getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
  return text;
}

void TcpConnection::OnReady(unsigned ready) {
  std::weak_ptr<bool> alive = alive_;
  // True when a handler destroyed or closed the connection; the alive flag is checked before fd_,
  // so a destroyed object's members are not read.
  auto gone = [&] {
    auto a = alive.lock();
    return !a || !*a || fd_ < 0;
  };
  // While connecting, SO_ERROR tells whether the pending connect failed; a readiness without
  // writable or error bits leaves it pending.
  if (!connected_) {
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
      Fail(ErrorText(err));
      return;
    }
    if (!(ready & (kFdWritable | kFdError))) return;
    connected_ = true;
    watch_->SetWanted(kFdReadable | (out_.empty() ? 0u : kFdWritable));
    if (handlers_.OnConnected) {
      auto fn = handlers_.OnConnected;
      fn();
      if (gone()) return;
    }
    FlushOut();
    return;
  }
  if (ready & kFdWritable) {
    FlushOut();
    if (gone()) return;
  }
  if (ready & (kFdReadable | kFdError)) {
    std::string data;
    bool closed = false;
    int err = 0;
    char buf[16384];
    // The cap is checked before each 16 KiB read, so one readiness may overshoot it: at 250000
    // bytes another read can bring the total to 266384.
    while (data.size() < kReadLimit) {
      const ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n > 0) {
        data.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        closed = true;
      } else if (errno == EINTR) {
        continue;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        err = errno;
      }
      break;
    }
    // Data is delivered before an error or end of stream is acted on, so bytes that arrived just
    // before the peer closed are not lost.
    if (!data.empty() && handlers_.OnData) {
      auto fn = handlers_.OnData;
      fn(data);
      if (gone()) return;
    }
    if (err != 0) {
      Fail(ErrorText(err));
      return;
    }
    if (closed) {
      Close();
      if (handlers_.OnClosed) {
        auto fn = handlers_.OnClosed;
        fn();
      }
      return;
    }
    // An error readiness that brought no data and no end of stream is reported with the socket's
    // pending error, or a generic message when there is none.
    if ((ready & kFdError) && data.empty()) {
      int soErr = 0;
      socklen_t len = sizeof soErr;
      getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soErr, &len);
      Fail(soErr ? ErrorText(soErr) : std::string("connection lost"));
    }
  }
}

// ---- TcpServer ----

TcpServer::TcpServer() {
  IgnoreBrokenPipes();
}

TcpServer::~TcpServer() {
  *alive_ = false;
  Stop();
}

// Stop runs first, so listening again replaces the old socket. Port 0 is allowed: the kernel then
// picks one, and getsockname reads it back into port_.
bool TcpServer::Listen(int port, AcceptHandler onAccept, std::string* error) {
  Stop();
  auto failed = [&](int err) {
    if (error) *error = ErrorText(err);
    Stop();
    return false;
  };
  if (port < 0 || port > 65535) {
    if (error) *error = "bad port";
    return false;
  }
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return failed(errno);
  const int one = 1;
  // SO_REUSEADDR lets the port be bound again while old connections on it are still in TIME_WAIT.
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return failed(errno);
  if (listen(fd_, 8) != 0) return failed(errno);
  socklen_t len = sizeof a;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  onAccept_ = std::move(onAccept);
  watch_ = std::make_unique<FdWatch>(fd_, kFdReadable, [this](unsigned r) { OnReady(r); });
  return true;
}

void TcpServer::Stop() {
  watch_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TcpServer::OnReady(unsigned) {
  std::weak_ptr<bool> alive = alive_;
  // At most 16 accepts per readiness, so a burst of connections does not hold the loop; the rest
  // come at the next readiness.
  for (int i = 0; i < 16 && fd_ >= 0; ++i) {
    const int c = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN, or out of descriptors: try again at the next readiness
    }
    // With no accept handler the new connection is destroyed at the end of the iteration, which
    // closes it.
    auto conn = std::make_unique<TcpConnection>(c, TcpConnection::Handlers{});
    if (onAccept_) {
      // The handler is copied because it may call Listen or destroy the server; the alive check
      // below ends the loop when the server is gone.
      auto fn = onAccept_;
      fn(std::move(conn));
    }
    auto a = alive.lock();
    if (!a || !*a) return;
  }
}

// Lists the IPv4 addresses of interfaces that are up and not loopback, in the order getifaddrs
// gives them; the list is empty when getifaddrs fails.
std::vector<std::string> InterfaceAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
    out.emplace_back(text);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace meldora

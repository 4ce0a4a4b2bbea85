/*
 * Runs a loopback HTTP responder for tests. The constructor binds a listener on a port the kernel
 * picks and starts Serve, which polls the listener and starts one Handle thread for each accepted
 * connection. Handle reads the head up to the blank line plus Content-Length body bytes and asks
 * the handler for an Answer. It records the request under mutex_, may wait on stopped_ (DelayMs or
 * Never), then writes the bytes and closes. The destructor sets stop_ under the mutex and
 * notifies, which wakes waiting handlers and ends Serve's loop; every connection thread is joined
 * before the listener closes.
 */
#include "loopback_responder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace meldora::testing {
namespace {

int ListenOnLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0)
    std::abort();
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

}  // namespace

bool ReceivedRequest::HasHeader(const std::string& line) const {
  // The CRLF on both sides makes this match only a whole header line, so "Host: a" does not match
  // "Host: ab". Head keeps the CRLF that ends its last header, so the last line matches too. The
  // request line never matches, because no CRLF comes before it.
  return Head.find("\r\n" + line + "\r\n") != std::string::npos;
}

std::string HttpReply(const std::string& body, int status) {
  // The reason phrase is always "X". With Content-Length and Connection: close, a client can stop
  // reading at the body's end; for example, body "ok" gives Content-Length: 2.
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

LoopbackResponder::LoopbackResponder(std::function<Answer(const ReceivedRequest&)> handler)
    : handler_(std::move(handler)) {
  listener_ = ListenOnLoopback(16, port_);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackResponder::~LoopbackResponder() {
  {
    // stop_ is set under mutex_ so that a Handle thread that has just checked its wait predicate
    // cannot miss the notify that follows.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  // Joining first lets Serve leave its poll on listener_ and join every connection thread before
  // the descriptor is closed.
  thread_.join();
  ::close(listener_);
}

std::string LoopbackResponder::Base() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<ReceivedRequest> LoopbackResponder::Received() {
  std::lock_guard lock(mutex_);
  return received_;
}

void LoopbackResponder::Serve() {
  // A 20 ms poll timeout, instead of blocking in accept, lets the loop see stop_ soon after the
  // destructor sets it.
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listener_, nullptr, nullptr);
    // Only this thread touches connections_, so it needs no lock; the threads are joined only at
    // shutdown.
    if (fd >= 0) connections_.emplace_back([this, fd] { Handle(fd); });
  }
  for (std::thread& t : connections_) t.join();
}

void LoopbackResponder::Handle(int fd) {
  std::string data;
  char buf[4096];
  ReceivedRequest r;
  std::size_t headEnd = std::string::npos, want = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // A connection that stays silent for 2 s ends the read with whatever arrived. The handler
    // still runs and gets that partial request.
    if (::poll(&p, 1, 2000) <= 0) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      // Head keeps the CRLF that ends the last header, which HasHeader relies on. Body starts
      // after the four-byte blank line.
      r.Head = data.substr(0, headEnd + 2);
      std::size_t cl = r.Head.find("Content-Length: ");
      // Only this exact spelling, 16 characters long, is found. Without it, want stays 0 and the
      // head alone completes the request.
      if (cl != std::string::npos) want = std::strtoul(r.Head.c_str() + cl + 16, nullptr, 10);
    }
    // Example: headEnd 40 and want 5 need at least 49 bytes. Any bytes past that still end up in
    // Body.
    if (data.size() >= headEnd + 4 + want) break;
  }
  if (headEnd != std::string::npos) r.Body = data.substr(headEnd + 4);
  // The handler runs outside the lock on this connection's thread, so handlers for different
  // connections can run at the same time.
  Answer a = handler_(r);
  {
    std::unique_lock lock(mutex_);
    received_.push_back(r);
    if (a.Never) {
      // Never waits only for the destructor. DelayMs waits that long but ends early once stop_ is
      // set.
      stopped_.wait(lock, [this] { return stop_.load(); });
    } else if (a.DelayMs > 0) {
      stopped_.wait_for(lock, std::chrono::milliseconds(a.DelayMs),
                        [this] { return stop_.load(); });
    }
  }
  std::size_t sent = 0;
  while (sent < a.Bytes.size()) {
    // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE; a failed send
    // just stops the writing.
    ssize_t n = ::send(fd, a.Bytes.data() + sent, a.Bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

int ClosedPort() {
  int port = 0;
  int fd = ListenOnLoopback(1, port);
  ::close(fd);
  return port;
}

SilentHost::SilentHost() {
  listener_ = ListenOnLoopback(0, port_);
  // Fill the accept queue: connections that complete are queued and never accepted; once a
  // connection stays pending the queue is full and later ones are not answered either.
  for (int i = 0; i < 16; ++i) {
    // Non-blocking, so connect returns at once and the poll below shows whether the handshake
    // completed.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers_.push_back(fd);
    pollfd p{fd, POLLOUT, 0};
    // The first filler whose connection is not writable within 200 ms ends the loop. At most 16
    // fillers are made.
    if (::poll(&p, 1, 200) == 0) break;
  }
}

SilentHost::~SilentHost() {
  for (int fd : fillers_) ::close(fd);
  ::close(listener_);
}

std::string SilentHost::Base() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace meldora::testing

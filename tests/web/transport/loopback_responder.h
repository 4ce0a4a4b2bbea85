#pragma once
// A tiny HTTP responder on the loopback interface, for the transport tests: it reads each
// request (headers and a Content-Length body) on a thread of its own and answers with what the
// test's handler says.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace meldora::testing {

struct ReceivedRequest {
  std::string Head;  // request line and headers
  std::string Body;
  bool HasHeader(const std::string& line) const;
};

struct Answer {
  std::string Bytes;   // written as they are (a whole HTTP reply, or garbage)
  int DelayMs = 0;     // before anything is written
  bool Never = false;  // keep the connection open and say nothing until the responder stops
};

// A whole reply with status 200 (or another) and the body.
std::string HttpReply(const std::string& body, int status = 200);

class LoopbackResponder {
 public:
  explicit LoopbackResponder(std::function<Answer(const ReceivedRequest&)> handler);
  ~LoopbackResponder();
  std::string Base() const;  // "http://127.0.0.1:<port>/"
  int Port() const { return port_; }
  std::vector<ReceivedRequest> Received();

 private:
  void Serve();
  void Handle(int fd);
  std::function<Answer(const ReceivedRequest&)> handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<ReceivedRequest> received_;
  std::thread thread_;
  std::vector<std::thread> connections_;
};

// A port on which nothing listens.
int ClosedPort();

// A listening socket whose accept queue is full, so that a new connection is never answered.
class SilentHost {
 public:
  SilentHost();
  ~SilentHost();
  std::string Base() const;

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace meldora::testing

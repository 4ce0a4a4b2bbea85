// The session's transport on the platform's TCP sockets.
#include <map>
#include <memory>
#include <vector>

#include "net/net_transport.h"
#include "platform/sockets.h"

namespace meldora {

namespace {

// Owns the listening server, the live connections keyed by their number, and a list of closed
// connections that are freed on a later turn of the event loop.
class SocketTransport final : public NetTransport {
 public:
  void SetSink(Sink* sink) override { sink_ = sink; }

  std::string Listen(int port) override {
    std::string error;
    if (!server_.Listen(
            port, [this](std::unique_ptr<TcpConnection> c) { Adopt(std::move(c)); }, &error)) {
      // The caller reads an empty string as success, so a failure that came with no message still
      // gets a text.
      return error.empty() ? std::string("cannot listen") : error;
    }
    return {};
  }

  void StopListening() override { server_.Stop(); }

  void Connect(std::string_view host, int port) override {
    // Any earlier outgoing connection is closed and buried first, so the map holds at most one
    // connection under number 0.
    Close(0);
    conns_[0] = TcpConnection::Connect(host, port, HandlersFor(0));
  }

  void Send(int conn, std::string_view bytes) override {
    auto it = conns_.find(conn);
    if (it != conns_.end() && it->second) it->second->Send(bytes);
  }

  void Close(int conn) override {
    auto it = conns_.find(conn);
    if (it == conns_.end()) return;
    // The entry leaves the map before the connection is closed, so a Lost call raised by that
    // close finds nothing and no Closed event reaches the sink.
    auto c = std::move(it->second);
    conns_.erase(it);
    if (c) c->Close();
    Bury(std::move(c));
  }

  void CloseAll() override {
    server_.Stop();
    // With the map already emptied, handlers that fire while these connections close find nothing
    // in Lost.
    auto all = std::move(conns_);
    conns_.clear();
    for (auto& [id, c] : all) {
      if (c) c->Close();
      Bury(std::move(c));
    }
  }

  bool AnyOpen() const override {
    // A listening server counts as open even when no connection exists.
    if (server_.Listening()) return true;
    for (const auto& [id, c] : conns_) {
      if (c && c->Open()) return true;
    }
    return false;
  }

 private:
  TcpConnection::Handlers HandlersFor(int id) {
    TcpConnection::Handlers h;
    h.OnConnected = [this] {
      if (sink_) sink_->Connected();
    };
    h.OnData = [this, id](std::string_view bytes) {
      if (sink_) sink_->Data(id, bytes);
    };
    h.OnClosed = [this, id] { Lost(id, false, "closed"); };
    h.OnError = [this, id](std::string_view why) { Lost(id, true, why); };
    return h;
  }

  void Adopt(std::unique_ptr<TcpConnection> c) {
    // Numbers start at 1 and are never reused, so an accepted connection never shares number 0
    // with the outgoing one.
    const int id = nextId_++;
    c->SetHandlers(HandlersFor(id));
    conns_[id] = std::move(c);
    if (sink_) sink_->Accepted(id);
  }

  // A connection may be closed from inside its own handler: the object stays until the
  // handler has returned and is dropped by a task posted for later.
  void Bury(std::unique_ptr<TcpConnection> c) {
    if (!c) return;
    dead_.push_back(std::move(c));
    // Once the destructor sets the flag to false, or the flag is freed, a task still queued does
    // nothing and never touches this object.
    std::weak_ptr<bool> alive = alive_;
    EventLoop::Current().Post([this, alive] {
      if (auto a = alive.lock(); a && *a) dead_.clear();
    });
  }

  // The loss is told by a posted task, so that it never reaches the session inside one of
  // its own calls (a send that fails).
  void Lost(int id, bool error, std::string_view why) {
    auto it = conns_.find(id);
    if (it == conns_.end()) return;
    Bury(std::move(it->second));
    conns_.erase(it);
    std::weak_ptr<bool> alive = alive_;
    // The text is copied because the view may not outlive the handler that passed it.
    EventLoop::Current().Post([this, alive, id, error, text = std::string(why)] {
      if (auto a = alive.lock(); a && *a && sink_) sink_->Closed(id, error, text);
    });
  }

  Sink* sink_ = nullptr;
  TcpServer server_;
  std::map<int, std::unique_ptr<TcpConnection>> conns_;
  std::vector<std::unique_ptr<TcpConnection>> dead_;
  int nextId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~SocketTransport() override {
    *alive_ = false;
    CloseAll();
    // Queued tasks will no longer clear the buried connections, so they are freed here.
    dead_.clear();
  }
};

}  // namespace

std::unique_ptr<NetTransport> MakeSocketTransport() {
  return std::make_unique<SocketTransport>();
}

}  // namespace meldora

#pragma once
// A transport for the tests: what the session sends is kept per connection; the test plays
// the peers by calling the sink's events.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "net/net_transport.h"

namespace meldora::testing {

struct FakeWire {
  NetTransport::Sink* Sink = nullptr;
  std::map<int, std::string> Sent;  // everything sent to a connection, in order
  std::set<int> Closed;             // connections the session closed
  bool Listening = false;
  std::string ConnectedTo;
  std::string ListenError;
};

class FakeTransport final : public NetTransport {
 public:
  explicit FakeTransport(std::shared_ptr<FakeWire> wire) : wire_(std::move(wire)) {}
  void SetSink(Sink* sink) override { wire_->Sink = sink; }
  std::string Listen(int) override {
    wire_->Listening = wire_->ListenError.empty();
    return wire_->ListenError;
  }
  void StopListening() override { wire_->Listening = false; }
  void Connect(std::string_view host, int port) override {
    wire_->ConnectedTo = std::string(host) + ":" + std::to_string(port);
  }
  void Send(int conn, std::string_view bytes) override {
    if (!wire_->Closed.count(conn)) wire_->Sent[conn] += bytes;
  }
  void Close(int conn) override { wire_->Closed.insert(conn); }
  // Closes every connection that has been sent anything so far.
  void CloseAll() override {
    wire_->Listening = false;
    for (const auto& [conn, bytes] : wire_->Sent) wire_->Closed.insert(conn);
  }
  bool AnyOpen() const override { return wire_->Listening; }

 private:
  std::shared_ptr<FakeWire> wire_;
};

}  // namespace meldora::testing

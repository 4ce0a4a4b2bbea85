#pragma once
// What the session needs of the network: a listening server that numbers its accepted
// connections 1, 2, 3, ... in accept order, or one outgoing connection (number 0); bytes out
// and in; closing. The real one runs on the platform's sockets; tests and the fuzz target
// put a fake in its place.
#include <memory>
#include <string>
#include <string_view>

namespace meldora {

class NetTransport {
 public:
  // Events, delivered on the loop's thread, never from inside a call of the session's own.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual void Accepted(int conn) = 0;
    virtual void Connected() = 0;
    virtual void Data(int conn, std::string_view bytes) = 0;
    // The peer closed (error false) or the connection failed (error true). Not called for a
    // connection the session closed itself.
    virtual void Closed(int conn, bool error, std::string_view why) = 0;
  };

  virtual ~NetTransport() = default;
  virtual void SetSink(Sink* sink) = 0;
  // "" when listening, else the reason.
  virtual std::string Listen(int port) = 0;
  virtual void StopListening() = 0;
  virtual void Connect(std::string_view host, int port) = 0;
  virtual void Send(int conn, std::string_view bytes) = 0;
  virtual void Close(int conn) = 0;
  virtual void CloseAll() = 0;
  virtual bool AnyOpen() const = 0;
};

// The transport on the platform's TCP sockets (the current event loop).
std::unique_ptr<NetTransport> MakeSocketTransport();

}  // namespace meldora

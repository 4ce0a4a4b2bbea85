// The club server's HTTP side: fixed paths under one base address, one log line per request.
//   POST account, records, stats, tour     the services (club.h)
//   GET  config.txt                          the configuration document
//   GET  ip                                  the caller's address, as text
//   GET  topup...                            the top-up page
//   GET  photos/<nick>.jpg                   a member's photo
//   POST photos/upload                       a member's photo upload, checked with the password
//   GET  downloads/dezid/cards/<file>        the resource libraries, from a folder
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "club.h"

namespace meldora::server {

struct HttpOptions {
  std::string host = "0.0.0.0";
  int port = 8062;  // 0 picks a free port
  // TLS when both are given (PEM files).
  std::string certFile;
  std::string keyFile;
  std::string downloadsDir;  // served under downloads/dezid/cards/ when it exists
  std::string configFile;    // the configuration document; generated when absent
  // The club's own load balancers: from these addresses, the caller's address is the last one
  // in X-Forwarded-For, and X-Forwarded-Proto "https" tells that the caller used HTTPS.
  std::vector<std::string> trustedProxies;
  // Receives each log line (without the line end); standard error when empty.
  std::function<void(const std::string&)> log;
};

class HttpServer {
 public:
  HttpServer(Club& club, HttpOptions options);
  ~HttpServer();

  // Binds the listening socket; false with a reason on failure.
  bool Bind(std::string* error);
  int port() const;
  // Serves until Stop(); call from one thread.
  bool Run();
  void Stop();
  bool Running() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The generated configuration document for a server reached at `base` ("http://host:port/").
std::string DefaultConfigDocument(const std::string& base);

// Form fields of a photo upload in a multipart or plain body (see docs/server.md).
struct PhotoUpload {
  std::string nick;
  std::string password;
  std::string jpeg;
};

}  // namespace meldora::server

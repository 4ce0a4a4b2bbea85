/*
 * Puts the Club behind cpp-httplib: Bind builds a plain or TLS server, sets its limits and
 * timeouts, installs the routes and binds the port, after which Run blocks serving until Stop.
 * Each service route turns the request into one form body plus the caller's address, passes them
 * to Club, and copies status and body back. Per-request log state lives in two thread-local
 * variables: the pre-routing handler resets them, a route sets the log text, and the logger writes
 * one line, relying on the library to run all three for a request on one thread. Caller believes
 * X-Forwarded-For only from the configured proxies.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "form.h"

namespace meldora::server {
namespace {

// Set in Bind as the library's payload limit, so a larger body is refused before any route sees
// it.
constexpr size_t kMaxPayload = 300 * 1024;  // a photo and its form; every service form is far less
// A config file over 64 KiB is not served; the generated document is used instead.
constexpr size_t kMaxConfigBytes = 64 * 1024;

// Set by the routes, read and cleared by WriteLog.
thread_local std::string tRequestLog;
thread_local std::chrono::steady_clock::time_point tRequestStart;

const char* kTextType = "text/plain; charset=windows-1251";

// Only host-name and address characters, so a Host header cannot put blanks, slashes or line ends
// into the generated config document; "example.org:8062" and "[::1]:8062" pass.
bool IsHostHeader(const std::string& host) {
  if (host.empty() || host.size() > 100) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

std::string ReadSmallFile(const std::string& path, size_t limit, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = false;
  if (!in) return {};
  // Reads one byte beyond the limit: a count above the limit marks the file too big, and it is
  // refused whole rather than cut.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  auto got = static_cast<size_t>(in.gcount());
  if (got > limit) return {};
  text.resize(got);
  *ok = true;
  return text;
}

}  // namespace

std::string DefaultConfigDocument(const std::string& base) {
  return "WTGamesPatt=" + base + "records#\r\nStatPath=" + base + "stats#\r\n";
}

struct HttpServer::Impl {
  Club& club;
  HttpOptions options;
  std::unique_ptr<httplib::Server> server;
  // The port actually listening, set by Bind; Base falls back to it when the Host header is
  // refused.
  int boundPort = 0;
  bool tls = false;
  // Serializes calls to the log sink across the library's worker threads.
  std::mutex logMutex;

  Impl(Club& c, HttpOptions o) : club(c), options(std::move(o)) {}

  void WriteLog(const httplib::Request& req, const httplib::Response& res) {
    // Time since the pre-routing handler stamped tRequestStart for this request.
    auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tRequestStart)
            .count();
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant gmtime_r, since several worker threads log at once.
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1fms", elapsed);
    // The path only: never the query, the headers or the body, where a password may travel.
    std::string line =
        std::string(stamp) + " " + LogSafe(Caller(req), 45) + " " + LogSafe(req.method, 8) + " /" +
        LogSafe(req.path.substr(req.path.empty() ? 0 : 1), 60) + " " + std::to_string(res.status) +
        " " + ms + (tRequestLog.empty() ? "" : " " + tRequestLog);
    // Cleared after use so this text cannot reach another request's line.
    tRequestLog.clear();
    std::lock_guard lock(logMutex);
    if (options.log) {
      options.log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  // Exact string match on the connection's address; no ranges.
  bool FromTrustedProxy(const httplib::Request& req) const {
    const auto& proxies = options.trustedProxies;
    return std::find(proxies.begin(), proxies.end(), req.remote_addr) != proxies.end();
  }

  // The caller's address: the connection's, or behind one of the club's own load balancers the
  // address it saw (the last one it added to X-Forwarded-For; what the caller sent is not
  // believed).
  std::string Caller(const httplib::Request& req) const {
    if (!FromTrustedProxy(req)) return req.remote_addr;
    std::string forwarded = req.get_header_value("X-Forwarded-For");
    auto comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    auto begin = last.find_first_not_of(' ');
    auto end = last.find_last_not_of(' ');
    // An empty or all-blank header falls back to the connection's address.
    if (begin == std::string::npos) return req.remote_addr;
    last = last.substr(begin, end - begin + 1);
    // Large enough for either address family; the parsed bytes serve only as a validity test.
    unsigned char buffer[sizeof(in6_addr)];
    // Only a well-formed IPv4 or IPv6 address is returned, so the header cannot pass free text
    // into Club or the log.
    if (inet_pton(AF_INET, last.c_str(), buffer) == 1 ||
        inet_pton(AF_INET6, last.c_str(), buffer) == 1) {
      return last;
    }
    return req.remote_addr;
  }

  void Service(Service service, const httplib::Request& req, httplib::Response& res) {
    // A form may also come as multipart/form-data: its fields are read as the same form.
    std::string multipart;
    // Each part is re-encoded as name=value so Club::Handle reads one urlencoded form either way;
    // a name sent twice yields two fields, which Form::Parse refuses.
    if (req.is_multipart_form_data()) {
      for (const auto& [name, part] : req.files) {
        if (!multipart.empty()) multipart += '&';
        multipart += PercentEncode(name) + "=" + PercentEncode(part.content);
      }
    }
    Reply reply =
        club.Handle(service, req.is_multipart_form_data() ? multipart : req.body, Caller(req));
    // Club's log text for this request, picked up by the logger.
    tRequestLog = reply.log;
    res.status = reply.status;
    res.set_content(reply.body, kTextType);
  }

  std::string Base(const httplib::Request& req) const {
    std::string host = req.get_header_value("Host");
    if (!IsHostHeader(host)) host = "127.0.0.1:" + std::to_string(boundPort);
    // HTTPS when this server holds the certificate, or when a trusted proxy reports that the
    // caller used it.
    bool https =
        tls || (FromTrustedProxy(req) && req.get_header_value("X-Forwarded-Proto") == "https");
    return std::string(https ? "https://" : "http://") + host + "/";
  }

  void Routes() {
    auto& s = *server;
    // Runs first for each request: stamps the start, clears the log text, and returns Unhandled so
    // routing goes on.
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
      tRequestStart = std::chrono::steady_clock::now();
      tRequestLog.clear();
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // Called once per request after its reply is built.
    s.set_logger(
        [this](const httplib::Request& req, const httplib::Response& res) { WriteLog(req, res); });
    s.Post("/account", [this](const auto& req, auto& res) { Service(Service::Account, req, res); });
    s.Post("/records", [this](const auto& req, auto& res) { Service(Service::Records, req, res); });
    s.Post("/stats", [this](const auto& req, auto& res) { Service(Service::Stats, req, res); });
    s.Post("/tour", [this](const auto& req, auto& res) { Service(Service::Tour, req, res); });
    s.Get("/ip", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Caller(req), "text/plain");
    });
    s.Get("/config.txt", [this](const httplib::Request& req, httplib::Response& res) {
      // The club's file is served when readable and within kMaxConfigBytes; a missing, unreadable
      // or oversize file falls back to the document generated for this request's base address.
      if (!options.configFile.empty()) {
        bool ok = false;
        std::string text = ReadSmallFile(options.configFile, kMaxConfigBytes, &ok);
        if (ok) {
          res.set_content(text, "text/plain; charset=utf-8");
          tRequestLog = "config (the club's file)";
          return;
        }
      }
      res.set_content(DefaultConfigDocument(Base(req)), "text/plain; charset=utf-8");
      tRequestLog = "config (generated)";
    });
    s.Get("/topup.*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(
          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Qovs</title></head><body>"
          "<h1>Adding Qovs</h1><p>This club tops up balances by hand: pay the club's treasurer "
          "and paste the comment from your clipboard (your nick and the word Refill) into your "
          "payment. The treasurer credits your account within 24 hours.</p></body></html>",
          "text/html; charset=utf-8");
    });
    // The regex captures everything between "/photos/" and ".jpg".
    s.Get(R"(/photos/(.+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
      std::string nick = req.matches[1];
      // Only a valid account nick reaches Club, so slashes, blanks and other bytes outside the
      // nick set never do; those get the same 404 as a missing photo.
      auto jpeg = IsAccountNick(nick) ? club.Photo(nick) : std::nullopt;
      if (!jpeg) {
        res.status = 404;
        res.set_content("no", "text/plain");
        tRequestLog = "photo: none";
        return;
      }
      res.set_content(*jpeg, "image/jpeg");
      tRequestLog = "photo";
    });
    s.Post("/photos/upload", [this](const httplib::Request& req, httplib::Response& res) {
      PhotoUpload upload;
      // Parts named nick and pw give the credentials; a part named photo or file, or any part with
      // a filename, is the picture, and the last such part wins.
      if (req.is_multipart_form_data()) {
        for (const auto& [name, part] : req.files) {
          if (name == "nick") {
            upload.nick = part.content;
          } else if (name == "pw") {
            upload.password = part.content;
          } else if (name == "photo" || name == "file" || !part.filename.empty()) {
            upload.jpeg = part.content;
          }
        }
      } else {
        // Plain body: credentials from the URL parameters, the whole body as the JPEG bytes; an
        // absent parameter reads as empty.
        upload.nick = req.get_param_value("nick");
        upload.password = req.get_param_value("pw");
        upload.jpeg = req.body;
      }
      Reply reply = club.UploadPhoto(upload.nick, upload.password, upload.jpeg, Caller(req));
      tRequestLog = reply.log;
      res.status = reply.status;
      res.set_content(reply.body, "text/plain");
    });
    // The mount is added only when the folder exists at Bind time.
    if (!options.downloadsDir.empty() && std::filesystem::is_directory(options.downloadsDir)) {
      s.set_mount_point("/downloads/dezid/cards", options.downloadsDir);
      s.set_file_extension_and_mimetype_mapping("dll", "application/octet-stream");
    }
  }
};

HttpServer::HttpServer(Club& club, HttpOptions options)
    : impl_(std::make_unique<Impl>(club, std::move(options))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string* error) {
  auto& o = impl_->options;
  // Either file alone is refused: TLS needs both.
  if (!o.certFile.empty() || !o.keyFile.empty()) {
    if (o.certFile.empty() || o.keyFile.empty()) {
      if (error) *error = "TLS needs both --cert and --key";
      return false;
    }
    auto tlsServer = std::make_unique<httplib::SSLServer>(o.certFile.c_str(), o.keyFile.c_str());
    if (!tlsServer->is_valid()) {
      if (error) *error = "cannot load the certificate or its key";
      return false;
    }
    impl_->server = std::move(tlsServer);
    impl_->tls = true;
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  auto& s = *impl_->server;
  s.set_payload_max_length(kMaxPayload);
  // Up to 1000 requests per kept-alive connection, closed after 5 idle seconds; reads and writes
  // time out after 5 seconds.
  s.set_keep_alive_max_count(1000);
  s.set_keep_alive_timeout(5);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  s.set_tcp_nodelay(true);
  // The listening socket, to widen its queue below.
  auto listening = std::make_shared<std::atomic<int>>(-1);
  // Installed before binding, so the callback sees the socket the library creates to listen on.
  s.set_socket_options([listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening->store(sock);
  });
  impl_->Routes();
  if (o.port == 0) {
    // Port 0: the library picks a free port and returns it, or a value of 0 or below on failure.
    impl_->boundPort = s.bind_to_any_port(o.host);
    if (impl_->boundPort <= 0) {
      if (error) *error = "cannot listen on " + o.host;
      return false;
    }
  } else {
    if (!s.bind_to_port(o.host, o.port)) {
      if (error) *error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
      return false;
    }
    impl_->boundPort = o.port;
  }
  // Connections arriving at once wait in a queue of 1024 rather than the library's 5: a full
  // queue drops them, and the caller's system tries again only a second later.
  if (listening->load() >= 0) ::listen(listening->load(), 1024);
  return true;
}

int HttpServer::port() const {
  return impl_->boundPort;
}

bool HttpServer::Run() {
  // False when Bind never built a server; otherwise blocks until Stop.
  return impl_->server && impl_->server->listen_after_bind();
}

bool HttpServer::Running() const {
  return impl_->server && impl_->server->is_running();
}

void HttpServer::Stop() {
  // Called by main's signal thread while Run blocks, which makes Run return.
  if (impl_->server) impl_->server->stop();
}

}  // namespace meldora::server

// The HTTP side: photos, the configuration document, the address service, downloads, TLS, the
// store on disk, and requests that are malformed, oversized or cut short.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "server_fixture.h"

namespace meldora::server::testing {
namespace {

namespace fs = std::filesystem;

// A temporary folder whose name starts with "meldora-server".
struct TempFolder : ::meldora::testing::TempFolder {
  TempFolder() : ::meldora::testing::TempFolder("meldora-server") {}
};

// Sends raw bytes on a fresh connection and returns whatever comes back before the server closes
// the connection or a second passes.
std::string RawExchange(int port, const std::string& bytes, bool closeWriteSide = true) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    // The text returned when the connection fails cannot be mistaken for a server reply by the
    // checks that use it.
    return "<no connection>";
  }
  // A one-second receive timeout bounds every recv, so a server that keeps the connection open
  // cannot hang the test.
  timeval timeout{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL keeps a server that closes early from killing the test process with SIGPIPE. A
    // failed send stops sending, and the reply read so far is still returned.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // Closing the write side tells the server the request is complete. With false, the server sees a
  // client that has gone quiet partway through.
  if (closeWriteSide) ::shutdown(fd, SHUT_WR);
  std::string reply;
  char buffer[4096];
  ssize_t n;
  // The loop ends when the server closes the connection (0), on an error, or when the one-second
  // timeout expires (-1).
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
    reply.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return reply;
}

using HttpSide = ServerFixture;

// An upload is refused for a wrong password, for a picture of 201 by 250 while 200 by 250 is
// accepted, and for bytes that are not a JPEG. After those three nothing is stored, so the photo
// reads back as 404 until the correct upload.
TEST_F(HttpSide, PhotoUploadNeedsThePassword) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  std::string photo = FakeJpeg(200, 250);
  httplib::Client client("127.0.0.1", server_->port());
  auto upload = [&](const std::string& pw, const std::string& jpeg) {
    httplib::MultipartFormDataItems items = {
        {"nick", "Alice", "", ""}, {"pw", pw, "", ""}, {"photo", jpeg, "Alice.jpg", "image/jpeg"}};
    auto result = client.Post("/photos/upload", items);
    return result ? result->body : std::string("<no reply>");
  };
  EXPECT_EQ(upload("wrong12", photo), "no");
  EXPECT_EQ(upload("secret1", FakeJpeg(201, 250)), "no");
  EXPECT_EQ(upload("secret1", "not a picture"), "no");
  int status = 0;
  Get("/photos/Alice.jpg", &status);
  EXPECT_EQ(status, 404);
  EXPECT_EQ(upload("secret1", photo), "ok");
  EXPECT_EQ(Get("/photos/Alice.jpg", &status), photo);
  EXPECT_EQ(status, 200);
  // The plain form: the picture is the body, nick and password in the query.
  std::string other = FakeJpeg(200, 250, 10);
  // The second upload replaces the stored photo, and its password in the query string does not
  // reach the log either.
  auto plain = client.Post("/photos/upload?nick=Alice&pw=secret1", other, "image/jpeg");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->body, "ok");
  EXPECT_EQ(Get("/photos/Alice.jpg"), other);
  for (const auto& line : Log()) EXPECT_EQ(line.find("secret1"), std::string::npos) << line;
}

TEST_F(HttpSide, ConfigurationAddressAndTopUp) {
  std::string base = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
  // The generated document points both services at the server's own address, each entry ending in
  // '#' and a CRLF.
  EXPECT_EQ(Get("/config.txt"),
            "WTGamesPatt=" + base + "records#\r\nStatPath=" + base + "stats#\r\n");
  // /ip echoes the caller's address as the server sees it.
  EXPECT_EQ(Get("/ip"), "127.0.0.1");
  int status = 0;
  EXPECT_NE(Get("/topup100", &status).find("Qovs"), std::string::npos);
  EXPECT_EQ(status, 200);
  // A forged Host header cannot put markup or separators into the document.
  httplib::Client client("127.0.0.1", server_->port());
  // The Host header is not copied into the document, so a forged value cannot add its own entry.
  auto result = client.Get("/config.txt", {{"Host", "evil#WTGamesPause"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body.find("WTGamesPause"), std::string::npos);
}

TEST_F(HttpSide, BehindTheClubsLoadBalancerTheCallerIsTheForwardedAddress) {
  auto ask = [&](const char* method, const std::string& path, const std::string& forwarded,
                 const std::string& body = "", const std::string& proto = "") {
    httplib::Client client("127.0.0.1", server_->port());
    httplib::Headers headers = {{"X-Forwarded-For", forwarded}};
    if (!proto.empty()) headers.emplace("X-Forwarded-Proto", proto);
    auto result = std::string(method) == "GET" ? client.Get(path.c_str(), headers)
                                               : client.Post(path.c_str(), headers, body,
                                                             "application/x-www-form-urlencoded");
    return result ? result->body : std::string("<no reply>");
  };
  // Not a trusted proxy: the header is the caller's own word, not believed.
  EXPECT_EQ(ask("GET", "/ip", "203.0.113.5"), "127.0.0.1");

  // The server is restarted with loopback trusted, so the forwarded headers from these loopback
  // requests are taken into account.
  StopServer();
  HttpOptions http;
  http.trustedProxies = {"127.0.0.1"};
  Start({}, http);
  EXPECT_EQ(ask("GET", "/ip", "198.51.100.1, 203.0.113.5"), "203.0.113.5");
  EXPECT_EQ(ask("GET", "/ip", "not an address"), "127.0.0.1");
  // X-Forwarded-Proto https makes the generated document use https addresses.
  EXPECT_EQ(ask("GET", "/config.txt", "203.0.113.5", "", "https").substr(0, 20),
            "WTGamesPatt=https://");
  // Two members behind one balancer, each at their own address: a transfer has a clear sender.
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_EQ(Register("Bob", "secret2"), "ok");
  ASSERT_TRUE(club_->Credit("Alice", 50, nullptr));
  ASSERT_NE(ask("POST", "/account", "203.0.113.5", "nick=Alice&pw=secret1&label0=0"), "no");
  ASSERT_NE(ask("POST", "/account", "203.0.113.6", "nick=Bob&pw=secret2&label0=0"), "no");
  EXPECT_EQ(ask("POST", "/account", "203.0.113.5", "nick=Bob&labelqovsave=0&R04=20"), "ok");
  EXPECT_EQ(ask("POST", "/account", "203.0.113.5", "nick=Alice&labelqovsave=0&R04=-20"), "ok");
  EXPECT_EQ(ReadBalance("Bob"), "$20$");
  // The access log names the forwarded address, not the balancer's.
  EXPECT_TRUE(WaitForLog("203.0.113.5 POST /account 200"));
}

// Paths under /downloads/dezid/cards/ map onto downloadsDir, and a '..' path must not reach
// secret.txt in the parent folder. When configFile is set, /config.txt serves that file as it is
// instead of the generated document.
TEST(HttpSideFiles, DownloadsAndTheClubsOwnConfiguration) {
  TempFolder folder;
  fs::create_directories(folder.path() / "downloads");
  std::ofstream(folder.path() / "downloads" / "QovCards06A.dll", std::ios::binary) << "LIBRARY";
  std::ofstream(folder.path() / "secret.txt") << "not for download";
  std::ofstream(folder.path() / "config.txt") << "WTGamesPause CTGamesPause";
  ClubOptions options;
  options.dataDir = (folder.path() / "data").string();
  options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  auto club = Club::Open(options, nullptr);
  ASSERT_TRUE(club);
  HttpOptions http;
  http.host = "127.0.0.1";
  // Port 0 lets the system choose a free port, which port() reports after Bind.
  http.port = 0;
  http.downloadsDir = (folder.path() / "downloads").string();
  http.configFile = (folder.path() / "config.txt").string();
  http.log = [](const std::string&) {};
  HttpServer server(*club, http);
  ASSERT_TRUE(server.Bind(nullptr));
  std::thread thread([&] { server.Run(); });
  while (!server.Running()) std::this_thread::yield();
  httplib::Client client("127.0.0.1", server.port());
  auto library = client.Get("/downloads/dezid/cards/QovCards06A.dll");
  ASSERT_TRUE(library);
  EXPECT_EQ(library->status, 200);
  EXPECT_EQ(library->body, "LIBRARY");
  auto escape = client.Get("/downloads/dezid/cards/../../secret.txt");
  ASSERT_TRUE(escape);
  EXPECT_NE(escape->body, "not for download");
  auto config = client.Get("/config.txt");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->body, "WTGamesPause CTGamesPause");
  server.Stop();
  thread.join();
}

// Each request is broken in its own way: empty, a TLS greeting on the plain port, a bad request
// line, a missing or short body, a negative or huge length, bad chunks, long lines, a cut
// multipart body, and photo paths that escape or fail to decode. The only check is that no reply
// is both a 200 and mentions the store file.
TEST_F(HttpSide, SurvivesMalformedOversizedAndTruncatedRequests) {
  const int port = server_->port();
  const std::string cases[] = {
      "",
      "\x16\x03\x01\x02\x00garbage",
      "GARBAGE\r\n\r\n",
      "POST /account HTTP/1.1\r\n\r\n",
      "POST /account HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nnick=Alice",
      "POST /account HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n",
      "POST /account HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999999\r\n\r\nx",
      "POST /account HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 10000000\r\n\r\nnick=",
      "POST /account HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nffffffff\r\nab",
      "POST /account HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
      "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
      "GET / HTTP/1.1\r\nX: " + std::string(20000, 'b') + "\r\n\r\n",
      "POST /account HTTP/1.1\r\nHost: x\r\nContent-Length: 9000\r\n\r\n" + std::string(9000, '%'),
      "POST /photos/upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
      "boundary=zz\r\nContent-Length: 40\r\n\r\n--zz\r\nContent-Disposition: form-data\r\n",
      "GET /photos/%2e%2e%2fclub.sqlite.jpg HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /photos/%ZZ.jpg HTTP/1.1\r\nHost: x\r\n\r\n",
  };
  for (const auto& bytes : cases) {
    std::string reply = RawExchange(port, bytes);
    EXPECT_EQ(reply.find("200 OK\r\n") != std::string::npos &&
                  reply.find("club.sqlite") != std::string::npos,
              false);
  }
  // A client that sends half a request and goes quiet does not hold the server.
  std::string stalled =
      RawExchange(port, "POST /account HTTP/1.1\r\nHost: x\r\nContent-Len", false);
  (void)stalled;
  EXPECT_EQ(Register("Alice", "secret1"), "ok");
  EXPECT_EQ(Post("/account", "label1=0"), "$1");
}

// The store is created on the first Open and kept for the second, which finds Alice and her
// balance of 7.
TEST(ServerStore, CreatedOnFirstStartKeptAfterAndNewerLayoutRefused) {
  TempFolder folder;
  ClubOptions options;
  options.dataDir = (folder.path() / "club").string();
  options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  {
    auto club = Club::Open(options, nullptr);
    ASSERT_TRUE(club);
    EXPECT_EQ(club->Handle(Service::Account,
                           "nick=Alice&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=W&"
                           "email=a@b.c&dater=1.1.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
                           "127.0.0.1")
                  .body,
              "ok");
    ASSERT_TRUE(club->Credit("Alice", 7, nullptr));
  }
  {
    auto club = Club::Open(options, nullptr);
    ASSERT_TRUE(club);
    // The reply lists the registration fields in order, with the balance of 7 where 0 was
    // registered.
    EXPECT_EQ(club->Handle(Service::Account, "nick=Alice&pw=secret1&label0=0", "127.0.0.1").body,
              "$Omsk Russia 1-001 W a@b.c 1.1.2026 xxx xxx xxx 7 0 0$");
  }
  // The password is stored as a salted hash only.
  std::ifstream in(folder.path() / "club" / "club.sqlite", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The plain password appears nowhere in the raw bytes of the store file.
  EXPECT_EQ(bytes.find("secret1"), std::string::npos);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / "club" / "club.sqlite").c_str(), &db), SQLITE_OK);
  // A user_version above the layout this server knows makes Open fail, with an error that contains
  // "newer".
  sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string error;
  EXPECT_FALSE(Club::Open(options, &error));
  EXPECT_NE(error.find("newer"), std::string::npos);
}

TEST(ServerTls, ServesHttpsWithTheGivenCertificate) {
  TempFolder folder;
  std::string cert = (folder.path() / "cert.pem").string();
  std::string key = (folder.path() / "key.pem").string();
  std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 "
      "-keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  // The test is skipped, not failed, when no certificate can be made.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a certificate";
  ClubOptions options;
  options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  options.database = TestDatabase();
  auto club = Club::Open(options, nullptr);
  ASSERT_TRUE(club);
  HttpOptions http;
  http.host = "127.0.0.1";
  http.port = 0;
  http.certFile = cert;
  http.keyFile = key;
  http.log = [](const std::string&) {};
  HttpServer server(*club, http);
  std::string error;
  ASSERT_TRUE(server.Bind(&error)) << error;
  std::thread thread([&] { server.Run(); });
  while (!server.Running()) std::this_thread::yield();
  httplib::SSLClient client("127.0.0.1", server.port());
  // The certificate is self-signed, so the client does not verify it.
  client.enable_server_certificate_verification(false);
  auto result = client.Post("/account", "label1=0", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "$0");
  auto config = client.Get("/config.txt");
  ASSERT_TRUE(config);
  // Over TLS the generated document uses https even without a forwarded header.
  EXPECT_EQ(config->body.substr(0, 20), "WTGamesPatt=https://");
  server.Stop();
  thread.join();
}

}  // namespace
}  // namespace meldora::server::testing

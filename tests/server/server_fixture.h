#pragma once
// A club server in this process on a free loopback port, with an in-memory store (or a fresh
// schema of the PostgreSQL database that MELDORA_TEST_POSTGRES names), a clock the test moves
// and the request log collected in memory.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "club.h"
#include "http_server.h"
#include "store.h"

namespace meldora::server::testing {

// With MELDORA_TEST_POSTGRES set (scripts/with-postgres.sh), the address of a new, empty
// schema of that database, so that every test starts on an empty store; otherwise empty (an
// SQLite store in memory).
inline std::string TestDatabase() {
  const char* base = std::getenv("MELDORA_TEST_POSTGRES");
  if (!base || !*base) return "";
  static std::atomic<int> counter{0};
  std::string schema = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  std::string error;
  auto admin = OpenPostgres(base, &error);
  if (!admin || !admin->Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE") ||
      !admin->Exec("CREATE SCHEMA " + schema)) {
    ADD_FAILURE() << "cannot make a schema: " << (admin ? admin->LastError() : error);
    return base;
  }
  std::string address = base;
  address += address.find('?') == std::string::npos ? '?' : '&';
  return address + "options=-csearch_path%3D" + schema;
}

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { StopServer(); }

  void Start(ClubOptions options = {}, HttpOptions http = {}) {
    options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
    options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
    options.clock = [this] { return now_.load(); };
    if (options.database.empty() && options.dataDir.empty()) options.database = TestDatabase();
    std::string error;
    club_ = Club::Open(options, &error);
    ASSERT_TRUE(club_) << error;
    http.host = "127.0.0.1";
    http.port = 0;
    http.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    server_ = std::make_unique<HttpServer>(*club_, http);
    ASSERT_TRUE(server_->Bind(&error)) << error;
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->Running()) std::this_thread::yield();
  }

  void StopServer() {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    club_.reset();
  }

  // Posts a form body exactly as given, the way the game does.
  std::string Post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    httplib::Headers headers = {{"User-Agent", "BnlAjpzUyjoge"}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    if (!result) return "<no reply>";
    return result->body;
  }

  std::string Get(const std::string& path, int* status = nullptr) {
    httplib::Client client("127.0.0.1", server_->port());
    auto result = client.Get(path.c_str());
    if (status) *status = result ? result->status : 0;
    return result ? result->body : "<no reply>";
  }

  std::string Register(const std::string& nick, const std::string& pw,
                       const std::string& city = "Moscow") {
    return Post("/account", "nick=" + nick + "&pw=" + pw + "&city=" + city +
                                "&country1=Russia&country2=1-001&sex=M&email=me@example.org"
                                "&dater=13.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0");
  }
  std::string Login(const std::string& nick, const std::string& pw) {
    return Post("/account", "nick=" + nick + "&pw=" + pw + "&label0=0");
  }
  std::string SaveBalance(const std::string& nick, const std::string& amount) {
    return Post("/account", "nick=" + nick + "&labelqovsave=0&R04=" + amount);
  }
  std::string ReadBalance(const std::string& nick) {
    return Post("/account", "nick=" + nick + "&labelqovread=0");
  }
  std::string SaveStats(const std::string& nick, const std::string& pw, int kon, int sessions,
                        int konl, const std::string& rating = "1.5") {
    return Post("/account", "nick=" + nick + "&pw=" + pw + "&crdtavlo4kon=" + std::to_string(kon) +
                                "&crdtavlo4best=120&crdtavlo4rating=" + rating +
                                "&crdtavlo4ses=" + std::to_string(sessions) +
                                "&crdtavlo4konl=" + std::to_string(konl) +
                                "&crdtavlo4score=0&crdtavlo4R1=0&crdtavlo4R2=%23");
  }

  // The log line of a request is written just after its reply: wait for it.
  bool WaitForLog(const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      for (const auto& line : Log()) {
        if (line.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  std::atomic<int64_t> now_{1'800'000'000};
  std::unique_ptr<Club> club_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

// A JPEG header walkable to its frame size (the server checks the size, not the pixels).
inline std::string FakeJpeg(int width, int height, size_t padding = 64) {
  std::string bytes = "\xFF\xD8";
  bytes += std::string("\xFF\xE0\x00\x04\x00\x00", 6);
  bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
  bytes += static_cast<char>(height >> 8);
  bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(width & 0xFF);
  bytes += std::string("\x01\x01\x11\x00", 4);
  bytes += std::string(padding, '\x55');
  bytes += "\xFF\xD9";
  return bytes;
}

}  // namespace meldora::server::testing

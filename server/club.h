// The club's services: accounts, the world lists, the statistics and the tournament lobby. Each
// request is a form body in, a reply text out, in the reply forms the game reads; HTTP stays
// outside (http_server.h), so this class can be tested and fuzzed without a socket.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace meldora::server {

enum class Service { Account, Records, Stats, Tour };

struct Reply {
  int status = 200;
  std::string body;
  // What the request was and how it ended, for the request log: never a body or a password.
  std::string log;
};

struct ClubOptions {
  // Folder of the SQLite store; empty keeps everything in memory (tests, fuzzing).
  std::string dataDir;
  // A PostgreSQL database ("postgresql://..."), shared by any number of server processes; when
  // given, the data folder holds no store.
  std::string database;
  // Connections to PostgreSQL at most, one per request served at the same moment.
  int connections = 16;
  // Strength of the password hash (libsodium's Argon2id); tests lower it to stay fast.
  unsigned long long hashOps = 0;  // 0: libsodium's interactive defaults
  size_t hashMemory = 0;
  // The tournament game server, when one runs: host and base port (table t at base + t).
  std::string tourHost;
  int tourBasePort = 0;
  std::string tourWelcome = "Welcome_to_the_club_tournament!";
  // Seconds since the epoch; replaceable so tests can move time.
  std::function<int64_t()> clock;
};

class Club {
 public:
  // Opens (and on first use creates) the store. Fails on a store written by a newer server.
  static std::unique_ptr<Club> Open(const ClubOptions& options, std::string* error);
  ~Club();

  // One request of a service from the caller's address.
  Reply Handle(Service service, std::string_view body, const std::string& address);
  // A member's photo upload, checked against the member's password.
  Reply UploadPhoto(std::string_view nick, std::string_view password, std::string_view jpeg,
                    const std::string& address);
  // A member's photo (JPEG bytes), when one was uploaded.
  std::optional<std::string> Photo(std::string_view nick);
  // The treasurer's top-up of a member's balance after a payment (command line only).
  bool Credit(std::string_view nick, int64_t amount, std::string* error);
  // The sum of all members' balances (tests).
  int64_t TotalBalance();

  struct Impl;

 private:
  explicit Club(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace meldora::server

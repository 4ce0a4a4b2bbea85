// Load and consistency on a club served by several server processes sharing one PostgreSQL
// database, on loopback. Starts the processes (meldora-server --db ...), then many clients,
// each a member with an address of its own (127.1.x.y), doing logins, transfers in both
// directions between the members of its group of four, balance reads and world list entries,
// against any of the processes, for a bounded time and count. Afterwards it checks the store:
// the sum of all balances is what the treasurer credited, every balance is its ledger's sum (no
// half transfer), every answered transfer is in the ledger, every answered debit half belongs
// to a transfer, and every list entry took the place the entries before it left. Prints
// throughput and latency; exits 1 when a check fails.
//   bench_server_consistency [--server PATH] [--db ADDRESS] [--processes N] [--clients C]
//                            [--seconds S] [--requests R] [--kill-one]
// --server defaults to meldora-server beside this program, --db to $MELDORA_TEST_POSTGRES
// (without either, it says so and does nothing); a fresh schema of that database is used.
// --kill-one kills one process (SIGKILL) halfway; its clients carry on with the others.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "club.h"
#include "store.h"

using namespace meldora::server;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kStartBalance = 1000;

struct Process {
  pid_t pid = 0;
  int port = 0;
  int errorPipe = -1;
  std::atomic<bool> alive{true};
};

// Starts a server process and reads its port from the line it prints on standard error.
bool StartServer(const std::string& binary, const std::string& db, Process& process) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    execl(binary.c_str(), binary.c_str(), "--db", db.c_str(), "--host", "127.0.0.1", "--port", "0",
          "--log", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipefd[1]);
  process.pid = pid;
  std::string text;
  char buffer[256];
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    pollfd p{pipefd[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    ssize_t n = read(pipefd[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    auto at = text.find("127.0.0.1:");
    if (at != std::string::npos && text.find(',', at) != std::string::npos) {
      process.port = std::atoi(text.c_str() + at + 10);
      break;
    }
  }
  // The pipe stays open (the rest is not read): a late line on standard error must not end the
  // process with SIGPIPE.
  process.errorPipe = pipefd[0];
  if (process.port <= 0) std::fprintf(stderr, "server did not start: %s\n", text.c_str());
  return process.port > 0;
}

// One POST on a new connection from the given source address; empty on a connection failure.
std::optional<std::string> Post(const std::string& source, int port, const char* path,
                                const std::string& body) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    close(fd);
    return std::nullopt;
  }
  std::string request = std::string("POST ") + path +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: BnlAjpzUyjoge\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    close(fd);
    return std::nullopt;
  }
  std::string reply;
  char buffer[4096];
  for (;;) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  auto head = reply.find("\r\n\r\n");
  if (head == std::string::npos || reply.compare(0, 12, "HTTP/1.1 200") != 0) return std::nullopt;
  return reply.substr(head + 4);
}

struct Entry {
  std::string tag;
  int64_t place;
};

struct Totals {
  std::mutex mutex;
  std::vector<double> latencies;                             // milliseconds
  std::map<std::pair<int, int>, int64_t> answeredTransfers;  // (from, to) -> count
  std::vector<Entry> entries;
  int64_t requests = 0, failures = 0, transfers = 0, refused = 0, debitHalves = 0, wrong = 0,
          unknown = 0;
};

std::string Nick(int i) {
  return "Load" + std::to_string(i);
}

}  // namespace

int main(int argc, char** argv) {
  std::string serverBinary, db;
  int processes = 2, clients = 200;
  double seconds = 60;
  long requests = 10'000'000;
  bool killOne = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--server")
      serverBinary = value();
    else if (arg == "--db")
      db = value();
    else if (arg == "--processes")
      processes = std::max(1, std::atoi(value().c_str()));
    else if (arg == "--clients")
      clients = std::clamp(std::atoi(value().c_str()), 2, 4000);
    else if (arg == "--seconds")
      seconds = std::atof(value().c_str());
    else if (arg == "--requests")
      requests = std::atol(value().c_str());
    else if (arg == "--kill-one")
      killOne = true;
  }
  clients -= clients % 4 ? clients % 4 : 0;
  if (clients < 4) clients = 4;
  if (db.empty() && std::getenv("MELDORA_TEST_POSTGRES")) db = std::getenv("MELDORA_TEST_POSTGRES");
  if (db.empty()) {
    // scripts/bench.sh runs every benchmark: this one needs a database (scripts/server-load.sh).
    std::printf(
        "bench_server_consistency: skipped, no --db and no MELDORA_TEST_POSTGRES "
        "(scripts/server-load.sh runs it on a throwaway PostgreSQL)\n");
    return 0;
  }
  if (serverBinary.empty()) {
    // meldora-server beside this program.
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : "";
    serverBinary = path.substr(0, path.rfind('/') + 1) + "meldora-server";
  }
  signal(SIGPIPE, SIG_IGN);

  // A fresh schema for this run.
  std::string error;
  std::string schema = "load" + std::to_string(getpid());
  {
    auto admin = OpenPostgres(db, &error);
    if (!admin || !admin->Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE") ||
        !admin->Exec("CREATE SCHEMA " + schema)) {
      std::fprintf(stderr, "cannot prepare the database: %s\n",
                   admin ? admin->LastError().c_str() : error.c_str());
      return 1;
    }
  }
  db += db.find('?') == std::string::npos ? '?' : '&';
  db += "options=-csearch_path%3D" + schema;

  // The members, registered and credited by the treasurer (cheap password hashes: the servers
  // check them with the strength stored in each hash).
  ClubOptions setup;
  setup.database = db;
  setup.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  setup.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  auto club = Club::Open(setup, &error);
  if (!club) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < clients; ++i) {
    std::string body = "nick=" + Nick(i) + "&pw=pass" + std::to_string(i) +
                       "&city=Omsk&country1=Russia&country2=1-001&sex=M&email=a@b.c&"
                       "dater=1.1.2026&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0";
    if (club->Handle(Service::Account, body, "127.0.0.1").body != "ok" ||
        !club->Credit(Nick(i), kStartBalance, &error)) {
      std::fprintf(stderr, "cannot register %s\n", Nick(i).c_str());
      return 1;
    }
  }

  std::vector<Process> servers(static_cast<size_t>(processes));
  for (auto& server : servers) {
    if (!StartServer(serverBinary, db, server)) return 1;
  }

  Totals totals;
  std::atomic<long> budget{requests};
  auto start = Clock::now();
  auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      std::mt19937 random(static_cast<unsigned>(c) * 7919u + 1);
      std::string source = "127.1." + std::to_string(c / 250) + "." + std::to_string(c % 250 + 1);
      std::vector<double> latencies;
      std::map<std::pair<int, int>, int64_t> answered;
      std::vector<Entry> entries;
      int64_t failures = 0, transfers = 0, refused = 0, halves = 0, wrong = 0, unknown = 0;
      int64_t count = 0, sequence = 0;
      // One request to a live process; on a connection failure the next one is tried.
      auto send = [&](const char* path, const std::string& body) -> std::optional<std::string> {
        size_t first = random() % servers.size();
        for (size_t k = 0; k < servers.size(); ++k) {
          Process& server = servers[(first + k) % servers.size()];
          if (!server.alive) continue;
          auto t0 = Clock::now();
          auto reply = Post(source, server.port, path, body);
          if (reply) {
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            ++count;
            return reply;
          }
          ++failures;
          return std::nullopt;  // its outcome is unknown: not sent again
        }
        return std::nullopt;
      };
      const std::string login = "nick=" + Nick(c) + "&pw=pass" + std::to_string(c) + "&label0=0";
      bool loggedIn = false;
      while (Clock::now() < deadline && budget.fetch_sub(1) > 0) {
        if (!loggedIn) {
          auto reply = send("/account", login);
          loggedIn = reply && *reply != "no";
          if (reply && *reply == "no") ++wrong;
          continue;
        }
        int op = static_cast<int>(random() % 10);
        if (op < 4) {
          int group = c / 4 * 4;
          int to = group + static_cast<int>(random() % 3);
          if (to >= c) ++to;
          int64_t amount = 1 + static_cast<int64_t>(random() % 300);
          auto reply = send("/account",
                            "nick=" + Nick(to) + "&labelqovsave=0&R04=" + std::to_string(amount));
          if (!reply) {
            ++unknown;
            continue;
          }
          if (*reply != "ok") {
            ++refused;
            continue;
          }
          ++transfers;
          ++answered[{c, to}];
          // The game's debit half follows, from the same address, to any process.
          auto half = send("/account",
                           "nick=" + Nick(c) + "&labelqovsave=0&R04=-" + std::to_string(amount));
          if (half && *half == "ok") ++halves;
          if (half && *half != "ok") ++wrong;
        } else if (op < 6) {
          std::string tag = "c" + std::to_string(c) + "n" + std::to_string(++sequence);
          auto reply = send(
              "/records", "gid=62&nick=" + Nick(c) +
                              "&city=Omsk&country=1-001&score=" + std::to_string(random() % 5000) +
                              "&R7=M&R8=5.7f&R9=" + tag + "&R10=%23*");
          if (reply && reply->size() > 1 && (*reply)[0] == '$') {
            entries.push_back({tag, std::atoll(reply->c_str() + 1)});
          } else if (reply) {
            ++wrong;
          }
        } else if (op < 8) {
          auto reply = send("/account", login);
          if (reply && *reply == "no") ++wrong;
        } else {
          auto reply = send("/account", "nick=" + Nick(c) + "&labelqovread=0");
          if (reply && (*reply == "no" || reply->empty() || (*reply)[0] != '$')) ++wrong;
        }
      }
      std::lock_guard lock(totals.mutex);
      totals.latencies.insert(totals.latencies.end(), latencies.begin(), latencies.end());
      for (const auto& [pair, n] : answered) totals.answeredTransfers[pair] += n;
      totals.entries.insert(totals.entries.end(), entries.begin(), entries.end());
      totals.requests += count;
      totals.failures += failures;
      totals.transfers += transfers;
      totals.refused += refused;
      totals.debitHalves += halves;
      totals.wrong += wrong;
      totals.unknown += unknown;
    });
  }
  if (killOne && processes > 1) {
    std::this_thread::sleep_until(start + (deadline - start) / 2);
    servers[0].alive = false;
    kill(servers[0].pid, SIGKILL);
    std::fprintf(stderr, "killed server process %d halfway\n", static_cast<int>(servers[0].pid));
  }
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& server : servers) {
    kill(server.pid, server.alive ? SIGTERM : SIGKILL);
    waitpid(server.pid, nullptr, 0);
    close(server.errorPipe);
  }

  // Throughput and latency.
  auto& lat = totals.latencies;
  std::sort(lat.begin(), lat.end());
  auto percentile = [&](double p) {
    return lat.empty() ? 0.0 : lat[std::min(lat.size() - 1, static_cast<size_t>(p * lat.size()))];
  };
  std::printf(
      "processes %d, clients %d, %.1f s: %lld requests, %.0f requests/s, p50 %.2f ms, "
      "p99 %.2f ms, max %.2f ms\n",
      processes, clients, elapsed, static_cast<long long>(totals.requests),
      totals.requests / elapsed, percentile(0.50), percentile(0.99),
      lat.empty() ? 0.0 : lat.back());
  std::printf(
      "transfers %lld answered ok (%lld debit halves ok), %lld refused (balance short), "
      "%lld without a reply; %zu list entries; %lld connection failures\n",
      static_cast<long long>(totals.transfers), static_cast<long long>(totals.debitHalves),
      static_cast<long long>(totals.refused), static_cast<long long>(totals.unknown),
      totals.entries.size(), static_cast<long long>(totals.failures));

  // The checks, on the store itself.
  int problems = 0;
  auto store = Store::Open(db, 1, &error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto conn = store->Acquire();
  auto fail = [&](const std::string& what) {
    ++problems;
    std::printf("FAILED: %s\n", what.c_str());
  };
  if (totals.wrong) fail(std::to_string(totals.wrong) + " replies were wrong");
  if (!killOne && totals.debitHalves != totals.transfers) {
    fail("answered transfers and their debit halves differ");
  }
  {
    Statement q(*conn, "SELECT COALESCE(SUM(balance), 0), COUNT(*) FROM members");
    int64_t sum = q.Step() ? q.Int(0) : -1;
    int64_t expected = kStartBalance * clients;
    std::printf("sum of balances %lld, credited %lld: %lld Qovs lost or created\n",
                static_cast<long long>(sum), static_cast<long long>(expected),
                static_cast<long long>(sum - expected));
    if (sum != expected) fail("the sum of balances changed");
  }
  {
    Statement q(*conn,
                "SELECT m.nick, m.balance, "
                "(SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE to_nick = m.nick) - "
                "(SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE from_nick = m.nick) "
                "FROM members m");
    int64_t halfDone = 0;
    while (q.Step()) {
      if (q.Int(1) != q.Int(2)) ++halfDone;
    }
    std::printf("members whose balance is not their ledger's sum (half transfers): %lld\n",
                static_cast<long long>(halfDone));
    if (halfDone) fail("a balance differs from its ledger");
  }
  {
    std::map<std::pair<std::string, std::string>, int64_t> booked;
    Statement q(*conn,
                "SELECT from_nick, to_nick, COUNT(*) FROM ledger WHERE kind = 'transfer' "
                "GROUP BY from_nick, to_nick");
    int64_t rows = 0;
    while (q.Step()) {
      booked[{q.Text(0), q.Text(1)}] = q.Int(2);
      rows += q.Int(2);
    }
    int64_t lost = 0;
    for (const auto& [pair, n] : totals.answeredTransfers) {
      int64_t have = booked[{Nick(pair.first), Nick(pair.second)}];
      if (have < n) lost += n - have;
    }
    std::printf("transfers in the ledger %lld; answered ok but not booked: %lld\n",
                static_cast<long long>(rows), static_cast<long long>(lost));
    if (lost) fail("an answered transfer is missing from the ledger");
    if (!killOne && rows != totals.transfers) fail("the ledger holds transfers nobody was told of");
  }
  {
    // Each entry's place counts exactly the entries before it that stand above or level.
    Statement q(*conn,
                "SELECT r09, (SELECT COUNT(*) FROM records o WHERE o.gid = r.gid AND o.rid < r.rid "
                "AND o.score >= r.score) + 1 FROM records r WHERE gid = 62");
    std::map<std::string, int64_t> places;
    while (q.Step()) places[q.Text(0)] = q.Int(1);
    int64_t misplaced = 0, missing = 0;
    for (const Entry& e : totals.entries) {
      auto it = places.find(e.tag);
      if (it == places.end())
        ++missing;
      else if (it->second != e.place)
        ++misplaced;
    }
    std::printf(
        "list entries in the store %zu; answered but missing %lld; place answered "
        "not the place taken %lld\n",
        places.size(), static_cast<long long>(missing), static_cast<long long>(misplaced));
    if (missing || misplaced) fail("a list entry is missing or took a wrong place");
    // The list as read is in order.
    Statement list(*conn,
                   "SELECT score FROM records WHERE gid = 62 ORDER BY score DESC, rid LIMIT 10");
    int64_t last = INT64_MAX;
    while (list.Step()) {
      if (list.Int(0) > last) fail("the list is out of order");
      last = list.Int(0);
    }
  }
  {
    Statement q(*conn, "SELECT COUNT(*) FROM pending_debits");
    int64_t waiting = q.Step() ? q.Int(0) : -1;
    if (!killOne && waiting != 0) fail("debit halves are still waiting");
  }
  std::printf(problems ? "consistency: FAILED\n" : "consistency: ok\n");
  return problems ? 1 : 0;
}

// Load on the club server: a login read ("nick", "pw", "label0") from several clients at once.
// Prints requests per second and the latency percentiles; exits 1 when a reply is wrong.
//   bench_server_load [--requests N] [--seconds S] [--clients C] [--new-connections]
// Unknown options (such as those of the other benchmarks) are ignored.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "club.h"
#include "http_server.h"

using namespace meldora::server;
using Clock = std::chrono::steady_clock;

// Starts an in-process club server on a free loopback port and registers one member. It checks one
// login read, then lets `clients` threads repeat that read until `requests` have been claimed in
// total or `seconds` have passed, whichever comes first.
int main(int argc, char** argv) {
  long requests = 20000;
  double seconds = 10;
  int clients = 4;
  bool keepAlive = true;
  // The loop stops one argument short, so argv[++i] always exists and a value-taking option given
  // last is ignored. A non-number gives 0, so "--requests x" sends nothing, while clients is kept
  // at one or more.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--requests")
      requests = std::atol(argv[++i]);
    else if (arg == "--seconds")
      seconds = std::atof(argv[++i]);
    else if (arg == "--clients")
      clients = std::max(1, std::atoi(argv[++i]));
  }
  // A second pass over every argument, because this flag takes no value and may be the last one,
  // which the loop above never reaches.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--new-connections") keepAlive = false;
  }

  ClubOptions options;  // the production password hash: the first login pays for it once
  std::string error;
  auto club = Club::Open(options, &error);
  if (!club) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Server log lines are still formatted and written, so logging cost stays in the measurement.
  // The sink is closed only after the serving thread has joined, since the log lambda writes to
  // it.
  std::FILE* sink = std::fopen("/dev/null", "w");
  HttpOptions http;
  http.host = "127.0.0.1";
  // Port 0 leaves the choice of port to the system; every client reads the real one back through
  // server.port().
  http.port = 0;
  http.log = [sink](const std::string& line) { std::fprintf(sink, "%s\n", line.c_str()); };
  HttpServer server(*club, http);
  if (!server.Bind(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Run blocks in its own thread; the yield loop below holds every client back until Running()
  // reports true.
  std::thread serving([&] { server.Run(); });
  while (!server.Running()) std::this_thread::yield();

  // The login read's reply for the member registered below: its nine text fields, then the balance
  // and two counters at zero, between "$" signs.
  const std::string expected =
      "$Moscow Russia 1-001 M me@example.org 13.12.2026 xxx xxx xxx 0 0 0$";
  {
    httplib::Client setup("127.0.0.1", server.port());
    // The registration's reply is not checked; only the login read that follows must match
    // `expected`.
    setup.Post("/account",
               "nick=Loader&pw=secret1&city=Moscow&country1=Russia&country2=1-001&sex=M&"
               "email=me@example.org&dater=13.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
               "application/x-www-form-urlencoded");
    // Pays the first, uncached password check before timing starts, and exits 1 before any load if
    // the reply differs.
    auto first = setup.Post("/account", "nick=Loader&pw=secret1&label0=0",
                            "application/x-www-form-urlencoded");
    if (!first || first->body != expected) {
      std::fprintf(stderr, "login read failed before the load\n");
      return 1;
    }
  }

  // Each fetch_add claims one request slot, so the timed requests across all clients never exceed
  // `requests`.
  std::atomic<long> issued{0};
  std::atomic<bool> wrong{false};
  // One vector per client, so threads record latencies without locking; they are merged only after
  // every worker has joined.
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int c = 0; c < clients; ++c) {
    workers.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(keepAlive);
      client.set_tcp_nodelay(true);  // as libcurl does
      httplib::Headers headers = {{"User-Agent", "BnlAjpzUyjoge"}};
      auto& mine = latencies[static_cast<size_t>(c)];
      // The slot is claimed before the deadline test, so either bound ends the loop. With
      // --requests 100 and 4 clients, at most 100 requests are timed, split by how fast each
      // thread claims.
      while (issued.fetch_add(1) < requests && Clock::now() < deadline) {
        auto t0 = Clock::now();
        auto result = client.Post("/account", headers, "nick=Loader&pw=secret1&label0=0",
                                  "application/x-www-form-urlencoded");
        auto t1 = Clock::now();
        // A wrong or failed reply only sets the flag; its latency is still recorded and the loop
        // goes on.
        if (!result || result->body != expected) wrong = true;
        mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    });
  }
  for (auto& w : workers) w.join();
  // Measured until the slowest worker has finished, so requests/s includes every thread's tail.
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  server.Stop();
  serving.join();
  std::fclose(sink);

  std::vector<double> all;
  for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  auto percentile = [&](double p) {
    if (all.empty()) return 0.0;
    // Nearest rank on the sorted list, index floor(p·(n−1)): with 1000 samples p50 reads index 499
    // and p99 index 989; no samples give 0.
    size_t index = static_cast<size_t>(p * static_cast<double>(all.size() - 1));
    return all[index];
  };
  std::printf(
      "login read (%s): %zu requests, %d clients, %.2f s: %.0f requests/s; "
      "p50 %.2f ms, p99 %.2f ms, max %.2f ms%s\n",
      keepAlive ? "kept-alive connections" : "a new connection each", all.size(), clients, elapsed,
      static_cast<double>(all.size()) / elapsed, percentile(0.50), percentile(0.99),
      all.empty() ? 0.0 : all.back(), wrong ? "; WRONG REPLIES" : "");
  // Any wrong reply during the load makes the exit status 1.
  return wrong ? 1 : 0;
}

// meldora-server: the club's own server for the game's web services.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "club.h"
#include "form.h"
#include "http_server.h"
#include "store.h"

namespace {

const char* const kUsage =
    "Usage: meldora-server [options]\n"
    "  --port P             listen on port P (default 8062)\n"
    "  --host ADDRESS       listen on this address (default 0.0.0.0, every interface)\n"
    "  --data DIR           the club's data folder (default ./meldora-club); created with its\n"
    "                       SQLite store on first start\n"
    "  --db postgresql://USER@HOST/DATABASE   keep the store in this PostgreSQL database\n"
    "                       instead (libpq's connection address), so that several server\n"
    "                       processes, on several machines, serve one club\n"
    "  --cert FILE --key FILE   serve HTTPS with this PEM certificate and key\n"
    "  --downloads DIR      resource libraries served under downloads/dezid/cards/\n"
    "                       (default DIR/downloads of the data folder)\n"
    "  --config FILE        the configuration document served as config.txt (default\n"
    "                       config.txt of the data folder; generated when absent)\n"
    "  --trusted-proxy ADDRESS   a load balancer of the club (repeatable): for requests from\n"
    "                       it, the caller is the last address of X-Forwarded-For\n"
    "  --log FILE           append the request log to FILE (default: standard error)\n"
    "  --tour-host HOST --tour-port BASE   the tournament game server (table t at BASE + t);\n"
    "                       without them the lobby reports the tournament off\n"
    "  --credit NICK AMOUNT add AMOUNT Qovs to NICK's balance (a paid top-up) and exit\n"
    "  --help               this text\n";

// strtol in base 10 with the end pointer checked, so "80x" or "8062 " is refused; 0 to 65535 pass,
// and for --port 0 means any free port.
bool ParsePort(const char* text, int* port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < 0 || value > 65535) return false;
  *port = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace meldora::server;
  ClubOptions club;
  HttpOptions http;
  std::string dataDir = "meldora-club";
  std::string downloads, config, logFile, creditNick, creditAmount;
  bool credit = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Consumes the option's value; an option left without one ends the program with status 2 and
    // the usage text.
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "meldora-server: %s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    // Options are read in order, a repeated one keeping its last value, except --trusted-proxy,
    // which adds one address each time.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--port") {
      if (!ParsePort(next(), &http.port)) {
        std::fprintf(stderr, "meldora-server: bad port\n");
        return 2;
      }
    } else if (arg == "--host") {
      http.host = next();
    } else if (arg == "--data") {
      dataDir = next();
    } else if (arg == "--db") {
      club.database = next();
      // Checked at once, so a wrong address ends with status 2 before any store is opened.
      if (!IsPostgresAddress(club.database)) {
        std::fprintf(stderr, "meldora-server: --db takes a postgresql:// address\n");
        return 2;
      }
    } else if (arg == "--cert") {
      http.certFile = next();
    } else if (arg == "--key") {
      http.keyFile = next();
    } else if (arg == "--downloads") {
      downloads = next();
    } else if (arg == "--config") {
      config = next();
    } else if (arg == "--trusted-proxy") {
      http.trustedProxies.push_back(next());
    } else if (arg == "--log") {
      logFile = next();
    } else if (arg == "--tour-host") {
      club.tourHost = next();
    } else if (arg == "--tour-port") {
      if (!ParsePort(next(), &club.tourBasePort)) {
        std::fprintf(stderr, "meldora-server: bad tournament port\n");
        return 2;
      }
    } else if (arg == "--credit") {
      // Takes two values, nick then amount.
      creditNick = next();
      creditAmount = next();
      credit = true;
    } else {
      std::fprintf(stderr, "meldora-server: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  club.dataDir = dataDir;
  std::string error;
  // The store opens before the credit step, so a credit uses the same store the server would and
  // needs no port.
  auto store = Club::Open(club, &error);
  if (!store) {
    std::fprintf(stderr, "meldora-server: %s\n", error.c_str());
    return 1;
  }
  if (credit) {
    // ParseCount, not ParseAmount: the command line only adds, at most nine digits.
    auto amount = ParseCount(creditAmount);
    // The store's error is shown only when the amount parsed; otherwise the fixed text explains.
    if (!amount || !store->Credit(creditNick, *amount, &error)) {
      std::fprintf(stderr, "meldora-server: credit refused: %s\n",
                   amount ? error.c_str() : "the amount must be at most nine digits");
      return 1;
    }
    std::printf("credited %lld Qovs to %s\n", static_cast<long long>(*amount), creditNick.c_str());
    return 0;
  }
  // These defaults come from the data folder even when --db is given.
  http.downloadsDir =
      downloads.empty() ? (std::filesystem::path(dataDir) / "downloads").string() : downloads;
  http.configFile =
      config.empty() ? (std::filesystem::path(dataDir) / "config.txt").string() : config;
  std::FILE* logOut = nullptr;
  if (!logFile.empty()) {
    // Opened for appending; each line is flushed at once so the file stays current while serving,
    // and HttpServer's log mutex keeps lines whole.
    logOut = std::fopen(logFile.c_str(), "a");
    if (!logOut) {
      std::fprintf(stderr, "meldora-server: cannot open the log %s\n", logFile.c_str());
      return 1;
    }
    http.log = [logOut](const std::string& line) {
      std::fprintf(logOut, "%s\n", line.c_str());
      std::fflush(logOut);
    };
  }

  // SIGINT and SIGTERM end the server cleanly: a thread waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked before HttpServer starts any thread, so every later thread inherits the mask and only
  // sigwait in the stopper receives these signals.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  HttpServer server(*store, http);
  if (!server.Bind(&error)) {
    std::fprintf(stderr, "meldora-server: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "meldora-server: serving %s on %s:%d, data in %s\n",
               http.certFile.empty() ? "http" : "https", http.host.c_str(), server.port(),
               club.database.empty() ? dataDir.c_str() : "PostgreSQL");
  // Waits for SIGINT or SIGTERM, then stops the server, which makes Run return.
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  bool ok = server.Run();
  // When Run returns for another reason the stopper is still in sigwait; sending it SIGTERM wakes
  // it so join cannot hang.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  if (logOut) std::fclose(logOut);
  // Status 1 when serving failed.
  return ok ? 0 : 1;
}

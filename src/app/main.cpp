// Meldora: a four-seat rummy card game.
//
//   meldora                    starts the game in its own folder's files
//   meldora --version          prints the version
//   meldora --frames N         closes the window by itself after N ticks of the main loop
//   meldora --menu             leaves the title screen at once (with --frames)
//   meldora --screenshot FILE  writes the window as it stands at the end as PNG
//   meldora --dir DIR          takes the options and club files from DIR
//   meldora --services URL     the club's web services under URL for this run
//   meldora --host PORT ...    serves a network match with no window (net/net_table.h)
//   meldora --join HOST:PORT --name NAME   joins one with no window
//   meldora --help             lists the above
//
// The environment variable MELDORA_SERVICES=<base URL> does what --services does (the flag
// wins when both are given).
//
// Without --dir the player's files stay beside the program in a build or a portable copy, and
// live in ~/.config/meldora and ~/.local/share/meldora for an installed game (player_dirs.h).
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/account_flow.h"
#include "app/app_paths.h"
#include "app/club_flow.h"
#include "app/main_window.h"
#include "app/net_flow.h"
#include "app/options_bridge.h"
#include "net/net_table.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "storage/player_dirs.h"
#include "web/service_addresses.h"

#ifndef MELDORA_DATA_FROM_BIN
// The data folder relative to the program's own folder, unless the build defines another.
#define MELDORA_DATA_FROM_BIN "../share/meldora"
#endif

namespace meldora {
namespace {

constexpr const char* kUsage =
    "usage: meldora [--version] [--help] [--frames N] [--menu] [--screenshot FILE] [--dir DIR]\n"
    "               [--services URL]\n"
    "       meldora --host PORT [--players N] [--wait S] [--ace 1|11] [--name NAME] [--dir DIR]\n"
    "               [--transcript FILE]\n"
    "       meldora --join HOST:PORT --name NAME [--dir DIR] [--transcript FILE]\n";

// Bad arguments print the usage to standard error and give exit status 2.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Help() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "\n"
      "  --version          print the version and exit\n"
      "  --help             print this help and exit\n"
      "  --frames N         close the window by itself after N ticks of the main loop\n"
      "  --menu             leave the title screen at once\n"
      "  --screenshot FILE  write the window as it stands at the end as PNG (with --frames)\n"
      "  --dir DIR          keep the options, club files and history in DIR\n"
      "  --services URL     use the club's web services under the base address URL (http:// or\n"
      "                     https://) for this run: account, records, stats, tour, config.txt, "
      "ip,\n"
      "                     topup, photos/, downloads/ all lie under it; never saved in the "
      "options\n"
      "\n"
      "A network table without a window (no display needed):\n"
      "  --host PORT        serve a four-round network match on TCP port PORT (1..65535);\n"
      "                     waits until N-1 players have joined, or S seconds and starts with\n"
      "                     those that joined (at least one); plays its own seat and the free\n"
      "                     seats with the computer player\n"
      "  --players N        2..4 players with the server (default 4)\n"
      "  --wait S           seconds to wait for players (default 60)\n"
      "  --ace 1|11         the points of an ace in this match (default 1)\n"
      "  --name NAME        the player's name (its first four characters go on the wire;\n"
      "                     default \"Host\" for --host)\n"
      "  --join HOST:PORT   join the match served at HOST:PORT and play the seat with the\n"
      "                     computer player (--name required)\n"
      "  --transcript FILE  write the match's transcript (deals, moves, rounds, result; seats\n"
      "                     named by network seat) to FILE at the end\n"
      "  Standard output: one line per join, per round (winner and every seat's penalty) and\n"
      "  the result; a broken game's message goes to standard error. Ctrl-C stops the table\n"
      "  (the server sends \"abort\" to its players).\n"
      "  exit status: 0 a complete match, 1 a broken match or no game, 2 bad arguments\n"
      "\n"
      "environment:\n"
      "  MELDORA_SERVICES=URL  the same as --services URL (the flag wins when both are given)\n"
      "  XDG_RUNTIME_DIR, TMPDIR  the folder of the music file temp62_25.mid: the first of them\n"
      "                        that names a folder, else /tmp\n"
      "  XDG_CONFIG_HOME, XDG_DATA_HOME, HOME  the player's folders of an installed game (below)\n"
      "\n"
      "Without --dir, a build or portable copy keeps its files beside the program; an installed\n"
      "game keeps the options in $XDG_CONFIG_HOME/meldora (~/.config/meldora) and the club files,\n"
      "history, recordings, account file and downloaded libraries in $XDG_DATA_HOME/meldora\n"
      "(~/.local/share/meldora).\n"
      "\n"
      "exit status: 0 normal end, 1 a club file closed the program or a screenshot failed,\n"
      "2 bad arguments\n",
      stdout);
  return 0;
}

// A self-pipe: the signal handler writes a byte to the write end, and the event loop watches the
// read end.
int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  // The handler calls only write(), which a signal handler may use. With the pipe non-blocking, a
  // full pipe drops the byte, and the pipe is already readable anyway.
  [[maybe_unused]] auto n = write(g_signalPipe[1], &byte, 1);
}

// The whole text must be a number within low..high. For the port range 1..65535, "80x", "" and "0"
// all fail.
bool ParseInt(std::string_view text, int low, int high, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// `meldora --host ...` and `meldora --join ...`: a network table with no window.
int Headless(int argc, char** argv) {
  NetTableConfig config;
  std::optional<std::string> name;
  std::optional<std::filesystem::path> transcript;
  bool host = false, join = false, hostOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Every headless option takes a value, so a trailing option without one, or a flag such as
    // --menu, ends in the usage.
    if (!hasValue) return Usage();
    std::string_view value = argv[++i];
    if (arg == "--host") {
      // A second --host, or --host after --join, is refused, as is any port outside 1..65535.
      if (host || join || !ParseInt(value, 1, 65535, config.Port)) return Usage();
      host = true;
    } else if (arg == "--join") {
      if (host || join) return Usage();
      // The last colon splits host from port, so "::1:5000" gives host "::1" and port 5000. A
      // colon at 0 would leave the host empty.
      const auto colon = value.rfind(':');
      if (colon == std::string_view::npos || colon == 0 ||
          !ParseInt(value.substr(colon + 1), 1, 65535, config.Port))
        return Usage();
      config.Address = std::string(value.substr(0, colon));
      join = true;
    } else if (arg == "--players") {
      if (!ParseInt(value, 2, 4, config.Players)) return Usage();
      // Options that only the server uses are marked so that --join can refuse them below.
      hostOnly = true;
    } else if (arg == "--wait") {
      // The wait may be 0 and at most 86400 seconds.
      if (!ParseInt(value, 0, 86400, config.WaitSeconds)) return Usage();
      hostOnly = true;
    } else if (arg == "--ace") {
      if (value != "1" && value != "11") return Usage();
      config.AceValue = value == "1" ? 1 : 11;
      hostOnly = true;
    } else if (arg == "--name") {
      if (value.empty()) return Usage();
      name = std::string(value);
    } else if (arg == "--dir") {
      // The player's files: the headless table reads and writes none of them.
    } else if (arg == "--transcript") {
      transcript = std::filesystem::path(value);
    } else {
      return Usage();
    }
  }
  // Exactly one of --host and --join must be given. A join also needs a name and takes no
  // server-only option.
  if (host == join || (join && (!name || hostOnly))) return Usage();
  config.Host = host;
  // Only a host can reach the default name, since a join without a name was refused above.
  config.Name = name.value_or("Host");

  // The pipe is made before the handlers are installed. O_NONBLOCK keeps the handler from blocking
  // and lets the drain loop below stop when the pipe is empty.
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  RealClock clock;
  // The headless table runs the event loop without video.
  EventLoop loop(clock, /*video=*/false);
  // Each line is flushed as soon as it is written, so a watching program sees joins and rounds as
  // they happen.
  auto line = [](FILE* to) {
    return [to](const std::string& text) {
      std::fputs(text.c_str(), to);
      std::fputc('\n', to);
      std::fflush(to);
    };
  };
  NetTable table(config, line(stdout), line(stderr));
  FdWatch stop(g_signalPipe[0], kFdReadable, [&](unsigned) {
    char buf[16];
    // Drains every byte, since several signals may have arrived, then asks the table to stop.
    while (read(g_signalPipe[0], buf, sizeof buf) > 0) {
    }
    table.Interrupt();
  });
  table.Start();
  // The loop runs until the table reports the match finished, whether complete, broken or
  // interrupted.
  loop.RunUntil([&] { return table.Finished(); });
  // Let the last bytes (the abort, the last move) leave before the sockets go.
  loop.ProcessPending();
  if (transcript) {
    std::string text;
    for (const auto& l : table.Transcript()) text += l + "\n";
    // The transcript goes out atomically. Failing to write it is logged, but the exit status stays
    // the table's.
    if (WriteFileAtomically(*transcript, text) != WriteStatus::Ok)
      LogProblem("cannot write " + transcript->string());
  }
  return table.ExitCode();
}

int Main(int argc, char** argv) {
  // This first pass finds --help, --host or --join anywhere on the line, so the headless table
  // parses the whole argument list itself.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return Help();
    if (arg == "--host" || arg == "--join") return Headless(argc, argv);
  }
  std::optional<int> frames;
  std::optional<std::filesystem::path> screenshot, dir;
  std::optional<std::string> servicesFlag;
  bool menu = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") return Help();
    if (arg == "--version") {
      std::printf("meldora %s\n", MELDORA_VERSION);
      return 0;
    }
    if (arg == "--help") return Help();
    // --frames needs a whole number of at least 1. An option missing its value falls to the final
    // else and gives the usage.
    if (arg == "--frames" && i + 1 < argc) {
      std::string_view n = argv[++i];
      int value = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
      if (ec != std::errc() || end != n.data() + n.size() || value < 1) return Usage();
      frames = value;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (arg == "--services" && i + 1 < argc) {
      servicesFlag = argv[++i];
    } else if (arg == "--menu") {
      menu = true;
    } else {
      return Usage();
    }
  }

  std::string problem;
  // --services wins over the environment variable. A problem is always logged, but only a bad flag
  // stops the program; a bad environment value alone does not.
  const std::optional<std::string> services =
      ServicesOverride(servicesFlag, std::getenv(kServicesEnvironmentVariable), &problem);
  if (!problem.empty()) {
    LogProblem(problem);
    if (servicesFlag) return Usage();
  }
  const PlayerDirs dirs =
      ResolvePlayerDirs(PlayerDirFactsOfThisProcess(MELDORA_DATA_FROM_BIN, dir));
  // Folders that cannot be created are logged, and the program starts anyway.
  for (const auto& problem : PreparePlayerDirs(dirs))
    LogProblem("cannot create " + problem.string());
  SetLibraryFolders(dirs.LibraryDirs);

  RealClock clock;
  EventLoop loop(clock);
  int status = 0;
  {
    // The window lives in this block, so it is destroyed before the status is returned and before
    // the event loop it was built on.
    MainWindow window(PathsForPlayer(dirs), clock);
    InstallClubFlow(window);
    InstallAccountFlow(window);
    InstallNetFlow(window);
    InstallOptionsBridge(window);
    window.SetServicesOverride(services);
    window.Show();
    // When the first paint fails, the loop never runs and the exit status is 1.
    if (!window.FirstPaint()) {
      status = 1;
    } else {
      if (menu) window.LeaveTitle();
      int ticks = 0;
      // The stopper is enabled only when --frames was given, so its callback reads *frames only
      // when it holds a value.
      Timer stopper(20, frames.has_value());
      stopper.SetOnTimer([&] {
        // Ticks are counted until the Nth, and then the timer turns itself off so the closing runs
        // once.
        if (++ticks < *frames) return;
        stopper.SetEnabled(false);
        if (screenshot) {
          // Composing first makes the back buffer hold the window as it stands now before it is
          // encoded.
          window.ComposeAndUpload();
          auto png = EncodePng(window.BackBuffer());
          if (!png || WriteFileAtomically(*screenshot, png.Value()) != WriteStatus::Ok) {
            LogProblem("cannot write " + screenshot->string());
            status = 1;
          }
        }
        window.Close();
      });
      loop.Run();
    }
  }
  return status;
}

}  // namespace
}  // namespace meldora

int main(int argc, char** argv) {
  return meldora::Main(argc, argv);
}

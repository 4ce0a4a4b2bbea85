// Meldora: a four-seat rummy card game.
//
//   meldora                    starts the game in its own folder's files
//   meldora --version          prints the version
//   meldora --frames N         closes the window by itself after N ticks of the main loop
//   meldora --menu             leaves the title screen at once (with --frames)
//   meldora --screenshot FILE  writes the window as it stands at the end as PNG
//   meldora --dir DIR          takes the options and club files from DIR
//   meldora --services URL     the club's web services under URL for this run
//   meldora --help             lists the above
//
// The environment variable MELDORA_SERVICES=<base URL> does what --services does (the flag
// wins when both are given).
//
// Without --dir the player's files stay beside the program in a build or a portable copy, and
// live in ~/.config/meldora and ~/.local/share/meldora for an installed game (player_dirs.h).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_paths.h"
#include "app/club_flow.h"
#include "app/net_flow.h"
#include "app/main_window.h"
#include "app/options_bridge.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "storage/player_dirs.h"
#include "web/service_addresses.h"

#ifndef MELDORA_DATA_FROM_BIN
#define MELDORA_DATA_FROM_BIN "../share/meldora"
#endif

namespace meldora {
namespace {

constexpr const char* kUsage =
    "usage: meldora [--version] [--help] [--frames N] [--menu] [--screenshot FILE] [--dir DIR]\n"
    "               [--services URL]\n";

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

int Main(int argc, char** argv) {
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
  const std::optional<std::string> services =
      ServicesOverride(servicesFlag, std::getenv(kServicesEnvironmentVariable), &problem);
  if (!problem.empty()) {
    LogProblem(problem);
    if (servicesFlag) return Usage();
  }
  const PlayerDirs dirs =
      ResolvePlayerDirs(PlayerDirFactsOfThisProcess(MELDORA_DATA_FROM_BIN, dir));
  for (const auto& problem : PreparePlayerDirs(dirs))
    LogProblem("cannot create " + problem.string());
  SetLibraryFolders(dirs.LibraryDirs);

  RealClock clock;
  EventLoop loop(clock);
  int status = 0;
  {
    MainWindow window(PathsForPlayer(dirs), clock);
    InstallClubFlow(window);
    InstallNetFlow(window);
    InstallOptionsBridge(window);
    window.SetServicesOverride(services);
    window.Show();
    if (!window.FirstPaint()) {
      status = 1;
    } else {
      if (menu) window.LeaveTitle();
      int ticks = 0;
      Timer stopper(20, frames.has_value());
      stopper.SetOnTimer([&] {
        if (++ticks < *frames) return;
        stopper.SetEnabled(false);
        if (screenshot) {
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

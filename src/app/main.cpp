// Meldora: a four-seat rummy card game.
//
//   meldora                    starts the game in its own folder's files
//   meldora --version          prints the version
//   meldora --frames N         closes the window by itself after N ticks of the main loop
//   meldora --menu             leaves the title screen at once (with --frames)
//   meldora --screenshot FILE  writes the window as it stands at the end as PNG
//   meldora --dir DIR          takes the options and club files from DIR
//   meldora --help             prints this list and the environment the program reads
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_paths.h"
#include "app/club_flow.h"
#include "app/main_window.h"
#include "app/options_bridge.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/pictures.h"

namespace meldora {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: meldora [--version] [--frames N] [--menu] [--screenshot FILE] [--dir DIR]\n");
  return 2;
}

int Main(int argc, char** argv) {
  std::optional<int> frames;
  std::optional<std::filesystem::path> screenshot, dir;
  bool menu = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      std::printf(
          "usage: meldora [--version] [--frames N] [--menu] [--screenshot FILE] [--dir DIR]\n"
          "  --version          print the version\n"
          "  --frames N         close the window by itself after N ticks of the main loop\n"
          "  --menu             leave the title screen at once\n"
          "  --screenshot FILE  write the window as it stands at the end as PNG\n"
          "  --dir DIR          take the options and club files from DIR\n"
          "environment:\n"
          "  XDG_RUNTIME_DIR, TMPDIR  the folder of the music file temp62_25.mid: the first of\n"
          "                           them that names a folder, else /tmp\n");
      return 0;
    }
    if (arg == "--version") {
      std::printf("meldora %s\n", MELDORA_VERSION);
      return 0;
    }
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
    } else if (arg == "--menu") {
      menu = true;
    } else {
      return Usage();
    }
  }

  RealClock clock;
  EventLoop loop(clock);
  int status = 0;
  {
    MainWindow window(PathsForProgram(dir ? *dir : ExecutableFolder()), clock);
    InstallClubFlow(window);
    InstallOptionsBridge(window);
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
          if (!png || !WriteFileAtomically(*screenshot, png.Value()).empty()) {
            std::fprintf(stderr, "meldora: cannot write %s\n", screenshot->c_str());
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

int main(int argc, char** argv) { return meldora::Main(argc, argv); }

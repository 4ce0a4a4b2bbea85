// The program under Xvfb, driven with xdotool, joins a table served by `meldora --host` on
// loopback: the network start dialog (client, the server's address and port), the wait
// window, a chat line, one whole round played by clicks against the host's computer seats,
// then closing the window mid-match, which breaks the host's game.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "../../support/free_port.h"
#include "app/menu_layout.h"
#include "close_request.h"
#include "e2e_support.h"
#include "game/hand_order.h"
#include "platform/file_io.h"
#include "platform/pictures.h"
#include "platform/testing/xvfb_session.h"
#include "storage/club_file.h"
#include "storage/options.h"
#include "storage/options_file.h"
#include "storage/window_sizes.h"
#include "ui/table_layout.h"
#include "ui/table_scale.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;
using e2e::ReadAll;
using e2e::Region;
using e2e::SavePng;
using e2e::WaitFor;
using testing::FreePort;
using testing::XvfbSession;

// `meldora --host` with its output in files; stopped when the test ends.
class Host {
 public:
  Host(const fs::path& dir, int port) : out_(dir / "host.out"), err_(dir / "host.err") {
    const std::string p = std::to_string(port), d = dir.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      const int o = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      ::execl(MELDORA_EXECUTABLE, MELDORA_EXECUTABLE, "--host", p.c_str(), "--players", "2",
              "--wait", "600", "--name", "Hugo", "--dir", d.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Host() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string Out() const { return ReadAll(out_); }
  std::string Err() const { return ReadAll(err_); }
  // The exit status once the host has stopped.
  std::optional<int> Exited() {
    if (exited_) return status_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  fs::path out_, err_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

class NetEndToEnd : public e2e::EndToEndTest {
 protected:
  NetEndToEnd() : EndToEndTest("meldora-e2e-net") {}
};

TEST_F(NetEndToEnd, JoinsAHostPlaysARoundAndLeaving) {
  XvfbSession x;
  if (!x.Ok()) GTEST_SKIP() << x.Problem();
  const fs::path hostDir = dir_ / "host", gameDir = dir_ / "game";
  const fs::path& out = out_;
  const fs::path bin = fs::path(MELDORA_EXECUTABLE).parent_path();
  for (const fs::path& d : {hostDir, gameDir}) {
    fs::create_directories(d);
    for (const char* name : {"Tavlo4.clb", "Tavlo4.net"}) fs::copy_file(bin / name, d / name);
  }
  const std::string netClubBefore = ReadAll(gameDir / "Tavlo4.net");
  const int port = FreePort();
  // The game starts with network play chosen and the host's address and port.
  Options o;
  o.Multiplayer = true;
  o.ServerIp = "127.0.0.1";
  o.ServerPort = std::to_string(port);
  ASSERT_EQ(SaveOptions(gameDir / "Tavlo4.ini", o, true), SaveOptionsStatus::Saved);

  Host host(hostDir, port);
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("serving port") != std::string::npos; }))
      << host.Err();

  const fs::path log = out / "meldora-net.log";
  ASSERT_TRUE(x.Start(MELDORA_EXECUTABLE, {"--dir", gameDir.string()}, log));
  const std::string win = x.WaitForWindow("Meldora", std::chrono::seconds(60));
  ASSERT_FALSE(win.empty()) << ReadAll(log);
  const auto shot = e2e::Shots(x, win, out);
  const auto [preset, scale, menu, table] = e2e::FirstSizeLayouts();

  // Title, then the menu; "New Player" opens the network start dialog.
  const Rect newPlayer = menu.Club[5];
  std::string welcome;
  ASSERT_TRUE(WaitFor([&] {
    x.Click(win, 20, 20);
    if (!x.Click(win, newPlayer.x + newPlayer.w / 2, newPlayer.y + newPlayer.h / 2)) return false;
    welcome = x.WaitForWindow("Welcome!", std::chrono::seconds(3));
    return !welcome.empty();
  })) << ReadAll(log);
  // Name, password and its repeat, then the client item (the address and port are the
  // options'), and Enter.
  // (Each step waits until the dialog shows it, so no key overtakes the focus it needs.)
  auto dialog = [&] {
    auto a = x.Screenshot(welcome, out / "net-start.xwd");
    return a ? Region(*a, {0, 0, a->Width(), a->Height()}) : std::vector<Pixel>{};
  };
  auto step = [&](auto act) {
    const auto before = dialog();
    ASSERT_TRUE(act());
    ASSERT_TRUE(WaitFor([&] { return dialog() != before; }, std::chrono::seconds(10)));
  };
  step([&] { return x.Type(welcome, "Xena"); });
  step([&] { return x.Key(welcome, "Tab"); });
  step([&] { return x.Type(welcome, "pw"); });
  step([&] { return x.Key(welcome, "Tab"); });
  step([&] { return x.Type(welcome, "pw"); });
  step([&] { return x.Key(welcome, "Tab"); });
  step([&] { return x.Key(welcome, "Down"); });
  ASSERT_TRUE(x.Key(welcome, "Return"));

  // The host seats the player, deals and begins: the own hand shows six cards.
  const Rect hand = table.Hand[4];
  const Rect& deck = table.Koloda;
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("seat 2 joined: Xena") != std::string::npos; }))
      << host.Out() << host.Err() << ReadAll(log);
  auto handPixels = [&] {
    auto a = shot("hand");
    return a ? Region(*a, hand) : std::vector<Pixel>{};
  };
  std::optional<Bitmap> dealt;
  ASSERT_TRUE(WaitFor([&] {
    dealt = shot("table");
    return dealt && e2e::GreenShare(*dealt) > 0.3 && handPixels() == Region(*dealt, hand);
  }));

  // A chat line reaches the host.
  const Rect edit = table.Edit1;
  ASSERT_TRUE(x.Click(win, edit.x + edit.w / 2, edit.y + edit.h / 2));
  ASSERT_TRUE(x.Type(win, "hi all"));
  ASSERT_TRUE(x.Key(win, "Return"));
  EXPECT_TRUE(WaitFor([&] { return host.Out().find("chat seat 2: hi all") != std::string::npos; }))
      << host.Out();

  // The round: take from the deck, choose the first card, discard it on the heap, again and
  // again until the host reports the round's end. Each click waits briefly for its effect;
  // a click that comes out of turn does nothing, and the cycle of three puts a turn that was
  // left half-done right on the next round of clicks.
  const auto roundOver = [&] { return host.Out().find("round 1:") != std::string::npos; };
  const auto clickAndWait = [&](int cx, int cy) {
    const auto before = handPixels();
    x.Click(win, cx, cy);
    return WaitFor([&] { return handPixels() != before; }, std::chrono::milliseconds(1500));
  };
  int turns = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (roundOver()) return true;
        const bool took = clickAndWait(deck.x + 72 + 35, deck.y + 120);
        const auto seven = HandLayout(0, hand.w, 7);
        clickAndWait(hand.x + seven[1] + 10, hand.y + hand.h / 2);
        if (clickAndWait(deck.x + 35, deck.y + 120) && took) ++turns;
        return roundOver();
      },
      std::chrono::minutes(8)))
      << host.Out() << host.Err();
  EXPECT_GT(turns, 0);
  if (auto final = shot("net-table")) SavePng(*final, out / "e2e-net-table.png");

  // Closing the window during the match asks; Yes ends the program and breaks the host's game.
  ASSERT_TRUE(SendCloseRequest(x.Display(), win));
  const std::string confirm = x.WaitForWindow("Confirm", std::chrono::seconds(30));
  ASSERT_FALSE(confirm.empty()) << ReadAll(log);
  ASSERT_TRUE(x.Key(confirm, "Return"));
  ASSERT_TRUE(WaitFor([&] { return !x.ProgramRunning(); })) << "the program did not close";
  std::optional<int> status;
  ASSERT_TRUE(WaitFor([&] { return (status = host.Exited()).has_value(); })) << host.Out();
  EXPECT_EQ(*status, 1);
  EXPECT_NE(host.Err().find("has interrupted game!"), std::string::npos) << host.Err();
  // Leaving early keeps a new player out of the network club, which still passes its check.
  EXPECT_EQ(CheckClubFile(gameDir / "Tavlo4.net").Status, ClubCheckStatus::Ok);
  EXPECT_EQ(ReadAll(gameDir / "Tavlo4.net"), netClubBefore);
  const std::string output = ReadAll(log);
  EXPECT_EQ(output.find("ERROR: AddressSanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}

}  // namespace
}  // namespace meldora

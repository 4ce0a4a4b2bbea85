// The game as a player installs it: `cmake --install` into a fresh prefix, started from there
// under Xvfb with an empty home folder. It keeps its options in ~/.config/meldora, its club
// files and history in ~/.local/share/meldora (the shipped club files copied there on first
// start), plays a round to its end, leaves the table, and the install folder stays unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "../app/e2e/close_request.h"
#include "../app/e2e/e2e_support.h"
#include "app/menu_layout.h"
#include "game/hand_order.h"
#include "platform/testing/xvfb_session.h"
#include "storage/club_file.h"
#include "storage/history.h"
#include "storage/window_sizes.h"
#include "ui/table_layout.h"
#include "ui/table_scale.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;
using e2e::GreenShare;
using e2e::ReadAll;
using e2e::Region;
using e2e::WaitFor;
using testing::XvfbSession;

// Every entry under a folder with its mode, size and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string entry = std::to_string(int(e.symlink_status().permissions()));
    if (e.is_regular_file()) entry += ":" + ReadAll(e.path());
    out[e.path().lexically_relative(root).string()] = std::move(entry);
  }
  return out;
}

class InstalledGame : public e2e::EndToEndTest {
 protected:
  InstalledGame() : EndToEndTest("meldora-installed") {
    fs::create_directories(dir_ / "home");
    fs::create_directories(dir_ / "tmp");
  }
};

TEST_F(InstalledGame, KeepsThePlayersFilesInTheXdgFoldersAndLeavesTheInstallAlone) {
  XvfbSession x;
  if (!x.Ok()) GTEST_SKIP() << x.Problem();

  const fs::path prefix = dir_ / "prefix";
  const std::string install = "cmake --install '" + std::string(MELDORA_BINARY_DIR) +
                              "' --prefix '" + prefix.string() + "' --component game > '" +
                              (dir_ / "install.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << ReadAll(dir_ / "install.log");
  fs::path exe;
  for (const char* bindir : {"bin", "games"})
    if (fs::exists(prefix / bindir / "meldora")) exe = prefix / bindir / "meldora";
  ASSERT_FALSE(exe.empty()) << "no installed executable";
  const auto installed = Snapshot(prefix);

  const fs::path home = dir_ / "home";
  const fs::path config = home / ".config/meldora", data = home / ".local/share/meldora";
  setenv("HOME", home.c_str(), 1);
  setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");

  const fs::path log = out_ / "installed-meldora.log";
  ASSERT_TRUE(x.Start(exe, {}, log));
  const std::string win = x.WaitForWindow("Meldora", std::chrono::seconds(60));
  ASSERT_FALSE(win.empty()) << ReadAll(log);
  // The first start made the folders and copied the shipped club files.
  EXPECT_TRUE(fs::is_directory(config));
  EXPECT_EQ(ReadAll(data / kClubFileLocal),
            ReadAll(prefix / "share/meldora/clubs" / kClubFileLocal));
  EXPECT_EQ(CheckClubFile(data / kClubFileNet).Status, ClubCheckStatus::Ok);
  auto shot = [&] { return x.Screenshot(win, dir_ / "shot.xwd"); };

  const auto [preset, scale, menu, table] = e2e::FirstSizeLayouts();

  // The title, then the menu: clicks until the green menu stands still.
  const Rect newPlayer = menu.Club[5];
  std::optional<Bitmap> menuShot;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!x.Click(win, 20, 20)) return false;
        auto a = shot();
        menuShot = shot();
        return a && menuShot && GreenShare(*menuShot) > 0.3 &&
               Region(*a, newPlayer) == Region(*menuShot, newPlayer);
      },
      std::chrono::seconds(120)))
      << "no menu";

  // "New Player": name and password in the welcome window.
  ASSERT_TRUE(e2e::SignUpNewPlayer(x, win, newPlayer)) << ReadAll(log);

  const Rect button7 = table.Button7, button8 = table.Button8;
  ASSERT_TRUE(WaitFor([&] {
    auto a = shot();
    return a && Region(*a, button7) != Region(*menuShot, button7);
  })) << "no table after the welcome window";
  ASSERT_TRUE(x.Click(win, button7.x + button7.w / 2, button7.y + button7.h / 2));  // "To Begin"

  // The round: take from the deck, choose the first card and discard it whenever the turn
  // allows (a click that does not fit the moment changes nothing), and between the turns
  // "Exit to menu", which does nothing until the round is over and then ends the game,
  // writing its line into the history.
  const Rect hand = table.Hand[4];
  const Rect& deck = table.Koloda;
  const fs::path history = data / kHistoryFolder / HistoryFileName(1);
  auto handPixels = [&] {
    auto a = shot();
    return a ? Region(*a, hand) : std::vector<Pixel>{};
  };
  // Waits until the hand changed from `before` and then held still.
  auto handChanged = [&](const std::vector<Pixel>& before, std::chrono::seconds limit) {
    if (!WaitFor([&] { return handPixels() != before; }, limit)) return false;
    std::vector<Pixel> a, b = handPixels();
    WaitFor(
        [&] {
          a = b;
          b = handPixels();
          return a == b;
        },
        std::chrono::seconds(10));
    return true;
  };
  int turns = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (fs::exists(history)) return true;
        auto before = handPixels();
        if (!x.Click(win, deck.x + 72 + 35, deck.y + 120)) return false;  // take
        handChanged(before, std::chrono::seconds(1));
        before = handPixels();
        const auto seven = HandCardPositions(4, scale, 7, kCardWidth);
        const int first = hand.x + seven[1] + 10;
        if (!x.Click(win, first, hand.y + hand.h / 2)) return false;  // choose
        if (handChanged(before, std::chrono::seconds(1))) {
          const auto chosen = handPixels();
          x.Click(win, deck.x + 35, deck.y + 120);  // discard
          if (handChanged(chosen, std::chrono::seconds(3)))
            ++turns;
          else
            x.Click(win, first, hand.y + hand.h / 2);  // not the moment: unchoose
        }
        x.Click(win, button8.x + button8.w / 2, button8.y + button8.h / 2);
        return WaitFor([&] { return fs::exists(history); }, std::chrono::seconds(1));
      },
      std::chrono::seconds(900)))
      << "the round never ended; turns played: " << turns << "\n"
      << ReadAll(log);

  std::printf("turns played in the round: %d\n", turns);

  // Closing from the menu; a question, if one comes, is answered.
  ASSERT_TRUE(WaitFor([&] {
    if (!x.ProgramRunning()) return true;
    SendCloseRequest(x.Display(), win);
    const std::string confirm = x.WaitForWindow("Confirm", std::chrono::seconds(2));
    if (!confirm.empty()) x.Key(confirm, "Return");
    return WaitFor([&] { return !x.ProgramRunning(); }, std::chrono::seconds(3));
  })) << "the program did not close";

  EXPECT_TRUE(fs::exists(config / "Tavlo4.ini"));
  EXPECT_FALSE(fs::exists(data / "Tavlo4.ini"));
  const auto rows = HistoryGridRows(ReadAll(history));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Player, "Xena");
  EXPECT_EQ(CheckClubFile(data / kClubFileLocal).Status, ClubCheckStatus::Ok);
  EXPECT_TRUE(Snapshot(prefix) == installed) << "the install folder changed";

  const std::string output = ReadAll(log);
  EXPECT_EQ(output.find("ERROR: AddressSanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}

}  // namespace
}  // namespace meldora

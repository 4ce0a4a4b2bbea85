// The program itself under Xvfb, driven with xdotool as a player would: the title, the menu,
// "New Player" and the welcome window, "To Begin", a take from the deck and a discard, the
// three computer seats, then closing the window during the game and answering its question.
// Screenshots of the title, the menu and the table are kept beside the test's output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/menu_layout.h"
#include "close_request.h"
#include "e2e_support.h"
#include "game/hand_order.h"
#include "platform/file_io.h"
#include "platform/pictures.h"
#include "platform/testing/xvfb_session.h"
#include "storage/club_file.h"
#include "storage/window_sizes.h"
#include "ui/table_layout.h"
#include "ui/table_scale.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;
using e2e::GreenShare;
using e2e::ReadAll;
using e2e::Region;
using e2e::SavePng;
using e2e::WaitFor;
using testing::XvfbSession;

class GameEndToEnd : public e2e::EndToEndTest {};

TEST_F(GameEndToEnd, NewPlayerTakesDiscardsAndClosesDuringTheGame) {
  XvfbSession x;
  if (!x.Ok()) GTEST_SKIP() << x.Problem();
  const fs::path bin = fs::path(MELDORA_EXECUTABLE).parent_path();
  for (const char* name : {"Tavlo4.clb", "Tavlo4.net"}) fs::copy_file(bin / name, dir_ / name);
  const std::string clubBefore = ReadAll(dir_ / "Tavlo4.clb");
  ASSERT_FALSE(fs::exists(dir_ / "Tavlo4.ini"));

  const fs::path log = out_ / "meldora.log";
  ASSERT_TRUE(x.Start(MELDORA_EXECUTABLE, {"--dir", dir_.string()}, log));
  const std::string win = x.WaitForWindow("Meldora", std::chrono::seconds(60));
  ASSERT_FALSE(win.empty()) << ReadAll(log);
  const auto shot = e2e::Shots(x, win, out_);
  const auto [preset, scale, menu, table] = e2e::FirstSizeLayouts();

  // The title: drawn once the window shows its grey panel on the black surround (before its
  // first paint a new window is all one colour, grey or black).
  std::optional<Bitmap> title;
  ASSERT_TRUE(WaitFor([&] {
    title = shot("title");
    if (!title) return false;
    int grey = 0, black = 0, samples = 0;
    for (int y = 0; y < title->Height(); y += 10)
      for (int x0 = 0; x0 < title->Width(); x0 += 10, ++samples) {
        grey += (title->Get(x0, y) & 0xFFFFFF) == 0xC0C0C0;
        black += (title->Get(x0, y) & 0xFFFFFF) == 0;
      }
    return grey > samples / 5 && black > samples / 10;
  })) << "no title screen";
  SavePng(*title, out_ / "e2e-title.png");

  // The menu: mostly the green cloth of the table design, its "New Player" holding still.
  // (The click is repeated until the menu shows; on the menu that corner takes no clicks.)
  const Rect newPlayer = menu.Club[5];
  std::optional<Bitmap> menuShot;
  ASSERT_TRUE(WaitFor([&] {
    if (!x.Click(win, 20, 20)) return false;
    auto a = shot("menu");
    menuShot = shot("menu");
    return a && menuShot && GreenShare(*menuShot) > 0.3 &&
           Region(*a, newPlayer) == Region(*menuShot, newPlayer);
  })) << "no menu";
  SavePng(*menuShot, out_ / "e2e-menu.png");

  // "New Player", the welcome window: name, password, the repeat, Enter.
  ASSERT_TRUE(e2e::SignUpNewPlayer(x, win, newPlayer)) << ReadAll(log);

  // The table: "To Begin" stands where the menu was.
  const Rect button7 = table.Button7;
  ASSERT_TRUE(WaitFor([&] {
    auto a = shot("table");
    return a && Region(*a, button7) != Region(*menuShot, button7);
  })) << "no table after the welcome window";
  ASSERT_TRUE(x.Click(win, button7.x + button7.w / 2, button7.y + button7.h / 2));

  const Rect hand = table.Hand[4];
  const Rect& deck = table.Koloda;
  auto handPixels = [&] {
    auto a = shot("hand");
    return a ? Region(*a, hand) : std::vector<Pixel>{};
  };
  // Takes from the deck as soon as the turn comes round: a click on the deck does nothing
  // until then, so clicks are repeated until the own hand changes and holds still again.
  auto takeFromDeck = [&] {
    const auto before = handPixels();
    return WaitFor(
        [&] {
          if (!x.Click(win, deck.x + 72 + 35, deck.y + 120)) return false;
          bool changed = WaitFor([&] { return handPixels() != before; }, std::chrono::seconds(2));
          if (!changed) return false;
          std::vector<Pixel> a = handPixels(), b = handPixels();
          return WaitFor([&] {
            a = b;
            b = handPixels();
            return a == b;
          });
        },
        std::chrono::seconds(120));
  };
  ASSERT_TRUE(takeFromDeck()) << "the take from the deck never happened";
  auto table1 = shot("table");
  ASSERT_TRUE(table1);
  SavePng(*table1, out_ / "e2e-table.png");

  // The discard: the first card of the seven, then the heap.
  const auto seven = HandCardPositions(4, scale, 7, kCardWidth);
  auto withSeven = handPixels();
  ASSERT_TRUE(x.Click(win, hand.x + seven[1] + 10, hand.y + hand.h / 2));
  ASSERT_TRUE(WaitFor([&] { return handPixels() != withSeven; })) << "the card was not chosen";
  auto chosen = handPixels();
  ASSERT_TRUE(x.Click(win, deck.x + 35, deck.y + 120));
  ASSERT_TRUE(WaitFor([&] { return handPixels() != chosen; })) << "the card was not discarded";

  // The three computer seats move; then the own turn comes again.
  ASSERT_TRUE(takeFromDeck()) << "the computer seats never handed the turn back";

  // Closing during the game asks; Yes ends the program.
  ASSERT_TRUE(SendCloseRequest(x.Display(), win));
  const std::string confirm = x.WaitForWindow("Confirm", std::chrono::seconds(30));
  ASSERT_FALSE(confirm.empty()) << ReadAll(log);
  ASSERT_TRUE(x.Key(confirm, "Return"));
  ASSERT_TRUE(WaitFor([&] { return !x.ProgramRunning(); })) << "the program did not close";

  // The options file is written; the club file of a new player who left stays as it was and
  // still passes the start-up check.
  EXPECT_TRUE(fs::exists(dir_ / "Tavlo4.ini"));
  EXPECT_EQ(CheckClubFile(dir_ / "Tavlo4.clb").Status, ClubCheckStatus::Ok);
  EXPECT_EQ(ReadAll(dir_ / "Tavlo4.clb"), clubBefore);
  // Memory errors and undefined behaviour fail the test. The leak report at exit is not
  // looked at: under Xvfb it lists two blocks allocated by a module that was unloaded before
  // the report, so they cannot be told apart from our own or suppressed by name.
  const std::string output = ReadAll(log);
  EXPECT_EQ(output.find("ERROR: AddressSanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}

}  // namespace
}  // namespace meldora

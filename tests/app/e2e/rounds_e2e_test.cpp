// Rounds through the program's real window under Xvfb, as a player plays them: two whole
// rounds in the small window, then a deal and some turns in the large one (size 5). At every
// deal the table row shows no card (the last round's cards are gone, the cloth is there) and
// "Exit to menu", disabled until the round is over, shows the silver caption of a disabled
// button; at the end of each round it shows its white caption again. The screenshots of every
// deal are kept beside the test's output (e2e-deal-size<S>-round<R>.xwd).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/menu_layout.h"
#include "close_request.h"
#include "e2e_support.h"
#include "game/hand_order.h"
#include "platform/testing/xvfb_session.h"
#include "storage/club_file.h"
#include "storage/options_file.h"
#include "storage/window_sizes.h"
#include "ui/card_images.h"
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

int Count(const std::vector<Pixel>& pixels, Pixel colour) {
  int n = 0;
  for (Pixel p : pixels) n += p == (colour & 0xFFFFFF);
  return n;
}

// Nearly white pixels: the faces of cards.
int WhiteShare(const std::vector<Pixel>& pixels) {
  int n = 0;
  for (Pixel p : pixels) n += ((p >> 16) & 255) > 235 && ((p >> 8) & 255) > 235 && (p & 255) > 235;
  return pixels.empty() ? 0 : n * 1000 / static_cast<int>(pixels.size());
}

class RoundsEndToEnd : public e2e::EndToEndTest {};

TEST_F(RoundsEndToEnd, TwoRoundsSmallAndOneLarge) {
  XvfbSession x(1600, 1200);
  if (!x.Ok()) GTEST_SKIP() << x.Problem();
  const fs::path bin = fs::path(MELDORA_EXECUTABLE).parent_path();
  for (const char* name : {"Tavlo4.clb", "Tavlo4.net"}) fs::copy_file(bin / name, dir_ / name);

  struct Run {
    int size, rounds;
  };
  for (const Run run : {Run{1, 2}, Run{5, 1}}) {
    SCOPED_TRACE("size " + std::to_string(run.size));
    Options o = DefaultOptions("Mr.X");
    o.WindowSize = run.size;
    o.FlightSpeed = 6;
    o.MusicOn = false;
    std::ofstream(dir_ / "Tavlo4.ini", std::ios::binary) << FormatOptions(o);

    const fs::path log = out_ / ("meldora-rounds-" + std::to_string(run.size) + ".log");
    ASSERT_TRUE(x.Start(MELDORA_EXECUTABLE, {"--dir", dir_.string()}, log));
    const std::string win = x.WaitForWindow("Meldora", std::chrono::seconds(60));
    ASSERT_FALSE(win.empty()) << ReadAll(log);
    auto shot = [&](const std::string& name) { return x.Screenshot(win, out_ / (name + ".xwd")); };

    const WindowPreset preset = PresetFor(run.size, 1600, 1200);
    const TableScale scale = TableScale::FromPreset(preset);
    const double s = scale.CardScale;
    const MenuLayout menu = ComputeMenuLayout(scale, preset.Width, preset.Height);
    CardImages images;
    images.SetCardScale(s);
    Options faces;
    ASSERT_TRUE(images.LoadFaces(faces));
    const TableLayout table = LayoutTable(scale, images.CardCellHeight());

    // The title, then the menu at the size of the options, then the welcome window.
    const Rect newPlayer = menu.Club[5];
    ASSERT_TRUE(e2e::SignUpNewPlayer(x, win, newPlayer, [&] {
      if (!x.Click(win, 20, 20)) return false;
      auto a = shot("rounds");
      return a && a->Width() == preset.Width && a->Height() == preset.Height;
    })) << ReadAll(log);

    const Rect& exit = table.Button8;
    const Rect& deck = table.Koloda;
    const Rect& hand = table.Hand[4];
    // "Exit to menu" disabled: its caption in silver, no white caption.
    auto exitDisabled = [&](const Bitmap& b) {
      const auto px = Region(b, exit);
      return Count(px, Rgb(192, 192, 192)) > 20 &&
             Count(px, Rgb(255, 255, 255)) < Count(px, Rgb(192, 192, 192));
    };
    auto exitEnabled = [&](const Bitmap& b) {
      const auto px = Region(b, exit);
      return Count(px, Rgb(255, 255, 255)) > Count(px, Rgb(192, 192, 192)) + 20;
    };
    auto handPixels = [&] {
      auto a = shot("rounds");
      return a ? Region(*a, hand) : std::vector<Pixel>{};
    };
    std::optional<std::vector<Pixel>> firstRow;
    for (int round = 1; round <= run.rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // The deal: the hands are there and "To Begin" waits.
      std::optional<Bitmap> dealt;
      ASSERT_TRUE(WaitFor([&] {
        dealt = shot("rounds");
        if (!dealt || !exitDisabled(*dealt)) return false;
        auto again = shot("rounds");
        return again && Region(*again, hand) == Region(*dealt, hand) &&
               WhiteShare(Region(*dealt, hand)) > 100;
      })) << "no deal";
      const std::string name =
          "e2e-deal-size" + std::to_string(run.size) + "-round" + std::to_string(round);
      dealt = shot(name);
      ASSERT_TRUE(dealt);
      const auto row = Region(*dealt, table.Stol);
      EXPECT_LT(WhiteShare(row), 5) << "cards on the table row at the deal";
      if (firstRow) {
        EXPECT_EQ(row, *firstRow) << "the row differs from the first deal's";
      }
      firstRow = row;
      EXPECT_TRUE(exitDisabled(*dealt));

      // "To Begin", then turns until the round is over. Each pass clicks the deck (a take on the
      // own turn), the first of seven cards (the choice after the take) and the heap (the
      // discard); a click that does not fit the moment does nothing, so the passes need not
      // know whose turn it is.
      const Rect begin = table.Button7;
      ASSERT_TRUE(x.Click(win, begin.x + begin.w / 2, begin.y + begin.h / 2));
      const auto seven = HandCardPositions(4, scale, 7, images.CardCellWidth());
      auto clickAndWatch = [&](int cx, int cy) {
        const auto before = handPixels();
        if (!x.Click(win, cx, cy)) return false;
        return WaitFor([&] { return handPixels() != before; }, std::chrono::milliseconds(600));
      };
      // In the large window every screenshot costs four times as much: there the test plays
      // for a while and leaves (the whole round there is played by hand when the look changes).
      const bool toTheEnd = run.size == 1;
      bool over = false;
      const auto giveUp = std::chrono::steady_clock::now() +
                          (toTheEnd ? std::chrono::seconds(300) : std::chrono::seconds(40));
      while (!over && std::chrono::steady_clock::now() < giveUp) {
        auto a = shot("rounds");
        if (a && exitEnabled(*a)) {
          over = true;
          break;
        }
        clickAndWatch(deck.x + static_cast<int>((72 + 35) * s), deck.y + static_cast<int>(120 * s));
        clickAndWatch(hand.x + seven[1] + 5, hand.y + hand.h / 2);
        clickAndWatch(deck.x + static_cast<int>(35 * s), deck.y + static_cast<int>(120 * s));
      }
      if (!toTheEnd) break;
      ASSERT_TRUE(over) << "the round did not end";
      auto end = shot("e2e-end-size" + std::to_string(run.size) + "-round" + std::to_string(round));
      ASSERT_TRUE(end);
      EXPECT_TRUE(exitEnabled(*end));
      if (round < run.rounds) {
        // "Next game".
        ASSERT_TRUE(x.Click(win, begin.x + begin.w / 2, begin.y + begin.h / 2));
      }
    }
    // Leave through the window manager's close request; the game running asks first.
    ASSERT_TRUE(SendCloseRequest(x.Display(), win));
    const std::string confirm = x.WaitForWindow("Confirm", std::chrono::seconds(30));
    ASSERT_FALSE(confirm.empty()) << ReadAll(log);
    ASSERT_TRUE(x.Key(confirm, "Return"));
    ASSERT_TRUE(WaitFor([&] { return !x.ProgramRunning(); })) << "the program did not close";
    const std::string output = ReadAll(log);
    EXPECT_EQ(output.find("ERROR: AddressSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    EXPECT_EQ(CheckClubFile(dir_ / "Tavlo4.clb").Status, ClubCheckStatus::Ok);
  }
}

}  // namespace
}  // namespace meldora

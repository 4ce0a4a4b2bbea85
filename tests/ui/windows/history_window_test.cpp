// The history window over real history files: the list of valid files, the grid of the file
// shown, its colours by kind of game, and the file remembered for the run.
#include "ui/windows/history_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "count_near.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;
namespace fs = std::filesystem;

class HistoryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("meldora_history_window_" + std::to_string(::getpid())) /
           "History";
    fs::create_directories(dir_);
    owner_.Show();
  }
  void TearDown() override { fs::remove_all(dir_.parent_path()); }

  void Write(const std::vector<HisStr>& records) {
    ASSERT_EQ(WriteHistory(dir_, records, {"12:05", "12.12.2026"}).Status,
              WriteHistoryStatus::Saved);
  }
  // Files 1 and 2 valid (2 holds the four kinds of game, 1 one more line), 3 missing, 4 valid.
  void ThreeFiles() {
    Write({{"Anna", 20, 150, 1.25, 0},
           {"Anna/Boris", 4, -30, -0.5, 3},
           {"Clara", 4, 12, 3.0, 1},
           {"Dora", 1, 7, 0.0, 2}});
    fs::copy_file(dir_ / HistoryFileName(1), dir_ / HistoryFileName(2));
    fs::copy_file(dir_ / HistoryFileName(1), dir_ / HistoryFileName(4));
    Write({{"Eve", 20, 5, 0.25, 0}});
  }

  HeadlessSession s_;
  Form owner_{760, 500};
  Options o_;
  WindowEnv env_{o_, [](std::string_view) {}};
  HistoryWindowMemory memory_;
  fs::path dir_;
};

using testing::CountNear;

TEST_F(HistoryWindow, ListsTheValidFilesAndShowsTheLastWithColoursByKind) {
  ThreeFiles();
  TFHistory w(dir_, env_, memory_);
  w.Prepare();
  w.Show();
  ASSERT_EQ(w.ListBox1.Items().size(), 2u);
  EXPECT_TRUE(w.ListBox1.Items()[0].starts_with("File I0001 "));
  EXPECT_TRUE(w.ListBox1.Items()[1].starts_with("File I0002 "));
  EXPECT_EQ(w.ShownFile(), 2);
  EXPECT_EQ(w.ListBox1.ItemIndex(), 1);

  ASSERT_EQ(w.SG.RowCount(), 5);
  const std::vector<std::string> headers{"Time",   "Date",   "Player", "Games",
                                         "Result", "Rating", "Type"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(w.SG.Cell(c, 0), headers[c]);
  EXPECT_EQ(w.SG.Cell(0, 1), "12:05");
  EXPECT_EQ(w.SG.Cell(2, 2), "Anna/Boris");
  EXPECT_EQ(w.SG.Cell(5, 2), "-0,50");
  const std::vector<std::string> kinds{"Local", "Net", "Account", "Tourney"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(w.SG.Cell(6, r), kinds[r - 1]);

  // Each row is written in the colour of its kind: black, green, red, blue.
  const Bitmap grid = s_.ControlPixels(w.SG);
  const Pixel colours[] = {Rgb(0, 0, 0), Rgb(0, 128, 0), Rgb(255, 0, 0), Rgb(0, 0, 255)};
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    const Rect cell = w.SG.CellRect(2, r);
    ASSERT_FALSE(cell.Empty());
    for (int k = 0; k < 4; ++k) {
      if (k == r - 1) {
        EXPECT_GT(CountNear(grid, cell, colours[k]), 3);
      } else if (k != 0) {  // black also frames the cells
        EXPECT_EQ(CountNear(grid, cell, colours[k]), 0);
      }
    }
  }
}

TEST_F(HistoryWindow, RemembersTheFileShownLastForTheRun) {
  ThreeFiles();
  {
    TFHistory w(dir_, env_, memory_);
    w.Prepare();
    w.Show();
    s_.Process();
    // A click on the first item shows file 1 with its five games.
    const int itemHeight = w.ListBox1.ItemHeight;
    s_.ClickControlAt(w.ListBox1, 40, itemHeight / 2 + 2);
    EXPECT_EQ(w.ShownFile(), 1);
    EXPECT_EQ(w.Rows().size(), 5u);
    EXPECT_EQ(w.SG.Cell(2, 5), "Eve");
  }
  {
    TFHistory again(dir_, env_, memory_);
    EXPECT_EQ(again.ShownFile(), 1);
  }
  // Once the remembered file no longer counts, the last file of the list is shown.
  memory_.file = 2;
  fs::remove(dir_ / HistoryFileName(2));
  TFHistory after(dir_, env_, memory_);
  ASSERT_EQ(after.Files().size(), 1u);
  EXPECT_EQ(after.ShownFile(), 1);
}

TEST_F(HistoryWindow, WithoutFilesTheListSaysSoAndIsDisabled) {
  TFHistory w(dir_ / "nothing here", env_, memory_);
  w.Prepare();
  w.Show();
  ASSERT_EQ(w.ListBox1.Items(), std::vector<std::string>{"No History Files"});
  EXPECT_FALSE(w.ListBox1.Enabled());
  EXPECT_FALSE(w.ShownFile());
  EXPECT_EQ(w.SG.RowCount(), 2);
  EXPECT_EQ(w.SG.Cell(2, 1), "");
  EXPECT_EQ(w.ClientHeight(), 490);
}

}  // namespace
}  // namespace meldora

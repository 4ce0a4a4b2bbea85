#pragma once
// The history window TFHistory ("History of games"): the valid history files in a list and
// the games of one of them in a grid, coloured by the kind of game. The window remembers, for
// the run of the program, the file shown last and its selected row.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/controls/grid.h"
#include "platform/controls/image.h"
#include "platform/controls/list_box.h"
#include "platform/controls/panel.h"
#include "platform/form.h"
#include "storage/history.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

struct HistoryWindowMemory {
  std::optional<int> file;  // number of the file shown last
  int row = 1;              // its selected grid row
};
// The memory of this run of the program.
HistoryWindowMemory& HistoryMemory();

// The text colour of a row of a kind of game.
Pixel HistoryKindColour(std::optional<HistoryKind> kind);

class TFHistory : public Form {
 public:
  TFHistory(std::filesystem::path historyFolder, WindowEnv& env,
            HistoryWindowMemory& memory = HistoryMemory());
  void Prepare();
  // The file in the grid, nothing when there is none.
  std::optional<int> ShownFile() const { return shown_; }
  const std::vector<HistoryListEntry>& Files() const { return files_; }
  const std::vector<HistoryGridRow>& Rows() const { return rows_; }

  Image Image0{this};
  Panel Panel1{this};
  ListBox ListBox1{this};
  Grid SG{this};
  TQovCardsButton Button1{this};

 private:
  void ShowFile(int number);
  void DrawCell(Bitmap& canvas, int col, int row, const Rect& r, const GridDrawState& state);
  std::filesystem::path folder_;
  WindowEnv& env_;
  HistoryWindowMemory& memory_;
  std::vector<HistoryListEntry> files_;
  std::vector<HistoryGridRow> rows_;
  std::optional<int> shown_;
};

void ShowHistoryWindow(Form& owner, const std::filesystem::path& historyFolder, WindowEnv& env);

}  // namespace meldora

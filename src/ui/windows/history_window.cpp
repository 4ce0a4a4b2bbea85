/*
 * Shows the game history. The constructor lists the history files in a list box and shows one
 * file's games in a seven-column grid that the window draws itself. ShowFile reads and parses a
 * file into rows_ and fills the grid. DrawCell colours each row by its kind of game and highlights
 * the selected row. A HistoryWindowMemory, by default the static one from HistoryMemory, keeps the
 * shown file and row; list clicks and grid selection update it, so reopening the window returns to
 * them. Prepare lays out the controls by design after construction.
 */
#include "ui/windows/history_window.h"

#include "phrases/phrase_lists.h"
#include "phrases/phrases.h"
#include "platform/file_io.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

const HeaderLook kHistoryHeader = [] {
  HeaderLook h;
  h.capWidth = 610;
  h.titleRow = kPhraseGameHistory;
  h.concise = "History";
  h.conciseLanguage = true;
  h.ribbon = "GLenta590x116";
  h.ribbonX = 10;
  h.ribbonSize = Size{590, 116};
  h.ribbonTitle = "GFormHistory";
  h.ribbonTitleLanguage = true;
  h.ribbonTitleY = -5;
  h.ribbonTitleSize = Size{590, 100};
  h.purpleBackground = "GFormHistory";
  return h;
}();

constexpr int kWidth = 620;
constexpr std::array<int, 7> kColumnWidths{45, 65, 210, 45, 55, 55, 80};
constexpr int kBody = 420;  // from the list's top to the window's bottom
constexpr Pixel kHeaderBack = Rgb(255, 248, 220);
constexpr Pixel kCurrentBack = Rgb(215, 230, 250);

// The phrase of a kind, in the order of the list rows ("L", "N", "A", "T").
std::string_view KindText(std::optional<HistoryKind> kind) {
  // A missing kind gives an empty text, so the kind column stays blank.
  if (!kind) return {};
  switch (*kind) {
    case HistoryKind::Local:
      return Phrase(kHistoryKindRows[0]);
    case HistoryKind::Lan:
      return Phrase(kHistoryKindRows[1]);
    case HistoryKind::Account:
      return Phrase(kHistoryKindRows[2]);
    case HistoryKind::Tournament:
      return Phrase(kHistoryKindRows[3]);
  }
  return {};
}

}  // namespace

HistoryWindowMemory& HistoryMemory() {
  // A function-local static, created on the first call and kept for the rest of the run.
  static HistoryWindowMemory memory;
  return memory;
}

Pixel HistoryKindColour(std::optional<HistoryKind> kind) {
  // A missing kind and a Local game both use the theme's text colour.
  if (!kind) return theme::kText;
  switch (*kind) {
    case HistoryKind::Lan:
      return Rgb(0, 128, 0);
    case HistoryKind::Account:
      return Rgb(255, 0, 0);
    case HistoryKind::Tournament:
      return Rgb(0, 0, 255);
    case HistoryKind::Local:
      break;
  }
  return theme::kText;
}

TFHistory::TFHistory(std::filesystem::path historyFolder, WindowEnv& env,
                     HistoryWindowMemory& memory)
    : Form(kWidth, 490, std::string(Phrase(kPhraseGameHistory))),
      folder_(std::move(historyFolder)),
      env_(env),
      memory_(memory) {
  Name = "TFHistory";
  Panel1.SetBevel(Bevel::Lowered);
  ListBox1.Name = "ListBox1";
  ListBox1.TabStop = true;
  ListBox1.ItemHeight = 18;
  SG.Name = "SG";
  SG.TabStop = true;
  SG.SetColCount(7);
  // Row 0 is the header row; its cells hold the column phrases and are never overwritten by
  // ShowFile.
  for (int c = 0; c < 7; ++c) {
    SG.SetColWidth(c, kColumnWidths[c]);
    SG.SetCell(c, 0, std::string(Phrase(kHistoryColumnRows[c])));
  }
  SG.DefaultRowHeight = 19;
  // With default drawing off, every cell, including the header, is painted by DrawCell.
  SG.DefaultDrawing = false;
  SG.OnDrawCell = [this](Bitmap& canvas, int col, int row, const Rect& r, const GridDrawState& s) {
    DrawCell(canvas, col, row, r, s);
  };
  // Each change of selected row is written to the memory, so the next window opens at that row.
  SG.OnSelectCell = [this](int, int row, bool&) { memory_.row = row; };
  Button1.Name = "Ok";
  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button1.Default = true;
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;

  files_ = ListHistoryFiles(folder_);
  // Without files the list shows one disabled notice line, and the grid keeps only its header and
  // one empty row.
  if (files_.empty()) {
    ListBox1.SetItems({std::string(Phrase(kPhraseNoHistoryFiles))});
    ListBox1.SetEnabled(false);
    SG.SetRowCount(2);
  } else {
    std::vector<std::string> items;
    for (const HistoryListEntry& e : files_)
      items.push_back(std::string(Phrase(kPhraseHistoryFilePrefix)) +
                      HistoryFileLabel(e.FileNumber) + " " + e.FileDate);
    ListBox1.SetItems(std::move(items));
    ListBox1.OnClick = [this] {
      const int i = ListBox1.ItemIndex();
      // The index is bounds-checked because it can be -1 when nothing is selected. Clicking the
      // file already shown does nothing, so its selected row is kept; any other file starts at row
      // 1.
      if (i >= 0 && i < static_cast<int>(files_.size()) && files_[i].FileNumber != shown_) {
        memory_.row = 1;
        ShowFile(files_[i].FileNumber);
      }
    };
    // Dereferenced without a check, so ChooseShownHistoryFile must return a number for any
    // non-empty list.
    const int number = *ChooseShownHistoryFile(files_, memory_.file);
    // Read before ShowFile, because ShowFile overwrites memory_.file. The remembered row applies
    // only when the same file is shown again; otherwise the grid starts at row 1.
    const int row = memory_.file == number ? memory_.row : 1;
    ShowFile(number);
    // A remembered row that is out of range is ignored, and the row 1 set by ShowFile stays. For
    // example, row 12 is ignored when the file now has 5 games.
    if (row >= 1 && row < SG.RowCount()) SG.SetRow(row);
    // The memory takes whichever row the grid finally holds.
    memory_.row = SG.Row();
  }
}

void TFHistory::ShowFile(int number) {
  shown_ = number;
  memory_.file = number;
  // The list selection follows the shown file, including when the file was chosen from the memory
  // rather than clicked.
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (files_[i].FileNumber == number) ListBox1.SetItemIndex(static_cast<int>(i));
  auto bytes = ReadWholeFile(folder_ / HistoryFileName(number));
  // A file that cannot be read shows as having no games.
  rows_ = bytes ? HistoryGridRows(*bytes) : std::vector<HistoryGridRow>{};
  // One header row plus at least one body row, so an empty file still has row 1. It is cleared on
  // the next line, since it could hold the previous file's first game.
  SG.SetRowCount(1 + std::max<int>(1, static_cast<int>(rows_.size())));
  for (int c = 0; c < 7; ++c) SG.SetCell(c, 1, {});
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const HistoryGridRow& r = rows_[i];
    const int row = static_cast<int>(i) + 1;
    // The first six columns are the row's texts in this order; the seventh, filled below, is the
    // kind phrase.
    const std::string* cells[] = {&r.Time, &r.Date, &r.Player, &r.Games, &r.Result, &r.Rating};
    for (int c = 0; c < 6; ++c) SG.SetCell(c, row, *cells[c]);
    SG.SetCell(6, row, std::string(KindText(r.Kind)));
  }
  SG.SetRow(1);
  SG.Invalidate();
}

void TFHistory::DrawCell(Bitmap& canvas, int col, int row, const Rect& r, const GridDrawState&) {
  const FontSpec font{env_.options.FontSmall, 15, row == 0};
  Pixel back = theme::kField;
  Pixel text = theme::kText;
  if (row == 0) {
    back = kHeaderBack;
    text = theme::kMaroon;
  } else {
    // The selected row is highlighted only when the file has at least two games.
    if (row == SG.Row() && rows_.size() >= 2) back = kCurrentBack;
    const std::size_t i = static_cast<std::size_t>(row - 1);
    // A row past rows_, such as the lone empty row of an empty file, keeps the default text
    // colour.
    if (i < rows_.size()) text = HistoryKindColour(rows_[i].Kind);
  }
  FillRect(canvas, r, back);
  const std::string& s = SG.Cell(col, row);
  std::string_view shown = s;
  if (col == 2 && row > 0) {  // the player column: trailing blanks of the field are no text
    const auto end = shown.find_last_not_of(' ');
    // A cell of blanks only becomes empty.
    shown = end == std::string_view::npos ? std::string_view{} : shown.substr(0, end + 1);
    // The player text is drawn 3 pixels in from the cell's left edge.
    DrawTextInRect(canvas, Rect{r.x + 3, r.y, r.w - 3, r.h}, font, shown, text, -1);
  } else {
    const auto b = shown.find_first_not_of(' ');
    const auto e = shown.find_last_not_of(' ');
    // Other cells are trimmed at both ends before drawing; for example, "  12 " becomes "12".
    shown = b == std::string_view::npos ? std::string_view{} : shown.substr(b, e - b + 1);
    DrawTextInRect(canvas, r, font, shown, text, 0);
  }
}

void TFHistory::Prepare() {
  const DesignChoice d = ChooseDesign(kHistoryHeader, env_);
  // The height is 490 for the purple design or variant 2, 475 for variant 1, and 556 for any other
  // variant.
  const int height = d.purple || d.variant == 2 ? 490 : d.variant == 1 ? 475 : 556;
  // The body is fixed at 420 pixels. The list starts at top + 4, the grid at top + 90, and the
  // button ends at top + 408, 12 pixels above the window's bottom.
  const int top = height - kBody;
  Image0.SetBounds(5, 0, 610, d.HeaderHeight());
  Panel1.SetBounds(5, top - 4, 610, 374);
  ListBox1.SetBounds(12, top + 4, 596, 78);
  SG.SetBounds(12, top + 90, 596, 272);
  Button1.SetBounds(160, top + 378, 300, 30);
  DesignParts parts{&Image0, &Panel1, nullptr, {&Button1}, {}};
  DressWindow(*this, parts, kHistoryHeader, d, env_);
  ListBox1.SetFont({env_.options.FontSmall, 15, false});
  SetClientSize(kWidth, height);
  // Keyboard focus starts in the grid.
  FocusControl(&SG);
}

void ShowHistoryWindow(Form& owner, const std::filesystem::path& historyFolder, WindowEnv& env) {
  TFHistory form(historyFolder, env);
  form.Prepare();
  form.ShowModal(&owner);
}

}  // namespace meldora

#pragma once
// The game history: numbered files "History/Tavlo4_I0001.hst" of 114-character data lines,
// each with its own checksum, closed by an end line and a totals line.
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace meldora {

// The kind of game of a history record.
enum class HistoryKind : std::uint8_t { Local = 0, Account = 1, Tournament = 2, Lan = 3 };

// One history record.
struct HisStr {
  std::string HName;  // Windows-1251
  std::int32_t HKon = 0;
  std::int32_t HRes = 0;
  double HRei = 0.0;
  std::uint8_t Ac = 0;  // HistoryKind
};

inline constexpr const char* kHistoryFolder = "History";
inline constexpr int kHistoryLineLength = 114;
inline constexpr int kHistoryFileCapacity = 840;  // data lines per file
inline constexpr int kHistoryMaxFiles = 9999;
inline constexpr unsigned char kGameCodeChar = 162;  // game code 62 plus 100

// S1, S2, S3 of the first 99 bytes of a line: all bytes, even positions, positions divisible by 3.
std::array<std::int64_t, 3> HistoryLineChecksum(std::string_view line);

// When a line is written: "hh:nn" (an hour below ten with a leading blank) and a date of at
// most ten characters.
struct HistoryStamp {
  std::string Time;
  std::string Date;
};
HistoryStamp HistoryStampOf(std::time_t when);

// The 114-character data line of a record. A number too wide for its field is limited to the
// largest value that fits, so the line never shifts.
std::string FormatHistoryLine(const HisStr& rec, const HistoryStamp& stamp);
std::string HistoryEndLine();
std::string HistoryTotalsLine(const std::vector<std::string>& dataAndEndLines);

// "Tavlo4_I0001.hst".
std::string HistoryFileName(int n);
// "I0001", as the history list shows it.
std::string HistoryFileLabel(int n);

struct HistoryCheck {
  bool Valid = false;
  int DataLines = 0;
  std::string FileDate;  // last-modified date (only from CheckHistoryFile)
};

// Validates the bytes of a history file.
HistoryCheck CheckHistoryBytes(std::string_view bytes);
// Validates file n in the history folder.
HistoryCheck CheckHistoryFile(const std::filesystem::path& historyFolder, int n);

enum class WriteHistoryStatus { Saved, Failed };  // Failed: "Cann`t save history!"
struct WriteHistoryResult {
  WriteHistoryStatus Status = WriteHistoryStatus::Failed;
  int FileNumber = 0;
};

// Adds one line per record to the current file of the history folder (created when missing):
// the first file that is valid and not full is appended to; a missing or damaged file is
// started anew; full files are passed over.
WriteHistoryResult WriteHistory(const std::filesystem::path& historyFolder,
                                const std::vector<HisStr>& records, const HistoryStamp& stamp,
                                const WriteProbe& probe = {});

// The list of the history window: files 1, 2, ... while valid.
struct HistoryListEntry {
  int FileNumber = 0;
  std::string FileDate;
};
std::vector<HistoryListEntry> ListHistoryFiles(const std::filesystem::path& historyFolder);

// The file the window shows: the one shown last in this run when still listed, else the last.
std::optional<int> ChooseShownHistoryFile(const std::vector<HistoryListEntry>& list,
                                          std::optional<int> shownLast);

// One row of the history grid, UTF-8 cells.
struct HistoryGridRow {
  std::string Time, Date, Player, Games, Result, Rating;
  std::optional<HistoryKind> Kind;  // from the letter at position 90
};
std::vector<HistoryGridRow> HistoryGridRows(std::string_view fileBytes);

// "Local", "Net", "Account", "Tourney".
std::string_view HistoryKindName(HistoryKind kind);

}  // namespace meldora

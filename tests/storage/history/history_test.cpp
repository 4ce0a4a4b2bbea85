/*
 * Covers the game-history store from single line to folder. FormatHistoryLine builds a 114-column
 * data line from a record and a stamp, and its last 15 columns are checksums over the first 99.
 * WriteHistory appends records to numbered files in a folder and moves on to the next number when
 * a file is full. CheckHistoryBytes and CheckHistoryFile accept a file only with valid data lines
 * followed by the end line and a totals line. ListHistoryFiles, ChooseShownHistoryFile and
 * HistoryGridRows read the files back for the history window. Each test writes into its own
 * TempDir, so every case starts from an empty folder.
 */
#include "storage/history.h"

#include <gtest/gtest.h>

#include "storage/file_bytes.h"
#include "temp_dir.h"

namespace meldora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A fixed stamp gives every written line known first 15 columns: five for the time, with a leading
// blank for a one-digit hour, and ten for the date.
const HistoryStamp kStamp{" 9:05", "12.12.2026"};

// The record keeps its kind as the enum's underlying byte, so the cast is how a HistoryKind
// reaches the line's kind column.
HisStr Record(std::string name, int kon, int res, double rei, HistoryKind kind) {
  return {std::move(name), kon, res, rei, static_cast<std::uint8_t>(kind)};
}

// Gives n local games with distinct names and results counting up from -5, e.g. Games(3) gives -5,
// -4, -3. It is used where only the number of lines matters.
std::vector<HisStr> Games(int n) {
  std::vector<HisStr> v;
  for (int i = 0; i < n; ++i)
    v.push_back(Record("Player " + std::to_string(i), 20, i - 5, 0.5, HistoryKind::Local));
  return v;
}

std::filesystem::path FileOf(const std::filesystem::path& folder, int n) {
  return folder / HistoryFileName(n);
}

// Columns of a data line: 0–4 time, 5–14 date, 15–65 name (51 wide), 66–68 rounds, 69–78 result,
// 79–88 rating, 89–98 kind letter padded with '#', and 99–113 checksum.
TEST(History, DataLineLayout) {
  const std::string name52(52, 'n');
  std::string line =
      FormatHistoryLine(Record(name52, 20, -123, -3.5, HistoryKind::Account), kStamp);
  // 114 is the 99 content columns plus three checksum fields of five digits each.
  ASSERT_EQ(line.size(), 114u);
  EXPECT_EQ(line.substr(0, 5), " 9:05");
  EXPECT_EQ(line.substr(5, 10), "12.12.2026");
  EXPECT_EQ(line.substr(15, 51), std::string(51, 'n'));  // the 52nd character is cut
  EXPECT_EQ(line.substr(66, 3), " 20");
  // The result is right-aligned in its ten columns.
  EXPECT_EQ(line.substr(69, 10), "      -123");
  // The rating is written with two decimals and a decimal comma, right-aligned in ten, so -3.5
  // becomes -3,50.
  EXPECT_EQ(line.substr(79, 10), "     -3,50");
  EXPECT_EQ(line.substr(89, 10), "A#########");

  // A short date is right-aligned in its ten columns, as the first 15 characters checked below
  // show.
  line = FormatHistoryLine(Record("Ann", 1234, 0, 0.0, HistoryKind::Lan), {"10:30", "1.2.26"});
  ASSERT_EQ(line.size(), 114u);  // an over-long round count never shifts the line
  EXPECT_EQ(line.substr(0, 15), "10:30    1.2.26");
  EXPECT_EQ(line.substr(15, 3), "Ann");
  // 1234 rounds do not fit in three columns, so 999 is written instead.
  EXPECT_EQ(line.substr(66, 3), "999");
  EXPECT_EQ(line.substr(79, 10), "      0,00");
  EXPECT_EQ(line.substr(89, 1), "N");

  // The checksum fields: every byte, even positions, positions divisible by three.
  auto s = HistoryLineChecksum(line);
  // Positions are counted from one. s2 therefore takes bytes at indexes 1, 3, 5…, s3 takes indexes
  // 2, 5, 8…, and only the 99 content bytes are summed.
  std::int64_t s1 = 0, s2 = 0, s3 = 0;
  for (int i = 0; i < 99; ++i) {
    // Bytes are read as unsigned, so characters above 127 add 128–255 to the sums rather than a
    // negative value.
    const int c = static_cast<unsigned char>(line[i]);
    s1 += c;
    if ((i + 1) % 2 == 0) s2 += c;
    if ((i + 1) % 3 == 0) s3 += c;
  }
  EXPECT_EQ(s, (std::array<std::int64_t, 3>{s1, s2, s3}));
  char want[16];
  // Each sum is zero-padded to five digits, and the three fields together fill columns 99–113.
  std::snprintf(want, sizeof want, "%05lld%05lld%05lld", (long long)s1, (long long)s2,
                (long long)s3);
  EXPECT_EQ(line.substr(99), want);
}

TEST(History, FirstGameCreatesFolderAndFile) {
  TempDir dir;
  const auto folder = dir / kHistoryFolder;
  auto r = WriteHistory(folder, {Record("Ann", 20, 15, 0.75, HistoryKind::Local)}, kStamp);
  ASSERT_EQ(r.Status, WriteHistoryStatus::Saved);
  EXPECT_EQ(r.FileNumber, 1);
  ASSERT_TRUE(std::filesystem::exists(folder / "Tavlo4_I0001.hst"));
  const std::string bytes = ReadBytes(FileOf(folder, 1));
  auto lines = SplitLines(bytes);
  // A fresh file holds three lines: one data line, the end line and the totals line, and it ends
  // with CRLF.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(lines[1].size(), 114u);
  // The end line is as long as a data line: three fixed leading bytes, then 96 '#' where a data
  // line would have its content.
  EXPECT_EQ(lines[1].substr(0, 3), "$\xA2}");
  EXPECT_EQ(lines[1].substr(3, 96), std::string(96, '#'));
  // The totals line is 30 characters, shorter than the other lines.
  EXPECT_EQ(lines[2].size(), 30u);
  HistoryCheck c = CheckHistoryFile(folder, 1);
  EXPECT_TRUE(c.Valid);
  EXPECT_EQ(c.DataLines, 1);
  EXPECT_FALSE(c.FileDate.empty());
}

// A file takes 840 data lines; the write that would go past that opens the next number and leaves
// the full file as it was.
TEST(History, FullFileMovesOnToTheNext) {
  TempDir dir;
  // 839 games in one call all go into file 1.
  ASSERT_EQ(WriteHistory(dir.path(), Games(839), kStamp).FileNumber, 1);
  auto r = WriteHistory(dir.path(), Games(1), kStamp);
  EXPECT_EQ(r.FileNumber, 1);
  EXPECT_EQ(CheckHistoryFile(dir.path(), 1).DataLines, 840);
  // File 1 now holds 840 lines, so this single game starts file 2 instead of being appended.
  r = WriteHistory(dir.path(), Games(1), kStamp);
  EXPECT_EQ(r.FileNumber, 2);
  EXPECT_EQ(CheckHistoryFile(dir.path(), 2).DataLines, 1);
  EXPECT_EQ(CheckHistoryFile(dir.path(), 1).DataLines, 840);
}

// Records from separate calls and from within one call keep their order in the file and in the
// grid.
TEST(History, AppendingKeepsEarlierLines) {
  TempDir dir;
  WriteHistory(dir.path(), {Record("First", 3, 1, 0.1, HistoryKind::Local)}, kStamp);
  WriteHistory(dir.path(),
               {Record("Second", 4, 2, 0.2, HistoryKind::Tournament),
                Record("Third", 5, 3, 0.3, HistoryKind::Lan)},
               kStamp);
  auto rows = HistoryGridRows(ReadBytes(FileOf(dir.path(), 1)));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Player, "First");
  EXPECT_EQ(rows[1].Player, "Second");
  EXPECT_EQ(rows[2].Player, "Third");
  EXPECT_EQ(CheckHistoryFile(dir.path(), 1).DataLines, 3);
}

// One changed byte in a data line's name breaks that line's checksum. The file then fails the
// check and drops out of the list, and the next write starts file 1 again with only the new
// record.
TEST(History, HandEditedFileIsReplaced) {
  TempDir dir;
  WriteHistory(dir.path(), Games(3), kStamp);
  std::string bytes = ReadBytes(FileOf(dir.path(), 1));
  bytes[20] = 'X';  // a name edited by hand
  WriteBytes(FileOf(dir.path(), 1), bytes);
  EXPECT_FALSE(CheckHistoryFile(dir.path(), 1).Valid);
  EXPECT_TRUE(ListHistoryFiles(dir.path()).empty());

  auto r = WriteHistory(dir.path(), {Record("New", 1, 1, 1, HistoryKind::Local)}, kStamp);
  EXPECT_EQ(r.FileNumber, 1);
  HistoryCheck c = CheckHistoryFile(dir.path(), 1);
  EXPECT_TRUE(c.Valid);
  EXPECT_EQ(c.DataLines, 1);
}

TEST(History, ListStopsAtTheFirstGap) {
  TempDir dir;
  WriteHistory(dir.path(), Games(840), kStamp);
  WriteHistory(dir.path(), Games(1), kStamp);
  // 840 games fill file 1, so the second and third writes both go to file 2.
  WriteHistory(dir.path(), Games(1), kStamp);  // appended to file 2
  // After the rename there is a gap at 2, so listing stops after file 1 even though file 3 exists.
  std::filesystem::rename(FileOf(dir.path(), 2), FileOf(dir.path(), 3));

  auto list = ListHistoryFiles(dir.path());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].FileNumber, 1);
  EXPECT_EQ(HistoryFileLabel(list[0].FileNumber), "I0001");
  // With no preferred file, or a preferred one that is not listed, the chooser gives file 1 here;
  // with an empty list it gives nullopt.
  EXPECT_EQ(ChooseShownHistoryFile(list, std::nullopt), 1);
  EXPECT_EQ(ChooseShownHistoryFile(list, 3), 1);
  EXPECT_EQ(ChooseShownHistoryFile({}, 1), std::nullopt);

  // The writer takes the first free number, 2, rather than continuing after 3; after that all
  // three files are listed.
  EXPECT_EQ(WriteHistory(dir.path(), Games(1), kStamp).FileNumber, 2);
  EXPECT_EQ(ListHistoryFiles(dir.path()).size(), 3u);
}

TEST(History, ValidatorRejectsDamage) {
  std::vector<std::string> good = {FormatHistoryLine(Games(1)[0], kStamp), HistoryEndLine()};
  // The totals line is computed from all the lines before it, so it is appended last.
  good.push_back(HistoryTotalsLine(good));
  ASSERT_TRUE(CheckHistoryBytes(JoinLinesCrLf(good)).Valid);

  // Applies one change to a copy of the good file and reports whether the result still validates.
  auto with = [&](auto change) {
    auto l = good;
    change(l);
    return CheckHistoryBytes(JoinLinesCrLf(l)).Valid;
  };
  EXPECT_FALSE(CheckHistoryBytes("").Valid);
  EXPECT_FALSE(with([](auto& l) { l.pop_back(); }));                     // no totals line
  EXPECT_FALSE(with([](auto& l) { l.erase(l.begin() + 1, l.end()); }));  // no end line
  EXPECT_FALSE(with([](auto& l) { l[0].pop_back(); }));                  // short data line
  EXPECT_FALSE(with([](auto& l) { l[2].resize(29); }));                  // short totals line
  EXPECT_FALSE(with([](auto& l) { l[2][9] = 'x'; }));                    // totals not a number
  EXPECT_FALSE(with([](auto& l) { l[1][50] = '*'; }));                   // end line changed
  EXPECT_TRUE(with([](auto& l) { l[0][105] = '7'; }));  // stored checksum fields are not summed
  // Text after the totals line does not make the file invalid.
  EXPECT_TRUE(with([](auto& l) { l.push_back("trailing text"); }));
}

TEST(History, GridRowsAndKinds) {
  std::vector<std::string> lines;
  lines.push_back(
      FormatHistoryLine(Record("\xC0\xED\xFF", 20, 42, 1.25, HistoryKind::Local), kStamp));
  lines.push_back(FormatHistoryLine(Record("B", 4, -7, -0.5, HistoryKind::Lan), kStamp));
  lines.push_back(FormatHistoryLine(Record("C", 4, 0, 0, HistoryKind::Account), kStamp));
  lines.push_back(FormatHistoryLine(Record("D", 1, 9, 2, HistoryKind::Tournament), kStamp));
  lines.push_back(HistoryEndLine());
  lines.push_back(HistoryTotalsLine(lines));
  auto rows = HistoryGridRows(JoinLinesCrLf(lines));
  ASSERT_EQ(rows.size(), 4u);
  // The time's leading blank is dropped for display; counts and results are shown without their
  // padding.
  EXPECT_EQ(rows[0].Time, "9:05");
  EXPECT_EQ(rows[0].Date, "12.12.2026");
  EXPECT_EQ(rows[0].Player, "\u0410\u043d\u044f");  // UTF-8 for the window
  EXPECT_EQ(rows[0].Games, "20");
  EXPECT_EQ(rows[0].Result, "42");
  EXPECT_EQ(rows[0].Rating, "1,25");
  // Kinds in the order of the four lines above; each row's kind letter must map back to a
  // HistoryKind with this display name.
  const char* names[] = {"Local", "Net", "Account", "Tourney"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(rows[i].Kind);
    EXPECT_EQ(HistoryKindName(*rows[i].Kind), names[i]);
  }
  EXPECT_TRUE(HistoryGridRows("short\r\n").size() == 1);  // shown without validating
}

// tm_year counts from 1900 and tm_mon from zero; tm_isdst = -1 lets mktime decide daylight time,
// so the stamp comes back with the same local wall time.
TEST(History, StampFormat) {
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 0;
  tm.tm_mday = 3;
  tm.tm_hour = 7;
  tm.tm_min = 4;
  tm.tm_isdst = -1;
  HistoryStamp s = HistoryStampOf(std::mktime(&tm));
  // The hour is padded with a blank, while the day and month are padded with zeros.
  EXPECT_EQ(s.Time, " 7:04");
  EXPECT_EQ(s.Date, "03.01.2026");
}

}  // namespace
}  // namespace meldora

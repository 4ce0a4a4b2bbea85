/*
 * Writes, checks and reads the numbered game-history files. Each record becomes a fixed-width line
 * of 99 columns (time, date, name, games, result, rating, kind letter) followed by 15 checksum
 * digits; a file is its data lines, an end line checksummed the same way, and a totals line with
 * the sums of all per-line checksums. WriteHistory finds the first file that is missing, damaged
 * or not full and rewrites it whole with the old data lines plus the new ones. ListHistoryFiles
 * and HistoryGridRows read the files back for the history window, using the same column positions
 * as FormatHistoryLine.
 */
#include "storage/history.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/text.h"
#include "platform/text_fields.h"
#include "storage/file_bytes.h"

namespace meldora {
namespace {

// Only the first 99 columns are checksummed; the 15 checksum digits after them are not part of
// their own sums.
constexpr std::size_t kChecksummed = 99;

std::string Digits(std::int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  return buf;
}

template <class T>
T Clamp(T v, T lo, T hi) {
  return std::min(std::max(v, lo), hi);
}

// Fixed point with two decimals and a comma; never "-0,00".
std::string Rating2(double v) {
  // The limits keep the text within its 10-column field: "-999999.99" and "9999999.99" are both
  // exactly 10 characters.
  v = Clamp(v, -999999.99, 9999999.99);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // A small negative such as -0.004 prints as "-0.00" and is written as zero instead. E.g. 3.5
  // becomes "3,50".
  if (s == "-0.00") s = "0.00";
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string KindField(std::uint8_t ac) {
  static constexpr char kLetters[] = {'L', 'A', 'T', 'N'};
  // Any value past Lan leaves the kind column all '#', which the grid reads back as no kind.
  if (ac > 3) return std::string(10, '#');
  return kLetters[ac] + std::string(9, '#');
}

std::optional<std::int64_t> ParseDigits(std::string_view s) {
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string Field(const std::string& line, std::size_t from1, std::size_t len) {
  // from1 is 1-based; a start past the end gives an empty field instead of an exception from
  // substr.
  if (from1 - 1 >= line.size()) return {};
  return line.substr(from1 - 1, len);
}

std::string ModifiedDate(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  return HistoryStampOf(st.st_mtime).Date;
}

bool IsEndLine(const std::string& line) {
  return !line.empty() && line[0] == '$';
}

}  // namespace

std::array<std::int64_t, 3> HistoryLineChecksum(std::string_view line) {
  std::array<std::int64_t, 3> s{0, 0, 0};
  const std::size_t n = std::min(line.size(), kChecksummed);
  // Example: "abc" gives S1 = 97+98+99 = 294, S2 = 98 (position 2), S3 = 99 (position 3). At most
  // 99 bytes of 255 make 25245, so each sum fits the 5 digits WithChecksum writes.
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t c = static_cast<unsigned char>(line[i]);
    const std::size_t pos = i + 1;
    s[0] += c;
    if (pos % 2 == 0) s[1] += c;
    if (pos % 3 == 0) s[2] += c;
  }
  return s;
}

HistoryStamp HistoryStampOf(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char time[16], date[32];
  // %2d pads an hour below ten with a blank, so 9:05 becomes " 9:05", always five columns.
  std::snprintf(time, sizeof time, "%2d:%02d", tm.tm_hour, tm.tm_min);
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return {time, date};
}

static std::string WithChecksum(std::string first99) {
  auto s = HistoryLineChecksum(first99);
  // 99 columns plus three 5-digit sums make the 114-character line.
  return first99 + Digits(s[0], 5) + Digits(s[1], 5) + Digits(s[2], 5);
}

std::string FormatHistoryLine(const HisStr& rec, const HistoryStamp& stamp) {
  // Cut to 51 columns and with line breaks turned into blanks, so a name can neither widen the
  // line nor split it.
  std::string name = rec.HName.substr(0, 51);
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  std::string line;
  // Each field is padded and then cut to exactly its width, so the columns start at 1, 6, 16, 67,
  // 70, 80 and 90.
  line += PadLeft(stamp.Time, 5).substr(0, 5);
  line += PadLeft(stamp.Date, 10).substr(0, 10);
  line += PadRight(name, 51);
  // The clamp ranges are the widest values whose text fits the field: 3 columns for games, 10 for
  // the result.
  line += PadLeft(std::to_string(Clamp<std::int32_t>(rec.HKon, -99, 999)), 3);
  line += PadLeft(std::to_string(Clamp<std::int32_t>(rec.HRes, -999999999, 2147483647)), 10);
  line += PadLeft(Rating2(rec.HRei), 10);
  line += KindField(rec.Ac);
  return WithChecksum(line);
}

std::string HistoryEndLine() {
  std::string line = "$";
  line += static_cast<char>(kGameCodeChar);
  line += '}';
  // Filled with '#' to 99 columns so the end line has the same length and checksum layout as a
  // data line.
  line.append(kChecksummed - line.size(), '#');
  return WithChecksum(line);
}

// The caller passes every data line and the end line, but not the totals line; each sum is written
// as 10 digits.
std::string HistoryTotalsLine(const std::vector<std::string>& dataAndEndLines) {
  std::array<std::int64_t, 3> t{0, 0, 0};
  for (const auto& l : dataAndEndLines) {
    auto s = HistoryLineChecksum(l);
    for (int i = 0; i < 3; ++i) t[i] += s[i];
  }
  return Digits(t[0], 10) + Digits(t[1], 10) + Digits(t[2], 10);
}

std::string HistoryFileLabel(int n) {
  return "I" + Digits(n, 4);
}

std::string HistoryFileName(int n) {
  return "Tavlo4_" + HistoryFileLabel(n) + ".hst";
}

HistoryCheck CheckHistoryBytes(std::string_view bytes) {
  HistoryCheck r;
  const std::vector<std::string> lines = SplitLines(bytes);
  std::array<std::int64_t, 3> sums{0, 0, 0};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Any line shorter than 114 characters before the end line makes the whole file invalid.
    if (line.size() < static_cast<std::size_t>(kHistoryLineLength)) return r;
    auto s = HistoryLineChecksum(line);
    // The end line's own sums are added before the comparison, matching what HistoryTotalsLine is
    // given.
    for (int k = 0; k < 3; ++k) sums[k] += s[k];
    if (!IsEndLine(line)) {
      ++r.DataLines;
      continue;
    }
    // The totals line must follow the end line and hold at least three 10-digit fields; lines
    // after it are not checked.
    if (i + 1 >= lines.size() || lines[i + 1].size() < 30) return r;
    const std::string& totals = lines[i + 1];
    for (int k = 0; k < 3; ++k) {
      auto v = ParseDigits(std::string_view(totals).substr(10 * k, 10));
      if (!v || *v != sums[k]) return r;
    }
    r.Valid = true;
    return r;
  }
  // Running out of lines without an end line leaves Valid false.
  return r;
}

HistoryCheck CheckHistoryFile(const std::filesystem::path& historyFolder, int n) {
  const auto path = historyFolder / HistoryFileName(n);
  auto bytes = ReadWholeFile(path);
  // A missing or unreadable file gives a default check: not valid, no date.
  if (!bytes) return {};
  HistoryCheck r = CheckHistoryBytes(*bytes);
  r.FileDate = ModifiedDate(path);
  return r;
}

WriteHistoryResult WriteHistory(const std::filesystem::path& historyFolder,
                                const std::vector<HisStr>& records, const HistoryStamp& stamp,
                                const WriteProbe& probe) {
  WriteHistoryResult result;
  std::vector<std::string> lines;
  int n = 1;
  // Example: file 1 valid with 840 lines is passed over; file 2 valid with 300 lines is appended
  // to, so FileNumber is 2. A missing or damaged file 1 ends the scan at once and is rewritten
  // from nothing, whatever files come after it.
  for (; n <= kHistoryMaxFiles; ++n) {
    const auto path = historyFolder / HistoryFileName(n);
    auto bytes = ReadWholeFile(path);
    HistoryCheck check = bytes ? CheckHistoryBytes(*bytes) : HistoryCheck{};
    if (!check.Valid) break;  // missing or damaged: started anew
    if (check.DataLines < kHistoryFileCapacity) {
      lines = SplitLines(*bytes);
      // DataLines counts only the lines before the end line, so anything after the totals line is
      // dropped as well.
      lines.resize(static_cast<std::size_t>(check.DataLines));  // drop the end and totals lines
      break;
    }
  }
  // Every file from 1 to 9999 is full: nothing is written, FileNumber stays 0 and Status stays
  // Failed.
  if (n > kHistoryMaxFiles) return result;
  result.FileNumber = n;

  for (const HisStr& rec : records) lines.push_back(FormatHistoryLine(rec, stamp));
  lines.push_back(HistoryEndLine());
  // The totals are computed while lines holds only the data and end lines, before the totals line
  // itself is added.
  lines.push_back(HistoryTotalsLine(lines));

  std::error_code ec;
  std::filesystem::create_directories(historyFolder, ec);
  if (WriteFileAtomically(historyFolder / HistoryFileName(n), JoinLinesCrLf(lines), probe) ==
      WriteStatus::Ok)
    result.Status = WriteHistoryStatus::Saved;
  return result;
}

std::vector<HistoryListEntry> ListHistoryFiles(const std::filesystem::path& historyFolder) {
  std::vector<HistoryListEntry> list;
  for (int n = 1; n <= kHistoryMaxFiles; ++n) {
    HistoryCheck c = CheckHistoryFile(historyFolder, n);
    // The list stops at the first invalid or missing file, so a valid file after a gap is not
    // listed.
    if (!c.Valid) break;
    list.push_back({n, c.FileDate});
  }
  return list;
}

std::optional<int> ChooseShownHistoryFile(const std::vector<HistoryListEntry>& list,
                                          std::optional<int> shownLast) {
  if (list.empty()) return std::nullopt;
  if (shownLast)
    for (const auto& e : list)
      if (e.FileNumber == *shownLast) return shownLast;
  // Otherwise the highest-numbered listed file, since the list is built in file order.
  return list.back().FileNumber;
}

std::vector<HistoryGridRow> HistoryGridRows(std::string_view fileBytes) {
  std::vector<HistoryGridRow> rows;
  for (const std::string& line : SplitLines(fileBytes)) {
    // Reading stops at the end line; the totals line and anything after it are not rows.
    if (IsEndLine(line)) break;
    auto cell = [&](std::size_t from, std::size_t len) {
      return Cp1251ToUtf8(TrimSpaces(Field(line, from, len)));
    };
    HistoryGridRow row{cell(1, 5),   cell(6, 10),  cell(16, 51), cell(67, 3),
                       cell(70, 10), cell(80, 10), std::nullopt};
    // Position 90 is the first column of the kind field; a short line or any other letter leaves
    // Kind empty.
    switch (line.size() >= 90 ? line[89] : '\0') {
      case 'L':
        row.Kind = HistoryKind::Local;
        break;
      case 'A':
        row.Kind = HistoryKind::Account;
        break;
      case 'T':
        row.Kind = HistoryKind::Tournament;
        break;
      case 'N':
        row.Kind = HistoryKind::Lan;
        break;
      default:
        break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string_view HistoryKindName(HistoryKind kind) {
  switch (kind) {
    case HistoryKind::Local:
      return "Local";
    case HistoryKind::Account:
      return "Account";
    case HistoryKind::Tournament:
      return "Tourney";
    case HistoryKind::Lan:
      return "Net";
  }
  // Reached only for a value outside the four enumerators, giving an empty name.
  return {};
}

}  // namespace meldora

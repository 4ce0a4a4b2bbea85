#include "storage/club_file.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "storage/file_bytes.h"
#include "storage/history.h"

namespace meldora {
namespace {

int ExpectedLength(int index0) {
  // Indices 0..4 are member lines, 5..14 the top ten, 15 and 16 the marker and control lines.
  if (index0 < 5) return kMemberLineLength;
  if (index0 < 15) return kTopTenLineLength;
  return kClubTailLineLength;
}

bool MarkerOk(const ClubLines& l) {
  return l[15].size() >= 2 && static_cast<unsigned char>(l[15][0]) == kGameCodeChar &&
         l[15][1] == '}';
}

bool HasBadAttributes(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a symbolic link also counts as bad.
  auto st = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::is_regular_file(st)) return true;  // "system": not a plain file
  if (path.filename().string().starts_with('.')) return true;    // hidden
  using std::filesystem::perms;
  if ((st.permissions() & perms::owner_write) == perms::none) return true;  // read-only
  // The owner bit can be set while this process still may not write, so access() checks the real
  // right.
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::optional<ClubLines> ParseClubLines(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() != kClubLineCount) return std::nullopt;
  ClubLines out;
  for (int i = 0; i < kClubLineCount; ++i) {
    if (static_cast<int>(lines[i].size()) != ExpectedLength(i)) return std::nullopt;
    out[i] = std::move(lines[i]);
  }
  return out;
}

std::string FormatClubFile(const ClubLines& lines) {
  return JoinLinesCrLf(std::vector<std::string>(lines.begin(), lines.end()));
}

std::string ClubChecksum(const ClubLines& lines) {
  long s1 = 0, s2 = 0, s3 = 0;
  long pos = 0;
  // pos runs on across line ends without counting them, over all 583 characters. s1 sums every
  // byte, s2 those at even positions, s3 those at positions divisible by three.
  for (int i = 0; i < 16; ++i) {
    for (char ch : lines[i]) {
      const long c = static_cast<unsigned char>(ch);
      ++pos;
      s1 += c;
      if (pos % 2 == 0) s2 += c;
      if (pos % 3 == 0) s3 += c;
    }
  }
  char buf[64];
  // Each sum is reduced below a million and zero-padded to six digits, so the result is always 18
  // characters, the width replaced in the control line.
  std::snprintf(buf, sizeof buf, "%06ld%06ld%06ld", s1 % 1000000, s2 % 1000000, s3 % 1000000);
  return buf;
}

void RenewClubChecksum(ClubLines& lines) {
  std::string& control = lines[16];
  // A short control line is padded first so that offsets 10..27 exist to be replaced.
  if (control.size() < kClubTailLineLength) control.resize(kClubTailLineLength, ' ');
  control.replace(10, 18, ClubChecksum(lines));
}

bool ClubSelectsRussian(const ClubLines& lines) {
  return !lines[16].empty() && lines[16][0] == '1';
}

bool ClubIddEdition(const ClubLines& lines) {
  return lines[16].substr(6, 3) == "idd";
}

bool ClubBytesValid(std::string_view bytes) {
  auto lines = ParseClubLines(bytes);
  // The checksum is recomputed from the file's own lines and compared with the one stored at
  // offsets 10..27.
  return lines && MarkerOk(*lines) && lines->at(16).substr(10, 18) == ClubChecksum(*lines);
}

ClubCheck CheckClubFile(const std::filesystem::path& path) {
  ClubCheck c;
  c.Path = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    c.Status = ClubCheckStatus::Missing;
    return c;
  }
  // A sound club file is 645 bytes; anything far larger is not read at all.
  auto bytes = ReadWholeFile(path, 65536);
  if (!bytes || !ClubBytesValid(*bytes)) {
    c.Status = ClubCheckStatus::Incorrect;
    return c;
  }
  c.Status = HasBadAttributes(path) ? ClubCheckStatus::BadAttributes : ClubCheckStatus::Ok;
  return c;
}

bool ClubStartup::MustClose() const {
  auto fatal = [](const ClubCheck& c) {
    return c.Status == ClubCheckStatus::Missing || c.Status == ClubCheckStatus::Incorrect;
  };
  return fatal(Local) || fatal(Net);
}

std::vector<const ClubCheck*> ClubStartup::Messages() const {
  std::vector<const ClubCheck*> shown;
  // The local file comes before the network file; a Missing or Incorrect entry is added and then
  // ends the list.
  for (const ClubCheck* c : {&Local, &Net}) {
    if (c->Status == ClubCheckStatus::Ok) continue;
    shown.push_back(c);
    if (c->Status != ClubCheckStatus::BadAttributes) break;
  }
  return shown;
}

ClubStartup CheckClubFiles(const std::filesystem::path& folder) {
  ClubStartup s;
  // Language and edition come from the local file whenever it parses, even if its marker or
  // checksum then fails the check.
  if (auto lines = ReadClubFile(folder / kClubFileLocal)) {
    s.Russian = ClubSelectsRussian(*lines);
    s.Idd = ClubIddEdition(*lines);
  }
  s.Local = CheckClubFile(folder / kClubFileLocal);
  s.Net = CheckClubFile(folder / kClubFileNet);
  return s;
}

std::string QuotedPathMessage(std::string_view phrase, const std::filesystem::path& path) {
  return std::string(phrase) + " \"" + path.string() + "\"!";
}

std::optional<ClubLines> ReadClubFile(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return ParseClubLines(*bytes);
}

ClubWriteStatus WriteClubFile(const ClubFileRef& ref, ClubLines lines, const WriteProbe& probe) {
  if (!ref.Writable) return ClubWriteStatus::NotAllowed;
  // lines is a copy, so the caller's array keeps its old checksum.
  RenewClubChecksum(lines);
  return WriteFileAtomically(ref.Path, FormatClubFile(lines), probe) == WriteStatus::Ok
             ? ClubWriteStatus::Saved
             : ClubWriteStatus::Failed;
}

}  // namespace meldora

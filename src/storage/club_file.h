#pragma once
// The club files "Tavlo4.clb" (games against the computer) and "Tavlo4.net" (LAN games):
// 17 lines of Windows-1251 text. Lines 1..5 are the members (59 characters), 6..15 the top ten
// (26), 16 the marker line and 17 the control line (28 each) whose characters 11..28 hold the
// checksum of the 583 characters of lines 1..16.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace meldora {

inline constexpr const char* kClubFileLocal = "Tavlo4.clb";
inline constexpr const char* kClubFileNet = "Tavlo4.net";
inline constexpr int kClubLineCount = 17;
inline constexpr int kMemberLineLength = 59;
inline constexpr int kTopTenLineLength = 26;
inline constexpr int kClubTailLineLength = 28;

using ClubLines = std::array<std::string, kClubLineCount>;  // index 0 is line 1

// The lines of a well-formed file (exactly 17 lines of the right lengths), else nothing.
std::optional<ClubLines> ParseClubLines(std::string_view bytes);
std::string FormatClubFile(const ClubLines& lines);  // CR LF after every line

// S1, S2, S3 of lines 1..16 joined, as three six-digit numbers.
std::string ClubChecksum(const ClubLines& lines);
void RenewClubChecksum(ClubLines& lines);

// Line 17 begins with "1": the program starts in Russian.
bool ClubSelectsRussian(const ClubLines& lines);
// Characters 7..9 of line 17 are "idd": no start-up statistics report.
bool ClubIddEdition(const ClubLines& lines);

enum class ClubCheckStatus {
  Ok,
  Missing,        // "Can`t find the file" "<path>"!
  Incorrect,      // "The incorrect file" "<path>"!
  BadAttributes,  // the attributes warning; the program runs on but never writes the file
};

// Whether bytes are a sound club file: well-formed, marker line, matching checksum.
bool ClubBytesValid(std::string_view bytes);

struct ClubCheck {
  ClubCheckStatus Status = ClubCheckStatus::Missing;
  std::filesystem::path Path;
  bool Writable() const { return Status == ClubCheckStatus::Ok; }
};

// The start-up check of one club file. A file that is read-only, hidden or not a regular
// file has bad attributes.
ClubCheck CheckClubFile(const std::filesystem::path& path);

struct ClubStartup {
  ClubCheck Local, Net;
  bool Russian = false;  // from the control line of the local club file
  bool Idd = false;
  // Missing or incorrect files close the program.
  bool MustClose() const;
  // The options file is written only when both club files passed.
  bool OptionsWritable() const { return Local.Writable() && Net.Writable(); }
  // What the start-up shows, in order: the local file first, then the network file. A file
  // with bad attributes is a warning and the check goes on; a missing or incorrect one is
  // shown and ends the list (the program closes).
  std::vector<const ClubCheck*> Messages() const;
};
ClubStartup CheckClubFiles(const std::filesystem::path& folder);

// phrase + " \"" + path + "\"!", the form of the two failure messages.
std::string QuotedPathMessage(std::string_view phrase, const std::filesystem::path& path);

// The club file being played on, and whether the start-up check allows writing it.
struct ClubFileRef {
  std::filesystem::path Path;
  bool Writable = false;
};

enum class ClubWriteStatus {
  Saved,
  NotAllowed,
  Unreadable,
  Failed
};  // Failed: "Error of disk writing!"

// Reads the lines of a club file (nothing when missing or malformed).
std::optional<ClubLines> ReadClubFile(const std::filesystem::path& path);
// Renews the checksum and writes the file safely, unless the file may not be written.
ClubWriteStatus WriteClubFile(const ClubFileRef& ref, ClubLines lines,
                              const WriteProbe& probe = {});

}  // namespace meldora

#pragma once
// The options file "Tavlo4.ini": exactly 35 CR LF lines of Windows-1251 text, section marker
// lines alternating with value lines, most switches packed into the 20-character general
// line (line 2).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "storage/options.h"

namespace meldora {

inline constexpr const char* kOptionsFileName = "Tavlo4.ini";
inline constexpr int kOptionsLineCount = 35;

// A number field that does not convert: reading stops there, what was read so far stays, and
// the program shows the error (the loader itself never throws).
struct OptionsConversionError {
  int line = 0;      // 1-based line of the file
  std::string text;  // the text that failed to convert
};
using OptionsErrorReport = std::function<void(const OptionsConversionError&)>;

// Every option at its default, PlayerName set to the given default name (the "Mr.X" phrase
// of the default language, Windows-1251).
Options DefaultOptions(std::string_view defaultPlayerName);

// Reads the options from the file's bytes. A file of fewer than 35 lines gives the defaults.
Options ParseOptions(std::string_view bytes, std::string_view defaultPlayerName,
                     const OptionsErrorReport& report = {});

// Reads the options file; an unreadable file (two attempts) gives the defaults. With no file
// at all, StatsReported and StatsSent start false, so a new installation is counted once and
// may send its like; a file that holds them keeps its values.
Options LoadOptions(const std::filesystem::path& path, std::string_view defaultPlayerName,
                    const OptionsErrorReport& report = {});

// The whole file, 35 lines each ended by CR LF.
std::string FormatOptions(const Options& o);

enum class SaveOptionsStatus {
  Saved,
  Refused,  // the club check at start-up failed: the options file is left alone
  Failed,   // could not be written twice in a row: show "Can`t save options!"
};

// Writes the file safely: a failed save leaves the previous file as it was.
SaveOptionsStatus SaveOptions(const std::filesystem::path& path, const Options& o,
                              bool clubCheckPassed, const WriteProbe& probe = {});

}  // namespace meldora

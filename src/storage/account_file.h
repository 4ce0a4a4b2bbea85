#pragma once
// The account's user file "QovUser.qov": it lies in the folder that holds the program's folder,
// so every program of the family finds the same login. Three CR LF lines: "Qov User File",
// the nick, and the password in scrambled form (PwC). It is written atomically and readable by
// the player alone (mode 0600).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace meldora {

inline constexpr const char* kUserFileName = "QovUser.qov";
inline constexpr const char* kUserFileHeader = "Qov User File";

// The user file of a program folder: in the folder above it (a program in a root folder keeps
// it in that root).
std::filesystem::path UserFileFor(const std::filesystem::path& appDir);

// The password in the form the user file keeps: every byte mixed with a rolling key and
// written as two hexadecimal digits, so the line stays plain ASCII. Reversible.
std::string ScramblePassword(std::string_view pw);
// Nothing when the text is not a well-formed scrambled password.
std::optional<std::string> UnscramblePassword(std::string_view pwc);

struct UserFileLogin {
  std::string Nick;  // Windows-1251 bytes
  std::string PwC;
  friend bool operator==(const UserFileLogin&, const UserFileLogin&) = default;
};

// Nothing unless the first line is "Qov User File" and two more lines follow.
std::optional<UserFileLogin> ParseUserFile(std::string_view bytes);
std::string FormatUserFile(const UserFileLogin& login);
std::optional<UserFileLogin> ReadUserFile(const std::filesystem::path& path);
WriteStatus WriteUserFile(const std::filesystem::path& path, const UserFileLogin& login);

}  // namespace meldora

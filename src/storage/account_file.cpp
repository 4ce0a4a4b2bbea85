/*
 * Finds, encodes and stores the login file that the program family shares. UserFileFor places the
 * file beside the program folder. ScramblePassword and UnscramblePassword turn the password into
 * uppercase hex and back with the same key stream. Parse and Format convert between the three
 * lines and a UserFileLogin, and Read and Write wrap file access around them.
 */
#include "storage/account_file.h"

#include "storage/file_bytes.h"

namespace meldora {
namespace {

constexpr std::string_view kKey = "QovUser-62";

unsigned char KeyByte(std::size_t i) {
  // Cycles through the key and adds 11 per position, wrapping to one byte; XOR with the same byte
  // on both sides makes unscrambling the exact inverse.
  return static_cast<unsigned char>(kKey[i % kKey.size()] * 3 + 11 * i);
}

int HexValue(char c) {
  // Only the uppercase digits that ScramblePassword writes are accepted; "a".."f" give -1 and
  // reject the whole text.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::filesystem::path UserFileFor(const std::filesystem::path& appDir) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(appDir, ec).lexically_normal();
  if (ec) dir = appDir.lexically_normal();
  if (!dir.empty() && dir.filename().empty()) dir = dir.parent_path();  // a trailing "/"
  if (dir == dir.root_path()) return dir / kUserFileName;
  // e.g. "/games/tavlo/" loses its trailing slash, and its parent gives "/games/QovUser.qov"; a
  // bare relative "tavlo" has an empty parent and gives "./QovUser.qov".
  std::filesystem::path above = dir.parent_path();
  if (above.empty()) above = ".";
  return above / kUserFileName;
}

std::string ScramblePassword(std::string_view pw) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < pw.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(pw[i]) ^ KeyByte(i);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> UnscramblePassword(std::string_view pwc) {
  if (pwc.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < pwc.size(); i += 2) {
    const int hi = HexValue(pwc[i]), lo = HexValue(pwc[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Pair k (bytes i and i+1) was scrambled at position i/2, so the same key byte undoes it.
    out += static_cast<char>((hi << 4 | lo) ^ KeyByte(i / 2));
  }
  return out;
}

std::optional<UserFileLogin> ParseUserFile(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  // Any lines after the third are ignored.
  if (lines.size() < 3 || lines[0] != kUserFileHeader) return std::nullopt;
  return UserFileLogin{lines[1], lines[2]};
}

std::string FormatUserFile(const UserFileLogin& login) {
  return JoinLinesCrLf({kUserFileHeader, login.Nick, login.PwC});
}

std::optional<UserFileLogin> ReadUserFile(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return ParseUserFile(*bytes);
}

WriteStatus WriteUserFile(const std::filesystem::path& path, const UserFileLogin& login) {
  // The nick and the (reversibly scrambled) password: for the player's eyes only.
  return WriteFileAtomically(path, FormatUserFile(login), {}, 0600);
}

}  // namespace meldora

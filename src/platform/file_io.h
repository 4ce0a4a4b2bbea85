#pragma once
// Whole files in and out, for every layer (pure, no SDL, like text.h). Saving is safe: a file
// is written to a temporary file in the same folder, flushed to disk and renamed over the old
// one, so an interrupted or failed save never leaves a truncated file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace meldora {

// The bytes of the file, or nothing when it is not a regular file, cannot be read or is
// larger than maxBytes.
std::optional<std::string> ReadWholeFile(
    const std::filesystem::path& path,
    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

enum class WriteStatus { Ok, CannotCreate, WriteFailed, RenameFailed };

// Called before each byte is written with the number of bytes already written; returning
// false makes that write fail. Tests use it to interrupt a save at any offset.
using WriteProbe = std::function<bool(std::size_t offset)>;

// Replaces the file at path with bytes. On any failure the temporary file is removed and the
// previous contents of path are untouched. The file gets the permission bits `mode` (0600 for
// files only the player may read, such as the account's user file).
WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const WriteProbe& probe = {}, unsigned mode = 0644);

// The same for raw bytes (pictures, sounds).
inline WriteStatus WriteFileAtomically(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes,
                                       const WriteProbe& probe = {}) {
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), probe);
}

}  // namespace meldora

#pragma once
// Safe saving: a file is written to a temporary file in the same folder, flushed to disk and
// renamed over the old one, so an interrupted or failed save never leaves a truncated file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace meldora {

enum class WriteStatus { Ok, CannotCreate, WriteFailed, RenameFailed };

// Called before each byte is written with the number of bytes already written; returning
// false makes that write fail. Tests use it to interrupt a save at any offset.
using WriteProbe = std::function<bool(std::size_t offset)>;

// Replaces the file at path with bytes. On any failure the temporary file is removed and the
// previous contents of path are untouched.
WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const WriteProbe& probe = {});

}  // namespace meldora

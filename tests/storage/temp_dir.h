/*
 * Gives each test its own folder, created by mkdtemp under the system temporary folder and removed
 * with everything in it when the TempDir is destroyed. Free helpers read and write whole files as
 * raw bytes and count a folder's entries. TempDir cannot be copied, so exactly one object removes
 * each folder.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace meldora::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "meldora-storage-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place inside pattern's buffer and returns that buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files in a folder, to see that no temporary file is left behind.
inline int FileCount(const std::filesystem::path& folder) {
  int n = 0;
  // Every entry counts, subfolders included.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace meldora::testing

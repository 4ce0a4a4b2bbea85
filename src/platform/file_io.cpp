/*
 * Reads whole files with an optional size limit. Saves write a mkstemp temporary beside the
 * target, sync it, rename it over the target and then sync the folder. After a successful rename,
 * leftover temporaries of the same name from earlier interrupted saves are deleted. An optional
 * probe makes WriteAll write one byte per call, so a save can be cut at any offset.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace meldora {
namespace {

// Writes all of bytes to fd, asking the probe before each byte when one is given.
bool WriteAll(int fd, std::string_view bytes, const WriteProbe& probe) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Without a probe the rest is written in one call; a short write just loops for the remainder.
    std::size_t chunk = bytes.size() - done;
    if (probe) {
      if (!probe(done)) return false;
      chunk = 1;
    }
    ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty parent path means the file sits in the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files of saves that were killed before their rename: ".<name>.XXXXXX".
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = "." + path.filename().string() + ".";
  std::error_code ec;
  const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    // The six characters after the prefix match mkstemp's XXXXXX; the new file, under its real
    // name, never matches.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
      std::error_code ignored;
      std::filesystem::remove(e.path(), ignored);
    }
  }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is checked again after reading because the file may have grown since file_size.
  if (in.bad() || bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

WriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const WriteProbe& probe, unsigned mode) {
  const std::filesystem::path folder = path.parent_path();
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return WriteStatus::CannotCreate;
  ::fchmod(fd, static_cast<mode_t>(mode));

  bool ok = WriteAll(fd, bytes, probe) && ::fsync(fd) == 0;
  // close runs even after a failed write, so the descriptor is always released, and a failed close
  // also fails the save.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return WriteStatus::WriteFailed;
  }
  // The temporary lives in the target's folder, so the rename stays within one file system and
  // replaces the old file in one step.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return WriteStatus::RenameFailed;
  }
  SyncFolder(folder);
  RemoveStaleTemporaries(path);
  return WriteStatus::Ok;
}

}  // namespace meldora

/*
 * Packs named byte entries into an in-memory ZIP with libzip, so that the output depends only on
 * the entries. CollectModuleFolder walks a folder and keeps files found at exactly <KIND>/<Name>
 * with a known kind. BuildResourceModule sorts the entries, rejects duplicate names, and adds each
 * one with a fixed time, a fixed Unix mode and a compression method chosen from its leading bytes.
 * The archive is written into a libzip buffer source that outlives zip_close and is then read back
 * into Bytes. An empty list gives a bare end record, and running out of memory becomes an error
 * result.
 */
#include "module_writer.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

namespace meldora {
namespace {

// Only these top-level folder names are packed, compared case-sensitively against the first path
// part.
constexpr std::array<std::string_view, 6> kKinds = {"RCDATA", "BITMAP", "JPEG",
                                                    "GIF",    "CURSOR", "ANICURSOR"};
// 2000-01-01 00:00:00 UTC: any fixed moment inside the DOS date range will do.
constexpr time_t kFixedTime = 946684800;

// Frees the buffer source on every return path, including after zip_close once the keep below has
// taken its extra reference.
struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};

bool StartsWith(const Bytes& data, std::string_view magic) {
  return data.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), data.begin(),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool AlreadyCompressed(const Bytes& data) {
  // Checks the PNG signature, the JPEG start-of-image marker followed by a marker byte, and
  // "GIF8", which covers both GIF87a and GIF89a.
  return StartsWith(data, "\x89PNG\r\n\x1a\n") || StartsWith(data, "\xFF\xD8\xFF") ||
         StartsWith(data, "GIF8");
}

std::string ErrorOf(zip_t* z) {
  return zip_error_strerror(zip_get_error(z));
}

CodecResult<Bytes> Build(std::vector<ModuleEntry>& entries) {
  using Result = CodecResult<Bytes>;
  // Sorting makes the archive order independent of the folder walk, and it puts equal names side
  // by side so that one pass finds duplicates.
  std::sort(entries.begin(), entries.end(),
            [](const ModuleEntry& a, const ModuleEntry& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].name == entries[i - 1].name)
      return Result::Fail("two entries named " + entries[i].name);

  // libzip writes nothing at all for an archive without entries; a module needs at least
  // the end record.
  if (entries.empty()) {
    // 22 bytes is a ZIP end-of-central-directory record with no comment. After the signature, its
    // all-zero counts, sizes and offsets describe an empty archive.
    Bytes end_record(22, 0);
    end_record[0] = 'P', end_record[1] = 'K', end_record[2] = 5, end_record[3] = 6;
    return end_record;
  }

  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) return Result::Fail(zip_error_strerror(&error));
  // ZIP_TRUNCATE starts from the empty buffer; on success the archive holds a reference to the
  // source.
  zip_t* z = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!z) return Result::Fail(zip_error_strerror(&error));
  zip_source_keep(buffer.get());  // the archive's bytes are read back after zip_close

  for (const auto& e : entries) {
    // With freep 0 the entry's bytes are not copied, so they must live until zip_close; they do,
    // because entries outlives z.
    zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
    if (!s) {
      std::string why = ErrorOf(z);
      zip_discard(z);
      return Result::Fail(why);
    }
    const zip_int64_t index = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add leaves the source to the caller on failure, so it is freed here.
      zip_source_free(s);
      std::string why = ErrorOf(z);
      zip_discard(z);
      return Result::Fail(e.name + ": " + why);
    }
    const auto i = zip_uint64_t(index);
    // PNG, JPEG and GIF pictures are compressed already: stored, they pack much faster and
    // hardly larger.
    const zip_int32_t method = AlreadyCompressed(e.data) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // STORE goes with level 0 and DEFLATE with level 9. The mode 0100644 (a regular file,
    // rw-r--r--) goes in the high 16 bits of the external attributes, where Unix archivers read
    // it. These three settings fix the per-entry fields that would otherwise vary between runs.
    if (zip_set_file_compression(z, i, method, method == ZIP_CM_STORE ? 0 : 9) != 0 ||
        zip_file_set_mtime(z, i, kFixedTime, 0) != 0 ||
        zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
      std::string why = ErrorOf(z);
      zip_discard(z);
      return Result::Fail(e.name + ": " + why);
    }
  }
  // zip_close does the actual compressing and writing into the buffer source; until then the
  // archive only records what to add.
  if (zip_close(z) != 0) {
    std::string why = ErrorOf(z);
    zip_discard(z);
    return Result::Fail(why);
  }

  zip_source_t* src = buffer.get();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) != 0)
    return Result::Fail("cannot read the packed module back");
  // st.size is the size of the finished archive held in the buffer source.
  Bytes out(static_cast<std::size_t>(st.size));
  const zip_int64_t n = out.empty() ? 0 : zip_source_read(src, out.data(), out.size());
  zip_source_close(src);
  // A short read counts as failure, so a partly read module is never returned.
  if (n != zip_int64_t(out.size())) return Result::Fail("cannot read the packed module back");
  return out;
}

}  // namespace

CodecResult<Bytes> BuildResourceModule(std::vector<ModuleEntry> entries) {
  try {
    // Build sorts this by-value copy in place. Only bad_alloc is turned into an error result.
    return Build(entries);
  } catch (const std::bad_alloc&) {
    return CodecResult<Bytes>::Fail("out of memory");
  }
}

CodecResult<std::vector<ModuleEntry>> CollectModuleFolder(const std::filesystem::path& folder,
                                                          std::vector<std::string>* skipped) {
  using Result = CodecResult<std::vector<ModuleEntry>>;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Result::Fail(folder.string() + " is not a folder");
  std::vector<ModuleEntry> entries;
  // The iterator stops at the first listing error, and the check after the loop reports it.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const fs::path rel = it->path().lexically_relative(folder);
    const std::string name = rel.generic_string();
    // Names starting with "." are dropped before the shape check, so hidden files never appear in
    // skipped.
    if (rel.filename().string().starts_with(".")) continue;
    const auto parts = std::distance(rel.begin(), rel.end());
    const std::string kind = rel.begin()->string();
    // Example: "BITMAP/card.png" has two parts and a known kind, so it is packed. "card.png" (one
    // part) and "BITMAP/sub/card.png" (three parts) go to skipped.
    if (parts != 2 || std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) {
      if (skipped) skipped->push_back(name);
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) return Result::Fail("cannot read " + it->path().string());
    ModuleEntry e{name,
                  Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
    if (in.bad()) return Result::Fail("cannot read " + it->path().string());
    entries.push_back(std::move(e));
  }
  if (ec) return Result::Fail("cannot list " + folder.string() + ": " + ec.message());
  return entries;
}

}  // namespace meldora

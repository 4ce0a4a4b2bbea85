// Resource modules read with libzip. The index of (kind, name) to entry is built once when a
// module opens, so every look-up afterwards is one hash probe.
#include "platform/resources.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <unordered_map>

namespace meldora {
namespace {

// The order of these names must match the enumerators of ResourceKind: ResourceKindFolder indexes
// this array by the enum value, ResourceKindFromFolder turns a position back into a kind, and the
// per-kind name lists in Impl use the same six positions.
constexpr std::array<std::string_view, 6> kFolders = {"RCDATA", "BITMAP", "JPEG",
                                                      "GIF",    "CURSOR", "ANICURSOR"};
// No resource of the game comes near this; a larger entry is a damaged or hostile module.
constexpr zip_uint64_t kMaxEntryBytes = 256u * 1024 * 1024;

// Lowers only A to Z, so matching does not depend on the C locale and non-ASCII bytes pass through
// unchanged.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Builds the index key from the kind's enum value as one digit, a slash and the lower-cased name,
// so look-ups ignore letter case; for example Jpeg (value 2) with "Logo.JPG" gives "2/logo.jpg".
std::string Key(ResourceKind kind, std::string_view name) {
  std::string key;
  key.reserve(name.size() + 2);
  key.push_back(char('0' + int(kind)));
  key.push_back('/');
  for (char c : name) key.push_back(AsciiLower(c));
  return key;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }  // read-only: nothing to write back
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Reads "x,y" as two integers; the comma must follow x directly and anything after y is ignored,
// so "3,4px" gives (3, 4), while "3 ,4", "3" or an empty string give a default Point.
Point ParsePoint(const std::string& text) {
  Point p;
  const char* s = text.data();
  const char* end = s + text.size();
  auto r = std::from_chars(s, end, p.x);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != ',') return {};
  r = std::from_chars(r.ptr + 1, end, p.y);
  if (r.ec != std::errc()) return {};
  return p;
}

}  // namespace

std::string_view ResourceKindFolder(ResourceKind kind) {
  return kFolders[std::size_t(kind)];
}

std::optional<ResourceKind> ResourceKindFromFolder(std::string_view folder) {
  for (std::size_t i = 0; i < kFolders.size(); ++i)
    if (SameIgnoringCase(folder, kFolders[i])) return ResourceKind(i);
  return std::nullopt;
}

// Per-module state: index maps each Key to its libzip entry number, and names holds, for each kind
// in enum order, the names as spelled in the archive, in entry order.
struct ResourceModule::Impl {
  std::string origin;
  Bytes owned;  // the bytes of a module opened from memory
  std::unique_ptr<zip_t, ZipCloser> zip;
  std::unordered_map<std::string, zip_uint64_t> index;
  std::array<std::vector<std::string>, 6> names;
};

ResourceModule::ResourceModule() : impl_(std::make_unique<Impl>()) {}
ResourceModule::ResourceModule(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ResourceModule::~ResourceModule() = default;
ResourceModule::ResourceModule(ResourceModule&&) noexcept = default;
ResourceModule& ResourceModule::operator=(ResourceModule&&) noexcept = default;

// Walks every entry once and records those named "<known folder>/<name>" with no further slash;
// for example "BITMAP/Title.bmp" is indexed as Bitmap "Title.bmp", while "BITMAP/", "BITMAP/a/b",
// "Sounds/x.wav" and names without a slash are skipped. The raw flag takes the stored name bytes
// without conversion.
CodecResult<ResourceModule> ResourceModule::Open(std::unique_ptr<Impl> impl) {
  zip_t* z = impl->zip.get();
  const zip_int64_t count = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!raw) continue;
    const std::string_view full(raw);
    const auto slash = full.find('/');
    if (slash == std::string_view::npos || slash + 1 == full.size()) continue;  // a folder
    const auto kind = ResourceKindFromFolder(full.substr(0, slash));
    const std::string_view name = full.substr(slash + 1);
    if (!kind || name.find('/') != std::string_view::npos) continue;
    // Two entries differing only in letter case: the first one counts.
    if (impl->index.emplace(Key(*kind, name), zip_uint64_t(i)).second)
      impl->names[std::size_t(*kind)].emplace_back(name);
  }
  return ResourceModule(std::move(impl));
}

CodecResult<ResourceModule> ResourceModule::OpenFile(const std::filesystem::path& path) {
  using Result = CodecResult<ResourceModule>;
  try {
    auto impl = std::make_unique<Impl>();
    impl->origin = path.string();
    // libzip takes an empty file for a new, empty archive; for us it is a broken download.
    std::error_code ec;
    // The size check is used only when it succeeds; if the file is missing or unreadable, ec is
    // set and zip_open reports the problem instead.
    if (std::filesystem::file_size(path, ec) == 0 && !ec)
      return Result::Fail("the resource module " + impl->origin + " is damaged: the file is empty");
    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive, so an inconsistent
    // file fails here rather than on a later read.
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
      return Result::Fail("the resource module " + impl->origin +
                          " is damaged: " + ZipErrorText(code));
    impl->zip.reset(z);
    return Open(std::move(impl));
  } catch (const std::bad_alloc&) {
    return Result::Fail("out of memory opening " + path.string());
  }
}

CodecResult<ResourceModule> ResourceModule::OpenStatic(ByteView bytes, std::string origin) {
  using Result = CodecResult<ResourceModule>;
  try {
    auto impl = std::make_unique<Impl>();
    impl->origin = std::move(origin);
    if (bytes.empty())
      return Result::Fail("the resource module " + impl->origin + " is damaged: it is empty");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so the bytes stay with the caller and must
    // outlive the module.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
      std::string text = zip_error_strerror(&error);
      zip_error_fini(&error);
      return Result::Fail("cannot read " + impl->origin + ": " + text);
    }
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
      // When opening fails the archive has not taken over the source, so it is freed here; on
      // success the archive owns it.
      zip_source_free(source);
      std::string text = zip_error_strerror(&error);
      zip_error_fini(&error);
      return Result::Fail("the resource module " + impl->origin + " is damaged: " + text);
    }
    zip_error_fini(&error);
    impl->zip.reset(z);
    return Open(std::move(impl));
  } catch (const std::bad_alloc&) {
    return Result::Fail("out of memory opening a resource module");
  }
}

CodecResult<ResourceModule> ResourceModule::OpenMemory(Bytes bytes, std::string origin) {
  // The buffer moves into the module after libzip has been given its address; moving a
  // vector keeps its storage, so the address stays valid.
  const ByteView view(bytes.data(), bytes.size());
  auto module = OpenStatic(view, std::move(origin));
  // The bytes are kept only when opening succeeded; otherwise they are released when this function
  // returns.
  if (module) module->impl_->owned = std::move(bytes);
  return module;
}

const std::string& ResourceModule::Origin() const {
  return impl_->origin;
}
std::size_t ResourceModule::Count() const {
  return impl_->index.size();
}

bool ResourceModule::Contains(ResourceKind kind, std::string_view name) const {
  return impl_->index.count(Key(kind, name)) != 0;
}

std::vector<std::string> ResourceModule::Names(ResourceKind kind) const {
  return impl_->names[std::size_t(kind)];
}

CodecResult<Bytes> ResourceModule::Read(ResourceKind kind, std::string_view name) const {
  using Result = CodecResult<Bytes>;
  const std::string what = std::string(ResourceKindFolder(kind)) + "/" + std::string(name);
  try {
    const auto it = impl_->index.find(Key(kind, name));
    if (it == impl_->index.end())
      return Result::Fail("no resource " + what + " in " + impl_->origin);
    zip_t* z = impl_->zip.get();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      return Result::Fail("the resource " + what + " is damaged");
    // Two limits guard the allocation below: this absolute one, then a ratio to the compressed
    // size, where for example a compressed size of 10 allows at most 10 * 1100 + 64 = 11064 bytes.
    if (st.size > kMaxEntryBytes) return Result::Fail("the resource " + what + " is too large");
    // Deflate packs at most about 1032 bytes into one: a larger stated size is a lie, refused
    // before anything is allocated for it.
    if ((st.valid & ZIP_STAT_COMP_SIZE) && st.size > st.comp_size * 1100 + 64)
      return Result::Fail("the resource " + what + " is damaged");
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(z, it->second, 0));
    if (!file)
      return Result::Fail("the resource " + what +
                          " is damaged: " + zip_error_strerror(zip_get_error(z)));
    Bytes bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    // zip_fread may return fewer bytes than asked, so reading continues until the buffer is full;
    // zero or a negative result ends the loop early and is reported below.
    while (got < bytes.size()) {
      const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += std::size_t(n);
    }
    // One more read reaches the end of the entry, where libzip checks the CRC.
    std::uint8_t extra = 0;
    // tail must be 0: a byte here means the entry holds more than its stated size, and -1 means a
    // read or CRC error; when the buffer was not filled the extra read is skipped and -1 forces
    // the failure.
    const zip_int64_t tail = got == bytes.size() ? zip_fread(file.get(), &extra, 1) : -1;
    if (got != bytes.size() || tail != 0) {
      std::string why = zip_error_strerror(zip_file_get_error(file.get()));
      return Result::Fail("the resource " + what + " is damaged: " + why);
    }
    return bytes;
  } catch (const std::bad_alloc&) {
    return Result::Fail("out of memory reading " + what);
  }
}

CodecResult<Bitmap> ResourceModule::LoadPicture(ResourceKind kind, std::string_view name) const {
  auto bytes = Read(kind, name);
  if (!bytes) return CodecResult<Bitmap>::Fail(bytes.Error());
  // BITMAP and JPEG have fixed formats; every other kind goes to DecodePicture, which judges by
  // content. Read errors pass through unchanged since they already name the resource, while
  // decoder errors get the name in front.
  CodecResult<Bitmap> picture = [&] {
    switch (kind) {
      case ResourceKind::Bitmap:
        return DecodeBmp(bytes.Value());
      case ResourceKind::Jpeg:
        return DecodeJpeg(bytes.Value());
      default:
        return DecodePicture(bytes.Value());
    }
  }();
  if (!picture) return CodecResult<Bitmap>::Fail(std::string(name) + ": " + picture.Error());
  return picture;
}

CodecResult<PngPicture> ResourceModule::LoadPng(ResourceKind kind, std::string_view name) const {
  auto bytes = Read(kind, name);
  if (!bytes) return CodecResult<PngPicture>::Fail(bytes.Error());
  auto picture = DecodePngWithText(bytes.Value());
  if (!picture) return CodecResult<PngPicture>::Fail(std::string(name) + ": " + picture.Error());
  return picture;
}

CodecResult<Animation> ResourceModule::LoadAnimation(std::string_view name) const {
  auto bytes = Read(ResourceKind::Gif, name);
  if (!bytes) return CodecResult<Animation>::Fail(bytes.Error());
  auto anim = DecodeGif(bytes.Value());
  if (!anim) return CodecResult<Animation>::Fail(std::string(name) + ": " + anim.Error());
  return anim;
}

CodecResult<CursorPicture> ResourceModule::LoadCursor(ResourceKind kind,
                                                      std::string_view name) const {
  using Result = CodecResult<CursorPicture>;
  auto png = LoadPng(kind, name);
  if (!png) return Result::Fail(png.Error());
  CursorPicture cursor;
  cursor.strip = std::move(png->bitmap);
  const int w = cursor.strip.Width(), h = cursor.strip.Height();
  // An animated cursor is a strip of square frames as tall as the picture: a 96 by 32 strip gives
  // frame_size 32 and 3 frames, and a strip narrower than it is tall still counts as one frame.
  if (kind == ResourceKind::AniCursor) {
    cursor.frame_size = h;
    cursor.frame_count = std::max(1, w / h);
    int delay = 0;
    const std::string text = png->Text("delay");
    // A missing or unparsable delay leaves 0, and a negative one is raised to 0.
    std::from_chars(text.data(), text.data() + text.size(), delay);
    cursor.delay_ms = std::max(0, delay);
  } else {
    cursor.frame_size = w;
  }
  const Point hot = ParsePoint(png->Text("hotspot"));
  // The hot spot is clamped into one frame, so with a 32-pixel frame "40,5" becomes (31, 5); a
  // missing or malformed hotspot text gives the default Point before clamping.
  cursor.hotspot = {std::clamp(hot.x, 0, cursor.frame_size - 1), std::clamp(hot.y, 0, h - 1)};
  return cursor;
}

namespace {

// The folders live in a function-local static that stays empty until SetLibraryFolders is called,
// so before that there is no candidate.
std::vector<std::filesystem::path>& LibraryFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

// The places of a library, in the order they are searched.
std::vector<std::filesystem::path> LibraryCandidates(const std::string& name) {
  // Only the program's own places: never the current folder, which may be anything (a
  // library planted there would be loaded), nor the one above it.
  std::vector<std::filesystem::path> out;
  for (const auto& folder : LibraryFolders()) out.push_back(folder / name);
  return out;
}

}  // namespace

void SetLibraryFolders(std::vector<std::filesystem::path> folders) {
  LibraryFolders() = std::move(folders);
}

std::optional<ResourceModule> FindLibrary(const std::string& name, std::string* problems) {
  for (const auto& candidate : LibraryCandidates(name)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    auto module = ResourceModule::OpenFile(candidate);
    if (module) return std::move(module.Value());
    // A file that fails to open does not stop the search: its message is appended, one per line,
    // and the next folder is tried.
    if (problems) {
      if (!problems->empty()) problems->push_back('\n');
      *problems += module.Error();
    }
  }
  return std::nullopt;
}

// Only checks that a regular file exists; unlike FindLibrary it does not open it, so a damaged
// file still counts as present.
bool LibraryPresent(const std::string& name) {
  std::error_code ec;
  for (const auto& candidate : LibraryCandidates(name))
    if (std::filesystem::is_regular_file(candidate, ec)) return true;
  return false;
}

}  // namespace meldora

#pragma once
// Resource modules: one format for the program's own resources (linked into the executable)
// and for the optional resource libraries beside it.
//
// A module is a ZIP archive whose entries are named "<KIND>/<Name>":
//   RCDATA     raw data: PNG pictures (with alpha), WAV sounds, the MIDI song, other bytes
//   BITMAP     a BMP picture
//   JPEG, GIF  pictures of those formats
//   CURSOR     a PNG with alpha; its hot spot in a PNG text chunk "hotspot" = "x,y"
//   ANICURSOR  a PNG strip of square frames side by side (frame side = picture height), with
//              text chunks "hotspot" = "x,y" and "delay" = milliseconds per frame
// Names are looked up without regard to letter case, as resource names always were.
// Entries under other folders, and folders themselves, are ignored.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/pictures.h"

namespace meldora {

enum class ResourceKind { RawData, Bitmap, Jpeg, Gif, Cursor, AniCursor };

// The folder name of a kind inside a module ("RCDATA", "BITMAP", ...).
std::string_view ResourceKindFolder(ResourceKind kind);
// The kind of a folder name, in any letter case.
std::optional<ResourceKind> ResourceKindFromFolder(std::string_view folder);

// A mouse cursor read from a CURSOR or ANICURSOR resource. A still cursor has one frame.
struct CursorPicture {
  Bitmap strip;  // the frames side by side, each frame_size wide
  Point hotspot;
  int frame_size = 0;
  int frame_count = 1;
  int delay_ms = 0;
};

class ResourceModule {
 public:
  // An empty module: it holds nothing.
  ResourceModule();
  ~ResourceModule();
  ResourceModule(ResourceModule&&) noexcept;
  ResourceModule& operator=(ResourceModule&&) noexcept;

  // Opens a module file. A file that is not an intact ZIP archive gives an error.
  static CodecResult<ResourceModule> OpenFile(const std::filesystem::path& path);
  // Opens a module from bytes, which the module keeps.
  static CodecResult<ResourceModule> OpenMemory(Bytes bytes,
                                                std::string origin = "a module in memory");
  // Opens a module from bytes that outlive it (the blob linked into the executable).
  static CodecResult<ResourceModule> OpenStatic(ByteView bytes,
                                                std::string origin = "a module in memory");

  // Where the module came from, for messages.
  const std::string& Origin() const;
  std::size_t Count() const;
  bool Contains(ResourceKind kind, std::string_view name) const;
  // The names of every resource of a kind, as the module spells them, in module order.
  std::vector<std::string> Names(ResourceKind kind) const;

  // The bytes of one resource; an error when it is missing or damaged.
  CodecResult<Bytes> Read(ResourceKind kind, std::string_view name) const;

  // A picture: BITMAP as BMP, JPEG as JPEG, GIF as its first frame, RCDATA, CURSOR and
  // ANICURSOR by their content (PNG as a rule).
  CodecResult<Bitmap> LoadPicture(ResourceKind kind, std::string_view name) const;
  // A PNG with its text chunks (usually RCDATA).
  CodecResult<PngPicture> LoadPng(ResourceKind kind, std::string_view name) const;
  // Every frame of a GIF resource.
  CodecResult<Animation> LoadAnimation(std::string_view name) const;
  // A CURSOR or ANICURSOR resource with its hot spot and frames.
  CodecResult<CursorPicture> LoadCursor(ResourceKind kind, std::string_view name) const;

 private:
  struct Impl;
  explicit ResourceModule(std::unique_ptr<Impl> impl);
  static CodecResult<ResourceModule> Open(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The module linked into the executable. Built once, on first use; if it is damaged, the
// problem is written to standard error once and an empty module stands in for it.
const ResourceModule& ProgramResources();

// Opens the resource library `name` from the folders of SetLibraryFolders in their order (never
// from the current folder). A file
// that cannot be opened as a module is passed over as if it were missing; what was wrong is
// appended to *problems when given. The library stays open as long as the returned object
// lives: open it for one loading operation and let it go.
std::optional<ResourceModule> FindLibrary(const std::string& name, std::string* problems = nullptr);
// True when the library's file is in one of the places FindLibrary searches.
bool LibraryPresent(const std::string& name);
// The folders searched (set once at start-up: the executable's folder, the installed data
// folder, the player's download folder). Until then no library is found.
void SetLibraryFolders(std::vector<std::filesystem::path> folders);

}  // namespace meldora

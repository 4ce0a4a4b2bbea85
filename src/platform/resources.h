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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

enum class ResourceKind { RawData, Bitmap, Jpeg, Gif, Cursor, AniCursor };

// The folder name of a kind inside a module ("RCDATA", "BITMAP", ...).
std::string_view ResourceKindFolder(ResourceKind kind);

class ResourceModule;  // defined in resources.cpp by its implementer

}  // namespace meldora

/*
 * Keeps one process-wide cache of program pictures keyed by name. Cached decodes each name once,
 * on its first request, and stores a failure with its message, so a missing picture is not
 * retried. ProgramPicture hands out the decoded original. FittedProgramPicture also keeps one
 * resized copy per requested size and logs a missing picture only once.
 */
#include "ui/program_pictures.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace meldora {
namespace {

struct CachedPicture {
  std::optional<Bitmap> original;  // none when the program lacks the picture
  std::string error;               // why it is missing
  bool reported = false;           // the log has said so
  std::map<std::pair<int, int>, Bitmap> fitted;
};

CachedPicture& Cached(std::string_view name) {
  // std::less<> allows lookup by string_view without building a string. Map nodes do not move on
  // insertion, so the references handed out stay valid.
  static std::map<std::string, CachedPicture, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    CachedPicture entry;
    auto loaded = ProgramResources().LoadPicture(ResourceKind::RawData, name);
    if (loaded)
      entry.original = std::move(loaded.Value());
    else
      entry.error = loaded.Error();
    it = cache.emplace(std::string(name), std::move(entry)).first;
  }
  return it->second;
}

}  // namespace

const Bitmap* ProgramPicture(std::string_view name) {
  const CachedPicture& entry = Cached(name);
  return entry.original ? &*entry.original : nullptr;
}

const Bitmap& FittedProgramPicture(std::string_view name, int width, int height) {
  static const Bitmap kNone;
  CachedPicture& entry = Cached(name);
  // The error is logged on the first fitted request only; ProgramPicture never logs.
  if (!entry.original) {
    if (!entry.reported) LogProblem("picture " + std::string(name) + ": " + entry.error);
    entry.reported = true;
    return kNone;
  }
  const Bitmap& original = *entry.original;
  if (width <= 0 || height <= 0 || (original.Width() == width && original.Height() == height))
    return original;
  auto it = entry.fitted.find({width, height});
  if (it != entry.fitted.end()) return it->second;
  // Resizing works on a copy. The copy is cached even when resizing reports an error, so the error
  // is logged once per size.
  Bitmap picture = original;
  const std::string error = ResizePicture(picture, ColourFormatOf(picture), width, height);
  if (!error.empty()) LogProblem("picture " + std::string(name) + ": " + error);
  return entry.fitted.emplace(std::make_pair(width, height), std::move(picture)).first->second;
}

}  // namespace meldora

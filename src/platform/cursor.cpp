/*
 * Keeps one process-wide cursor state: for each kind, an optional program cursor made of frames,
 * plus cached system cursors as a fallback. SetProgramCursor and LoadProgramCursors fill in the
 * program cursors, UseOwnCursors turns them on or off, and SetCursorShape picks the kind. Each of
 * these calls Apply when it changes what is shown. Apply shows frame 0, or the system cursor when
 * no program cursor or frame exists, and runs a timer that cycles the frames of an animated
 * cursor. ReleaseCursors drops all handles and resets the shape.
 */
#include "platform/cursor.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/sdl_handles.h"

namespace meldora {

namespace {

struct OwnCursor {
  std::vector<CursorHandle> frames;  // an entry may be null where the driver has no cursors
  int frameCount = 1;
  int delayMs = 0;
};

struct CursorState {
  bool ownOn = true;
  std::map<CursorKind, OwnCursor> own;
  std::map<CursorKind, CursorHandle> system;
  CursorKind current = CursorKind::Default;
  int frame = 0;
  std::unique_ptr<Timer> animation;
};

CursorState& State() {
  // A function-local static, built on first use and shared by all the functions here.
  static CursorState state;
  return state;
}

SDL_SystemCursor SystemIdOf(CursorKind kind) {
  switch (kind) {
    case CursorKind::Hand:
      return SDL_SYSTEM_CURSOR_HAND;
    case CursorKind::Wait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case CursorKind::Edit:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorKind::Cross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorKind::SizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorKind::SizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorKind::SizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorKind::No:
      return SDL_SYSTEM_CURSOR_NO;
    // Arrow, Default and any kind not listed use the arrow.
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

void ShowSystem(CursorKind kind) {
  // Nothing is shown before the video subsystem is up.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  auto& sys = State().system;
  auto it = sys.find(kind);
  if (it == sys.end())
    it = sys.emplace(kind, CursorHandle(SDL_CreateSystemCursor(SystemIdOf(kind)))).first;
  SDL_Cursor* c = it->second ? it->second.get() : SDL_GetDefaultCursor();
  if (c) SDL_SetCursor(c);
}

const OwnCursor* OwnFor(CursorKind kind) {
  auto& st = State();
  // With program cursors off, every kind falls back to system cursors.
  if (!st.ownOn) return nullptr;
  auto it = st.own.find(kind);
  return it == st.own.end() ? nullptr : &it->second;
}

void ShowFrame() {
  auto& st = State();
  const OwnCursor* own = OwnFor(st.current);
  if (!own) {
    ShowSystem(st.current);
    return;
  }
  // A frame that is missing or failed to build shows the system cursor for that kind instead.
  SDL_Cursor* c =
      st.frame < static_cast<int>(own->frames.size()) ? own->frames[st.frame].get() : nullptr;
  if (c)
    SDL_SetCursor(c);
  else
    ShowSystem(st.current);
}

void Apply() {
  auto& st = State();
  st.frame = 0;
  ShowFrame();
  const OwnCursor* own = OwnFor(st.current);
  // Animation needs more than one frame and a positive delay. Otherwise any running timer is
  // stopped.
  const bool animated = own && own->frameCount > 1 && own->delayMs > 0;
  if (!animated) {
    if (st.animation) st.animation->SetEnabled(false);
    return;
  }
  // The timer is made only once an event loop exists to run it.
  if (!EventLoop::HasCurrent()) return;
  if (!st.animation) st.animation = std::make_unique<Timer>(own->delayMs, false);
  st.animation->SetEnabled(false);
  st.animation->SetInterval(own->delayMs);
  st.animation->SetOnTimer([] {
    auto& s = State();
    const OwnCursor* o = OwnFor(s.current);
    // The callback looks the cursor up again on each tick, since the shape or the program cursor
    // may have changed. It stops itself when nothing is left to animate.
    if (!o || o->frameCount <= 1) {
      s.animation->SetEnabled(false);
      return;
    }
    s.frame = (s.frame + 1) % o->frameCount;
    ShowFrame();
  });
  st.animation->SetEnabled(true);
}

}  // namespace

void SetProgramCursor(CursorKind kind, const CursorPicture& picture) {
  auto& st = State();
  OwnCursor cursor;
  // Without a frame size, the whole strip width is one frame.
  const int side = picture.frame_size > 0 ? picture.frame_size : picture.strip.Width();
  cursor.frameCount = std::max(1, picture.frame_count);
  cursor.delayMs = picture.delay_ms;
  for (int i = 0; i < cursor.frameCount; ++i) {
    CursorHandle c;
    // A frame is built only when it fits inside the strip. For example, a 96-wide strip with frame
    // size 32 and frame count 4 yields frames 0 .. 2, and frame 3 stays empty because 4 * 32 > 96.
    if (SDL_WasInit(SDL_INIT_VIDEO) && side > 0 && picture.strip.Height() > 0 &&
        (i + 1) * side <= picture.strip.Width()) {
      // Each frame is copied into a surface of its own: the X11 driver copies height x pitch
      // bytes into an image of the frame's size, so a surface that views the wider strip in
      // place would overrun that image.
      const SurfaceHandle frame(SDL_CreateRGBSurfaceWithFormat(0, side, picture.strip.Height(), 32,
                                                               SDL_PIXELFORMAT_ARGB8888));
      if (SDL_Surface* s = frame.get()) {
        // Row y of frame i starts i * side pixels into row y of the strip.
        for (int y = 0; y < picture.strip.Height(); ++y)
          std::memcpy(
              static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
              picture.strip.Row(y) + i * side, static_cast<std::size_t>(side) * sizeof(Pixel));
        c.reset(SDL_CreateColorCursor(s, picture.hotspot.x, picture.hotspot.y));
      }
    }
    cursor.frames.push_back(std::move(c));
  }
  st.own[kind] = std::move(cursor);
  // A replaced cursor for the shape now on screen is shown at once.
  if (st.current == kind) Apply();
}

void LoadProgramCursors() {
  const ResourceModule& res = ProgramResources();
  struct Entry {
    CursorKind kind;
    ResourceKind resKind;
    const char* name;
  };
  static const Entry entries[] = {
      {CursorKind::Arrow, ResourceKind::Cursor, "CURARROW"},
      {CursorKind::Hand, ResourceKind::AniCursor, "CURHAND"},
      {CursorKind::Wait, ResourceKind::AniCursor, "CURWAIT"},
      {CursorKind::Edit, ResourceKind::AniCursor, "CUREDIT"},
  };
  for (const Entry& e : entries) {
    auto picture = res.LoadCursor(e.resKind, e.name);
    // A resource that fails to load leaves that kind on the system cursor.
    if (picture) SetProgramCursor(e.kind, picture.Value());
  }
}

void UseOwnCursors(bool on) {
  auto& st = State();
  if (st.ownOn == on) return;
  st.ownOn = on;
  Apply();
}

bool OwnCursorsOn() {
  return State().ownOn;
}

void SetCursorShape(CursorKind kind) {
  // Default maps to Arrow. Setting the current shape again does nothing, so a running animation is
  // not restarted.
  if (kind == CursorKind::Default) kind = CursorKind::Arrow;
  auto& st = State();
  if (st.current == kind) return;
  st.current = kind;
  Apply();
}

CursorKind CurrentCursorShape() {
  return State().current;
}

int CurrentCursorFrame() {
  return State().frame;
}

void ReleaseCursors() {
  auto& st = State();
  // The timer goes first, before the tables its callback reads are cleared. Current becomes
  // Default, so the next SetCursorShape applies again.
  st.animation.reset();
  st.own.clear();
  st.system.clear();
  st.current = CursorKind::Default;
  st.frame = 0;
}

}  // namespace meldora

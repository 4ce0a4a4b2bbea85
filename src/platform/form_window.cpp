/*
 * Wraps one SDL window and puts the form's back buffer on screen, through the window's own surface
 * or, when there is none, through a renderer and a streaming texture. Uploaded records each
 * composed rectangle (queued for the surface, copied into the texture at once) and marks a present
 * pending. PresentWhenDue presents at most once per refresh interval and otherwise arms a timer
 * for the rest of it. The surface path sends only the recorded rectangles, or the whole window
 * after a resize or exposure.
 */
#include "platform/form_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/form_hooks.h"

namespace meldora {

FormWindow::FormWindow(const std::string& caption, int w, int h, const Bitmap& back) : back_(back) {
  window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 std::max(1, w), std::max(1, h), SDL_WINDOW_HIDDEN));
  if (!window_) throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
  // A throw from this hook still frees the window, since window_ already owns it.
  if (FormTestHooks().windowCreated) FormTestHooks().windowCreated(window_.get());
  // The window's own surface, kept in system memory, lets a present send only the areas that
  // changed; a renderer would copy the whole window through the GL driver every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  useSurface_ = SDL_GetWindowSurface(window_.get()) != nullptr;
  if (!useSurface_) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    // An accelerated renderer is tried first, then the software one; with neither, construction
    // fails.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_)
      throw std::runtime_error(std::string("cannot draw in a window: ") + SDL_GetError());
  }
  id_ = SDL_GetWindowID(window_.get());
  SDL_DisplayMode mode;
  // The frame time is rounded down and kept at least 1: 60 Hz gives 16 ms and 144 Hz gives 6 ms;
  // with an unknown mode, the initial value stays.
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0)
    refreshMs_ = std::max(1, 1000 / mode.refresh_rate);
}

void FormWindow::SetCaption(const std::string& caption) {
  SDL_SetWindowTitle(window_.get(), caption.c_str());
}

void FormWindow::SetSize(int w, int h) {
  SDL_SetWindowSize(window_.get(), w, h);
  // Only the renderer path holds a texture, rebuilt at the new size; before the first SetSize,
  // Uploaded and Present do nothing on that path.
  if (renderer_) {
    texture_.reset();
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h));
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  }
  // After a resize the old rectangles no longer describe the window, so the next surface present
  // sends all of it.
  exposeAll_ = true;
}

Point FormWindow::Position() const {
  Point p;
  SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
  return p;
}

void FormWindow::SetPosition(int x, int y) {
  SDL_SetWindowPosition(window_.get(), x, y);
}

void FormWindow::Show() {
  shown_ = true;
  SDL_ShowWindow(window_.get());
}

void FormWindow::Hide() {
  shown_ = false;
  SDL_HideWindow(window_.get());
}

void FormWindow::Raise() {
  SDL_RaiseWindow(window_.get());
}

void FormWindow::SetModalFor(const FormWindow& owner) {
  SDL_SetWindowModalFor(window_.get(), owner.window_.get());
}

void FormWindow::Uploaded(const Rect& r) {
  if (useSurface_) {
    shownDirty_.push_back(r);
  } else if (texture_) {
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    // Reads from the rectangle's top-left pixel in the back buffer, with the buffer's full row
    // width as the pitch.
    SDL_UpdateTexture(texture_.get(), &sr, back_.Row(r.y) + r.x,
                      back_.Width() * static_cast<int>(sizeof(Pixel)));
  }
  presentPending_ = true;
}

void FormWindow::Exposed() {
  presentPending_ = true;
  exposeAll_ = true;
}

void FormWindow::Present() {
  if (useSurface_) {
    // A failed surface present returns before counting, leaving presentPending_ set for a later
    // attempt.
    if (!PresentSurface()) return;
  } else {
    if (!renderer_ || !texture_) return;
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  }
  ++presents_;
  lastPresent_ = EventLoop::Current().Now();
  presentPending_ = false;
}

bool FormWindow::PresentSurface() {
  // The window surface is fetched at every present: a size change made by anyone invalidates it.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface || back_.Empty()) return false;
  // Only the part covered by both the surface and the back buffer is sent, in case their sizes
  // differ.
  const Rect whole = Rect{0, 0, surface->w, surface->h}.Intersect(back_.Bounds());
  std::vector<Rect> areas;
  if (exposeAll_) {
    areas.push_back(whole);
  } else {
    for (const Rect& r : shownDirty_) {
      Rect a = r.Intersect(whole);
      if (!a.Empty()) areas.push_back(a);
    }
  }
  exposeAll_ = false;
  shownDirty_.clear();
  // Nothing to send still counts as a present.
  if (areas.empty()) return true;
  std::vector<SDL_Rect> sdlAreas;
  sdlAreas.reserve(areas.size());
  for (const Rect& a : areas) sdlAreas.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
  const SDL_PixelFormat* f = surface->format;
  // Rows are copied directly only when the surface stores 32-bit pixels with the back buffer's
  // red, green and blue masks and needs no locking; otherwise SDL converts them with a blit.
  const bool sameLayout = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u &&
                          f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
  if (sameLayout && !SDL_MUSTLOCK(surface)) {
    // The usual X and dummy surfaces hold the same 32-bit layout: copy rows as they are.
    for (const Rect& a : areas)
      for (int y = a.y; y < a.Bottom(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(y) * surface->pitch +
                        static_cast<std::size_t>(a.x) * 4,
                    back_.Row(y) + a.x, static_cast<std::size_t>(a.w) * sizeof(Pixel));
  } else {
    // The picture is read in place; Bitmap keeps its pixels writable, SDL only reads them here.
    const SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(back_.Data()), back_.Width(), back_.Height(), 32,
        back_.Width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888));
    if (!source) return false;
    // With blending off, the blit copies pixels instead of blending them onto the surface.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    for (SDL_Rect from : sdlAreas) {
      SDL_Rect to = from;
      SDL_BlitSurface(source.get(), &from, surface, &to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_.get(), sdlAreas.data(), static_cast<int>(sdlAreas.size()));
  return true;
}

void FormWindow::PresentWhenDue() {
  if (!presentPending_ || !shown_) return;
  EventLoop& loop = EventLoop::Current();
  // E.g. refreshMs_ 16 and a present 10 ms ago: nothing is shown now, and the timer is set for the
  // remaining 6 ms.
  const std::int64_t since = loop.Now() - lastPresent_;
  if (since >= refreshMs_) {
    Present();
    return;
  }
  // Too soon after the last frame: present once the display can show a new one.
  if (!loop.GetClock().IsVirtual()) {
    if (!presentTimer_) {
      presentTimer_ = std::make_unique<Timer>(refreshMs_, false);
      presentTimer_->SetOnTimer([this] {
        presentTimer_->SetEnabled(false);
        if (presentPending_ && shown_) Present();
      });
    }
    // A running timer keeps its time, so many uploads within one frame still lead to one present.
    if (!presentTimer_->Enabled()) {
      presentTimer_->SetInterval(std::max<std::int64_t>(1, refreshMs_ - since));
      presentTimer_->SetEnabled(true);
    }
  }
}

}  // namespace meldora

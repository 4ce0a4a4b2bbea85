#pragma once
// One SDL window and how a form's composed picture reaches the screen.
//
// A window is shown through its window surface, copying only the areas that changed (cheap on
// software displays); where the driver has no window surface, through a renderer and one
// streaming texture into which every composed area is uploaded. Presents are paced to the
// display: at most one per refresh, the last frame following as soon as a refresh is due.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/event_loop.h"
#include "platform/sdl_handles.h"

namespace meldora {

class FormWindow {
 public:
  // Creates the hidden window with a client area of w x h; `back` is the composed picture it
  // shows (it must outlive the window). Throws when no window or no way to draw in it can be
  // had; whatever was created by then is freed.
  FormWindow(const std::string& caption, int w, int h, const Bitmap& back);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  SDL_Window* Get() const { return window_.get(); }
  std::uint32_t Id() const { return id_; }

  void SetCaption(const std::string& caption);
  // Resizes the window (and the texture); the next present shows the whole window.
  void SetSize(int w, int h);
  Point Position() const;
  void SetPosition(int x, int y);
  void Show();
  void Hide();
  bool Shown() const { return shown_; }
  void Raise();
  void SetModalFor(const FormWindow& owner);

  // An area of the picture was composed anew: it is uploaded (texture) or remembered for the
  // next present (surface), and a present is due.
  void Uploaded(const Rect& area);
  // The system asks for the whole window to be shown again.
  void Exposed();
  // Presents when a refresh is due; otherwise the present follows as soon as one is.
  void PresentWhenDue();
  int PresentCount() const { return presents_; }

 private:
  void Present();
  bool PresentSurface();

  const Bitmap& back_;
  WindowHandle window_;
  RendererHandle renderer_;  // after window_: freed before it
  TextureHandle texture_;    // after renderer_: freed before it
  std::uint32_t id_ = 0;
  bool shown_ = false;
  bool useSurface_ = false;
  std::vector<Rect> shownDirty_;  // areas composed since the last present (surface mode)
  bool exposeAll_ = true;         // the whole window must be shown again (surface mode)
  bool presentPending_ = false;
  std::int64_t lastPresent_ = -1000000;
  int refreshMs_ = 16;
  int presents_ = 0;
  std::unique_ptr<Timer> presentTimer_;
};

}  // namespace meldora

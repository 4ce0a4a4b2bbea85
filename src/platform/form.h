#pragma once
// A form: one SDL window with a client area of its own size, a caption, a colour, a tree of
// controls, keyboard focus with Tab order, default and cancel buttons, and modal showing.
//
// Drawing: every control paints into its own bitmap; the form composes the dirty parts of the
// window into a back buffer, uploads only those rectangles to one streaming texture and
// presents at most once per display refresh. Composition happens only when the loop is idle
// (or on Update()), after every handler has finished, so a half-drawn state is never shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/event_loop.h"
#include "platform/sdl_handles.h"

namespace meldora {

enum class ModalResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, Close };

class Button;

class Form : public Control, public WindowTarget {
 public:
  Form(int clientWidth, int clientHeight, std::string caption = {});
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void SetClientSize(int w, int h);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  // The window's position on the screen (the client area's top-left corner).
  Point ScreenPosition() const;
  void SetScreenPosition(int x, int y);

  // Closing the main form ends the event loop.
  void SetMainForm(bool main) { main_ = main; }

  void Show();
  void HideWindow();
  bool IsShown() const { return shown_; }
  // Shows the form centred over its owner (or the screen) and runs a nested loop until a
  // modal result is set or the form closes; the owner and every other window get no input
  // meanwhile, while timers keep firing.
  ModalResult ShowModal(Form* owner = nullptr);
  bool IsModal() const { return modal_; }
  ModalResult GetModalResult() const { return modalResult_; }
  // A result other than None ends ShowModal (after OnCloseQuery agrees).
  void SetModalResult(ModalResult r) { modalResult_ = r; }
  // Asks OnCloseQuery; when it agrees, calls OnClose and hides the form (ends a modal form
  // with Cancel, ends the loop for the main form).
  void Close();

  // Called whenever a form has started its modal loop (tests use it to act inside dialogs).
  static inline std::function<void(Form&)> OnModalShown;
  // Called once a form's window exists, before the rest of the form is built (tests throw
  // from it to show that a form that fails half-way frees its window).
  static inline std::function<void(SDL_Window*)> OnWindowCreated;

  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void()> OnClose, OnShow;
  // The form sees keys before its controls (for shortcuts that work whatever has the focus).
  bool KeyPreview = false;

  // ---- focus ----
  Control* ActiveControl() const { return active_; }
  void FocusControl(Control* c);
  // Moves the focus to the next (or previous) control in Tab order.
  void SelectNext(bool forward);
  std::vector<Control*> TabOrderList();

  // ---- pop-ups inside the window (drop-down lists, menus, hints) ----
  // The pop-up control is shown above every other control; a mouse press outside it closes
  // it (calling onDismiss) and is swallowed. Keys go to it while it is open.
  void OpenPopup(Control* popup, std::function<void()> onDismiss);
  void ClosePopup(Control* popup);
  Control* CurrentPopup() const { return popup_; }

  // ---- drawing ----
  // Composes the dirty parts, uploads them and presents when a refresh is due; otherwise the
  // present follows as soon as one is.
  void Update();
  // Composition and upload only (what a frame costs besides the present).
  void ComposeAndUpload();
  // The composed window as last uploaded.
  const Bitmap& BackBuffer() const { return back_; }
  void InvalidateAll();
  // Counters for tests and benchmarks.
  int PresentCount() const { return presents_; }

  std::uint32_t WindowId() const { return windowId_; }
  SDL_Window* Window() const { return window_.get(); }

  // WindowTarget
  void HandleEvent(const SDL_Event& e) override;
  void FlushPaint() override;

 protected:
  void Paint(Bitmap& canvas) override;

 private:
  friend class Control;
  void AddDirty(const Rect& r);
  void PaintControls(Control& c);
  void ComposeRect(const Rect& r);
  void ComposeControl(Control& c, const Rect& clip);
  void Present();
  bool PresentSurface();
  Control* HitTest(int x, int y);
  Control* HitTestIn(Control& c, int x, int y);
  void MouseButtonEvent(const SDL_Event& e, bool down);
  void MouseMotionEvent(int x, int y, ShiftState s);
  void SetHover(Control* c, int x, int y);
  void KeyEvent(const SDL_Event& e, bool down);
  void TextEvent(const char* utf8);
  void DeliverKeyPress(std::string ch);
  void ApplyCursor(Control* c);
  void ControlGone(Control* c);
  void StartHint(Control* c, int x, int y);
  void CancelHint();
  Button* FindButton(bool isDefault);
  ShiftState CurrentShift() const;

  std::string caption_;
  WindowHandle window_;
  // A window is shown through its window surface, updating only the changed areas (cheap on
  // software displays); where the driver has no window surface, through a renderer and one
  // streaming texture.
  bool useSurface_ = false;
  std::vector<Rect> shownDirty_;  // areas composed since the last present (surface mode)
  bool exposeAll_ = true;         // the whole window must be shown again (surface mode)
  RendererHandle renderer_;  // after window_: freed before it
  TextureHandle texture_;    // after renderer_: freed before it
  std::uint32_t windowId_ = 0;
  Bitmap back_;
  std::vector<Rect> dirty_;
  bool presentPending_ = false;
  std::int64_t lastPresent_ = -1000000;
  int refreshMs_ = 16;
  int presents_ = 0;
  std::unique_ptr<Timer> presentTimer_;

  bool main_ = false;
  bool shown_ = false;
  bool modal_ = false;
  ModalResult modalResult_ = ModalResult::None;

  Control* active_ = nullptr;
  Control* hover_ = nullptr;
  Control* captured_ = nullptr;
  MouseButton capturedButton_ = MouseButton::Left;
  Control* popup_ = nullptr;
  std::function<void()> popupDismiss_;
  unsigned buttons_ = 0;
  bool clickArmed_ = false;
  Point lastMouse_;

  std::unique_ptr<Timer> hintTimer_;
  Control* hintFor_ = nullptr;
  std::unique_ptr<Control> hintWindow_;
};

// Hint settings shared by every window of the program.
struct HintSettings {
  Pixel color = theme::kHint;
  Pixel textColor = theme::kText;
  int pauseMs = 500;       // resting time before a hint shows
  int hidePauseMs = 2500;  // how long it stays
};
HintSettings& Hints();

}  // namespace meldora

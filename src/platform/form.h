#pragma once
// A form: one SDL window with a client area of its own size, a caption, a colour, a tree of
// controls, keyboard focus with Tab order, default and cancel buttons, and modal showing.
//
// Drawing: every control paints into its own bitmap; the form composes the dirty parts of the
// window into a back buffer (form_compose.h) and its window shows only those rectangles, at
// most once per display refresh (form_window.h). Composition happens only when the loop is
// idle (or on Update()), after every handler has finished, so a half-drawn state is never
// shown. Input reaches the controls through form_input.h, hints through form_hints.h; the
// form itself keeps the control tree, the focus, the pop-ups and the modal loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/event_loop.h"
#include "platform/form_compose.h"
#include "platform/form_hints.h"
#include "platform/form_input.h"
#include "platform/form_window.h"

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
  bool IsShown() const { return window_.Shown(); }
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
  const Bitmap& BackBuffer() const { return composer_.Back(); }
  void InvalidateAll();
  // Counters for tests and benchmarks.
  int PresentCount() const { return window_.PresentCount(); }

  std::uint32_t WindowId() const { return window_.Id(); }
  SDL_Window* Window() const { return window_.Get(); }

  // WindowTarget
  void HandleEvent(const SDL_Event& e) override;
  void FlushPaint() override;

 protected:
  void Paint(Bitmap& canvas) override;

 private:
  friend class Control;
  friend class FormInput;
  friend class FormHints;
  void AddDirty(const Rect& r) { composer_.AddDirty(r); }
  void ControlGone(Control* c);
  // Hides the open pop-up and calls its onDismiss.
  void DismissPopup();
  // Where keys and typed characters go: the open pop-up, else the focused control.
  Control* KeyTarget() const { return popup_ ? popup_ : active_; }
  Point LastMouse() const { return input_.LastMouse(); }
  Button* FindButton(bool isDefault);

  std::string caption_;
  FormComposer composer_;
  FormWindow window_;  // after composer_, whose back buffer it shows

  bool main_ = false;
  bool modal_ = false;
  ModalResult modalResult_ = ModalResult::None;

  Control* active_ = nullptr;
  Control* popup_ = nullptr;
  std::function<void()> popupDismiss_;

  FormInput input_{*this};
  FormHints hints_{*this};  // after input_: its box leaves while the input can still forget it
};

}  // namespace meldora

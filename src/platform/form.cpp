/*
 * Turns a control tree into a top-level window: it registers its window with the current event
 * loop, passes that window's SDL events to its input handler, and keeps the focused control, one
 * open pop-up and the modal state. Painting composes the control tree into the composer's back
 * buffer and reports each changed rectangle to the window. ShowModal runs the loop nested until a
 * result is set, the window hides or a quit is asked. ControlGone must be called for a departing
 * control so that no focus, input, hint or pop-up state keeps pointing into it.
 */
#include "platform/form.h"

#include <SDL.h>

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/form_hooks.h"
#include "platform/graphics.h"

namespace meldora {

// Sizes below 1 become 1; SetClientSize then sizes the window and composer to match and
// invalidates everything.
Form::Form(int clientWidth, int clientHeight, std::string caption)
    : Control(nullptr),
      caption_(std::move(caption)),
      window_(caption_, clientWidth, clientHeight, composer_.Back()) {
  EventLoop& loop = EventLoop::Current();
  TabStop = false;
  SetBounds(0, 0, std::max(1, clientWidth), std::max(1, clientHeight));
  SetClientSize(std::max(1, clientWidth), std::max(1, clientHeight));
  loop.AddWindow(window_.Id(), window_.Get(), this);
}

// Checks HasCurrent first, so a form destroyed after its event loop skips the unregistering.
Form::~Form() {
  if (EventLoop::HasCurrent()) EventLoop::Current().RemoveWindow(window_.Id());
  hints_.Release();
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  window_.SetCaption(caption_);
}

// The composer's buffer is reset to the form colour and everything is invalidated, so the next
// compose repaints the whole area.
void Form::SetClientSize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  window_.SetSize(w, h);
  composer_.Resize(w, h, Color());
  SetBounds(0, 0, w, h);
  InvalidateAll();
}

Point Form::ScreenPosition() const {
  return window_.Position();
}

void Form::SetScreenPosition(int x, int y) {
  window_.SetPosition(x, y);
}

// Invalidation and OnShow happen only on the change from hidden to shown; Raise runs on every
// call, so showing a visible form brings it forward.
void Form::Show() {
  if (!window_.Shown()) {
    window_.Show();
    InvalidateAll();
    if (OnShow) OnShow();
  }
  window_.Raise();
}

// Drops the hint, the pop-up (without its dismiss callback), hover and mouse capture, so nothing
// stays hovered or capturing while hidden.
void Form::HideWindow() {
  if (!window_.Shown()) return;
  hints_.Cancel();
  if (popup_) ClosePopup(popup_);
  input_.Leave();
  input_.ReleaseCapture();
  window_.Hide();
}

// Centres on the owner: an owner at x 100 with a client 400 wide and a form 200 wide puts the form
// at 100 + (400 - 200) / 2 = 200. When nothing is focused, the first tab stop takes focus.
ModalResult Form::ShowModal(Form* owner) {
  EventLoop& loop = EventLoop::Current();
  if (owner) {
    const Point o = owner->ScreenPosition();
    SetScreenPosition(o.x + (owner->ClientWidth() - ClientWidth()) / 2,
                      o.y + (owner->ClientHeight() - ClientHeight()) / 2);
    window_.SetModalFor(owner->window_);
  } else {
    SetScreenPosition(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  modal_ = true;
  modalResult_ = ModalResult::None;
  Show();
  if (!active_) SelectNext(true);
  loop.PushModal(window_.Id());
  if (FormTestHooks().modalShown) FormTestHooks().modalShown(*this);
  for (;;) {
    loop.RunUntil([this, &loop] {
      return modalResult_ != ModalResult::None || !window_.Shown() || loop.QuitRequested();
    });
    // No result means the window was hidden or quit was asked; the result then becomes Cancel
    // below.
    if (modalResult_ == ModalResult::None) break;  // hidden or the program quits
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (canClose) break;
    // A veto from OnCloseQuery clears the result and the modal loop resumes.
    modalResult_ = ModalResult::None;
  }
  loop.PopModal(window_.Id());
  modal_ = false;
  if (OnClose) OnClose();
  HideWindow();
  if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
  return modalResult_;
}

// While modal this only sets Cancel if no result is set yet and leaves the veto to ShowModal's
// loop; otherwise a form flagged as main also stops the event loop once it closes.
void Form::Close() {
  if (modal_) {
    // The modal loop asks OnCloseQuery.
    if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
    return;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  if (OnClose) OnClose();
  HideWindow();
  if (main_ && EventLoop::HasCurrent()) EventLoop::Current().Quit();
}

// ---- focus ----

void Form::FocusControl(Control* c) {
  // active_ changes before the old control's callbacks run, and the check below sees whether
  // OnExit moved focus elsewhere, in which case the new control gets no enter notice.
  if (c == active_) return;
  // Null clears focus; the form itself or a control that cannot take focus is refused without
  // effect.
  if (c && (c == this || !c->CanFocus())) return;
  Control* old = active_;
  active_ = c;
  if (old) {
    old->FocusChanged(false);
    old->Invalidate();
    if (old->OnExit) old->OnExit();
  }
  if (c && active_ == c) {
    c->FocusChanged(true);
    c->Invalidate();
    if (c->OnEnter) c->OnEnter();
  }
}

// Depth first, with siblings stable-sorted by TabOrder so ties keep child order; a hidden or
// disabled control drops out with its whole subtree, and a focusable parent comes before its
// children.
std::vector<Control*> Form::TabOrderList() {
  std::vector<Control*> out;
  std::function<void(Control&)> walk = [&](Control& parent) {
    std::vector<Control*> kids = parent.Children();
    std::stable_sort(kids.begin(), kids.end(),
                     [](Control* a, Control* b) { return a->TabOrder < b->TabOrder; });
    for (Control* k : kids) {
      if (!k->Visible() || !k->EffectivelyEnabled()) continue;
      if (k->CanFocus()) out.push_back(k);
      walk(*k);
    }
  };
  walk(*this);
  return out;
}

void Form::SelectNext(bool forward) {
  auto list = TabOrderList();
  if (list.empty()) return;
  auto it = std::find(list.begin(), list.end(), active_);
  std::size_t i;
  if (it == list.end())
    i = forward ? 0 : list.size() - 1;
  else {
    const std::size_t at = static_cast<std::size_t>(it - list.begin());
    // Wraps at both ends: with three stops and the first active, going back gives (0 + 3 - 1) % 3
    // = 2.
    i = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
  }
  FocusControl(list[i]);
}

// Walks in child order, not tab order; once found is set, every further child is skipped.
Button* Form::FindButton(bool isDefault) {
  Button* found = nullptr;
  std::function<void(Control&)> walk = [&](Control& parent) {
    for (Control* k : parent.Children()) {
      if (found || !k->Visible() || !k->EffectivelyEnabled()) continue;
      if (auto* b = dynamic_cast<Button*>(k); b && (isDefault ? b->Default : b->Cancel)) {
        found = b;
        return;
      }
      walk(*k);
    }
  };
  walk(*this);
  return found;
}

// ---- pop-ups ----

void Form::DismissPopup() {
  // Pop-up state is cleared before hiding and calling back, so a callback that opens another
  // pop-up is not undone here.
  if (!popup_) return;
  auto dismiss = std::move(popupDismiss_);
  popupDismiss_ = nullptr;
  Control* old = popup_;
  popup_ = nullptr;
  old->Hide();
  if (dismiss) dismiss();
}

// Reopening the current pop-up keeps it without firing its old callback, which is replaced; a
// different one is dismissed with its callback.
void Form::OpenPopup(Control* popup, std::function<void()> onDismiss) {
  if (popup_ != popup) DismissPopup();
  hints_.Cancel();
  popup_ = popup;
  popupDismiss_ = std::move(onDismiss);
  popup->BringToFront();
  popup->Show();
  popup->Invalidate();
}

// Acts only on the current pop-up and drops its callback without calling it.
void Form::ClosePopup(Control* popup) {
  if (!popup || popup_ != popup) return;
  popup_ = nullptr;
  popupDismiss_ = nullptr;
  popup->Hide();
}

void Form::ControlGone(Control* c) {
  // Focus is cleared without FocusChanged or OnExit calls.
  if (active_ && active_->IsWithin(c)) active_ = nullptr;
  input_.Forget(c);
  if (hints_.Target() && hints_.Target()->IsWithin(c)) hints_.Cancel();
  if (popup_ && popup_->IsWithin(c)) {
    popup_ = nullptr;
    popupDismiss_ = nullptr;
  }
}

// ---- events ----

void Form::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          window_.Exposed();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // Goes through Close, so OnCloseQuery or a modal loop decides whether the window really
          // closes.
          Close();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_.Leave();
          hints_.Cancel();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      input_.MotionEvent(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      input_.ButtonEvent(e, true);
      break;
    case SDL_MOUSEBUTTONUP:
      input_.ButtonEvent(e, false);
      break;
    case SDL_MOUSEWHEEL:
      input_.WheelEvent(e.wheel.y);
      break;
    case SDL_KEYDOWN:
      input_.KeyEvent(e, true);
      break;
    case SDL_KEYUP:
      input_.KeyEvent(e, false);
      break;
    case SDL_TEXTINPUT:
      input_.TextEvent(e.text.text);
      break;
    default:
      break;
  }
}

// ---- drawing ----

void Form::Paint(Bitmap& canvas) {
  FillRect(canvas, canvas.Bounds(), Color());
  if (OnPaint) OnPaint(canvas);
}

void Form::InvalidateAll() {
  // The flag is set together with the composer's own invalidation.
  needsPaint_ = true;
  composer_.InvalidateAll();
}

void Form::ComposeAndUpload() {
  for (const Rect& r : composer_.Compose(*this)) window_.Uploaded(r);
}

void Form::Update() {
  ComposeAndUpload();
  window_.PresentWhenDue();
}

// A hidden form does no composing or presenting here.
void Form::FlushPaint() {
  if (!window_.Shown()) return;
  Update();
}

}  // namespace meldora

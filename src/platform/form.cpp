#include "platform/form.h"

#include <cstring>

#include <SDL.h>

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/controls/popup_menu.h"
#include "platform/cursor.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

bool IsWithin(const Control* c, const Control* ancestor) {
  for (; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

bool InTree(const Control& root, const Control* c) {
  if (&root == c) return true;
  for (const Control* k : root.Children())
    if (InTree(*k, c)) return true;
  return false;
}

// The small yellow box that shows a control's hint.
class HintBox : public Control {
 public:
  using Control::Control;
  std::string text;

 protected:
  void Paint(Bitmap& canvas) override {
    FillRect(canvas, canvas.Bounds(), Hints().color);
    FrameRect(canvas, canvas.Bounds(), theme::kText);
    int y = 2;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      DrawText(canvas, 4, y, Font(), line, Hints().textColor);
      y += MeasureText(Font(), line.empty() ? " " : line).h;
      start = end + 1;
    }
  }
};

Size MeasureLines(const FontSpec& font, const std::string& text) {
  Size total{0, 0};
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const Size s = MeasureText(font, text.substr(start, end - start).empty() ? " " : text.substr(start, end - start));
    total.w = std::max(total.w, s.w);
    total.h += s.h;
    start = end + 1;
  }
  return total;
}

}  // namespace

HintSettings& Hints() {
  static HintSettings settings;
  return settings;
}

Form::Form(int clientWidth, int clientHeight, std::string caption)
    : Control(nullptr), caption_(std::move(caption)) {
  EventLoop& loop = EventLoop::Current();
  window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 std::max(1, clientWidth), std::max(1, clientHeight), SDL_WINDOW_HIDDEN));
  if (!window_) throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
  if (OnWindowCreated) OnWindowCreated(window_.get());
  // The window's own surface, kept in system memory, lets a present send only the areas that
  // changed; a renderer would copy the whole window through the GL driver every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  useSurface_ = SDL_GetWindowSurface(window_.get()) != nullptr;
  if (!useSurface_) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in a window: ") + SDL_GetError());
  }
  windowId_ = SDL_GetWindowID(window_.get());
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0)
    refreshMs_ = std::max(1, 1000 / mode.refresh_rate);
  TabStop = false;
  SetBounds(0, 0, std::max(1, clientWidth), std::max(1, clientHeight));
  SetClientSize(std::max(1, clientWidth), std::max(1, clientHeight));
  loop.AddWindow(windowId_, window_.get(), this);
}

Form::~Form() {
  if (EventLoop::HasCurrent()) EventLoop::Current().RemoveWindow(windowId_);
  hintTimer_.reset();
  presentTimer_.reset();
  hintWindow_.reset();
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  SDL_SetWindowTitle(window_.get(), caption_.c_str());
}

void Form::SetClientSize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  SDL_SetWindowSize(window_.get(), w, h);
  if (renderer_) {
    texture_.reset();
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  }
  exposeAll_ = true;
  back_.Resize(w, h, Color());
  SetBounds(0, 0, w, h);
  InvalidateAll();
}

Point Form::ScreenPosition() const {
  Point p;
  SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
  return p;
}

void Form::SetScreenPosition(int x, int y) { SDL_SetWindowPosition(window_.get(), x, y); }

void Form::Show() {
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_.get());
    InvalidateAll();
    if (OnShow) OnShow();
  }
  SDL_RaiseWindow(window_.get());
}

void Form::HideWindow() {
  if (!shown_) return;
  CancelHint();
  if (popup_) ClosePopup(popup_);
  SetHover(nullptr, 0, 0);
  captured_ = nullptr;
  shown_ = false;
  SDL_HideWindow(window_.get());
}

ModalResult Form::ShowModal(Form* owner) {
  EventLoop& loop = EventLoop::Current();
  if (owner) {
    const Point o = owner->ScreenPosition();
    SetScreenPosition(o.x + (owner->ClientWidth() - ClientWidth()) / 2,
                      o.y + (owner->ClientHeight() - ClientHeight()) / 2);
    SDL_SetWindowModalFor(window_.get(), owner->window_.get());
  } else {
    SetScreenPosition(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  modal_ = true;
  modalResult_ = ModalResult::None;
  Show();
  if (!active_) SelectNext(true);
  loop.PushModal(windowId_);
  if (OnModalShown) OnModalShown(*this);
  for (;;) {
    loop.RunUntil([this, &loop] { return modalResult_ != ModalResult::None || !shown_ || loop.QuitRequested(); });
    if (modalResult_ == ModalResult::None) break;  // hidden or the program quits
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (canClose) break;
    modalResult_ = ModalResult::None;
  }
  loop.PopModal(windowId_);
  modal_ = false;
  if (OnClose) OnClose();
  HideWindow();
  if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
  return modalResult_;
}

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
  if (c == active_) return;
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

std::vector<Control*> Form::TabOrderList() {
  std::vector<Control*> out;
  std::function<void(Control&)> walk = [&](Control& parent) {
    std::vector<Control*> kids = parent.Children();
    std::stable_sort(kids.begin(), kids.end(), [](Control* a, Control* b) { return a->TabOrder < b->TabOrder; });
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
    i = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
  }
  FocusControl(list[i]);
}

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

void Form::OpenPopup(Control* popup, std::function<void()> onDismiss) {
  if (popup_ && popup_ != popup) {
    auto dismiss = std::move(popupDismiss_);
    Control* old = popup_;
    popup_ = nullptr;
    old->Hide();
    if (dismiss) dismiss();
  }
  CancelHint();
  popup_ = popup;
  popupDismiss_ = std::move(onDismiss);
  popup->BringToFront();
  popup->Show();
  popup->Invalidate();
}

void Form::ClosePopup(Control* popup) {
  if (!popup || popup_ != popup) return;
  popup_ = nullptr;
  popupDismiss_ = nullptr;
  popup->Hide();
}

// ---- events ----

ShiftState Form::CurrentShift() const {
  ShiftState s = buttons_;
  const SDL_Keymod m = SDL_GetModState();
  if (m & KMOD_SHIFT) s |= kShift;
  if (m & KMOD_CTRL) s |= kCtrl;
  if (m & KMOD_ALT) s |= kAlt;
  return s;
}

void Form::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: presentPending_ = true; exposeAll_ = true; break;
        case SDL_WINDOWEVENT_CLOSE: Close(); break;
        case SDL_WINDOWEVENT_LEAVE: SetHover(nullptr, 0, 0); CancelHint(); break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION: MouseMotionEvent(e.motion.x, e.motion.y, CurrentShift()); break;
    case SDL_MOUSEBUTTONDOWN: MouseButtonEvent(e, true); break;
    case SDL_MOUSEBUTTONUP: MouseButtonEvent(e, false); break;
    case SDL_MOUSEWHEEL: {
      Control* target = popup_ ? popup_ : (hover_ ? hover_ : active_);
      for (Control* c = target; c; c = c->Parent()) {
        if (c->EffectivelyEnabled()) {
          c->MouseWheel(e.wheel.y);
          break;
        }
      }
      break;
    }
    case SDL_KEYDOWN: KeyEvent(e, true); break;
    case SDL_KEYUP: KeyEvent(e, false); break;
    case SDL_TEXTINPUT: TextEvent(e.text.text); break;
    default: break;
  }
}

Control* Form::HitTestIn(Control& c, int x, int y) {
  const auto& kids = c.Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Control* k = *it;
    if (!k->Visible() || k == hintWindow_.get()) continue;
    if (!k->Bounds().Contains(x, y)) continue;
    Control* deeper = HitTestIn(*k, x - k->Left(), y - k->Top());
    return deeper ? deeper : k;
  }
  return nullptr;
}

Control* Form::HitTest(int x, int y) {
  if (popup_ && popup_->Visible() && popup_->WindowRect().Contains(x, y)) {
    const Rect r = popup_->WindowRect();
    Control* deeper = HitTestIn(*popup_, x - r.x, y - r.y);
    return deeper ? deeper : popup_;
  }
  Control* c = HitTestIn(*this, x, y);
  return c ? c : this;
}

void Form::MouseButtonEvent(const SDL_Event& e, bool down) {
  const int x = e.button.x, y = e.button.y;
  MouseButton b = MouseButton::Left;
  unsigned flag = kLeftButton;
  if (e.button.button == SDL_BUTTON_RIGHT) {
    b = MouseButton::Right;
    flag = kRightButton;
  } else if (e.button.button == SDL_BUTTON_MIDDLE) {
    b = MouseButton::Middle;
    flag = kMiddleButton;
  }
  lastMouse_ = {x, y};
  CancelHint();
  if (down) {
    buttons_ |= flag;
    if (popup_ && !popup_->WindowRect().Contains(x, y)) {
      auto dismiss = std::move(popupDismiss_);
      Control* p = popup_;
      popup_ = nullptr;
      p->Hide();
      if (dismiss) dismiss();
      return;
    }
    Control* target = HitTest(x, y);
    if (!target->EffectivelyEnabled()) return;
    captured_ = target;
    capturedButton_ = b;
    for (Control* c = target; c && c != this; c = c->Parent()) {
      if (c->CanFocus()) {
        FocusControl(c);
        break;
      }
    }
    if (!InTree(*this, target)) return;
    const Rect wr = target->WindowRect();
    ShiftState s = CurrentShift();
    const bool dbl = e.button.clicks >= 2 && b == MouseButton::Left;
    if (dbl) s |= kDoubleClick;
    clickArmed_ = b == MouseButton::Left && !dbl;
    target->Invalidate();
    target->MouseDown(b, s, x - wr.x, y - wr.y);
    if (dbl && InTree(*this, target)) target->DblClick();
    return;
  }
  buttons_ &= ~flag;
  Control* target = (captured_ && capturedButton_ == b) ? captured_ : nullptr;
  if (!target) {
    // A button released that went down elsewhere (or on another window) does nothing but
    // a right click still opens a pop-up menu.
    if (b != MouseButton::Right) return;
    target = HitTest(x, y);
  }
  captured_ = nullptr;
  if (!target->EffectivelyEnabled()) return;
  const Rect wr = target->WindowRect();
  target->Invalidate();
  target->MouseUp(b, CurrentShift(), x - wr.x, y - wr.y);
  if (!InTree(*this, target)) return;
  if (b == MouseButton::Left && clickArmed_ && target->WindowRect().Contains(x, y)) {
    clickArmed_ = false;
    target->Click();
  }
  if (b == MouseButton::Right && InTree(*this, target) && target->WindowRect().Contains(x, y)) {
    for (Control* c = target; c; c = c->Parent()) {
      if (c->NoPopupMenu) break;
      if (c->PopupMenuRef) {
        c->PopupMenuRef->Popup(*this, x, y);
        break;
      }
    }
  }
  if (InTree(*this, target)) MouseMotionEvent(x, y, CurrentShift());
}

void Form::MouseMotionEvent(int x, int y, ShiftState s) {
  const bool moved = lastMouse_.x != x || lastMouse_.y != y;
  lastMouse_ = {x, y};
  Control* hit = HitTest(x, y);
  if (popup_ && !IsWithin(hit, popup_)) hit = nullptr;
  SetHover(hit, x, y);
  Control* target = captured_ ? captured_ : hit;
  if (target && InTree(*this, target) && target->EffectivelyEnabled()) {
    const Rect wr = target->WindowRect();
    target->MouseMove(s, x - wr.x, y - wr.y);
  }
  ApplyCursor(hover_ ? hover_ : this);
  if (moved && hintWindow_ && hintWindow_->Visible() && hintFor_ != hover_) CancelHint();
}

void Form::SetHover(Control* c, int x, int y) {
  if (c == hover_) return;
  Control* old = hover_;
  hover_ = c;
  CancelHint();
  if (old) {
    old->Invalidate();
    old->MouseLeave();
  }
  if (c && hover_ == c) {
    c->Invalidate();
    c->MouseEnter();
    if (hover_ == c) StartHint(c, x, y);
  }
}

void Form::ApplyCursor(Control* c) {
  for (; c; c = c->Parent()) {
    if (c->Cursor != CursorKind::Default) {
      SetCursorShape(c->Cursor);
      return;
    }
  }
  SetCursorShape(CursorKind::Arrow);
}

void Form::KeyEvent(const SDL_Event& e, bool down) {
  KeyCode key = e.key.keysym.sym;
  ShiftState s = buttons_;
  if (e.key.keysym.mod & KMOD_SHIFT) s |= kShift;
  if (e.key.keysym.mod & KMOD_CTRL) s |= kCtrl;
  if (e.key.keysym.mod & KMOD_ALT) s |= kAlt;
  Control* target = popup_ ? popup_ : active_;
  if (!down) {
    if (KeyPreview || !target) Control::KeyUp(key, s);
    if (key && target && InTree(*this, target)) target->KeyUp(key, s);
    return;
  }
  CancelHint();
  if (KeyPreview || !target) {
    Control::KeyDown(key, s);
    if (!key) return;
  }
  target = popup_ ? popup_ : active_;
  if (target && InTree(*this, target)) {
    target->KeyDown(key, s);
    if (!key || target->WantsKey(key)) {
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER) DeliverKeyPress(kCharEnter);
      if (key == SDLK_ESCAPE) DeliverKeyPress(kCharEscape);
      if (key == SDLK_BACKSPACE) DeliverKeyPress(kCharBackspace);
      return;
    }
  }
  switch (key) {
    case SDLK_TAB:
      if (!(s & (kCtrl | kAlt))) SelectNext(!(s & kShift));
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      if (auto* focusedButton = dynamic_cast<Button*>(active_)) {
        focusedButton->Click();
        return;
      }
      if (Button* b = FindButton(true)) {
        b->Click();
        return;
      }
      DeliverKeyPress(kCharEnter);
      return;
    }
    case SDLK_ESCAPE:
      if (Button* b = FindButton(false)) {
        b->Click();
        return;
      }
      DeliverKeyPress(kCharEscape);
      return;
    case SDLK_BACKSPACE: DeliverKeyPress(kCharBackspace); return;
    default: return;
  }
}

void Form::DeliverKeyPress(std::string ch) {
  Control* target = popup_ ? popup_ : active_;
  if (KeyPreview || !target) {
    Control::KeyPress(ch);
    if (ch.empty()) return;
  }
  target = popup_ ? popup_ : active_;
  if (target && InTree(*this, target)) target->KeyPress(ch);
}

void Form::TextEvent(const char* utf8) {
  std::string text(utf8);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    len = std::min(len, text.size() - i);
    DeliverKeyPress(text.substr(i, len));
    i += len;
  }
}

void Form::ControlGone(Control* c) {
  if (IsWithin(active_, c)) active_ = nullptr;
  if (IsWithin(hover_, c)) hover_ = nullptr;
  if (IsWithin(captured_, c)) captured_ = nullptr;
  if (IsWithin(hintFor_, c)) CancelHint();
  if (popup_ && IsWithin(popup_, c)) {
    popup_ = nullptr;
    popupDismiss_ = nullptr;
  }
}

// ---- hints ----

void Form::StartHint(Control* c, int x, int y) {
  if (!c || c->Hint.empty() || !c->ShowHint || popup_) return;
  hintFor_ = c;
  if (!hintTimer_) hintTimer_ = std::make_unique<Timer>(Hints().pauseMs, false);
  hintTimer_->SetEnabled(false);
  hintTimer_->SetInterval(Hints().pauseMs);
  hintTimer_->SetOnTimer([this] {
    if (!hintFor_) {
      hintTimer_->SetEnabled(false);
      return;
    }
    if (hintWindow_ && hintWindow_->Visible()) {
      CancelHint();
      return;
    }
    if (!hintWindow_) {
      hintWindow_ = std::make_unique<HintBox>(this);
      hintWindow_->Name = "hint";
    }
    auto* box = static_cast<HintBox*>(hintWindow_.get());
    box->text = hintFor_->Hint;
    const Size s = MeasureLines(box->Font(), box->text);
    const int w = s.w + 8, h = s.h + 4;
    int hx = std::clamp(lastMouse_.x, 0, std::max(0, ClientWidth() - w));
    int hy = lastMouse_.y + 20;
    if (hy + h > ClientHeight()) hy = std::max(0, lastMouse_.y - h - 4);
    box->SetBounds(hx, hy, w, h);
    box->BringToFront();
    box->Show();
    box->Invalidate();
    hintTimer_->SetEnabled(false);
    hintTimer_->SetInterval(Hints().hidePauseMs);
    hintTimer_->SetEnabled(true);
  });
  hintTimer_->SetEnabled(true);
}

void Form::CancelHint() {
  hintFor_ = nullptr;
  if (hintTimer_) hintTimer_->SetEnabled(false);
  if (hintWindow_ && hintWindow_->Visible()) hintWindow_->Hide();
}

// ---- drawing ----

void Form::Paint(Bitmap& canvas) {
  FillRect(canvas, canvas.Bounds(), Color());
  if (OnPaint) OnPaint(canvas);
}

void Form::AddDirty(const Rect& r) {
  const Rect c = r.Intersect({0, 0, back_.Width(), back_.Height()});
  if (c.Empty()) return;
  for (Rect& d : dirty_) {
    if (!d.Intersect(c).Empty()) {
      // Overlapping rectangles are merged when that does not grow the area much.
      const Rect u = d.Union(c);
      if (static_cast<long>(u.w) * u.h <= static_cast<long>(d.w) * d.h + static_cast<long>(c.w) * c.h) {
        d = u;
        return;
      }
    }
  }
  dirty_.push_back(c);
  if (dirty_.size() > 24) {
    Rect all;
    for (const Rect& d : dirty_) all = all.Union(d);
    dirty_.assign(1, all);
  }
}

void Form::InvalidateAll() {
  needsPaint_ = true;
  dirty_.assign(1, Rect{0, 0, back_.Width(), back_.Height()});
}

void Form::PaintControls(Control& c) {
  if (!c.visible_) return;
  if (c.needsPaint_ && !c.transparent_) {
    if (c.bitmap_.Width() != c.bounds_.w || c.bitmap_.Height() != c.bounds_.h)
      c.bitmap_.Resize(std::max(0, c.bounds_.w), std::max(0, c.bounds_.h), c.color_);
    if (c.PaintsItself()) {
      c.bitmap_.ResetClip();
      c.Paint(c.bitmap_);
      c.bitmap_.ResetClip();
    }
    c.needsPaint_ = false;
  }
  for (std::size_t i = 0; i < c.children_.size(); ++i) PaintControls(*c.children_[i]);
}

void Form::ComposeControl(Control& c, const Rect& clip) {
  if (!c.visible_) return;
  const Rect wr = c.WindowRect();
  const Rect area = wr.Intersect(clip);
  if (area.Empty()) return;
  back_.SetClip(area);
  if (c.transparent_) {
    // Painted over what lies beneath, inside the part being composed.
    if (c.bitmap_.Width() != wr.w || c.bitmap_.Height() != wr.h) c.bitmap_.Resize(wr.w, wr.h);
    c.bitmap_.ResetClip();
    Blit(c.bitmap_, 0, 0, back_, wr);
    c.bitmap_.SetClip({area.x - wr.x, area.y - wr.y, area.w, area.h});
    c.Paint(c.bitmap_);
    c.bitmap_.ResetClip();
    c.needsPaint_ = false;
    Blit(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  } else if (c.bitmap_.HasAlpha()) {
    BlitAlpha(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  } else {
    Blit(back_, wr.x, wr.y, c.bitmap_, c.bitmap_.Bounds());
  }
  for (std::size_t i = 0; i < c.children_.size(); ++i) ComposeControl(*c.children_[i], area);
}

void Form::ComposeRect(const Rect& r) {
  back_.SetClip(r);
  Blit(back_, 0, 0, bitmap_, bitmap_.Bounds());
  for (std::size_t i = 0; i < children_.size(); ++i) ComposeControl(*children_[i], r);
  back_.ResetClip();
}

void Form::ComposeAndUpload() {
  if (bitmap_.Width() != back_.Width() || bitmap_.Height() != back_.Height()) needsPaint_ = true;
  PaintControls(*this);
  if (dirty_.empty()) return;
  auto rects = std::move(dirty_);
  dirty_.clear();
  for (const Rect& r : rects) {
    ComposeRect(r);
    if (useSurface_) {
      shownDirty_.push_back(r);
    } else if (texture_) {
      SDL_Rect sr{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(texture_.get(), &sr, back_.Row(r.y) + r.x, back_.Width() * static_cast<int>(sizeof(Pixel)));
    }
  }
  presentPending_ = true;
}

void Form::Present() {
  if (useSurface_) {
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

bool Form::PresentSurface() {
  // The window surface is fetched at every present: a size change made by anyone invalidates it.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface || back_.Empty()) return false;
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
  if (areas.empty()) return true;
  std::vector<SDL_Rect> sdlAreas;
  sdlAreas.reserve(areas.size());
  for (const Rect& a : areas) sdlAreas.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
  const SDL_PixelFormat* f = surface->format;
  const bool sameLayout = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
                          f->Bmask == 0x000000FFu;
  if (sameLayout && !SDL_MUSTLOCK(surface)) {
    // The usual X and dummy surfaces hold the same 32-bit layout: copy rows as they are.
    for (const Rect& a : areas)
      for (int y = a.y; y < a.Bottom(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch +
                        static_cast<std::size_t>(a.x) * 4,
                    back_.Row(y) + a.x, static_cast<std::size_t>(a.w) * sizeof(Pixel));
  } else {
    const SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
        back_.Data(), back_.Width(), back_.Height(), 32, back_.Width() * static_cast<int>(sizeof(Pixel)),
        SDL_PIXELFORMAT_ARGB8888));
    if (!source) return false;
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    for (SDL_Rect from : sdlAreas) {
      SDL_Rect to = from;
      SDL_BlitSurface(source.get(), &from, surface, &to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_.get(), sdlAreas.data(), static_cast<int>(sdlAreas.size()));
  return true;
}

void Form::Update() {
  ComposeAndUpload();
  if (!presentPending_ || !shown_) return;
  EventLoop& loop = EventLoop::Current();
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
    if (!presentTimer_->Enabled()) {
      presentTimer_->SetInterval(std::max<std::int64_t>(1, refreshMs_ - since));
      presentTimer_->SetEnabled(true);
    }
  }
}

void Form::FlushPaint() {
  if (!shown_) return;
  Update();
}

}  // namespace meldora

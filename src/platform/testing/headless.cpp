/*
 * Drives forms without a screen by turning test calls (mouse, wheel, keys, typed text, the close
 * button) into SDL events that are pushed onto SDL's queue. Each event is delivered by the event
 * loop before the call returns. The session owns a virtual clock that its event loop runs on, so
 * timers fire only inside Advance(). Pixels are read after the form has composed its back buffer,
 * either whole, as one pixel, or cut to a control's rectangle.
 */
#include "platform/testing/headless.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "platform/utf8.h"

namespace meldora::testing {

namespace {

// Only Right and Middle are mapped explicitly; every other button value becomes the left button.
Uint8 SdlButton(MouseButton b) {
  switch (b) {
    case MouseButton::Right:
      return SDL_BUTTON_RIGHT;
    case MouseButton::Middle:
      return SDL_BUTTON_MIDDLE;
    default:
      return SDL_BUTTON_LEFT;
  }
}

// Only the left-hand modifier keys are reported, whichever side the test may have meant.
Uint16 SdlMods(ShiftState s) {
  Uint16 m = 0;
  if (s & kShift) m |= KMOD_LSHIFT;
  if (s & kCtrl) m |= KMOD_LCTRL;
  if (s & kAlt) m |= KMOD_LALT;
  return m;
}

}  // namespace

HeadlessSession::HeadlessSession() {
  // Overwrite is 0, so drivers already set in the environment win over the dummy ones. Both are
  // set before the loop is created.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  loop_ = std::make_unique<EventLoop>(clock_);
}

HeadlessSession::~HeadlessSession() {
  // The loop is torn down first, while the clock and the hooks guard it was built with still
  // exist.
  loop_.reset();
}

// SDL_PushEvent takes a non-const pointer, hence the copy. Processing right away means each
// injected event has been fully handled before the helper returns.
void HeadlessSession::Push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
  loop_->ProcessPending();
}

void HeadlessSession::Process() {
  loop_->ProcessPending();
}

void HeadlessSession::Advance(std::int64_t ms) {
  loop_->RunFor(ms);
}

void HeadlessSession::MouseMove(Form& form, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = form.WindowId();
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

namespace {

SDL_Event ButtonEvent(const Form& form, int x, int y, MouseButton b, int clicks, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = form.WindowId();
  e.button.button = SdlButton(b);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(clicks);
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

void HeadlessSession::MouseDown(Form& form, int x, int y, MouseButton b, int clicks) {
  Push(ButtonEvent(form, x, y, b, clicks, true));
}

void HeadlessSession::MouseUp(Form& form, int x, int y, MouseButton b, int clicks) {
  Push(ButtonEvent(form, x, y, b, clicks, false));
}

// The pointer is moved to the point first, so the form sees the position before the press, as it
// would with a real mouse.
void HeadlessSession::Click(Form& form, int x, int y, MouseButton b) {
  MouseMove(form, x, y);
  MouseDown(form, x, y, b);
  MouseUp(form, x, y, b);
}

// The second press and release carry clicks=2, as SDL reports a double click; the first pair
// carries 1.
void HeadlessSession::DoubleClick(Form& form, int x, int y) {
  MouseMove(form, x, y);
  MouseDown(form, x, y, MouseButton::Left, 1);
  MouseUp(form, x, y, MouseButton::Left, 1);
  MouseDown(form, x, y, MouseButton::Left, 2);
  MouseUp(form, x, y, MouseButton::Left, 2);
}

void HeadlessSession::ClickControl(Control& c, MouseButton b) {
  // The centre is computed in the control's own coordinates; for an 80×20 control it is (40, 10).
  ClickControlAt(c, c.Width() / 2, c.Height() / 2, b);
}

void HeadlessSession::ClickControlAt(Control& c, int dx, int dy, MouseButton b) {
  // The control's window rectangle turns its offset into client coordinates of its owning form;
  // for example, r at (100, 50) with (dx, dy) = (40, 10) clicks at (140, 60).
  const Rect r = c.WindowRect();
  Click(*c.OwnerForm(), r.x + dx, r.y + dy, b);
}

void HeadlessSession::Wheel(Form& form, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = form.WindowId();
  e.wheel.y = dy;
  Push(e);
}

void HeadlessSession::KeyDown(Form& form, KeyCode key, ShiftState shift) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = form.WindowId();
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  // The scancode is derived from the key code, so handlers reading either field agree.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = SdlMods(shift);
  Push(e);
}

void HeadlessSession::KeyUp(Form& form, KeyCode key, ShiftState shift) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.windowID = form.WindowId();
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = SdlMods(shift);
  Push(e);
}

void HeadlessSession::PressKey(Form& form, KeyCode key, ShiftState shift) {
  KeyDown(form, key, shift);
  KeyUp(form, key, shift);
}

void HeadlessSession::Type(Form& form, std::string_view utf8) {
  // One text event per character, as a keyboard delivers them.
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The byte length of the next character; for example, "é" is two bytes, so it goes out as one
    // two-byte text event.
    const std::size_t len = utf8::Offset(utf8.substr(i), 1);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = form.WindowId();
    // The copy is capped one byte short of the buffer, so the terminator left by the zeroed e{}
    // survives.
    std::memcpy(e.text.text, utf8.data() + i, std::min<std::size_t>(len, sizeof(e.text.text) - 1));
    Push(e);
    i += len;
  }
}

void HeadlessSession::CloseButton(Form& form) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = form.WindowId();
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(e);
}

const Bitmap& HeadlessSession::Window(Form& form) {
  // Composing first means the back buffer reflects every event processed so far.
  form.ComposeAndUpload();
  return form.BackBuffer();
}

Pixel HeadlessSession::WindowPixel(Form& form, int x, int y) {
  return Window(form).Get(x, y);
}

Bitmap HeadlessSession::ControlPixels(Control& c) {
  const Bitmap& win = Window(*c.OwnerForm());
  const Rect r = c.WindowRect();
  // The result has the control's size and holds a copy, so it stays valid after later repaints.
  Bitmap out(r.w, r.h);
  Blit(out, 0, 0, win, r);
  return out;
}

}  // namespace meldora::testing

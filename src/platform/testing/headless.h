#pragma once
// Headless windows for tests: SDL's dummy video and audio drivers, a virtual clock and the
// event loop. Input is injected at a window's client coordinates through SDL's own event
// queue, so it takes the same road as real input (modal windows block it the same way);
// time moves only when the test advances it; pixels are read back from a control or from
// the composed window.
#include <memory>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/form_hooks.h"
#include "platform/input.h"

namespace meldora::testing {

class HeadlessSession {
 public:
  HeadlessSession();
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  EventLoop& Loop() { return *loop_; }
  VirtualClock& Clock() { return clock_; }

  // Delivers everything pending and repaints.
  void Process();
  // Lets ms of virtual time pass, firing timers on the way.
  void Advance(std::int64_t ms);

  void MouseMove(Form& form, int x, int y);
  void MouseDown(Form& form, int x, int y, MouseButton b = MouseButton::Left, int clicks = 1);
  void MouseUp(Form& form, int x, int y, MouseButton b = MouseButton::Left, int clicks = 1);
  void Click(Form& form, int x, int y, MouseButton b = MouseButton::Left);
  void DoubleClick(Form& form, int x, int y);
  // Clicks the centre of a control (or the point (dx, dy) of it).
  void ClickControl(Control& c, MouseButton b = MouseButton::Left);
  void ClickControlAt(Control& c, int dx, int dy, MouseButton b = MouseButton::Left);
  void Wheel(Form& form, int dy);
  void KeyDown(Form& form, KeyCode key, ShiftState shift = 0);
  void KeyUp(Form& form, KeyCode key, ShiftState shift = 0);
  void PressKey(Form& form, KeyCode key, ShiftState shift = 0);
  // Types text as the keyboard's text events deliver it.
  void Type(Form& form, std::string_view utf8);
  // Closes the window as its close button does.
  void CloseButton(Form& form);

  // The composed window, brought up to date first.
  const Bitmap& Window(Form& form);
  Pixel WindowPixel(Form& form, int x, int y);
  // The control's part of the composed window.
  Bitmap ControlPixels(Control& c);

 private:
  void Push(const union SDL_Event& e);
  FormHooksGuard hooks_;  // the hooks a test sets are gone with its session
  VirtualClock clock_;
  std::unique_ptr<EventLoop> loop_;
};

}  // namespace meldora::testing

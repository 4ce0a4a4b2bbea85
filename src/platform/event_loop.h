#pragma once
// The one event loop of the program. Everything runs on the main thread: SDL input and window
// events, timers, readiness of sockets and other file descriptors, tasks posted for later, and
// the repainting of windows all arrive here. Modal windows run nested loops (RunUntil), during
// which timers keep firing and only the modal window gets input.
//
// The loop never spins: with nothing to do it sleeps in poll() on the display connection and
// the watched descriptors until the next timer is due. Under a VirtualClock it never sleeps;
// it moves the clock straight to the next due timer instead.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/clock.h"

union SDL_Event;
struct SDL_Window;

namespace meldora {

class Timer;
class FdWatch;

// Something that owns an SDL window: gets the events addressed to that window and is asked to
// put its pending drawing on screen before the loop goes to sleep.
class WindowTarget {
 public:
  virtual ~WindowTarget() = default;
  virtual void HandleEvent(const SDL_Event& e) = 0;
  virtual void FlushPaint() = 0;
};

class EventLoop {
 public:
  // Initialises SDL's video and event subsystems. There is one loop per process; it must
  // outlive every window, timer and watch created on it. Without `video` (a table with no
  // window) only timers, descriptors and posted tasks run: no display is needed, and SDL
  // installs no signal handlers.
  explicit EventLoop(Clock& clock, bool video = true);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  static EventLoop& Current();
  static bool HasCurrent();

  Clock& GetClock() { return clock_; }
  std::int64_t Now() const { return clock_.NowMs(); }

  // Runs until Quit() is called.
  void Run();
  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }
  // Runs (nested, when called from a handler) until done() holds or Quit() was called.
  void RunUntil(const std::function<bool()>& done);
  // Runs until the clock has moved on by ms; under the virtual clock this takes no real time.
  void RunFor(std::int64_t ms);
  // Delivers everything that is due now (events, ready descriptors, due timers, posted tasks)
  // and repaints, without waiting.
  void ProcessPending();

  // Blocks the thread for ms milliseconds (no input, no timers, no other
  // handler runs; input waits in the queue), but windows still answer exposes and show
  // their pending frames.
  void PaintedSleep(std::int64_t ms);

  // Runs fn on the loop's thread after the current handler has returned.
  void Post(std::function<void()> fn);

  // Windows register themselves here to receive their events.
  void AddWindow(std::uint32_t windowId, SDL_Window* window, WindowTarget* target);
  void RemoveWindow(std::uint32_t windowId);
  // Modal windows: while the stack is not empty, input reaches only the topmost one.
  void PushModal(std::uint32_t windowId) { modal_.push_back(windowId); }
  void PopModal(std::uint32_t windowId);
  bool InputAllowed(std::uint32_t windowId) const;
  std::size_t ModalDepth() const { return modal_.size(); }

  // Called for every SDL event that is not addressed to a registered window (SDL_QUIT and
  // the like). By default SDL_QUIT ends Run().
  std::function<void(const SDL_Event&)> OnOtherEvent;

 private:
  friend class Timer;
  friend class FdWatch;
  struct TimerEntry {
    Timer* timer;
    std::int64_t due;
  };

  bool Work(const std::function<bool()>& done);
  void Step(const std::function<bool()>& done, std::int64_t deadline);
  bool DispatchSdlEvents(const std::function<bool()>& done);
  bool DispatchFds(int timeoutMs);
  bool FireDueTimers(const std::function<bool()>& done);
  bool RunPosted();
  void FlushPaint();
  void Wait(std::int64_t deadline);
  std::int64_t NextTimerDue() const;
  void Dispatch(const SDL_Event& e);

  void ScheduleTimer(Timer* t);
  void UnscheduleTimer(Timer* t);
  void AddWatch(FdWatch* w) { watches_.push_back(w); }
  void RemoveWatch(FdWatch* w);

  Clock& clock_;
  bool quit_ = false;
  bool video_ = true;
  int displayFd_ = -1;
  std::vector<TimerEntry> timers_;
  std::vector<FdWatch*> watches_;
  std::vector<std::function<void()>> posted_;
  std::map<std::uint32_t, WindowTarget*> windows_;
  std::vector<std::uint32_t> modal_;
};

// A timer: it fires every Interval milliseconds while it is enabled and has
// an OnTimer handler. A disabled timer never fires; enabling it again (or changing the
// interval) starts a fresh interval. Missed ticks are not made up: a timer that is overdue
// fires once.
class Timer {
 public:
  explicit Timer(std::int64_t intervalMs = 1000, bool enabled = true);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::int64_t Interval() const { return interval_; }
  void SetInterval(std::int64_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Setting the handler of an enabled timer starts its interval (a timer without a handler
  // is not running).
  void SetOnTimer(std::function<void()> fn);

 private:
  friend class EventLoop;
  void Reschedule();
  EventLoop* loop_;
  std::int64_t interval_;
  bool enabled_;
  std::function<void()> onTimer_;
};

// Readiness of a file descriptor, delivered on the loop's thread.
enum FdEvent : unsigned { kFdReadable = 1, kFdWritable = 2, kFdError = 4 };

class FdWatch {
 public:
  // Calls fn(ready) whenever fd is ready for one of the wanted events (kFdReadable,
  // kFdWritable); kFdError (error or hang-up) is always reported.
  FdWatch(int fd, unsigned wanted, std::function<void(unsigned ready)> fn);
  ~FdWatch();
  FdWatch(const FdWatch&) = delete;
  FdWatch& operator=(const FdWatch&) = delete;
  void SetWanted(unsigned wanted) { wanted_ = wanted; }
  int Fd() const { return fd_; }

 private:
  friend class EventLoop;
  EventLoop* loop_;
  int fd_;
  unsigned wanted_;
  std::function<void(unsigned)> fn_;
};

}  // namespace meldora

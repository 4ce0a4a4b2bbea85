/*
 * Implements the single-threaded loop. Each round (Work) drains SDL events, polls watched
 * descriptors without waiting, fires due timers in order of due time and runs posted tasks,
 * stopping early once done() holds or quit is set. After an idle round the windows flush their
 * paint and Wait sleeps until the next timer is due. Timers and watches keep a pointer to the loop
 * and register through friend access; the destructor clears those pointers. A file-scope pointer
 * holds the one live loop for Current(), and every list a handler could change is copied before it
 * is walked.
 */
#include "platform/event_loop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

#include "platform/cursor.h"

namespace meldora {

namespace {

EventLoop* g_current = nullptr;

// Window events count as input only when they close the window, so a modal window blocks closing
// other windows while their exposes and resizes still arrive.
std::uint32_t WindowIdOf(const SDL_Event& e, bool& isInput) {
  isInput = true;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_TEXTEDITING:
      return e.edit.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    case SDL_WINDOWEVENT:
      isInput = e.window.event == SDL_WINDOWEVENT_CLOSE;
      return e.window.windowID;
    default:
      isInput = false;
      return 0;
  }
}

// Returns the X11 connection's descriptor so Wait and PaintedSleep can sleep in poll() on it; -1
// for any other driver or when SDL was built without X11.
int DisplayFdOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace

EventLoop::EventLoop(Clock& clock, bool video) : clock_(clock), video_(video) {
  if (g_current) throw std::logic_error("only one event loop may exist");
  // Closing the last window is the main form's business (its close query may refuse), not a
  // reason for SDL to ask the program to quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!video_) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("SDL events: ") + SDL_GetError());
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  }
  g_current = this;
  // This is only the default: a caller that replaces OnOtherEvent takes over turning SDL_QUIT into
  // quit_.
  OnOtherEvent = [this](const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit_ = true;
  };
}

EventLoop::~EventLoop() {
  ReleaseCursors();
  // Detaching lets timers and watches that outlive the loop run their destructors without touching
  // it.
  for (auto& t : timers_) t.timer->loop_ = nullptr;
  for (auto* w : watches_) w->loop_ = nullptr;
  g_current = nullptr;
  SDL_QuitSubSystem(video_ ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS);
}

EventLoop& EventLoop::Current() {
  if (!g_current) throw std::logic_error("no event loop exists");
  return *g_current;
}

bool EventLoop::HasCurrent() {
  return g_current != nullptr;
}

void EventLoop::Run() {
  RunUntil([] { return false; });
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!quit_ && !done()) Step(done, -1);
}

void EventLoop::RunFor(std::int64_t ms) {
  // A negative ms counts as 0, so the loop only handles what is already pending and returns.
  const std::int64_t deadline = clock_.NowMs() + std::max<std::int64_t>(0, ms);
  auto never = [] { return false; };
  while (!quit_) {
    if (Work(never)) continue;
    FlushPaint();
    if (clock_.NowMs() >= deadline) break;
    Wait(deadline);
  }
}

void EventLoop::ProcessPending() {
  auto never = [] { return false; };
  // The cap of 1000 rounds ends the drain even if handlers keep posting new tasks or events every
  // round.
  for (int round = 0; round < 1000 && Work(never); ++round) {
  }
  FlushPaint();
}

void EventLoop::PaintedSleep(std::int64_t ms) {
  if (clock_.IsVirtual()) {
    clock_.Sleep(ms);
    return;
  }
  const std::int64_t deadline = clock_.NowMs() + std::max<std::int64_t>(0, ms);
  std::vector<SDL_Event> kept;
  for (;;) {
    SDL_PumpEvents();
    SDL_Event e;
    // Only window events are taken from SDL's queue, so input and other events stay there
    // untouched. Window events other than exposes are held back and pushed again after the sleep,
    // in their order.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (auto it = windows_.find(e.window.windowID); it != windows_.end())
          it->second->HandleEvent(e);
      } else {
        kept.push_back(e);  // delivered after the sleep
      }
    }
    FlushPaint();
    const std::int64_t left = deadline - clock_.NowMs();
    if (left <= 0) break;
    if (displayFd_ >= 0) {
      pollfd p{displayFd_, POLLIN, 0};
      // Each round sleeps at most 16 ms, so exposes are answered within about a frame even when no
      // display descriptor is known.
      poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 16)));
    } else {
      clock_.Sleep(std::min<std::int64_t>(left, 16));
    }
  }
  for (SDL_Event& e : kept) SDL_PushEvent(&e);
}

void EventLoop::Post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
}

bool EventLoop::Work(const std::function<bool()>& done) {
  bool did = DispatchSdlEvents(done);
  // The check after each stage lets a nested RunUntil return as soon as its condition holds,
  // leaving the later stages to the outer loop.
  if (done() || quit_) return true;
  did |= DispatchFds(0);
  if (done() || quit_) return true;
  did |= FireDueTimers(done);
  if (done() || quit_) return true;
  did |= RunPosted();
  return did;
}

void EventLoop::Step(const std::function<bool()>& done, std::int64_t deadline) {
  if (Work(done) || done() || quit_) return;
  FlushPaint();
  Wait(deadline);
}

bool EventLoop::DispatchSdlEvents(const std::function<bool()>& done) {
  bool did = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    did = true;
    Dispatch(e);
    if (done() || quit_) break;
  }
  return did;
}

void EventLoop::Dispatch(const SDL_Event& e) {
  bool isInput = false;
  const std::uint32_t id = WindowIdOf(e, isInput);
  // Id 0 means the event belongs to no window, and it goes to OnOtherEvent; an event for a window
  // id that is not registered is dropped.
  auto it = id ? windows_.find(id) : windows_.end();
  if (it == windows_.end()) {
    if (!id && OnOtherEvent) OnOtherEvent(e);
    return;
  }
  if (isInput && !InputAllowed(id)) return;
  it->second->HandleEvent(e);
}

bool EventLoop::InputAllowed(std::uint32_t windowId) const {
  return modal_.empty() || modal_.back() == windowId;
}

void EventLoop::PopModal(std::uint32_t windowId) {
  auto it = std::find(modal_.rbegin(), modal_.rend(), windowId);
  // std::next(it).base() is the forward iterator to the element it names, so the most recent entry
  // for the window is removed even when it is not on top.
  if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

void EventLoop::AddWindow(std::uint32_t windowId, SDL_Window* window, WindowTarget* target) {
  windows_[windowId] = target;
  // The first window that yields a display descriptor fixes it for the loop's lifetime.
  if (displayFd_ < 0) displayFd_ = DisplayFdOf(window);
}

void EventLoop::RemoveWindow(std::uint32_t windowId) {
  windows_.erase(windowId);
  PopModal(windowId);
}

bool EventLoop::DispatchFds(int timeoutMs) {
  if (watches_.empty()) return false;
  std::vector<pollfd> fds;
  // owners is a copy because handlers may add or remove watches while fds is being walked.
  std::vector<FdWatch*> owners = watches_;
  for (auto* w : owners) {
    short ev = 0;
    if (w->wanted_ & kFdReadable) ev |= POLLIN;
    if (w->wanted_ & kFdWritable) ev |= POLLOUT;
    fds.push_back({w->fd_, ev, 0});
  }
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  bool did = false;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (!fds[i].revents) continue;
    // A handler may have removed this or another watch meanwhile.
    if (std::find(watches_.begin(), watches_.end(), owners[i]) == watches_.end()) continue;
    unsigned ready = 0;
    if (fds[i].revents & POLLIN) ready |= kFdReadable;
    if (fds[i].revents & POLLOUT) ready |= kFdWritable;
    if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) ready |= kFdError;
    if (fds[i].revents & POLLNVAL) owners[i]->wanted_ = 0;  // a closed descriptor reports once
    did = true;
    // The handler is copied before the call because it may destroy its own watch.
    auto fn = owners[i]->fn_;
    if (fn) fn(ready);
  }
  return did;
}

bool EventLoop::FireDueTimers(const std::function<bool()>& done) {
  const std::int64_t now = clock_.NowMs();
  std::vector<std::pair<std::int64_t, Timer*>> due;
  for (auto& t : timers_)
    if (t.due <= now) due.push_back({t.due, t.timer});
  // The sort is stable, so timers due at the same moment fire in the order they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  bool did = false;
  for (auto& entry : due) {
    Timer* t = entry.second;
    auto it = std::find_if(timers_.begin(), timers_.end(), [t](auto& e) { return e.timer == t; });
    if (it == timers_.end() || it->due > now) continue;  // stopped or restarted meanwhile
    // The next tick keeps the rhythm; a tick that was missed altogether is not made up.
    it->due += t->interval_;
    // Example: with interval 100, due 1000 and now 1030, due becomes 1100. Had now been 1250, 1100
    // would be past too, so due becomes 1350 and the tick at 1100 is skipped.
    if (it->due <= clock_.NowMs()) it->due = clock_.NowMs() + t->interval_;
    did = true;
    auto fn = t->onTimer_;  // the handler may destroy the timer
    fn();
    if (done() || quit_) break;
  }
  return did;
}

bool EventLoop::RunPosted() {
  if (posted_.empty()) return false;
  // Tasks posted by these tasks land in the emptied posted_ and run in a later round; clear() puts
  // the moved-from vector in a known empty state.
  auto tasks = std::move(posted_);
  posted_.clear();
  for (auto& fn : tasks) fn();
  return true;
}

void EventLoop::FlushPaint() {
  std::vector<WindowTarget*> targets;
  for (auto& [id, t] : windows_) targets.push_back(t);
  // One window's flush may remove other windows, so each target is checked against windows_ again
  // before it is flushed.
  for (auto* t : targets) {
    if (std::find_if(windows_.begin(), windows_.end(), [t](auto& p) { return p.second == t; }) !=
        windows_.end())
      t->FlushPaint();
  }
}

std::int64_t EventLoop::NextTimerDue() const {
  std::int64_t next = INT64_MAX;
  for (auto& t : timers_) next = std::min(next, t.due);
  return next;
}

void EventLoop::Wait(std::int64_t deadline) {
  const std::int64_t now = clock_.NowMs();
  std::int64_t until = NextTimerDue();
  if (deadline >= 0) until = std::min(until, deadline);
  // The cast relies on IsVirtual() meaning the clock is a VirtualClock. Time jumps to the earlier
  // of the next timer and the deadline.
  if (clock_.IsVirtual()) {
    if (until != INT64_MAX) {
      static_cast<VirtualClock&>(clock_).AdvanceTo(until);
      return;
    }
    if (!watches_.empty()) {
      DispatchFds(-1);  // only the descriptors can bring anything now
      return;
    }
    throw std::logic_error("the event loop would wait for ever: no timer, no descriptor, no event");
  }
  // Example: a next timer due at 1500 with now at 1200 gives a 300 ms timeout; no timer and no
  // deadline give -1, which poll() takes as no limit.
  const std::int64_t timeout = until == INT64_MAX ? -1 : std::max<std::int64_t>(0, until - now);

  // Events may already sit in SDL's or the display library's queue; then do not sleep.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;

  std::vector<pollfd> fds;
  if (displayFd_ >= 0) fds.push_back({displayFd_, POLLIN, 0});
  for (auto* w : watches_) {
    short ev = 0;
    if (w->wanted_ & kFdReadable) ev |= POLLIN;
    if (w->wanted_ & kFdWritable) ev |= POLLOUT;
    fds.push_back({w->fd_, ev, 0});
  }
  // poll() takes an int, so waits longer than INT32_MAX ms are cut short.
  int ms = timeout > INT32_MAX ? INT32_MAX : static_cast<int>(timeout);
  if (displayFd_ < 0 && SDL_GetCurrentVideoDriver() &&
      SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0) {
    // A display we cannot watch directly: look at it every few milliseconds.
    if (ms < 0 || ms > 10) ms = 10;
  }
  poll(fds.data(), fds.size(), ms);
}

void EventLoop::ScheduleTimer(Timer* t) {
  UnscheduleTimer(t);
  // The first tick comes one interval after scheduling; unscheduling first keeps at most one entry
  // per timer.
  timers_.push_back({t, clock_.NowMs() + t->interval_});
}

void EventLoop::UnscheduleTimer(Timer* t) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [t](auto& e) { return e.timer == t; }),
      timers_.end());
}

void EventLoop::RemoveWatch(FdWatch* w) {
  watches_.erase(std::remove(watches_.begin(), watches_.end(), w), watches_.end());
}

// ---- Timer ----

Timer::Timer(std::int64_t intervalMs, bool enabled)
    : loop_(&EventLoop::Current()), interval_(intervalMs), enabled_(enabled) {}

Timer::~Timer() {
  if (loop_) loop_->UnscheduleTimer(this);
}

void Timer::SetInterval(std::int64_t ms) {
  interval_ = ms;
  Reschedule();
}

void Timer::SetEnabled(bool on) {
  // Returning when nothing changes keeps an enabled timer's running interval from restarting.
  if (on == enabled_) return;
  enabled_ = on;
  Reschedule();
}

void Timer::SetOnTimer(std::function<void()> fn) {
  onTimer_ = std::move(fn);
  Reschedule();
}

void Timer::Reschedule() {
  if (!loop_) return;
  // A zero or negative interval, a disabled timer or a missing handler each leave the timer
  // unscheduled.
  if (enabled_ && interval_ > 0 && onTimer_)
    loop_->ScheduleTimer(this);
  else
    loop_->UnscheduleTimer(this);
}

// ---- FdWatch ----

FdWatch::FdWatch(int fd, unsigned wanted, std::function<void(unsigned)> fn)
    : loop_(&EventLoop::Current()), fd_(fd), wanted_(wanted), fn_(std::move(fn)) {
  // The watch registers at once; EventLoop::Current() in the initialiser throws if no loop exists
  // yet.
  loop_->AddWatch(this);
}

FdWatch::~FdWatch() {
  if (loop_) loop_->RemoveWatch(this);
}

}  // namespace meldora

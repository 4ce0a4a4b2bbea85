/*
 * Shows the wait cursor for as long as a BusyWait lives. Tick shows the indicator once the delay
 * has passed, then paints. The destructor hides the mark only if Tick showed it, restores the
 * cursor and paints once more.
 */
#include "platform/busy_wait.h"

#include "platform/cursor.h"
#include "platform/event_loop.h"

namespace meldora {
namespace {

BusyWait::Indicator& TheIndicator() {
  // One indicator, shared by every wait.
  static BusyWait::Indicator indicator;
  return indicator;
}

}  // namespace

void BusyWait::SetIndicator(Indicator indicator) {
  TheIndicator() = std::move(indicator);
}

BusyWait::BusyWait() : previous_(CurrentCursorShape()) {
  SetCursorShape(CursorKind::Wait);
}

BusyWait::~BusyWait() {
  if (shown_ && TheIndicator()) TheIndicator()(false, 0);
  SetCursorShape(previous_);
  if (EventLoop::HasCurrent()) EventLoop::Current().PaintedSleep(0);
}

void BusyWait::Tick(std::int64_t elapsedMs) {
  if (elapsedMs >= kIndicatorDelayMs && TheIndicator()) {
    shown_ = true;
    TheIndicator()(true, elapsedMs);
  }
  if (EventLoop::HasCurrent()) EventLoop::Current().PaintedSleep(0);
}

}  // namespace meldora

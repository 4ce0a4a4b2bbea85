#pragma once
// A blocking wait that keeps the windows painted: the program's thread waits for something
// that runs elsewhere (a web request) and meanwhile only shows what the windows already have
// to show. No input, timer or socket event is delivered until the wait ends; input waits in
// the queue.
//
// While a BusyWait lives the wait cursor is shown; from half a second on, the indicator (set
// once by the main window) is asked to show a small progress mark, and to hide it at the end.
#include <cstdint>
#include <functional>

#include "platform/cursor_kind.h"

namespace meldora {

class BusyWait {
 public:
  // visible: show or hide the mark; elapsedMs: how long the wait has lasted so far.
  using Indicator = std::function<void(bool visible, std::int64_t elapsedMs)>;
  static constexpr std::int64_t kIndicatorDelayMs = 500;

  // The indicator of every wait from now on (empty: none).
  static void SetIndicator(Indicator indicator);

  BusyWait();
  ~BusyWait();
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

  // Called now and then while the wait lasts: repaints what needs it and moves the mark.
  void Tick(std::int64_t elapsedMs);

 private:
  CursorKind previous_;
  bool shown_ = false;
};

}  // namespace meldora

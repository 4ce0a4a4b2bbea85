#pragma once
// All time of the program goes through a Clock. The real clock reads the monotonic system
// time and really sleeps; the virtual clock (tests, the headless simulator) starts at zero
// and only moves when someone sleeps or the event loop waits for a timer, so a game full of
// pauses and card flights runs in no real time at all.
#include <cstdint>

namespace meldora {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary, fixed origin; never decreases.
  virtual std::int64_t NowMs() const = 0;
  // Blocks the thread for ms milliseconds (nothing else runs meanwhile).
  virtual void Sleep(std::int64_t ms) = 0;
  // True for the virtual clock: the event loop then advances time instead of waiting.
  virtual bool IsVirtual() const = 0;
};

class RealClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
  void Sleep(std::int64_t ms) override;
  bool IsVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
 public:
  std::int64_t NowMs() const override { return now_; }
  void Sleep(std::int64_t ms) override { Advance(ms); }
  bool IsVirtual() const override { return true; }
  void Advance(std::int64_t ms) {
    if (ms > 0) now_ += ms;
  }
  void AdvanceTo(std::int64_t t) {
    if (t > now_) now_ = t;
  }

 private:
  std::int64_t now_ = 0;
};

}  // namespace meldora
